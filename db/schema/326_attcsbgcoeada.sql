-- ADA of a county-office block-grant charter allocated to the counties and districts of residence
-- of its pupils (allocation screen): one row per charter, fiscal year, period and residence.
-- Lines A-1 to A-10: reported ADA of each grade span, each followed by its classroom-based part.
CREATE TABLE ATTCSBGCOEADA (
    FISCAL_YEAR                 INTEGER NOT NULL,
    PERIOD_ID                   INTEGER NOT NULL,
    COUNTY_ID                   INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID          INTEGER NOT NULL,
    SCHOOL_ID                   INTEGER NOT NULL DEFAULT 0,
    RES_COUNTY_ID               INTEGER NOT NULL,
    RES_SCHOOL_DISTRICT_ID      INTEGER NOT NULL,
    KindergartenElementary      DOUBLE,
    KClassRoomADAElem           DOUBLE,
    Grades1to3Elementary        DOUBLE,
    G1to3ClassRoomADAElem       DOUBLE,
    Grades4to6Elementary        DOUBLE,
    G4to6ClassRoomADAElem       DOUBLE,
    Grades7to8Elementary        DOUBLE,
    G7to8ClassRoomADAElem       DOUBLE,
    Grades9to12High             DOUBLE,
    G9to12ClassRoomADAHigh      DOUBLE,
    Res_County_Name             TEXT(50) COLLATE NOCASE,
    Res_School_District_Name    TEXT(100) COLLATE NOCASE,
    CERT_KEY                    INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID)
);
-- A charter's rows by its school id alone (unique state-wide), as the batch's seeds find them; it holds every
-- column the seeds read, so that the planner prefers it to the primary key without statistics.
CREATE INDEX AttCsBgCoeAda_SCHOOL ON AttCsBgCoeAda (SCHOOL_ID, FISCAL_YEAR, PERIOD_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID);
