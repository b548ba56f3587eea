-- ROC/P for handicapped persons (form 27): one row per LEA, fiscal year and period. Lines A-1 visually
-- handicapped, A-2 deaf, A-3 orthopedically handicapped persons, each with its ADA and its expenditures,
-- and their totals (A-4), which the calculation engine writes.
CREATE TABLE SE_SDCOE_ROCPH (
    FISCAL_YEAR             INTEGER NOT NULL,
    PERIOD_ID               INTEGER NOT NULL,
    COUNTY_ID               INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID      INTEGER NOT NULL,
    SCHOOL_ID               INTEGER NOT NULL DEFAULT 0,
    ADA_HADICAPPED_PERSONS  DOUBLE,
    EXP_HADICAPPED_PERSONS  DOUBLE,
    ADA_DEAF_PERSONS        DOUBLE,
    EXP_DEAF_PERSONS        DOUBLE,
    ADA_ORTHO_HANDICAP      DOUBLE,
    EXP_ORTHO_HANDICAP      DOUBLE,
    ADA_Tot                 DOUBLE,
    Exp_Tot                 DOUBLE,
    CERT_KEY                INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
