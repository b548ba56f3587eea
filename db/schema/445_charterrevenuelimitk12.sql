-- A charter school's K-12 revenue-limit data: one row per charter, fiscal year and period, with the
-- total non-resident ADA (A-1) and its classroom-based part (A-2).
CREATE TABLE CharterRevenueLimitK12 (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    TotalNonResidentADA         DOUBLE,
    NonResidentClassrommBasedADA DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
