-- GATE funding allowance of a district or county office: one row per LEA (school 0), fiscal year and
-- period (lines A-1 to A-12).
CREATE TABLE GateProcess (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    PerADAAmt1999_00                         DOUBLE,
    PYP2ADA_District                         DOUBLE,
    PYP2ADA_Charter                          DOUBLE,
    TotalPYP2ADA                             DOUBLE,
    PerADAAmt1999_00_times_TotalPYP2ADA      DOUBLE,
    StateWidePerADAAmt                       DOUBLE,
    TotalPYP2ADA_times_StateWidePerADAAmt    DOUBLE,
    MinFundGuarantee                         DOUBLE,
    GATEDeficitFactor                        DOUBLE,
    Allow1998_99                             DOUBLE,
    DistFunding                              DOUBLE,
    AdjustDistFunding                        DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
