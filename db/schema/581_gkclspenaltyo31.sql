-- Kindergarten class-size penalty of a district on an average class enrolment above 31.
CREATE TABLE GKClsPenaltyO31 (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    AvgClassEnroll                           DOUBLE,
    EnrollmentSize31                         DOUBLE,
    A1minusA2                                DOUBLE,
    NoKClassHExEnroll                        DOUBLE,
    A3timesA4                                DOUBLE,
    ADAFactor                                DOUBLE,
    A5timesA6                                DOUBLE,
    BaseRevLt                                DOUBLE,
    Penalty                                  DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
