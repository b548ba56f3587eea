-- ROC/P district ADA: the estimated ROC/P ADA of each member district of a ROC/P, one row per
-- reporting LEA (school 0), fiscal year, period, ROC/P and member district, with the names of the
-- ROC/P and the district as the directory gave them when the row was added.
CREATE TABLE RocpDistrict (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    ROP                         INTEGER NOT NULL,
    ROP_DISTRICT                INTEGER NOT NULL,
    ROPNAME                     TEXT(100) COLLATE NOCASE,
    ROPDISTNAME                 TEXT(100) COLLATE NOCASE,
    AllocatedADA                DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT)
);
