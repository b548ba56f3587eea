-- Educationally disadvantaged pupils of a charter (its EDS_CS form): one row per charter, fiscal
-- year and period; pupils eligible for free meals and English learners, whole counts.
CREATE TABLE EDS_CS (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    Pupil_Free_Meal                          INTEGER,
    English_Learners                         INTEGER,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
