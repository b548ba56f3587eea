-- General-purpose block grant of a county-office charter: one row per charter, fiscal year and
-- period; grade-span ADA (seeded from ADACoe), rates and funding, the in-lieu property tax that
-- offsets it, state aid and its days-of-operation reduction.
CREATE TABLE BlkFund (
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
    BGPADAKto3                               DOUBLE,
    BGPADAG4to6                              DOUBLE,
    BGPADA7to8                               DOUBLE,
    BGPADA9to12                              DOUBLE,
    TotGKto3Fund                             DOUBLE,
    TotG4to6                                 DOUBLE,
    TotG7to8                                 DOUBLE,
    TotG9to12                                DOUBLE,
    TotCatADAFund                            DOUBLE,
    ActinLieuPropTax                         DOUBLE,
    TotStAidBG                               DOUBLE,
    SinglePenaltyFactor                      DOUBLE,
    TrackBlockGrant                          DOUBLE,
    TrackInLieu                              DOUBLE,
    AdjustedInlieu                           DOUBLE,
    STTotStAid                               DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
