-- Apprenticeship program funding (form 57): one row per LEA (county office or district), fiscal
-- year and period. The apprentice hours held to the cap hours, paid at the fixed rate per hour.
CREATE TABLE ApprenticePgm (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    PgmCapHr                                 DOUBLE,
    PgmActHr                                 DOUBLE,
    AllowedHr                                DOUBLE,
    FundRatePerHr                            DOUBLE,
    Funding                                  DOUBLE,
    ExcessHr                                 DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
