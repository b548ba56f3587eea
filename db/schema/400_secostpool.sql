-- Extraordinary cost pool (form 103): one row per student placed in a nonpublic school whose costs
-- a SELPA claims, for one fiscal year and period. The school's name and address and SelpaLocation
-- (the SELPA's county) are written when the row is added; the student's dates (A-7, A-8), the
-- pupil data system id (A-9), the total costs (A-10) and the small-SELPA threshold (A-11) are entered.
-- CLAIM_NO numbers the students claimed at one school (1, 2, ...), given when the row is first saved.
CREATE TABLE SeCostPool (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    SelpaLocation               INTEGER NOT NULL,
    LicenseNumber               TEXT(20) COLLATE NOCASE NOT NULL,
    CLAIM_NO                    INTEGER NOT NULL DEFAULT 1,
    Name                        TEXT(100) COLLATE NOCASE,
    Address                     TEXT(100) COLLATE NOCASE,
    City                        TEXT(50) COLLATE NOCASE,
    State                       TEXT(2) COLLATE NOCASE,
    Zip                         TEXT(10) COLLATE NOCASE,
    UserAdded                   SMALLINT DEFAULT 0,
    StudentBirthDate            DATETIME,
    StudentPlacementDate        DATETIME,
    TRENDAXStudentID            TEXT(20) COLLATE NOCASE,
    TotalNonPubSinglePlace      DOUBLE,
    ThreSmallSELPA              DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, LicenseNumber, CLAIM_NO)
);
