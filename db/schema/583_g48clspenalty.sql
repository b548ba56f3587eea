-- Grades four to eight class-size penalty of a district: pupils per teacher against its 1964
-- figure and the statewide average.
CREATE TABLE G48ClsPenalty (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    PupEnroll                                DOUBLE,
    PupEnroll1964                            DOUBLE,
    AvgExcessEnroll                          DOUBLE,
    TotExcesEnroll                           DOUBLE,
    StwideAvgG48Penalty                      DOUBLE,
    ClassHandleExcess                        DOUBLE,
    FullClassHandleExcess                    DOUBLE,
    ADAFactor                                DOUBLE,
    FullClassHandleExcesstimesADAFactor      DOUBLE,
    StateDistrictRatio                       DOUBLE,
    StateDistrictRatiotimes                  DOUBLE,
    BaseRevLt                                DOUBLE,
    Penalty                                  DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
