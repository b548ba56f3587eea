-- Infant funding transfers: units the administrative unit receives from (TrType 1) or sends to
-- (TrType 2) another SELPA administrative unit for one member district, under the unit's own key.
CREATE TABLE InfantFundingTransfer (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    SelpaAU                     INTEGER NOT NULL,
    SelpaAuSchoolId             INTEGER NOT NULL DEFAULT 0,
    SelpaDist                   INTEGER NOT NULL,
    SelpaDistSchoolId           INTEGER NOT NULL DEFAULT 0,
    TrType                      SMALLINT NOT NULL,
    SelpaAuName                 TEXT(100) COLLATE NOCASE,
    SelpaDistrictName           TEXT(100) COLLATE NOCASE,
    TrSDC1                      DOUBLE,
    TrSDC2                      DOUBLE,
    TrRs                        DOUBLE,
    TrDIS                       DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaAU, SelpaAuSchoolId, SelpaDist, SelpaDistSchoolId, TrType)
);
