-- Local revenue of a county office: one row per county office, fiscal year and period; the county's
-- property tax lines of type 0 and miscellaneous funds, the revenue limit that ERAF allows from the
-- office's adjusted revenue limit, and the special-education share of the taxes with the rest.
CREATE TABLE CtyLocRev (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    CtySecTax                                DOUBLE,
    CtyUnsecTax                              DOUBLE,
    CtyHOX                                   DOUBLE,
    CtyOther                                 DOUBLE,
    CtyDistTimber                            DOUBLE,
    CtyDistPY                                DOUBLE,
    CtyReleasePYImp                          DOUBLE,
    CtyPYMon                                 DOUBLE,
    CtySuppIncAss                            DOUBLE,
    Eraf                                     DOUBLE,
    MiscFunds                                DOUBLE,
    TotPropTax                               DOUBLE,
    AdjRevLt                                 DOUBLE,
    SpEdRatio                                DOUBLE,
    ProFactor                                DOUBLE,
    ErafAllowFac                             DOUBLE,
    TotErafRevLt                             DOUBLE,
    TotAllowERAF                             DOUBLE,
    TotSpEdPropTax                           DOUBLE,
    TotPropOtherSpEd                         DOUBLE,
    TotCtyLocRev                             DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
