-- Skilled nursing facility (form 105): one row per facility of the LEA, fiscal year and period,
-- with its ADA (A-7), special-education costs (A-8), student count (A-9) and related costs (A-10).
CREATE TABLE SeSnf (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    SNFLicenseNumber            TEXT(20) COLLATE NOCASE NOT NULL,
    SNFName                     TEXT(100) COLLATE NOCASE,
    ADA                         DOUBLE,
    SpEdCosts                   DOUBLE,
    StudentCount                INTEGER,
    RelatedCosts                DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SNFLicenseNumber)
);
