-- Rows of the last edit check. The program inserts whole rows by position, so these 18 columns
-- stand in exactly this order.
CREATE TABLE Error_Log (
    FiscalYear               INTEGER,
    PeriodID                 INTEGER,
    CountyID                 INTEGER,
    SchoolDistrictID         INTEGER,
    SchoolID                 INTEGER,
    TableName                TEXT(30) COLLATE NOCASE,
    FieldName                TEXT(64) COLLATE NOCASE,
    WhereClause              TEXT(255) COLLATE NOCASE,
    ErrorCheck               TEXT(70) COLLATE NOCASE,
    FormNum                  INTEGER,
    Type                     INTEGER,
    EntityID                 INTEGER,
    LineName                 TEXT(10) COLLATE NOCASE,
    ErrorMsg                 LONGTEXT COLLATE NOCASE,
    ErrorType                TEXT(20) COLLATE NOCASE,
    WhereClauseDescription   TEXT(255) COLLATE NOCASE,
    ResCountyID              INTEGER,
    ResSchoolID              INTEGER
);
