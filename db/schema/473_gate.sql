-- GATE participation (form 28): the LEA's own row (school 0) certifies its participation; each
-- charter school that takes part through the county has a row of its own with participation 0.
CREATE TABLE Gate (
    County_id           INTEGER NOT NULL,
    School_District_id  INTEGER NOT NULL,
    SCHOOL_ID           INTEGER NOT NULL DEFAULT 0,
    Fiscal_Year         INTEGER NOT NULL,
    period_id           INTEGER NOT NULL,
    GateParticipation   SMALLINT,
    CERT_KEY            INTEGER,
    PRIMARY KEY (County_id, School_District_id, SCHOOL_ID, Fiscal_Year, period_id)
);
