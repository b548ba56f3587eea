-- County-program charter school attendance (form 55): one row per charter school, fiscal year and
-- period; its tracks are rows of SCICSTRACK. Section C: supplemental instructional hours C-1 to C-7,
-- their totals C-8, which the calculation engine writes, and the apprentice hours C-9.
CREATE TABLE SCICS (
    FISCAL_YEAR                             INTEGER NOT NULL,
    PERIOD_ID                               INTEGER NOT NULL,
    COUNTY_ID                               INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                      INTEGER NOT NULL,
    SCHOOL_ID                               INTEGER NOT NULL DEFAULT 0,
    GradesKto12CoreInstructionElementary    INTEGER,
    GradesKto12CoreInstructionHigh          INTEGER,
    Grades712RemedialInstructionElementary  INTEGER,
    Grades712RemedialInstructionHigh        INTEGER,
    ELEM_SUMMERSCHL_RET_7TO9                INTEGER,
    HIGH_SUMMERSCHL_RET_7TO9                INTEGER,
    ELEM_SUMMERSCHL_RET_2TO6                INTEGER,
    ELEM_SUMMERSCHL_STAR_2TO6               INTEGER,
    GradesK4IntensiveReadingElementary      INTEGER,
    GradesK4IntensiveReadingHigh            INTEGER,
    ELEM_SUMMERSCHL_7TO8_INT_PGM            INTEGER,
    ELEM_SUPPL_INS_HR_TOT                   INTEGER,
    HIGH_SUPPL_INS_HR_TOT                   INTEGER,
    ApprenticeHoursPursuantElementary       INTEGER,
    ApprenticeHoursPursuantHigh             INTEGER,
    CERT_KEY                                INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
