-- Necessary small continuation high school revenue: one row per school, fiscal year and period.
-- The foundation program amount by ADA and teachers, less the ADA at the foundation factor, at the
-- cumulative cost-of-living factor.
CREATE TABLE BrlSdNschs (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    DateApp                                  DATETIME,
    ADAContHighSchl                          DOUBLE,
    FTECertified                             DOUBLE,
    ContFoundPgmAmt                          DOUBLE,
    FoundFactor                              DOUBLE,
    ContFound                                DOUBLE,
    NewContFound                             DOUBLE,
    CumCOLA                                  DOUBLE,
    TotNSCHSRev                              DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
