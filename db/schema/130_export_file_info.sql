-- Record of the certified exports: one row per exported form group and LEA. The export inserts
-- whole rows by position, so these 15 columns stand in exactly this order.
CREATE TABLE EXPORT_FILE_INFO (
    FORM_GROUP_NAME        TEXT(50) NOT NULL COLLATE NOCASE,
    FISCAL_YEAR            INTEGER NOT NULL,
    PERIOD_ID              INTEGER NOT NULL,
    COUNTY_ID              INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID     INTEGER NOT NULL,
    SCHOOL_ID              INTEGER NOT NULL,
    SCHOOL_NAME            TEXT(100) COLLATE NOCASE,
    SCHOOL_DISTRICT_NAME   TEXT(100) COLLATE NOCASE,
    CERTIFICATE            INTEGER,
    CERTIFIED_DATE         DATETIME,
    CONTACT                TEXT(50) COLLATE NOCASE,
    PHONE                  TEXT(30) COLLATE NOCASE,
    FAX                    TEXT(30) COLLATE NOCASE,
    EMAIL                  TEXT(100) COLLATE NOCASE,
    IMPORTED               TEXT(1) COLLATE NOCASE,
    PRIMARY KEY (FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
