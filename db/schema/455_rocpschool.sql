-- Small high school ROC/P ADA and service allocation (form 95): one row per ROC/P, member district
-- and small high school of the reporting LEA (a district or county office), fiscal year and period.
-- Names as the page shows them; prior-year concurrently enrolled ROC/P ADA of a first-year applicant
-- (A-1), the school's grades 9-12 ADA (A-2), its concurrently enrolled ROC/P ADA (A-3) and its ROC/P
-- full-time equivalent certificated employees (A-4).
CREATE TABLE RocpSchool (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    ROP                         INTEGER NOT NULL,
    ROP_DISTRICT                INTEGER NOT NULL,
    ROCPTYPE                    SMALLINT,
    ROPNAME                     TEXT(100) COLLATE NOCASE,
    ROPDISTNAME                 TEXT(100) COLLATE NOCASE,
    HIGHSCHOOL                  TEXT(100) COLLATE NOCASE,
    PriorYearConcurrentlyEnrolledAnnualROCP DOUBLE,
    TotalGrades9to12ADASmallHighSchool DOUBLE,
    ConcurrentlyEnrolledAnnualROCPADASmallHighSchool DOUBLE,
    NumberROCPCertifiedEmployeesSmallHighSchool DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT)
);
