-- Block grant by track of an elementary/high-school charter: one row per charter, fiscal year and
-- period. Only the totals over tracks A to E that the block grant reads so far: the reduction of
-- state aid (whole units) and of the in-lieu property tax; the track columns come with the track
-- calculation.
CREATE TABLE BlockGrantEHSTrack (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    School_Name                              TEXT(100) COLLATE NOCASE,
    GrandTotStAidBG                          DOUBLE,
    GrandTrackTax                            DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
