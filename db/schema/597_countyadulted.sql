-- County office adult education revenue (form 316): one row per county office, fiscal year and
-- period. The adult ADA held to the ADA that the prior-year entitlement funds, at the year's rate.
CREATE TABLE CountyAdultEd (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    AdultEdRate                              DOUBLE,
    PyAdltEdEntit                            DOUBLE,
    EstAdjFactor                             DOUBLE,
    PyAdltEdRate                             DOUBLE,
    AdultEdADA                               DOUBLE,
    FundAdltCapAda                           DOUBLE,
    FundedAdltAda                            DOUBLE,
    AdultEdRev                               DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
