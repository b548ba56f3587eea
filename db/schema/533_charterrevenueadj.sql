-- Revenue-limit adjustment of a sponsoring district for the non-resident ADA of its charters:
-- one row per district (school 0), fiscal year and period. The classroom-based column keeps its
-- old spelling "Classromm".
CREATE TABLE CharterRevenueAdj (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    FundApproveByState                       DOUBLE,
    EstStAvg                                 DOUBLE,
    BaseYrRes                                DOUBLE,
    BaseYrNRes                               DOUBLE,
    TotalNonResidentADA                      DOUBLE,
    NonResidentClassrommBasedADA             DOUBLE,
    BaseRevLt                                DOUBLE,
    TotNResADA                               DOUBLE,
    TotAdjAda                                DOUBLE,
    TotADA                                   DOUBLE,
    TotAdjADA1                               DOUBLE,
    TotrevLtAdj                              DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
