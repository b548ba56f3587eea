-- Infant funding (form 102): one row per SELPA administrative unit, fiscal year and period. Units
-- available or allocated and operated per program (A-1 to A-4) with their totals (A-5), severe and
-- non-severe special day class units, DIS full-time equivalents (A-6, A-7), the payment recipient
-- (A-8) and the justification of a redistribution of units. The calculation engine writes the
-- operated special day class units and the operated total.
CREATE TABLE InfantFunding (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    InAllocSDC1                 DOUBLE,
    InAllocSDC2                 DOUBLE,
    InAllocRs                   DOUBLE,
    InAllocDIS                  DOUBLE,
    InAllocTotal                DOUBLE,
    InOpSDC1                    DOUBLE,
    InOpSDC2                    DOUBLE,
    InOpRs                      DOUBLE,
    InOpDIS                     DOUBLE,
    InOpTotal                   DOUBLE,
    InSeSDC1                    DOUBLE,
    InSeSDC2                    DOUBLE,
    InNSeSDC1                   DOUBLE,
    InNSeSDC2                   DOUBLE,
    InDTSCert                   DOUBLE,
    InDTSClass                  DOUBLE,
    InPmtType                   TEXT(50) COLLATE NOCASE,
    Justification               MEMO,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
