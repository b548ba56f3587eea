-- Answers of the certification questionnaire, one row per LEA, fiscal year, period and kind of
-- certifier (TYPE 'COUNTY', 'DISTRICT', 'CHARTER', 'SELPA' or 'TAX'). Qn<k> is 1 for Yes, 0 for No.
CREATE TABLE TolvLeaNotes (
    COUNTY_ID              INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID     INTEGER NOT NULL,
    SCHOOL_ID              INTEGER NOT NULL,
    FISCAL_YEAR            INTEGER NOT NULL,
    PERIOD_ID              INTEGER NOT NULL,
    TYPE                   TEXT(10) NOT NULL COLLATE NOCASE,
    SCHOOL_DISTRICT_NAME   TEXT(100) COLLATE NOCASE,
    SCHOOL_NAME            TEXT(100) COLLATE NOCASE,
    Qn1                    INTEGER,
    Qn1Comments            LONGTEXT COLLATE NOCASE,
    Qn2                    INTEGER,
    Qn2Comments            LONGTEXT COLLATE NOCASE,
    Qn3                    INTEGER,
    Qn3Comments            LONGTEXT COLLATE NOCASE,
    Qn4                    INTEGER,
    Qn4Comments            LONGTEXT COLLATE NOCASE,
    PRIMARY KEY (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, TYPE)
);
