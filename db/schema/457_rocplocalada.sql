-- Approved CalWORKs ROC/P ADA of an operating LEA (reference data from the state): one row per
-- reporting LEA (school 0), ROC/P, fiscal year and period.
CREATE TABLE rocplocalada (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    ROP                                      INTEGER NOT NULL,
    calworksada                              DOUBLE,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP)
);
