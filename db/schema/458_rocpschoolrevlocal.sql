-- Small high school ROC/P lines of a reporting LEA (reference data from the state): one row per
-- LEA, small high school, ROC/P and participating district, fiscal year and period; lines A-1 to A-4
-- and the ROC/P ADA allocated to the participating district.
CREATE TABLE RocpSchoolRevLocal (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    ROP                                      INTEGER NOT NULL,
    ROP_DISTRICT                             INTEGER NOT NULL,
    ROPNAME                                  TEXT(100) COLLATE NOCASE,
    ROPDISTNAME                              TEXT(100) COLLATE NOCASE,
    HIGHSCHOOL                               TEXT(100) COLLATE NOCASE,
    PriorYearConcurrentlyEnrolledAnnualROCP  DOUBLE,
    TotalGrades9to12ADASmallHighSchool       DOUBLE,
    ConcurrentlyEnrolledAnnualROCPADASmallHighSchool DOUBLE,
    NumberROCPCertifiedEmployeesSmallHighSchool DOUBLE,
    SDAllocatedROCPADA                       DOUBLE,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT)
);
