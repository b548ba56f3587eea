-- Form catalogue: one row per state form and per result table of the batch calculation.
-- CATEGORY: 'A' attendance, 'CA' charter attendance, 'R' revenue limits, 'T' taxes, 'S' SELPA.
-- COE, SCHD, CHARTER, SELPA: 'Y' an entry screen for that kind of LEA; 'S' or 'RS' a result
-- table of the county-office, district or charter batch. FY_<year>: 'Y' when the form exists in
-- that fiscal year. PROGRAM_TYPE: the LEA type the program is reported for.
CREATE TABLE KVR_TOLV_FORMS (
    FORM_NO             INTEGER NOT NULL,
    FORM_NAME           TEXT(50) COLLATE NOCASE,
    FORM_DISPLAY_NAME   TEXT(100) COLLATE NOCASE,
    FORM_TITLE1         TEXT(255) COLLATE NOCASE,
    CATEGORY            TEXT(2) COLLATE NOCASE,
    COE                 TEXT(2) COLLATE NOCASE,
    SCHD                TEXT(2) COLLATE NOCASE,
    CHARTER             TEXT(2) COLLATE NOCASE,
    SELPA               TEXT(2) COLLATE NOCASE,
    REPORTING_PERIOD    TEXT(50) COLLATE NOCASE,
    FY_2003             TEXT(1) COLLATE NOCASE,
    PROGRAM_TYPE        INTEGER,
    SELECTED            TEXT(3) COLLATE NOCASE DEFAULT 'No',
    PRIMARY KEY (FORM_NO)
);
-- The edit checks and the screens find a form's number by its name.
CREATE INDEX KVR_TOLV_FORMS_NAME ON KVR_TOLV_FORMS (FORM_NAME);
