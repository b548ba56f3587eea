-- District local revenue (form 122): one row per district (school 0), fiscal year and period. The
-- local property tax, miscellaneous and community redevelopment funds, less the in-lieu property
-- tax of the district's block-grant charters net of their adjusted in-lieu taxes.
CREATE TABLE DistLoRev (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    LoPropTax                                DOUBLE,
    MiscFund                                 DOUBLE,
    CommReFund                               DOUBLE,
    LocSubTotal                              DOUBLE,
    TotalDistChartADA                        DOUBLE,
    TaxPerADA                                DOUBLE,
    TotalP2BlockGrantCharterADA              DOUBLE,
    CharterInLieu                            DOUBLE,
    AdjCharterInLieu                         DOUBLE,
    Total                                    DOUBLE,
    TotLocRev                                DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
