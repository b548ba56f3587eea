-- High-risk youth education and public safety program (form 212): one row per LEA, fiscal year
-- and period. Section A first-time offenders (FT), section B transitioning youth (TY), each with
-- its maximum instructional days (A-1, B-1), supplemental academic hours, non-academic supervised
-- activity hours on and off instructional days and total student days of enrollment (A-5, B-5).
CREATE TABLE HighRiskYouth (
    FISCAL_YEAR                   INTEGER NOT NULL,
    PERIOD_ID                     INTEGER NOT NULL,
    COUNTY_ID                     INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID            INTEGER NOT NULL,
    SCHOOL_ID                     INTEGER NOT NULL DEFAULT 0,
    NumberOfSchDaysFT             DOUBLE,
    SuppAcademicHoursFT           DOUBLE,
    NonAcademicHoursInsDaysFT     DOUBLE,
    NonAcademicHoursNonInsDaysFT  DOUBLE,
    DaysOfEnrollmentFT            DOUBLE,
    NumberOfSchDaysTY             DOUBLE,
    SuppAcademicHoursTY           DOUBLE,
    NonAcademicHoursInsDaysTY     DOUBLE,
    NonAcademicHoursNonInsDaysTY  DOUBLE,
    DaysOfEnrollmentTY            DOUBLE,
    CERT_KEY                      INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
