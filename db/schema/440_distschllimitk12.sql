-- A district's list of schools for its K-12 revenue limit: one row per school, fiscal year and
-- period; the list must agree with the district's three necessary small school forms.
CREATE TABLE DistSchlLimitK12 (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
