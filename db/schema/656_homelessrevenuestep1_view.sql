-- The revenue-limit ADA and base revenue limit per ADA of every district of a county (its district
-- revenue limit row), from which the county special schools and classes take the base revenue limit
-- of the district with the largest revenue-limit ADA for their homeless pupils.
CREATE VIEW HomelessRevenueStep1 AS
SELECT COUNTY_ID, FISCAL_YEAR, PERIOD_ID, SCHOOL_DISTRICT_ID, RevLtADA, BaseRevLt
FROM DistRevLt
WHERE SCHOOL_ID = 0;
