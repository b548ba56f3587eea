-- County revenue limit data, form O (form 58): one row per county office, fiscal year and period.
-- October prior-year community school enrollment (ORBENCOE, line A-2) and that of the court schools
-- of the LaCourt program; salaries subject to PERS and the salaries excluded from the PERS
-- adjustment; the other county income and outgoings that the county revenue limit takes over; the
-- community day school's approved waiver and days of operation; the elementary opportunity classes
-- and the current expense of educating adults in the county jail.
CREATE TABLE CountyRevenueLimitFormO (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    ORBENCOE                    DOUBLE,
    LAORBENCOE                  DOUBLE,
    TotalSalary                 DOUBLE,
    PositionsSupportedFederalFund DOUBLE,
    PositionsSupportedFundReceived DOUBLE,
    PositionsSupportedExtentOfEmployer DOUBLE,
    UnemploymentInsurance       DOUBLE,
    ReceiptsCountyBoardSupervisors DOUBLE,
    FederalCategoricalAidOtherThanSpecialEducation DOUBLE,
    Expenditure                 DOUBLE,
    PaymentsRequired            DOUBLE,
    EndingBalance               DOUBLE,
    AppPgmCapHrs                DOUBLE,
    ApprovedWaiverAmount        DOUBLE,
    DaysofOperation             DOUBLE,
    NumberOfElementaryClass     DOUBLE,
    ActualCurrentExpenseEducatingAdultsCountyJail DOUBLE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
