-- Principal apportionment summary of an LEA (district, county office or charter school): one row per
-- LEA, fiscal year and period; one amount per apportionment program and their signed total. Written
-- by the apportionment summary calculation, the last step of every batch sequence.
CREATE TABLE AppSummary (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    CtyRevLt                                 DOUBLE,
    DistRevLt                                DOUBLE,
    CharterBlkGrntGenPurp                    DOUBLE,
    CharterBlkGrntCat                        DOUBLE,
    CoreAcc                                  DOUBLE,
    RemedialPgm                              DOUBLE,
    PupilPromtion                            DOUBLE,
    IntensiveReading                         DOUBLE,
    IntensiveAlgebra                         DOUBLE,
    ApprenticeAllowance                      DOUBLE,
    CommDaySchlAddlnFund                     DOUBLE,
    Gate                                     DOUBLE,
    Rocp                                     DOUBLE,
    AdltEd                                   DOUBLE,
    SpEdAB602                                DOUBLE,
    SpEdInfants02                            DOUBLE,
    SpEdNpsLci                               DOUBLE,
    SpEdRocpHandicapped                      DOUBLE,
    CountyOfficeFundsTransfer                DOUBLE,
    BasicAidChoiceRevenue                    DOUBLE,
    BasicAidSupplementAdj                    DOUBLE,
    TotalApp                                 DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
