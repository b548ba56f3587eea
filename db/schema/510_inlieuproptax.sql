-- In-lieu property tax of a county-office block-grant charter by district of residence: one row
-- per charter, fiscal year, period and county and district of residence. Funded ADA of the five
-- grade spans, the residence district's tax per ADA, the ADA valued at that tax (TaxRate, an
-- amount) and at the year's block-grant rates (SuppTaxRate), and the lesser of the two.
CREATE TABLE InLieuPropTax (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID                            INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID                   INTEGER NOT NULL,
    School_Name                              TEXT(100) COLLATE NOCASE,
    RES_COUNTY_NAME                          TEXT(100) COLLATE NOCASE,
    RES_SCHOOL_DISTRICT_NAME                 TEXT(100) COLLATE NOCASE,
    KinderADA                                DOUBLE,
    G1to3ADA                                 DOUBLE,
    G4to6ADA                                 DOUBLE,
    G7to8ADA                                 DOUBLE,
    G9to12ADA                                DOUBLE,
    TaxPerADA                                DOUBLE,
    TaxRate                                  DOUBLE,
    SuppTaxRate                              DOUBLE,
    DistTotal                                DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
