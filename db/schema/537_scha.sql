-- School districts taking part in a JPA or single-district ROC/P: one row per reporting LEA (school 0),
-- ROC/P and participating district, fiscal year and period; the district's ROC/P ADA and its share of
-- the ROC/P's revenue limit.
CREATE TABLE SchA (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    ROP                                      INTEGER NOT NULL,
    ROP_DISTRICT                             INTEGER NOT NULL,
    ROPNAME                                  TEXT(100) COLLATE NOCASE,
    ROPDISTNAME                              TEXT(100) COLLATE NOCASE,
    ADA                                      DOUBLE,
    RevLt                                    DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT)
);
