-- SELPA parameters of a member district or school, and of the SELPA itself, per fiscal year:
-- keyed by the county of the administrative unit (AU_COUNTY), district and school; COUNTY_ID is the
-- member's own county, by which the AB 602 worksheet finds the SELPA's row. Prior-year unit rates
-- and support service ratios, then the AB 602 figures of the SELPA.
CREATE TABLE LeaSelpaParams (
    FISCAL_YEAR                              INTEGER NOT NULL,
    AU_COUNTY                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    COUNTY_ID                                INTEGER,
    SchoolDistrictName                       TEXT(100) COLLATE NOCASE,
    SDCrate                                  DOUBLE,
    RSPrate                                  DOUBLE,
    DISrate                                  DOUBLE,
    Aiderate                                 DOUBLE,
    SSR                                      DOUBLE,
    NSSSR                                    DOUBLE,
    SSSR                                     DOUBLE,
    TotalK12ADA                              DOUBLE,
    TotalADA                                 DOUBLE,
    Str                                      DOUBLE,
    SupplementtoBaseRate                     DOUBLE,
    IncidenceMultiplier                      DOUBLE,
    AllFundsEntitlement                      DOUBLE,
    SuppBase                                 DOUBLE,
    COLAperK12ADA                            DOUBLE,
    DecGrowth                                DOUBLE,
    BaseRate0203                             DOUBLE,
    BaseRate                                 DOUBLE,
    SuppEq200102                             DOUBLE,
    PSRSRate                                 DOUBLE,
    LowIncidence                             DOUBLE,
    NPSLCIEntitlement                        DOUBLE,
    NPSECPEntitlement                        DOUBLE,
    Apportionment                            DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
