-- Contact person of an LEA per fiscal year and period, as carried by certified data files.
CREATE TABLE ImportContactInfo (
    COUNTY_ID              INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID     INTEGER NOT NULL,
    SCHOOL_ID              INTEGER NOT NULL,
    FISCAL_YEAR            INTEGER NOT NULL,
    PERIOD_ID              INTEGER NOT NULL,
    SCHOOL_DISTRICT_NAME   TEXT(100) COLLATE NOCASE,
    SCHOOL_NAME            TEXT(100) COLLATE NOCASE,
    CERTIFIED_DATE         DATETIME,
    CONTACT                TEXT(50) COLLATE NOCASE,
    PHONE                  TEXT(30) COLLATE NOCASE,
    FAX                    TEXT(30) COLLATE NOCASE,
    EMAIL                  TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID)
);
