-- Special education property tax allocation (form 89): one row per SELPA of the county office that
-- receives a share of the tax, with the percentage allocated to it (TaxPer); the shares add up to 100.
CREATE TABLE SpedTaxAlloc (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    RES_SCHOOL_DISTRICT_ID      INTEGER NOT NULL,
    RESSCHOOLDISTNAME           TEXT(100) COLLATE NOCASE,
    TaxPer                      DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_SCHOOL_DISTRICT_ID)
);
