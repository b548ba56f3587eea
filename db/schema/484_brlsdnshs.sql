-- Necessary small school allowances: one row per school, kind (Type 1 high school, 2 elementary
-- school), fiscal year and period. The allowance from the state's table on the current entry
-- figures and on the prior year's annual figures, each with its add-on per ADA.
CREATE TABLE BrlSdNshs (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    Type                                     INTEGER NOT NULL,
    PYAnnSsHADA                              DOUBLE,
    PYAnnCerTechH                            DOUBLE,
    SsADA                                    DOUBLE,
    SsCerTeach                               DOUBLE,
    SsAllow                                  DOUBLE,
    SsAllow1                                 DOUBLE,
    AddOnProration                           DOUBLE,
    AddOnProration1                          DOUBLE,
    SsAlloAddOn                              DOUBLE,
    SsAlloAddOn1                             DOUBLE,
    SsHighAllow                              DOUBLE,
    SsHighAllow1                             DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Type)
);
