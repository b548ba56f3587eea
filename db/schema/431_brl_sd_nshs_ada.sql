-- Necessary small high school ADA (form 112): one row per small high school of the district,
-- fiscal year and period: full-time equivalent employees (A-1) and the school's 9-12 ADA (A-2).
-- FundingModel: 1 funded as a necessary small school, 0 on the revenue limit.
CREATE TABLE BRL_SD_NSHS_ADA (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    NumberOfTeacher             INTEGER,
    HIGH_ADA_GRADE9TO12         DOUBLE,
    FundingModel                SMALLINT,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
