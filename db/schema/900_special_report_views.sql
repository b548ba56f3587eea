-- Saved queries of the special reports. A column a report names with its table
-- ("qel_leas.county_id") is a column of exactly that name.

-- The necessary small school forms' school rows with their directory row: the filter columns
-- qualified, the plain keys for the count, the county and district type to group by, and the
-- columns the summary layouts show.
CREATE VIEW BRL_SD_NSES_ADA_Summary AS
SELECT q.COUNTY_ID AS "qel_leas.county_id", q.SCHOOL_DISTRICT_ID AS "qel_leas.school_district_id",
       q.FISCAL_YEAR AS "qel_leas.fiscal_year", b.PERIOD_ID AS "BRL_SD_NSES_ADA.period_id",
       b.FISCAL_YEAR, b.PERIOD_ID, b.COUNTY_ID, b.SCHOOL_DISTRICT_ID, b.SCHOOL_ID,
       q.COUNTY_NAME, q.DISTRICT_TYPE, q.SCHOOL_DISTRICT_NAME, q.SCHOOL_NAME,
       b.NumberOfTeacher, b.ELEM_ADA_GRADEK8, b.FundingModel
FROM BRL_SD_NSES_ADA b INNER JOIN QEL_LEAS q
  ON q.FISCAL_YEAR = b.FISCAL_YEAR AND q.COUNTY_ID = b.COUNTY_ID
 AND q.SCHOOL_DISTRICT_ID = b.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = b.SCHOOL_ID;

CREATE VIEW BRL_SD_NSHS_ADA_Summary AS
SELECT q.COUNTY_ID AS "qel_leas.county_id", q.SCHOOL_DISTRICT_ID AS "qel_leas.school_district_id",
       q.FISCAL_YEAR AS "qel_leas.fiscal_year", b.PERIOD_ID AS "BRL_SD_NSHS_ADA.period_id",
       b.FISCAL_YEAR, b.PERIOD_ID, b.COUNTY_ID, b.SCHOOL_DISTRICT_ID, b.SCHOOL_ID,
       q.COUNTY_NAME, q.DISTRICT_TYPE, q.SCHOOL_DISTRICT_NAME, q.SCHOOL_NAME,
       b.NumberOfTeacher, b.HIGH_ADA_GRADE9TO12, b.FundingModel
FROM BRL_SD_NSHS_ADA b INNER JOIN QEL_LEAS q
  ON q.FISCAL_YEAR = b.FISCAL_YEAR AND q.COUNTY_ID = b.COUNTY_ID
 AND q.SCHOOL_DISTRICT_ID = b.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = b.SCHOOL_ID;

CREATE VIEW BRL_SD_NSCHS_ADA_Summary AS
SELECT q.COUNTY_ID AS "qel_leas.county_id", q.SCHOOL_DISTRICT_ID AS "qel_leas.school_district_id",
       q.FISCAL_YEAR AS "qel_leas.fiscal_year", b.PERIOD_ID AS "BRL_SD_NSCHS_ADA.period_id",
       b.FISCAL_YEAR, b.PERIOD_ID, b.COUNTY_ID, b.SCHOOL_DISTRICT_ID, b.SCHOOL_ID,
       q.COUNTY_NAME, q.DISTRICT_TYPE, q.SCHOOL_DISTRICT_NAME, q.SCHOOL_NAME,
       b.DaterApproved, b.NumberOfTeacher, b.HIGH_ADA
FROM BRL_SD_NSCHS_ADA b INNER JOIN QEL_LEAS q
  ON q.FISCAL_YEAR = b.FISCAL_YEAR AND q.COUNTY_ID = b.COUNTY_ID
 AND q.SCHOOL_DISTRICT_ID = b.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = b.SCHOOL_ID;

-- The county-program charter form's rows, each with its school's track rows; a school without
-- tracks keeps its one row with empty track columns.
CREATE VIEW ScicsIncludeTrack AS
SELECT s.*,
       s.COUNTY_ID AS "scics.COUNTY_ID", s.SCHOOL_ID AS "scics.school_id",
       s.SCHOOL_DISTRICT_ID AS "scics.school_district_id", s.FISCAL_YEAR AS "scics.fiscal_year",
       s.PERIOD_ID AS "SCICS.period_id", s.CERT_KEY AS "scics.CERT_KEY",
       t.TrackNumber,
       iif(t.TrackNumber IS NULL, NULL, iif(t.TrackNumber = 0, 'Single Track', 'Track ' || char(64 + t.TrackNumber))) AS MyTrack,
       t.NumberOfSchDayST,
       t.NumberOfSchDayMT,
       t.CtySchlTutFund,
       t.ClassCtySchlTutFund,
       t.JuvHallsHomes,
       t.ClassJuvHallsHomes,
       t.CtyGrpHome,
       t.ClassCtyGrpHome,
       t.CommSchlProbation,
       t.ClassCommSchlProbation,
       t.CommSchlPup,
       t.ClassCommSchlPup,
       t.CommSchlPupHomeless,
       t.ClassCommSchlPupHomeless,
       t.Opportunity,
       t.ClassOpportunity,
       t.SpecializedSchool,
       t.ClassSpecializedSchool,
       t.Technical,
       t.ClassTechnical,
       t.CalSafe,
       t.ClassCalSafe,
       t.CDSMandExp,
       t.ClassCDSMandExp,
       t.CDSAllOtherPupil,
       t.ClassCDSAllOtherPupil,
       t.CDSMandExp5thHr,
       t.ClassCDSMandExp5thHr,
       t.CDSMandExp6thHr,
       t.ClassCDSMandExp6thHr,
       t.CDSAllOtherPupil5thHr,
       t.ClassCDSAllOtherPupil5thHr,
       t.CDSAllOtherPupil6thHr,
       t.ClassCDSAllOtherPupil6thHr,
       t.ROCP,
       t.ClassROCP,
       t.AdultsCorr,
       t.ClassAdultsCorr,
       t.HandicappedAdults,
       t.ClassHandicappedAdults,
       t.Adults,
       t.ClassAdults,
       t.CalWorksROCP,
       t.ClassCalWorksROCP,
       t.CalWorksAdults,
       t.ClassCalWorksAdults
FROM SCICS s LEFT JOIN SCICSTRACK t
  ON t.FISCAL_YEAR = s.FISCAL_YEAR AND t.PERIOD_ID = s.PERIOD_ID AND t.COUNTY_ID = s.COUNTY_ID
 AND t.SCHOOL_DISTRICT_ID = s.SCHOOL_DISTRICT_ID AND t.SCHOOL_ID = s.SCHOOL_ID;
