-- General-purpose block grant of a unified block-grant charter: one row per charter (per pair of
-- resident and non-resident worksheet rows), fiscal year and period. The funded resident and
-- non-resident ADA seeded from the two worksheets default
-- to 0, so a charter with pupils of one kind only still gets its totals.
CREATE TABLE WsCsBg (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    School_Name                              TEXT(100) COLLATE NOCASE,
    GKto3R                                   DOUBLE DEFAULT 0,
    G4to6R                                   DOUBLE DEFAULT 0,
    G7to8R                                   DOUBLE DEFAULT 0,
    G9to12R                                  DOUBLE DEFAULT 0,
    GKto3NR                                  DOUBLE DEFAULT 0,
    G4to6NR                                  DOUBLE DEFAULT 0,
    G7to8NR                                  DOUBLE DEFAULT 0,
    G9to12NR                                 DOUBLE DEFAULT 0,
    GKto3ADA                                 DOUBLE,
    G4to6ADA                                 DOUBLE,
    G7to8ADA                                 DOUBLE,
    G9to12ADA                                DOUBLE,
    GKto3BGR                                 DOUBLE,
    G4to6BGR                                 DOUBLE,
    G7to8BGR                                 DOUBLE,
    G9to12BGR                                DOUBLE,
    TotBGR                                   DOUBLE,
    GKto3BGNR                                DOUBLE,
    G4to6BGNR                                DOUBLE,
    G7to8BGNR                                DOUBLE,
    G9to12BGNR                               DOUBLE,
    TotBGNR                                  DOUBLE,
    TotBG                                    DOUBLE,
    TaxPerADA                                DOUBLE,
    TotalCharterADA                          DOUBLE,
    TotTax                                   DOUBLE,
    TotStAid                                 DOUBLE,
    TrackBlockGrant                          DOUBLE,
    TrackInLieu                              DOUBLE,
    AdjustedInlieu                           DOUBLE,
    SinglePenaltyFactor                      DOUBLE,
    STTotStAid                               DOUBLE,
    CERT_KEY                                 INTEGER
);
-- No unique key: a charter with resident and non-resident pupils gets one row per pair of a
-- resident and a non-resident worksheet row, all under its five keys.
CREATE INDEX WsCsBg_LEA ON WsCsBg (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID);
