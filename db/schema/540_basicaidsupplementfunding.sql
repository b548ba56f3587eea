-- Basic aid supplemental funding of a district: one row per district (school 0), fiscal year and
-- period; state aid without and with the in-lieu taxes passed to charters and the granted share.
CREATE TABLE BasicAidSupplementFunding (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    TotalRev                                 DOUBLE,
    LocTax                                   DOUBLE,
    StateAidwithoutCharter                   DOUBLE,
    InLieuTax                                DOUBLE,
    StateAidwithCharter                      DOUBLE,
    Ratio                                    DOUBLE,
    BasicAidCalcAmt                          DOUBLE,
    AdjCalc                                  DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
