-- County-office adult-education allocation (child rows of AttCoe): one row per county office,
-- fiscal year, period and district of residence, with the adult-education ADA allocated to it;
-- together the rows make line B-4 of the county office's attendance form.
CREATE TABLE AeCoe (
    FISCAL_YEAR             INTEGER NOT NULL,
    PERIOD_ID               INTEGER NOT NULL,
    COUNTY_ID               INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID      INTEGER NOT NULL,
    SCHOOL_ID               INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID           INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID  INTEGER NOT NULL,
    ADA                     DOUBLE,
    CERT_KEY                INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
