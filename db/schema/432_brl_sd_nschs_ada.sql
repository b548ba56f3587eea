-- New necessary small continuation high school ADA (form 110): one row per continuation school of
-- the district, fiscal year and period: the approval date (A-1), full-time equivalent employees
-- (A-2) and the school's continuation education ADA (A-3).
CREATE TABLE BRL_SD_NSCHS_ADA (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    DaterApproved               DATETIME,
    NumberOfTeacher             INTEGER,
    HIGH_ADA                    DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
