-- District revenue limit: one row per district (school 0), fiscal year and period. The charter
-- adjustment, the base revenue limit per ADA and the revenue-limit ADA with their product and the
-- small-school allowances, the adjustments before and after the two deficit factors, the total
-- revenue limit, the local revenue and charter block grants charged against it, and the state
-- portion. Written by the district revenue limit calculation.
CREATE TABLE DistRevLt (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    AllCharterDistRevLtAdj                   DOUBLE,
    BaseRevLt                                DOUBLE,
    UnEmpRev                                 DOUBLE,
    NSCHSRev                                 DOUBLE,
    ClassSizePen                             DOUBLE,
    RevLtADA                                 DOUBLE,
    TotBaseRevLt                             DOUBLE,
    AllNSSS                                  DOUBLE,
    TotBaseRevLtNss                          DOUBLE,
    Meals                                    DOUBLE,
    OneTimeRevAdj                            DOUBLE,
    SplAdjustment                            DOUBLE,
    RevLtAdj                                 DOUBLE,
    GainLoss                                 DOUBLE,
    BTSIncFund                               DOUBLE,
    RevLtSubtoDeficit                        DOUBLE,
    DistRevLtDeficitFactor1                  DOUBLE,
    RevLtafterDeficit                        DOUBLE,
    DistRevLtDeficitFactor2                  DOUBLE,
    RevLt                                    DOUBLE,
    LongDayYrPen                             DOUBLE,
    ExcROCPRes                               DOUBLE,
    PERSAdj                                  DOUBLE,
    PERSSchlSaf                              DOUBLE,
    TotRevLt                                 DOUBLE,
    LocRev                                   DOUBLE,
    TotChartBGFund                           DOUBLE,
    StPortRevLt                              DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
