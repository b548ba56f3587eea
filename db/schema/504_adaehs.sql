-- Funded ADA of elementary and high-school block-grant charters: one row per charter, fiscal year
-- and period under the charter's district. The funded ADA by grade span that the district's
-- revenue-limit ADA counts.
CREATE TABLE ADAEhs (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    GKinderADA                               DOUBLE,
    GG1to3ADA                                DOUBLE,
    GG4to6ADA                                DOUBLE,
    GG7to8ADA                                DOUBLE,
    GG9to12ADA                               DOUBLE,
    CERT_KEY                                 INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID)
);
