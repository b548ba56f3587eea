-- County office community school and special education ADA (form 88): one row per county office,
-- fiscal year, period and district of residence. Lines A-1 to A-7 and their totals (A-8), which the
-- calculation engine writes. CountyCommunitySchoolsElemantary is the column's own spelling.
CREATE TABLE ATTCOECCSE (
    FISCAL_YEAR                                                    INTEGER NOT NULL,
    PERIOD_ID                                                      INTEGER NOT NULL,
    COUNTY_ID                                                      INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                                             INTEGER NOT NULL,
    SCHOOL_ID                                                      INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID                                                  INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID                                         INTEGER NOT NULL,
    ResCountyName                                                  TEXT(50) COLLATE NOCASE,
    ResSchoolDistName                                              TEXT(100) COLLATE NOCASE,
    CountyCommunitySchoolsElemantary                               DOUBLE,
    CountyCommunitySchoolsHigh                                     DOUBLE,
    SpecialDayClassElementary                                      DOUBLE,
    SpecialDayClassHigh                                            DOUBLE,
    SpecialDayClassExtendedYearElementary                          DOUBLE,
    SpecialDayClassExtendedYearHigh                                DOUBLE,
    SpEdNpNs56366Elem                                              DOUBLE,
    SpEdNpNs56366High                                              DOUBLE,
    SpEdExtYr56366Elem                                             DOUBLE,
    SpEdExtYr56366High                                             DOUBLE,
    NonPublicSchoolsLicensedChildrenInstitutionElementary          DOUBLE,
    NonPublicSchoolsLicensedChildrenInstitutionHigh                DOUBLE,
    NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended  DOUBLE,
    NonPublicSchoolsLicensedChildrenInstitutionHighExtended        DOUBLE,
    TotalADAElementary                                             DOUBLE,
    TotalADAHigh                                                   DOUBLE,
    CERT_KEY                                                       INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
-- The rows of the pupils residing in a county, as its county office's calculations find them.
CREATE INDEX ATTCOECCSE_RESIDENCE ON ATTCOECCSE (RES_COUNTY_ID, FISCAL_YEAR, PERIOD_ID);
