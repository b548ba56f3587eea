-- County office funds transfer of a district: one row per district, fiscal year and period.
-- RevLtPerADA1, the district's revenue limit per ADA of the 56366 NPS/LCI pupils, is state data that
-- the county office revenue limit reads; no calculation writes it.
CREATE TABLE FundsTr (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    RevLtPerADA                              DOUBLE,
    BaseRevLt                                DOUBLE,
    RevLtPerADA1                             DOUBLE,
    SpEdADA                                  DOUBLE,
    NpsLciADA                                DOUBLE,
    NpsLciADA56366                           DOUBLE,
    TotSpEdTrans                             DOUBLE,
    TotNpsLciTrans1                          DOUBLE,
    TotNpsLciTrans2                          DOUBLE,
    CommSchlAda                              DOUBLE,
    TotCommSchlTrans                         DOUBLE,
    TotCoeTrans                              DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
