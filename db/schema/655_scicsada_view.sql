-- The adjusted ADA of the county-program charter schools by line of their ADA adjustment worksheet
-- (ADAScics): the LEA keys, the line number SNO (1 to 44, from the line key 'A-1' to 'A-44'), the
-- key and the line's adjusted ADA. The county office revenue limit and its worksheets sum it by line.
CREATE VIEW ScicsADA AS
SELECT FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID,
       CAST(substr(AdaAdjustmentKey, 3) AS INTEGER) AS SNO,
       AdaAdjustmentKey AS ADAADJUSTMENTKEY,
       TotalAdjustADA AS TOTALADJUSTADA
FROM ADAScics;
