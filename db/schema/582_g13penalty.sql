-- Grades one to three class-size penalty of a district: excess enrolment over 30 pupils a class.
CREATE TABLE G13Penalty (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    EnrollmentSize30                         DOUBLE,
    ADAFactor                                DOUBLE,
    A1timesA2                                DOUBLE,
    StateDistRatio                           DOUBLE,
    A3timesA4                                DOUBLE,
    BaseRevLt                                DOUBLE,
    Penalty                                  DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
