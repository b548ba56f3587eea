-- Screen-line catalogue: one row per line and figure column of an entry screen. PAGE_NO is the
-- form number of the screen, COLUMN_NO 'A' the first (elementary) and 'B' the second (high
-- school) figure column; FIELD_NAME is the column of TABLE_NAME that the line shows. CT_FIELDS
-- holds the formula of a calculated line and is Null on entered lines.
CREATE TABLE TABLE_INFO (
    PAGE_NO      INTEGER NOT NULL,
    LINE_ORDER   INTEGER NOT NULL,
    COLUMN_NO    TEXT(2) NOT NULL COLLATE NOCASE,
    LINE_NO      INTEGER,
    LINE_NAME    TEXT(10) COLLATE NOCASE,
    TABLE_NAME   TEXT(64) COLLATE NOCASE,
    FIELD_NAME   TEXT(64) COLLATE NOCASE,
    CT_FIELDS    TEXT(255) COLLATE NOCASE,
    PRIMARY KEY (PAGE_NO, LINE_ORDER, COLUMN_NO)
);
