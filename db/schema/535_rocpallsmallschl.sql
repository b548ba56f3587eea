-- Small-school ROC/P service allocation: one row per reporting LEA, small high school, ROC/P and
-- participating district, fiscal year and period.
CREATE TABLE RocpAllSmallSchl (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    ROP                                      INTEGER NOT NULL,
    ROP_DISTRICT                             INTEGER NOT NULL,
    ROPNAME                                  TEXT(100) COLLATE NOCASE,
    ROPDISTNAME                              TEXT(100) COLLATE NOCASE,
    ROPSCHOOL                                TEXT(100) COLLATE NOCASE,
    ConcurrentlyEnrolledAnnualROPADAInTheSmallSchool DOUBLE,
    ActualEstimatedADAGrades9to12InTheSchool DOUBLE,
    EstimatedAnnualConcurrentlyEnrolledROPADAInTheSchool DOUBLE,
    FullTimeEquivalentCertifiedROPEmployeesAtSchool DOUBLE,
    FullTimeEquivalentCertifiedROPEmployeesRequiredForFullFund DOUBLE,
    EmployeeProration                        DOUBLE,
    SmallSchoolROPServiceAllocation          DOUBLE,
    ProratedSmallROPServiceAllocation        DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT)
);
