-- Categorical block grant of a unified block-grant charter: one row per charter (per pair of
-- resident and non-resident worksheet rows), fiscal year and
-- period; grade-span ADA (seeded from ADABguR and ADABguNR), rates, disadvantaged-pupil grant,
-- days-of-operation or track reduction and the prorated grant.
CREATE TABLE CatBlkFund (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    School_Name                              TEXT(100) COLLATE NOCASE,
    GKto3                                    DOUBLE,
    G4to6ADA                                 DOUBLE,
    G7to8                                    DOUBLE,
    G9to12                                   DOUBLE,
    GPADAKto3                                DOUBLE,
    GPADAG4to6                               DOUBLE,
    GPADA7to8                                DOUBLE,
    GPADA9to12                               DOUBLE,
    AmtPerDisAdvStu                          DOUBLE,
    FreeMeal                                 DOUBLE,
    EnglangLearn                             DOUBLE,
    TotDisAdvSty                             DOUBLE,
    TotGKto3Fund                             DOUBLE,
    TotG4to6                                 DOUBLE,
    TotG7to8                                 DOUBLE,
    TotG9to12                                DOUBLE,
    TotCatADAFund                            DOUBLE,
    MinBlkGrant                              DOUBLE,
    FundPerDis                               DOUBLE,
    TotEduDisBlkGrant                        DOUBLE,
    TotCatBlkFund                            DOUBLE,
    TrackBlockGrant                          DOUBLE,
    BAdj                                     DOUBLE,
    StateProrationFactor                     DOUBLE,
    STTotCatBlkFund                          DOUBLE,
    CERT_KEY                                 INTEGER
);
-- No unique key: a charter with resident and non-resident pupils gets one row per pair of a
-- resident and a non-resident worksheet row, all under its five keys.
CREATE INDEX CatBlkFund_LEA ON CatBlkFund (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID);
