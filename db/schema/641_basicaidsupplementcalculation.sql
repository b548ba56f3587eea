-- Basic aid supplemental charter school revenue of a district: one row per district, fiscal year,
-- period and district of residence; the charter ADA counted for the residence district (with that of
-- a denied charter's district) priced at 70 percent of its base revenue limit per ADA.
CREATE TABLE BasicAidSupplementCalculation (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID                            INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID                   INTEGER NOT NULL,
    RES_COUNTY_NAME                          TEXT(50) COLLATE NOCASE,
    RES_SCHOOL_DISTRICT_NAME                 TEXT(100) COLLATE NOCASE,
    deficitfactor1                           DOUBLE,
    deficitfactor2                           DOUBLE,
    PYBaseRevenueLimitADA                    DOUBLE,
    ConstantFactor                           DOUBLE,
    RegularADA                               DOUBLE,
    NpsLciADA                                DOUBLE,
    ExtYearADA                               DOUBLE,
    TotalADA                                 DOUBLE,
    BasRevLtInfltimesPercent                 DOUBLE,
    BasicAidChoiceRevenue                    DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
