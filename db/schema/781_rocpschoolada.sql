-- Estimated annual ROC/P ADA of the small high school ROC/P form: one row per reporting LEA
-- (school 0), fiscal year, period and ROC/P.
CREATE TABLE ROCPSCHOOLADA (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    ROP                         INTEGER NOT NULL,
    EstAnnualROCPADA            DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP)
);
