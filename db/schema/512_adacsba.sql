-- ADA adjustment worksheet of a charter's basic-aid supplement (CS_BA form): one row per charter,
-- fiscal year, period and district of residence; lines A reported, B classroom-based, C
-- nonclassroom-based ADA, D the state board factor, E funded nonclassroom-based and F funded ADA,
-- for regular, special-education and extended-year ADA.
CREATE TABLE ADACsBa (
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
    AADA                                     DOUBLE,
    ASpEdADA                                 DOUBLE,
    AExtYrADA                                DOUBLE,
    BADA                                     DOUBLE,
    BSpEdADA                                 DOUBLE,
    BExtYrADA                                DOUBLE,
    CADA                                     DOUBLE,
    CSpEdADA                                 DOUBLE,
    CExtYrADA                                DOUBLE,
    DADA                                     DOUBLE,
    DSpEdADA                                 DOUBLE,
    DExtYrADA                                DOUBLE,
    EADA                                     DOUBLE,
    ESpEdADA                                 DOUBLE,
    EExtYrADA                                DOUBLE,
    FADA                                     DOUBLE,
    FSpEdADA                                 DOUBLE,
    FExtYrADA                                DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
-- A district's rows without its county, as the batch's basic-aid seeds and transfers find them.
CREATE INDEX AdaCsBa_DISTRICT ON AdaCsBa (SCHOOL_DISTRICT_ID, FISCAL_YEAR, PERIOD_ID);
