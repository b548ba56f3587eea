-- ADA adjustment worksheet of a county-program charter school: one row per charter school, fiscal
-- year, period and line key 'A-1' to 'A-44' of its county-program form; the reported ADA and its
-- classroom-based part, the non-classroom-based rest with its funding factor, and the adjusted ADA
-- of the line, which the county office revenue limit and its worksheets read through ScicsADA.
CREATE TABLE ADAScics (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL,
    AdaAdjustmentKey                         TEXT(10) NOT NULL COLLATE NOCASE,
    School_Name                              TEXT(100) COLLATE NOCASE,
    TotalReportedADA                         DOUBLE,
    ClassTotalReportedADA                    DOUBLE,
    NonClassTotalReportedADA                 DOUBLE,
    NonClassADAAdjust                        DOUBLE,
    NonClassADAAdjustFactor                  DOUBLE,
    TotalAdjustedClassADA                    DOUBLE,
    TotalAdjustADA                           DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, AdaAdjustmentKey)
);
