-- The nonpublic schools (NpsNpaTypeID 0) and nonpublic agencies (1) that the Add New chooser of the
-- extraordinary cost pool and NPS/LCI screens offers: certification code, name and address.
CREATE TABLE NpsDirectory (
    NpsNpaTypeID                SMALLINT NOT NULL,
    Code                        TEXT(20) COLLATE NOCASE NOT NULL,
    Name                        TEXT(100) COLLATE NOCASE,
    Address                     TEXT(100) COLLATE NOCASE,
    City                        TEXT(50) COLLATE NOCASE,
    State                       TEXT(2) COLLATE NOCASE,
    Zip                         TEXT(10) COLLATE NOCASE,
    PRIMARY KEY (NpsNpaTypeID, Code)
);
