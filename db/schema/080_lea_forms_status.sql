-- Bookkeeping of every form of every LEA per fiscal year and period. A new row carries reason
-- code 0 and "No" so that the entry-screen list, which joins the reasons, always shows it.
CREATE TABLE LEA_FORMS_STATUS (
    FISCAL_YEAR            INTEGER NOT NULL,
    PERIOD_ID              INTEGER NOT NULL,
    COUNTY_ID              INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID     INTEGER NOT NULL,
    SCHOOL_ID              INTEGER NOT NULL DEFAULT 0,
    FORM_NO                INTEGER NOT NULL,
    NUM_RECORD             SMALLINT,
    NUM_ERROR              SMALLINT,
    NUM_WARNING            SMALLINT,
    CERTIFICATE_NUMBER     INTEGER,
    LAST_EDIT_CHECK_DATE   DATETIME,
    LAST_MODIFIED_DATE     DATETIME,
    LAST_EXPORT_DATE       DATETIME,
    LAST_IMPORT_DATE       DATETIME,
    PY_REASON_CODE         SMALLINT DEFAULT 0,
    PY_CORRECTION_NOTE     LONGTEXT COLLATE NOCASE,
    PY_FORMS_CORRECTED     TEXT(3) COLLATE NOCASE DEFAULT 'No',
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO)
);
