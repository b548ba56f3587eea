-- Cross-county revenue limit amounts, state reference data: per fiscal year, period and district of
-- residence, the amounts per ADA that follow a county office's pupils resident in that district
-- besides its funds transfer rates: ADA (special day class and NPS/LCI pupils), ADA1 (the NPS/LCI
-- pupils of the 56366 lines) and CommSchl (county community school pupils). Read by the county
-- office revenue limit; no calculation or screen writes it.
CREATE TABLE CrossCtyRevLt (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    RES_COUNTY_ID                            INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID                   INTEGER NOT NULL,
    ADA                                      DOUBLE,
    ADA1                                     DOUBLE,
    CommSchl                                 DOUBLE,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
