-- Basic aid choice and court-ordered voluntary transfer revenue of a district: one row per district,
-- fiscal year, period and district of residence; the residence district's base revenue limit per ADA
-- with its inflation increase, at 70 percent and both court-order deficit factors, times the ADA.
CREATE TABLE BasicAidChoiceCalculation (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID                            INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID                   INTEGER NOT NULL,
    RES_COUNTY_NAME                          TEXT(50) COLLATE NOCASE,
    RES_SCHOOL_DISTRICT_NAME                 TEXT(100) COLLATE NOCASE,
    InfIncrease                              DOUBLE,
    deficitfactor1                           DOUBLE,
    deficitfactor2                           DOUBLE,
    PYBaseRevenueLimitADA                    DOUBLE,
    ConstantFactor                           DOUBLE,
    AdaTotal                                 DOUBLE,
    BasRevLtInfltimesPercent                 DOUBLE,
    BasicAidChoiceRevenue                    DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
