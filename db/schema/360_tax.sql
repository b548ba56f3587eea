-- County auditor property tax report (form 29): one row per county, fiscal year, period, district of
-- residence and TaxType (0 the county office's taxes, 1 a district's). Total, the sum of the ten lines,
-- is written by the calculation engine.
CREATE TABLE Tax (
    FISCAL_YEAR                         INTEGER NOT NULL,
    PERIOD_ID                           INTEGER NOT NULL,
    COUNTY_ID                           INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                  INTEGER NOT NULL,
    SCHOOL_ID                           INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID                       INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID              INTEGER NOT NULL,
    TaxType                             INTEGER NOT NULL,
    Secured                             DOUBLE,
    Unsecured                           DOUBLE,
    HOX                                 DOUBLE,
    Subventions                         DOUBLE,
    DistributionTimberYieldTax          DOUBLE,
    DistributionPriorYearTax            DOUBLE,
    ReleasePriorYearTaxImpound          DOUBLE,
    SupplementalTax                     DOUBLE,
    EducationalRevenueAugmentationFund  DOUBLE,
    PriorYearRestrictedMonie            DOUBLE,
    Total                               DOUBLE,
    CERT_KEY                            INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TaxType)
);
-- The tax rows of a county, as its county office's local revenue finds them.
CREATE INDEX Tax_RESIDENCE ON Tax (RES_COUNTY_ID, FISCAL_YEAR, PERIOD_ID);
