-- County auditor miscellaneous funds report (form 30): one row per county, fiscal year, period and
-- district of residence. Total, the sum of the two lines, is written by the calculation engine.
CREATE TABLE TaxMisc (
    FISCAL_YEAR                   INTEGER NOT NULL,
    PERIOD_ID                     INTEGER NOT NULL,
    COUNTY_ID                     INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID            INTEGER NOT NULL,
    SCHOOL_ID                     INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID                 INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID        INTEGER NOT NULL,
    RoyaltiesBonuses              DOUBLE,
    FederalStateCountyLieuofTaxe  DOUBLE,
    Total                         DOUBLE,
    CERT_KEY                      INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
