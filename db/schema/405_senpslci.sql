-- NPS/LCI (form 104): one row per nonpublic school (NpsNpaTypeID 0) or nonpublic agency (1) and the
-- licensed children's institution it serves. The provider (A-1, A-2) and the institution (A-3 to
-- A-8) are written when the row is added; ADA (A-9), tuition costs (A-10), pupil count (A-11) and
-- related costs (A-12) are entered. The two flags hold -1 for a provider or institution the user added.
CREATE TABLE SeNpsLci (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    SelpaLocation               INTEGER NOT NULL,
    NpsNpaTypeID                SMALLINT NOT NULL,
    Code                        TEXT(20) COLLATE NOCASE NOT NULL,
    LCILicenseNumber            TEXT(20) COLLATE NOCASE NOT NULL,
    Name                        TEXT(100) COLLATE NOCASE,
    LCIName                     TEXT(100) COLLATE NOCASE,
    LCIAddress                  TEXT(100) COLLATE NOCASE,
    LCICity                     TEXT(50) COLLATE NOCASE,
    LCIState                    TEXT(2) COLLATE NOCASE,
    LCIZip                      TEXT(10) COLLATE NOCASE,
    ADA                         DOUBLE,
    TuitionCosts                DOUBLE,
    PupilCount                  INTEGER,
    RelatedCosts                DOUBLE,
    UserAddedNpsNpa             SMALLINT DEFAULT 0,
    UserAddedLci                SMALLINT DEFAULT 0,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaLocation, NpsNpaTypeID, Code, LCILicenseNumber)
);
