-- District revenue limit: one row per district (school 0), fiscal year and period. Only the columns
-- read so far: the total revenue limit and the charter block grant funding counted against it; the
-- revenue-limit calculation brings the rest.
CREATE TABLE DistRevLt (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    TotRevLt                                 DOUBLE,
    TotChartBGFund                           DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
