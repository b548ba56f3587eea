-- Necessary small elementary school ADA (form 111): one row per small school of the district,
-- fiscal year and period: full-time equivalent teachers (A-1) and the school's K-8 ADA (A-2).
-- FundingModel: 0 funded as a necessary small school, 1 on the revenue limit (the small-school
-- funding model screen switches it; the entry screen gives a new row 1).
CREATE TABLE BRL_SD_NSES_ADA (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    NumberOfTeacher             INTEGER,
    ELEM_ADA_GRADEK8            DOUBLE,
    FundingModel                SMALLINT,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
