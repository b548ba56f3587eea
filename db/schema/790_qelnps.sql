-- Nonpublic schools as the state lists them: code and name. The ASCII import refuses a cost-pool
-- or NPS/LCI row whose school is not listed under exactly that code and name.
CREATE TABLE QELNPS (
    NPSCODE     TEXT(20) COLLATE NOCASE NOT NULL,
    NPSNAME     TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (NPSCODE)
);
