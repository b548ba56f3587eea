-- Class size penalties of a school district (form 24): per fiscal year and period, one row per
-- class line of kindergarten (GRADE 'K') or grades 1-3 ('O') kept the full second period
-- (FULL_PERIOD 0) or less (1), at most one grades 4-8 row ('F': pupils enrolled in the average
-- column, FTE teachers in the fraction column) and one row per excluded necessary small school
-- ('S', stored under the school's own SCHOOL_ID, figures 0). No two class lines of one grade and
-- period kind share their average and fraction. CERT_KEY is the row's certification key.
CREATE TABLE BRL_SD_CSP_NEW (
    FISCAL_YEAR            INTEGER NOT NULL,
    PERIOD_ID              INTEGER NOT NULL,
    COUNTY_ID              INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID     INTEGER NOT NULL,
    SCHOOL_ID              INTEGER NOT NULL DEFAULT 0,
    GRADE                  TEXT(1) NOT NULL COLLATE NOCASE,
    FULL_PERIOD            SMALLINT NOT NULL DEFAULT 0,
    AVG_CLASS_ENROLL_SIZE  DOUBLE NOT NULL DEFAULT 0,
    NO_CLASSES_SIZE        DOUBLE,
    FRACTION_IN_SESSION    DOUBLE NOT NULL DEFAULT 0,
    CERT_KEY               INTEGER,
    PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, FULL_PERIOD,
                 AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION)
);
