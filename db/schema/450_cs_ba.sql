-- Charter basic aid supplement (form 50): one row per charter school, fiscal year, period and
-- county and district of residence of its pupils. Regular ADA (A-1) and its classroom-based part
-- (A-2), special education ADA per E.C. 56836.16 in the regular total (A-3) and its classroom-based
-- part (A-4), extended-year ADA (A-5) and its classroom-based part (A-6).
CREATE TABLE CS_BA (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID               INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID      INTEGER NOT NULL,
    RES_COUNTY_NAME             TEXT(50) COLLATE NOCASE,
    RES_SCHOOL_DISTRICT_NAME    TEXT(100) COLLATE NOCASE,
    ADA_TOT                     DOUBLE,
    ClassADA                    DOUBLE,
    SpEdRegADA                  DOUBLE,
    ClassADASpEd                DOUBLE,
    ExtyrADA                    DOUBLE,
    ClassADAExtYr               DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
-- A charter's rows by its school id alone (unique state-wide), as the batch's seeds and the county-charter totals find them.
CREATE INDEX CS_BA_SCHOOL ON CS_BA (SCHOOL_ID, FISCAL_YEAR, PERIOD_ID);
