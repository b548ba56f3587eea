-- Nonpublic agencies as the state lists them: code and name. The ASCII import refuses an NPS/LCI
-- row of an agency that is not listed under exactly that code and name.
CREATE TABLE QELNPA (
    NPACODE     TEXT(20) COLLATE NOCASE NOT NULL,
    NPANAME     TEXT(100) COLLATE NOCASE,
    PRIMARY KEY (NPACODE)
);
