-- PERS adjustment of a county office: one row per county office, fiscal year and period; salaries
-- subject to PERS less the excluded salaries, the change between the two state rates (counties 19
-- and 37 have their own), the adjustment and the restoration that the state pays.
CREATE TABLE CtyPersSfty (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    PersTotSal                               DOUBLE,
    PersFedFund                              DOUBLE,
    PersChildNut                             DOUBLE,
    PersTotSalExcl                           DOUBLE,
    PersExclusion                            DOUBLE,
    PersTotAdj                               DOUBLE,
    PersRate                                 DOUBLE,
    PersCurrentRate                          DOUBLE,
    PersChange                               DOUBLE,
    PersAdj                                  DOUBLE,
    RestorationFactor                        DOUBLE,
    EstimatedRestoration                     DOUBLE,
    PersTotPersAdj                           DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
