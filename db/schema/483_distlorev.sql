-- District local revenue: one row per district (school 0), fiscal year and period. Only the columns
-- read so far: the local property taxes and the in-lieu property taxes passed to charter schools
-- (Total); the local-revenue calculation brings the rest.
CREATE TABLE DistLoRev (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    LoPropTax                                DOUBLE,
    Total                                    DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
