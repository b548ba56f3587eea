-- Basic aid guarantee adjustment of a district: one row per district (school 0), fiscal year and
-- period. The shortfall of the state portion of the revenue limit against the greater of the
-- guarantee per ADA and the minimum guarantee.
CREATE TABLE BAidGAdj (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    TotStAidPort                             DOUBLE,
    TotalADA                                 DOUBLE,
    BasicAidFactor                           DOUBLE,
    BaAidGuarantee                           DOUBLE,
    BAMinGuarantee                           DOUBLE,
    AllowAdjust                              DOUBLE,
    BAdj                                     DOUBLE,
    TotBAGAdj                                DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
