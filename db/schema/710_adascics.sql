-- ADA adjustment worksheet of a county-program charter: one row per charter, fiscal year,
-- period and program line ('A-1' to 'A-44' of its county-program form), the line's reported and
-- classroom-based ADA and the funded ADA that the county revenue limit reads by line.
CREATE TABLE ADAScics (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    AdaAdjustmentKey                         TEXT(10) COLLATE NOCASE NOT NULL,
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
-- The adjusted ADA of each program line as the county calculations read it, with the line's number.
CREATE VIEW ScicsADA AS
SELECT Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID,
       CAST(substr(AdaAdjustmentKey, 3) AS INTEGER) AS SNO, AdaAdjustmentKey AS ADAADJUSTMENTKEY,
       TotalAdjustADA AS TOTALADJUSTADA
FROM ADAScics;
