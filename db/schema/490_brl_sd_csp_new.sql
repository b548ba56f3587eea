-- Class size penalty form of a district: one row per class line (GRADE 'K' kindergarten, 'O'
-- grades 1-3), the grades 4-8 figures ('F': pupils enrolled in AVG_CLASS_ENROLL_SIZE, full-time
-- equivalent teachers in FRACTION_IN_SESSION) or an excluded small school ('S'). FULL_PERIOD 0
-- full second period, 1 less than the full second period. A district has several lines: no key.
CREATE TABLE BRL_SD_CSP_NEW (
    FISCAL_YEAR                              INTEGER NOT NULL,
    PERIOD_ID                                INTEGER NOT NULL,
    COUNTY_ID                                INTEGER NOT NULL,
    SCHOOL_DISTRICT_ID                       INTEGER NOT NULL,
    SCHOOL_ID                                INTEGER NOT NULL DEFAULT 0,
    GRADE                                    TEXT(1) COLLATE NOCASE,
    FULL_PERIOD                              SMALLINT,
    AVG_CLASS_ENROLL_SIZE                    DOUBLE,
    NO_CLASSES_SIZE                          DOUBLE,
    FRACTION_IN_SESSION                      DOUBLE,
    CERT_KEY                                 INTEGER
);
