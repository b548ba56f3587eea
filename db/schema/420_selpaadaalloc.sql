-- SELPA ADA allocation (form 90): one row per district of the SELPA. Every row carries the
-- county-office ADA allocated to the SELPA (A-1) and the county-operated ADA allocated to it (A-2);
-- each row holds its district's share of them (A-3, A-4).
CREATE TABLE SelpaAdaAlloc (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    RES_SCHOOL_DISTRICT_ID      INTEGER NOT NULL,
    RESSCHOOLDISTNAME           TEXT(100) COLLATE NOCASE,
    AttCoe                      DOUBLE,
    AttCOEOP                    DOUBLE,
    DistADA                     DOUBLE,
    ADAAdjust                   DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_SCHOOL_DISTRICT_ID)
);
