-- Users of the program. id is numbered by the database when a row is added.
-- USER_GROUP: 2 county office, 3 school district, 4 charter school, 5 SELPA, 6 charter schools of
-- a county office, 7 county auditor, 8 county office (second category).
CREATE TABLE CONTACTS (
    id                   INTEGER PRIMARY KEY,
    CONTACT              TEXT(50) COLLATE NOCASE,
    USER_GROUP           INTEGER,
    COUNTY_ID            INTEGER,
    SCHOOL_DISTRICT_ID   INTEGER,
    SCHOOL_ID            INTEGER,
    PHONE                TEXT(30) COLLATE NOCASE,
    FAX                  TEXT(30) COLLATE NOCASE,
    EMAIL                TEXT(100) COLLATE NOCASE,
    FISCAL_YEAR          INTEGER
);
