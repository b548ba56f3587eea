-- Beginning teacher salary incentive of a county office: one row per county office, fiscal year and
-- period; section 1 the base incentive on prior-year P-2 and ROC/P ADA, section 2 the incentive of
-- the chosen option on the current ADA, and the total.
CREATE TABLE CtyBTS (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    FundRateADA                              DOUBLE,
    InflIncrease                             DOUBLE,
    IncFund                                  DOUBLE,
    ADAP21                                   DOUBLE,
    TotCtyIncFund                            DOUBLE,
    RocpP2ADA                                DOUBLE,
    TotRocpIncFund                           DOUBLE,
    TotBts1                                  DOUBLE,
    OptionOneRate                            DOUBLE,
    PYTotBts2                                DOUBLE,
    IncFund2                                 DOUBLE,
    COLA                                     DOUBLE,
    ADAP22                                   DOUBLE,
    TotCtyIncFund2                           DOUBLE,
    RocpP2ADA2                               DOUBLE,
    TotRocpIncFund2                          DOUBLE,
    TotBts2                                  DOUBLE,
    TotBTS                                   DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
