-- Small-school funding model chosen per LEA, fiscal year and period.
CREATE TABLE COUNTYMODEL (
    COUNTY_ID            INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID   INTEGER NOT NULL,
    SCHOOL_ID            INTEGER NOT NULL,
    FISCAL_YEAR          INTEGER NOT NULL,
    PERIOD_ID            INTEGER NOT NULL,
    FundingModel         INTEGER,
    PRIMARY KEY (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, PERIOD_ID)
);
