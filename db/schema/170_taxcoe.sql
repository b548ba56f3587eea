-- Counties between which property taxes pass, as the tax form's county list reads them: a county
-- (COUNTY_ID) disburses taxes to a location county (LOC_COUNTY_ID). taxcoe names the location
-- county in COUNTY_NAME, taxcoe1 the disbursing county, so each side's list shows its own names.
-- The lists read them DISTINCT: a pair may stand more than once, so neither table has a key.
CREATE TABLE taxcoe (
    COUNTY_ID       INTEGER NOT NULL,
    LOC_COUNTY_ID   INTEGER NOT NULL,
    COUNTY_NAME     TEXT(50) COLLATE NOCASE
);
CREATE TABLE taxcoe1 (
    COUNTY_ID       INTEGER NOT NULL,
    LOC_COUNTY_ID   INTEGER NOT NULL,
    COUNTY_NAME     TEXT(50) COLLATE NOCASE
);
