-- Reasons of prior-year corrections. Code 0 means no reason; every form status row refers to a
-- code of this table, so the row of code 0 must exist.
CREATE TABLE PY_CORRECTION_REASON (
    PY_REASON_CODE   SMALLINT NOT NULL,
    PY_REASON_DESC   TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (PY_REASON_CODE)
);
