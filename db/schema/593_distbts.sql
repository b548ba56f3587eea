-- Beginning teacher salary incentive of a district: one row per district (school 0), fiscal year
-- and period. Part 1 on the prior-year and ROC/P ADA of Preload, part 2 (option one or two) on the
-- period's ADA of the district's forms, the supplements naming it and its charters.
CREATE TABLE DistBTS (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    FundRateADA                              DOUBLE,
    InflIncrease                             DOUBLE,
    IncFund                                  DOUBLE,
    ADAP21                                   DOUBLE,
    TotDistIncFund                           DOUBLE,
    RocpP2ADA                                DOUBLE,
    TotRocpIncFund                           DOUBLE,
    TotBts1                                  DOUBLE,
    OptionOneRate                            DOUBLE,
    PYTotBts2                                DOUBLE,
    IncFund2                                 DOUBLE,
    ADAP22                                   DOUBLE,
    RocpP2ADA2                               DOUBLE,
    TotDistIncFund2                          DOUBLE,
    TotRocpIncFund2                          DOUBLE,
    TotBts2                                  DOUBLE,
    TotBTS                                   DOUBLE,
    COLA                                     DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
