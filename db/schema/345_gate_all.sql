-- GATE pupil counts: rows of a district (school 0) and its schools per fiscal year and period. The
-- pupils of one and of two semesters and their sum, which the calculation engine writes into the
-- column named like an ADA total.
CREATE TABLE GATE_ALL (
    FISCAL_YEAR             INTEGER NOT NULL,
    PERIOD_ID               INTEGER NOT NULL,
    COUNTY_ID               INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID      INTEGER NOT NULL,
    SCHOOL_ID               INTEGER NOT NULL DEFAULT 0,
    NO_PUPILS_ONE_SEMESTER  INTEGER,
    NO_PUPILS_TWO_SEMESTER  INTEGER,
    TotalADAElementary      INTEGER,
    CERT_KEY                INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
