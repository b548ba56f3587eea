-- Estimated annual ROC/P ADA of a reporting LEA with small high schools (reference data from the
-- state): one row per LEA (school 0), fiscal year and period.
CREATE TABLE RocpSchoolRevLocalADA (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    EstAnnualROCPADA                         DOUBLE,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
