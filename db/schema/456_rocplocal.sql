-- ROC/P ADA reported by an operating LEA (reference data from the state, filled by the reference
-- update): one row per reporting LEA (school 0), ROC/P and participating district, fiscal year and period.
CREATE TABLE rocplocal (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    ROP                                      INTEGER NOT NULL,
    ROP_DISTRICT                             INTEGER NOT NULL,
    ROPNAME                                  TEXT(100) COLLATE NOCASE,
    ROPDISTNAME                              TEXT(100) COLLATE NOCASE,
    EstAnnADA                                DOUBLE,
    CalWorksADAActual                        DOUBLE,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT)
);
