-- Saved queries of the summary reports. The form tables keep the elementary and high-school
-- figure of every line; each view adds the line's total as elementary plus high school (an empty
-- figure counting as 0). A column a report names with its table ("qel_leas.county_id") is a
-- column of exactly that name.

-- District attendance: one row per district with its directory row (the district's own row,
-- school 0).
CREATE VIEW ATT_SD_Summary AS
SELECT q.COUNTY_ID AS "qel_leas.county_id", q.SCHOOL_DISTRICT_ID AS "qel_leas.school_district_id",
       q.FISCAL_YEAR AS "qel_leas.fiscal_year", a.PERIOD_ID AS "ATT_SD.period_id",
       q.COUNTY_NAME, q.SCHOOL_DISTRICT_NAME, a.*,
       coalesce(a.ELEM_REGSCHL_KINDER, 0) + coalesce(a.HIGH_REGSCHL_KINDER, 0) AS REGSCHL_KINDER,
       coalesce(a.ELEM_REGSCHL_GRADE1TO3, 0) + coalesce(a.HIGH_REGSCHL_GRADE1TO3, 0) AS REGSCHL_GRADE1TO3,
       coalesce(a.ELEM_REGSCHL_GRADE4TO6, 0) + coalesce(a.HIGH_REGSCHL_GRADE4TO6, 0) AS REGSCHL_GRADE4TO6,
       coalesce(a.ELEM_REGSCHL_GRADE7TO8, 0) + coalesce(a.HIGH_REGSCHL_GRADE7TO8, 0) AS REGSCHL_GRADE7TO8,
       coalesce(a.ELEM_REGSCHL_GRADE9TO12, 0) + coalesce(a.HIGH_REGSCHL_GRADE9TO12, 0) AS REGSCHL_GRADE9TO12,
       coalesce(a.ELEM_REGSCHL_CONT, 0) + coalesce(a.HIGH_REGSCHL_CONT, 0) AS REGSCHL_CONT,
       coalesce(a.ELEM_REGSCHL_OPP, 0) + coalesce(a.HIGH_REGSCHL_OPP, 0) AS REGSCHL_OPP,
       coalesce(a.ELEM_REGSCHL_HOME, 0) + coalesce(a.HIGH_REGSCHL_HOME, 0) AS REGSCHL_HOME,
       coalesce(a.ELEM_SP_EDU_SP_DAY_CLASS, 0) + coalesce(a.HIGH_SP_EDU_SP_DAY_CLASS, 0) AS SP_EDU_SP_DAY_CLASS,
       coalesce(a.SpEdSNF56836Elem, 0) + coalesce(a.SpEdSNF56836High, 0) AS SpEdSNF56836,
       coalesce(a.ELEM_SP_EDU_NONPUB_56366, 0) + coalesce(a.HIGH_SP_EDU_NONPUB_56366, 0) AS SP_EDU_NONPUB_56366,
       coalesce(a.ELEM_SP_EDU_NONPUB_56836, 0) + coalesce(a.HIGH_SP_EDU_NONPUB_56836, 0) AS SP_EDU_NONPUB_56836,
       coalesce(a.ELEM_COMM_DAYSCHL, 0) + coalesce(a.HIGH_COMM_DAYSCHL, 0) AS COMM_DAYSCHL,
       coalesce(a.ELEM_EXT_YEAR_SP_EDU_DAY_CLASS, 0) + coalesce(a.HIGH_EXT_YEAR_SP_EDU_DAY_CLASS, 0) AS EXT_YEAR_SP_EDU_DAY_CLASS,
       coalesce(a.ExtSpEdSNF56836Elem, 0) + coalesce(a.ExtSpEdSNF56836High, 0) AS ExtSpEdSNF56836,
       coalesce(a.ELEM_EXT_YEAR_NONPUB_56366, 0) + coalesce(a.HIGH_EXT_YEAR_NONPUB_56366, 0) AS EXT_YEAR_NONPUB_56366,
       coalesce(a.ELEM_EXT_YEAR_NONPUB_56836, 0) + coalesce(a.HIGH_EXT_YEAR_NONPUB_56836, 0) AS EXT_YEAR_NONPUB_56836,
       coalesce(a.ELEM_REG_OCCU_ADA, 0) + coalesce(a.HIGH_REG_OCCU_ADA, 0) AS REG_OCCU_ADA,
       coalesce(a.ELEM_ADULT_EDU_CONCURR, 0) + coalesce(a.HIGH_ADULT_EDU_CONCURR, 0) AS ADULT_EDU_CONCURR,
       coalesce(a.ELEM_ADULT_EDU_NOT_CONCURR, 0) + coalesce(a.HIGH_ADULT_EDU_NOT_CONCURR, 0) AS ADULT_EDU_NOT_CONCURR,
       coalesce(a.ELEM_ADULT_STU_18TH_FULL_STUDY, 0) + coalesce(a.HIGH_ADULT_STU_18TH_FULL_STUDY, 0) AS ADULT_STU_18TH_FULL_STUDY,
       coalesce(a.ELEM_ADULT_EDU_CORRECTIONAL, 0) + coalesce(a.HIGH_ADULT_EDU_CORRECTIONAL, 0) AS ADULT_EDU_CORRECTIONAL,
       coalesce(a.ELEM_ADA_TOT, 0) + coalesce(a.HIGH_ADA_TOT, 0) AS ADA_TOT,
       coalesce(a.ELEM_SUMMERSCHL_GRADEK12_CORE, 0) + coalesce(a.HIGH_SUMMERSCHL_GRADEK12_CORE, 0) AS SUMMERSCHL_GRADEK12_CORE,
       coalesce(a.ELEM_SUMMERSCHL_GRADE7TO12, 0) + coalesce(a.HIGH_SUMMERSCHL_GRADE7TO12, 0) AS SUMMERSCHL_GRADE7TO12,
       coalesce(a.ELEM_SUMMERSCHL_RISK_7TO9, 0) + coalesce(a.HIGH_SUMMERSCHL_RISK_7TO9, 0) AS SUMMERSCHL_RISK_7TO9,
       coalesce(a.ELEM_SUMMERSCHL_RISK_2TO6, 0) + coalesce(a.HIGH_SUMMERSCHL_RISK_2TO6, 0) AS SUMMERSCHL_RISK_2TO6,
       coalesce(a.ELEM_SUMMERSCHL_STAR_2TO6, 0) + coalesce(a.HIGH_SUMMERSCHL_STAR_2TO6, 0) AS SUMMERSCHL_STAR_2TO6,
       coalesce(a.ELEM_SUMMERSCHL_INT_K4, 0) + coalesce(a.HIGH_SUMMERSCHL_INT_K4, 0) AS SUMMERSCHL_INT_K4,
       coalesce(a.ELEM_SUMMERSCHL_GRADE7TO8_INT, 0) + coalesce(a.HIGH_SUMMERSCHL_GRADE7TO8_INT, 0) AS SUMMERSCHL_GRADE7TO8_INT,
       coalesce(a.ELEM_SUMMERSCHL_HR_TOT, 0) + coalesce(a.HIGH_SUMMERSCHL_HR_TOT, 0) AS SUMMERSCHL_HR_TOT,
       coalesce(a.ELEM_ADA_IND_STUDY, 0) + coalesce(a.HIGH_ADA_IND_STUDY, 0) AS ADA_IND_STUDY,
       coalesce(a.ELEM_ADA_CALWORK1, 0) + coalesce(a.HIGH_ADA_CALWORK1, 0) AS ADA_CALWORK1,
       coalesce(a.ELEM_ADA_CALWORK2, 0) + coalesce(a.HIGH_ADA_CALWORK2, 0) AS ADA_CALWORK2,
       coalesce(a.ELEM_APPRENTICE_HR, 0) + coalesce(a.HIGH_APPRENTICE_HR, 0) AS APPRENTICE_HR,
       coalesce(a.ELEM_CUM_ADA_TOT, 0) + coalesce(a.HIGH_CUM_ADA_TOT, 0) AS CUM_ADA_TOT,
       coalesce(a.ELEM_COMM_MAND_5TH_HR_ADA, 0) + coalesce(a.HIGH_COMM_MAND_5TH_HR_ADA, 0) AS COMM_MAND_5TH_HR_ADA,
       coalesce(a.ELEM_COMM_MAND_6TH_HR_ADA, 0) + coalesce(a.HIGH_COMM_MAND_6TH_HR_ADA, 0) AS COMM_MAND_6TH_HR_ADA,
       coalesce(a.ELEM_COMM_ALL_OTHR_5TH_HR_ADA, 0) + coalesce(a.HIGH_COMM_ALL_OTHR_5TH_HR_ADA, 0) AS COMM_ALL_OTHR_5TH_HR_ADA,
       coalesce(a.ELEM_COMM_ALL_OTHR_6TH_HR_ADA, 0) + coalesce(a.HIGH_COMM_ALL_OTHR_6TH_HR_ADA, 0) AS COMM_ALL_OTHR_6TH_HR_ADA,
       coalesce(a.ELEM_COMM_AFTER_7TH_HR, 0) + coalesce(a.HIGH_COMM_AFTER_7TH_HR, 0) AS COMM_AFTER_7TH_HR,
       coalesce(a.ELEM_COMM_AFTER_8TH_HR, 0) + coalesce(a.HIGH_COMM_AFTER_8TH_HR, 0) AS COMM_AFTER_8TH_HR
FROM ATT_SD a INNER JOIN QEL_LEAS q
  ON q.FISCAL_YEAR = a.FISCAL_YEAR AND q.COUNTY_ID = a.COUNTY_ID
 AND q.SCHOOL_DISTRICT_ID = a.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = 0;

-- Basic aid choice and court-ordered transfer: one row per district and district of residence, with the
-- district's directory row; the residence names are those the form stored.
CREATE VIEW ATT_SD_BS_Summary AS
SELECT q.COUNTY_ID AS "qel_leas.county_id", q.SCHOOL_DISTRICT_ID AS "qel_leas.school_district_id",
       q.FISCAL_YEAR AS "qel_leas.fiscal_year", a.PERIOD_ID AS "ATT_SD_BS.period_id",
       q.COUNTY_NAME, q.SCHOOL_DISTRICT_NAME, a.*,
       coalesce(a.ELEM_REGSCHL_KINDER, 0) + coalesce(a.HIGH_REGSCHL_KINDER, 0) AS REGSCHL_KINDER,
       coalesce(a.ELEM_REGSCHL_GRADE1TO3, 0) + coalesce(a.HIGH_REGSCHL_GRADE1TO3, 0) AS REGSCHL_GRADE1TO3,
       coalesce(a.ELEM_REGSCHL_GRADE4TO6, 0) + coalesce(a.HIGH_REGSCHL_GRADE4TO6, 0) AS REGSCHL_GRADE4TO6,
       coalesce(a.ELEM_REGSCHL_GRADE7TO8, 0) + coalesce(a.HIGH_REGSCHL_GRADE7TO8, 0) AS REGSCHL_GRADE7TO8,
       coalesce(a.ELEM_REGSCHL_GRADE9TO12, 0) + coalesce(a.HIGH_REGSCHL_GRADE9TO12, 0) AS REGSCHL_GRADE9TO12,
       coalesce(a.ELEM_REGSCHL_CONT, 0) + coalesce(a.HIGH_REGSCHL_CONT, 0) AS REGSCHL_CONT,
       coalesce(a.ELEM_REGSCHL_OPP, 0) + coalesce(a.HIGH_REGSCHL_OPP, 0) AS REGSCHL_OPP,
       coalesce(a.ELEM_REGSCHL_HOME, 0) + coalesce(a.HIGH_REGSCHL_HOME, 0) AS REGSCHL_HOME,
       coalesce(a.ELEM_SP_EDU_SP_DAY_CLASS, 0) + coalesce(a.HIGH_SP_EDU_SP_DAY_CLASS, 0) AS SP_EDU_SP_DAY_CLASS,
       coalesce(a.SpEdSNF56836Elem, 0) + coalesce(a.SpEdSNF56836High, 0) AS SpEdSNF56836,
       coalesce(a.ELEM_SP_EDU_NONPUB_56366, 0) + coalesce(a.HIGH_SP_EDU_NONPUB_56366, 0) AS SP_EDU_NONPUB_56366,
       coalesce(a.ELEM_SP_EDU_NONPUB_56836, 0) + coalesce(a.HIGH_SP_EDU_NONPUB_56836, 0) AS SP_EDU_NONPUB_56836,
       coalesce(a.ELEM_SP_EDU_COMM, 0) + coalesce(a.HIGH_SP_EDU_COMM, 0) AS SP_EDU_COMM,
       coalesce(a.ELEM_EXT_YEAR_SP_EDU_DAY_CLASS, 0) + coalesce(a.HIGH_EXT_YEAR_SP_EDU_DAY_CLASS, 0) AS EXT_YEAR_SP_EDU_DAY_CLASS,
       coalesce(a.ExtSpEdSNF56836Elem, 0) + coalesce(a.ExtSpEdSNF56836High, 0) AS ExtSpEdSNF56836,
       coalesce(a.ELEM_EXT_YEAR_NONPUB_56366, 0) + coalesce(a.HIGH_EXT_YEAR_NONPUB_56366, 0) AS EXT_YEAR_NONPUB_56366,
       coalesce(a.ELEM_EXT_YEAR_NONPUB_56836, 0) + coalesce(a.HIGH_EXT_YEAR_NONPUB_56836, 0) AS EXT_YEAR_NONPUB_56836,
       coalesce(a.ELEM_REG_OCCU_ADA, 0) + coalesce(a.HIGH_REG_OCCU_ADA, 0) AS REG_OCCU_ADA,
       coalesce(a.ELEM_ADULT_EDU_CONCURR, 0) + coalesce(a.HIGH_ADULT_EDU_CONCURR, 0) AS ADULT_EDU_CONCURR,
       coalesce(a.ELEM_ADULT_EDU_NOT_CONCURR, 0) + coalesce(a.HIGH_ADULT_EDU_NOT_CONCURR, 0) AS ADULT_EDU_NOT_CONCURR,
       coalesce(a.ELEM_ADULT_STU_18TH_FULL_STUDY, 0) + coalesce(a.HIGH_ADULT_STU_18TH_FULL_STUDY, 0) AS ADULT_STU_18TH_FULL_STUDY,
       coalesce(a.ELEM_ADULT_EDU_CORRECTIONAL, 0) + coalesce(a.HIGH_ADULT_EDU_CORRECTIONAL, 0) AS ADULT_EDU_CORRECTIONAL,
       coalesce(a.ELEM_ADA_TOT, 0) + coalesce(a.HIGH_ADA_TOT, 0) AS ADA_TOT,
       coalesce(a.ELEM_GRADE1TO12_CUM_ADA, 0) + coalesce(a.HIGH_GRADE1TO12_CUM_ADA, 0) AS GRADE1TO12_CUM_ADA
FROM ATT_SD_BS a INNER JOIN QEL_LEAS q
  ON q.FISCAL_YEAR = a.FISCAL_YEAR AND q.COUNTY_ID = a.COUNTY_ID
 AND q.SCHOOL_DISTRICT_ID = a.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = 0;

-- District attendance supplement: one row per district and district of residence, with the
-- district's directory row; the residence names are those the form stored.
CREATE VIEW ATT_SD_SUPP_Summary AS
SELECT q.COUNTY_ID AS "qel_leas.county_id", q.SCHOOL_DISTRICT_ID AS "qel_leas.school_district_id",
       q.FISCAL_YEAR AS "qel_leas.fiscal_year", a.PERIOD_ID AS "ATT_SD_SUPP.period_id",
       q.COUNTY_NAME, q.SCHOOL_DISTRICT_NAME, a.*,
       coalesce(a.ELEM_REGSCHL_KINDER, 0) + coalesce(a.HIGH_REGSCHL_KINDER, 0) AS REGSCHL_KINDER,
       coalesce(a.ELEM_REGSCHL_GRADE1TO3, 0) + coalesce(a.HIGH_REGSCHL_GRADE1TO3, 0) AS REGSCHL_GRADE1TO3,
       coalesce(a.ELEM_REGSCHL_GRADE4TO6, 0) + coalesce(a.HIGH_REGSCHL_GRADE4TO6, 0) AS REGSCHL_GRADE4TO6,
       coalesce(a.ELEM_REGSCHL_GRADE7TO8, 0) + coalesce(a.HIGH_REGSCHL_GRADE7TO8, 0) AS REGSCHL_GRADE7TO8,
       coalesce(a.ELEM_REGSCHL_GRADE9TO12, 0) + coalesce(a.HIGH_REGSCHL_GRADE9TO12, 0) AS REGSCHL_GRADE9TO12,
       coalesce(a.ELEM_REGSCHL_CONT, 0) + coalesce(a.HIGH_REGSCHL_CONT, 0) AS REGSCHL_CONT,
       coalesce(a.ELEM_REGSCHL_OPP, 0) + coalesce(a.HIGH_REGSCHL_OPP, 0) AS REGSCHL_OPP,
       coalesce(a.ELEM_REGSCHL_HOME, 0) + coalesce(a.HIGH_REGSCHL_HOME, 0) AS REGSCHL_HOME,
       coalesce(a.ELEM_SP_EDU_SP_DAY_CLASS, 0) + coalesce(a.HIGH_SP_EDU_SP_DAY_CLASS, 0) AS SP_EDU_SP_DAY_CLASS,
       coalesce(a.SpEdSNF56836Elem, 0) + coalesce(a.SpEdSNF56836High, 0) AS SpEdSNF56836,
       coalesce(a.ELEM_SP_EDU_NONPUB_56366, 0) + coalesce(a.HIGH_SP_EDU_NONPUB_56366, 0) AS SP_EDU_NONPUB_56366,
       coalesce(a.ELEM_SP_EDU_NONPUB_56836, 0) + coalesce(a.HIGH_SP_EDU_NONPUB_56836, 0) AS SP_EDU_NONPUB_56836,
       coalesce(a.ELEM_SP_EDU_COMM, 0) + coalesce(a.HIGH_SP_EDU_COMM, 0) AS SP_EDU_COMM,
       coalesce(a.ELEM_EXT_YEAR_SP_EDU_DAY_CLASS, 0) + coalesce(a.HIGH_EXT_YEAR_SP_EDU_DAY_CLASS, 0) AS EXT_YEAR_SP_EDU_DAY_CLASS,
       coalesce(a.ExtSpEdSNF56836Elem, 0) + coalesce(a.ExtSpEdSNF56836High, 0) AS ExtSpEdSNF56836,
       coalesce(a.ELEM_EXT_YEAR_NONPUB_56366, 0) + coalesce(a.HIGH_EXT_YEAR_NONPUB_56366, 0) AS EXT_YEAR_NONPUB_56366,
       coalesce(a.ELEM_EXT_YEAR_NONPUB_56836, 0) + coalesce(a.HIGH_EXT_YEAR_NONPUB_56836, 0) AS EXT_YEAR_NONPUB_56836,
       coalesce(a.ELEM_REG_OCCU_ADA, 0) + coalesce(a.HIGH_REG_OCCU_ADA, 0) AS REG_OCCU_ADA,
       coalesce(a.ELEM_ADULT_EDU_CONCURR, 0) + coalesce(a.HIGH_ADULT_EDU_CONCURR, 0) AS ADULT_EDU_CONCURR,
       coalesce(a.ELEM_ADULT_EDU_NOT_CONCURR, 0) + coalesce(a.HIGH_ADULT_EDU_NOT_CONCURR, 0) AS ADULT_EDU_NOT_CONCURR,
       coalesce(a.ELEM_ADULT_STU_18TH_FULL_STUDY, 0) + coalesce(a.HIGH_ADULT_STU_18TH_FULL_STUDY, 0) AS ADULT_STU_18TH_FULL_STUDY,
       coalesce(a.ELEM_ADULT_EDU_CORRECTIONAL, 0) + coalesce(a.HIGH_ADULT_EDU_CORRECTIONAL, 0) AS ADULT_EDU_CORRECTIONAL,
       coalesce(a.ELEM_ADA_TOT, 0) + coalesce(a.HIGH_ADA_TOT, 0) AS ADA_TOT,
       coalesce(a.ELEM_GRADE1TO12_CUM_ADA, 0) + coalesce(a.HIGH_GRADE1TO12_CUM_ADA, 0) AS GRADE1TO12_CUM_ADA
FROM ATT_SD_SUPP a INNER JOIN QEL_LEAS q
  ON q.FISCAL_YEAR = a.FISCAL_YEAR AND q.COUNTY_ID = a.COUNTY_ID
 AND q.SCHOOL_DISTRICT_ID = a.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = 0;

-- Charter revenue limit: one row per charter school with its directory row.
CREATE VIEW ATT_CS_RL_Summary AS
SELECT q.COUNTY_ID AS "qel_leas.county_id", q.SCHOOL_DISTRICT_ID AS "qel_leas.school_district_id",
       q.SCHOOL_ID AS "qel_leas.school_id", q.FISCAL_YEAR AS "qel_leas.fiscal_year",
       a.PERIOD_ID AS "ATT_CS_RL.period_id", q.COUNTY_NAME, q.SCHOOL_DISTRICT_NAME, q.SCHOOL_NAME, a.*,
       coalesce(a.ELEM_REGSCHL_KINDER, 0) + coalesce(a.HIGH_REGSCHL_KINDER, 0) AS REGSCHL_KINDER,
       coalesce(a.AdaClassEK, 0) + coalesce(a.AdaClassHK, 0) AS AdaClassK,
       coalesce(a.ELEM_REGSCHL_GRADE1TO3, 0) + coalesce(a.HIGH_REGSCHL_GRADE1TO3, 0) AS REGSCHL_GRADE1TO3,
       coalesce(a.AdaClassE1to3, 0) + coalesce(a.AdaClassH1to3, 0) AS AdaClass1to3,
       coalesce(a.ELEM_REGSCHL_GRADE4TO6, 0) + coalesce(a.HIGH_REGSCHL_GRADE4TO6, 0) AS REGSCHL_GRADE4TO6,
       coalesce(a.AdaClassE4to6, 0) + coalesce(a.AdaClassH4to6, 0) AS AdaClass4to6,
       coalesce(a.ELEM_REGSCHL_GRADE7TO8, 0) + coalesce(a.HIGH_REGSCHL_GRADE7TO8, 0) AS REGSCHL_GRADE7TO8,
       coalesce(a.AdaClassE7to8, 0) + coalesce(a.AdaClassH7to8, 0) AS AdaClass7to8,
       coalesce(a.ELEM_REGSCHL_GRADE9TO12, 0) + coalesce(a.HIGH_REGSCHL_GRADE9TO12, 0) AS REGSCHL_GRADE9TO12,
       coalesce(a.AdaClassE9to12, 0) + coalesce(a.AdaClassH9to12, 0) AS AdaClass9to12,
       coalesce(a.ELEM_SP_ED_SP_DAY_CLASS, 0) + coalesce(a.HIGH_SP_ED_SP_DAY_CLASS, 0) AS SP_ED_SP_DAY_CLASS,
       coalesce(a.AdaSpEdDayClassE, 0) + coalesce(a.AdaSpEdDayClassH, 0) AS AdaSpEdDayClass,
       coalesce(a.ELEM_SP_ED_NONPUB_56366, 0) + coalesce(a.HIGH_SP_ED_NONPUB_56366, 0) AS SP_ED_NONPUB_56366,
       coalesce(a.AdaSpEdNps56366E, 0) + coalesce(a.AdaSpEdNps56366H, 0) AS AdaSpEdNps56366,
       coalesce(a.ELEM_SP_ED_NONPUB_56836, 0) + coalesce(a.HIGH_SP_ED_NONPUB_56836, 0) AS SP_ED_NONPUB_56836,
       coalesce(a.AdaSpEdNps56836E, 0) + coalesce(a.AdaSpEdNps56836H, 0) AS AdaSpEdNps56836,
       coalesce(a.SpDayElem, 0) + coalesce(a.SpDayHigh, 0) AS SpDay,
       coalesce(a.ClassSpDayElem, 0) + coalesce(a.ClassSpDayHigh, 0) AS ClassSpDay,
       coalesce(a.ExtYrNpNSElem, 0) + coalesce(a.ExtYrNpNSHigh, 0) AS ExtYrNpNS,
       coalesce(a.ClassExtYrNpNSElem, 0) + coalesce(a.ClassExtYrNpNSHigh, 0) AS ClassExtYrNpNS,
       coalesce(a.ExtYrNpNS1Elem, 0) + coalesce(a.ExtYrNpNS1High, 0) AS ExtYrNpNS1,
       coalesce(a.ClassExtYrNpNS1Elem, 0) + coalesce(a.ClassExtYrNpNS1High, 0) AS ClassExtYrNpNS1,
       coalesce(a.ELEM_ADA_TOT, 0) + coalesce(a.HIGH_ADA_TOT, 0) AS ADA_TOT,
       coalesce(a.ClassTotElem, 0) + coalesce(a.ClassTotHigh, 0) AS ClassTot,
       coalesce(a.ELEM_GRADE1TO12_CUM_ENROLL, 0) + coalesce(a.HIGH_GRADE1TO12_CUM_ENROLL, 0) AS GRADE1TO12_CUM_ENROLL,
       coalesce(a.NRES_ELEM_KINDER, 0) + coalesce(a.NRES_HIGH_KINDER, 0) AS NRES_KINDER,
       coalesce(a.AdaNonResClassEK, 0) + coalesce(a.AdaNonResClassHK, 0) AS AdaNonResClassK,
       coalesce(a.NRES_ELEM_GRADE1TO3, 0) + coalesce(a.NRES_HIGH_GRADE1TO3, 0) AS NRES_GRADE1TO3,
       coalesce(a.AdaNonResClassE1to3, 0) + coalesce(a.AdaNonResClassH1to3, 0) AS AdaNonResClass1to3,
       coalesce(a.NRES_ELEM_GRADE4TO6, 0) + coalesce(a.NRES_HIGH_GRADE4TO6, 0) AS NRES_GRADE4TO6,
       coalesce(a.AdaNonResClassE4to6, 0) + coalesce(a.AdaNonResClassH4to6, 0) AS AdaNonResClass4to6,
       coalesce(a.NRES_ELEM_GRADE7TO8, 0) + coalesce(a.NRES_HIGH_GRADE7TO8, 0) AS NRES_GRADE7TO8,
       coalesce(a.AdaNonResClassE7to8, 0) + coalesce(a.AdaNonResClassH7to8, 0) AS AdaNonResClass7to8,
       coalesce(a.NRES_ELEM_GRADE9TO12, 0) + coalesce(a.NRES_HIGH_GRADE9TO12, 0) AS NRES_GRADE9TO12,
       coalesce(a.AdaNonResClassE9to12, 0) + coalesce(a.AdaNonResClassH9to12, 0) AS AdaNonResClass9to12,
       coalesce(a.TotSpEdSDCElem, 0) + coalesce(a.TotSpEdSDCHigh, 0) AS TotSpEdSDC,
       coalesce(a.ClassTotSpEdSDCElem, 0) + coalesce(a.ClassTotSpEdSDCHigh, 0) AS ClassTotSpEdSDC,
       coalesce(a.TotSpEdNPNS56366Elem, 0) + coalesce(a.TotSpEdNPNS56366High, 0) AS TotSpEdNPNS56366,
       coalesce(a.ClassTotSpEdNPNS56366Elem, 0) + coalesce(a.ClassTotSpEdNPNS56366High, 0) AS ClassTotSpEdNPNS56366,
       coalesce(a.TotSpEdNPNS56836Elem, 0) + coalesce(a.TotSpEdNPNS56836High, 0) AS TotSpEdNPNS56836,
       coalesce(a.ClassTotSpEdNPNS56836Elem, 0) + coalesce(a.ClassTotSpEdNPNS56836High, 0) AS ClassTotSpEdNPNS56836,
       coalesce(a.SpDayNRElem, 0) + coalesce(a.SpDayNRHigh, 0) AS SpDayNR,
       coalesce(a.ClassSpDayNRElem, 0) + coalesce(a.ClassSpDayNRHigh, 0) AS ClassSpDayNR,
       coalesce(a.ExtYrNpNSNRElem, 0) + coalesce(a.ExtYrNpNSNRHigh, 0) AS ExtYrNpNSNR,
       coalesce(a.ClassExtYrNpNSNRElem, 0) + coalesce(a.ClassExtYrNpNSNRHigh, 0) AS ClassExtYrNpNSNR,
       coalesce(a.ExtYrNpNS1NRElem, 0) + coalesce(a.ExtYrNpNS1NRHigh, 0) AS ExtYrNpNS1NR,
       coalesce(a.ClassExtYrNpNS1NRElem, 0) + coalesce(a.ClassExtYrNpNS1NRHigh, 0) AS ClassExtYrNpNS1NR,
       coalesce(a.NRES_ELEM_ADA_TOT, 0) + coalesce(a.NRES_HIGH_ADA_TOT, 0) AS NRES_ADA_TOT,
       coalesce(a.ClassTotNRElem, 0) + coalesce(a.ClassTotNRHigh, 0) AS ClassTotNR,
       coalesce(a.NRES_ELEM_GRADE1TO12_ENROLL, 0) + coalesce(a.NRES_HIGH_GRADE1TO12_ENROLL, 0) AS NRES_GRADE1TO12_ENROLL,
       coalesce(a.ELEM_SUMMERSCHL_GRADEK12_CORE, 0) + coalesce(a.HIGH_SUMMERSCHL_GRADEK12_CORE, 0) AS SUMMERSCHL_GRADEK12_CORE,
       coalesce(a.ELEM_SUMMERSCHL_GRADE7TO12, 0) + coalesce(a.HIGH_SUMMERSCHL_GRADE7TO12, 0) AS SUMMERSCHL_GRADE7TO12,
       coalesce(a.ELEM_SUMMERSCHL_RET_7TO9, 0) + coalesce(a.HIGH_SUMMERSCHL_RET_7TO9, 0) AS SUMMERSCHL_RET_7TO9,
       coalesce(a.ELEM_SUMMERSCHL_RET_2TO6, 0) + coalesce(a.HIGH_SUMMERSCHL_RET_2TO6, 0) AS SUMMERSCHL_RET_2TO6,
       coalesce(a.ELEM_SUMMERSCHL_STAR_2TO6, 0) + coalesce(a.HIGH_SUMMERSCHL_STAR_2TO6, 0) AS SUMMERSCHL_STAR_2TO6,
       coalesce(a.ELEM_SUMMERSCHL_INT_K4, 0) + coalesce(a.HIGH_SUMMERSCHL_INT_K4, 0) AS SUMMERSCHL_INT_K4,
       coalesce(a.ELEM_SUMMERSCHL_7TO8_INT_PGM, 0) + coalesce(a.HIGH_SUMMERSCHL_7TO8_INT_PGM, 0) AS SUMMERSCHL_7TO8_INT_PGM,
       coalesce(a.ELEM_SUPPL_INS_HR_TOT, 0) + coalesce(a.HIGH_SUPPL_INS_HR_TOT, 0) AS SUPPL_INS_HR_TOT
FROM ATT_CS_RL a INNER JOIN QEL_LEAS q
  ON q.FISCAL_YEAR = a.FISCAL_YEAR AND q.COUNTY_ID = a.COUNTY_ID
 AND q.SCHOOL_DISTRICT_ID = a.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = a.SCHOOL_ID;

-- County office community school and special education: the form's rows by county and district of
-- residence, with the residence names the form stored.
CREATE VIEW AttCoeCcSeSummary AS
SELECT a.*,
       coalesce(a.CountyCommunitySchoolsElemantary, 0) + coalesce(a.CountyCommunitySchoolsHigh, 0) AS CountyCommunitySchools,
       coalesce(a.SpecialDayClassElementary, 0) + coalesce(a.SpecialDayClassHigh, 0) AS SpecialDayClass,
       coalesce(a.SpecialDayClassExtendedYearElementary, 0) + coalesce(a.SpecialDayClassExtendedYearHigh, 0) AS SpecialDayClassExtendedYear,
       coalesce(a.SpEdNpNs56366Elem, 0) + coalesce(a.SpEdNpNs56366High, 0) AS SpEdNpNs56366,
       coalesce(a.SpEdExtYr56366Elem, 0) + coalesce(a.SpEdExtYr56366High, 0) AS SpEdExtYr56366,
       coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionElementary, 0) + coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionHigh, 0) AS NonPublicSchoolsLicensedChildrenInstitution,
       coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended, 0) + coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionHighExtended, 0) AS NonPublicSchoolsLicensedChildrenInstitutionExtended,
       coalesce(a.TotalADAElementary, 0) + coalesce(a.TotalADAHigh, 0) AS TotalADA
FROM ATTCOECCSE a;

-- County office charter community school and special education: the form's rows by county and district of
-- residence, with the residence names the form stored.
CREATE VIEW AttCoeCHCcSeSummary AS
SELECT a.*,
       coalesce(a.CountyCommunitySchoolsElemantary, 0) + coalesce(a.CountyCommunitySchoolsHigh, 0) AS CountyCommunitySchools,
       coalesce(a.ClassCountyCommunitySchoolsElemantary, 0) + coalesce(a.ClassCountyCommunitySchoolsHigh, 0) AS ClassCountyCommunitySchools,
       coalesce(a.SpecialDayClassElementary, 0) + coalesce(a.SpecialDayClassHigh, 0) AS SpecialDayClass,
       coalesce(a.ClassSpecialDayClassElementary, 0) + coalesce(a.ClassSpecialDayClassHigh, 0) AS ClassSpecialDayClass,
       coalesce(a.SpecialDayClassExtendedYearElementary, 0) + coalesce(a.SpecialDayClassExtendedYearHigh, 0) AS SpecialDayClassExtendedYear,
       coalesce(a.ClassSpecialDayClassExtendedYearElementary, 0) + coalesce(a.ClassSpecialDayClassExtendedYearHigh, 0) AS ClassSpecialDayClassExtendedYear,
       coalesce(a.SpEdNpNs56366Elem, 0) + coalesce(a.SpEdNpNs56366High, 0) AS SpEdNpNs56366,
       coalesce(a.ClassSpEdNpNs56366Elem, 0) + coalesce(a.ClassSpEdNpNs56366High, 0) AS ClassSpEdNpNs56366,
       coalesce(a.SpEdExtYr56366Elem, 0) + coalesce(a.SpEdExtYr56366High, 0) AS SpEdExtYr56366,
       coalesce(a.ClassSpEdExtYr56366Elem, 0) + coalesce(a.ClassSpEdExtYr56366High, 0) AS ClassSpEdExtYr56366,
       coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionElementary, 0) + coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionHigh, 0) AS NonPublicSchoolsLicensedChildrenInstitution,
       coalesce(a.ClassNonPublicSchoolsLicensedChildrenInstitutionElementary, 0) + coalesce(a.ClassNonPublicSchoolsLicensedChildrenInstitutionHigh, 0) AS ClassNonPublicSchoolsLicensedChildrenInstitution,
       coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended, 0) + coalesce(a.NonPublicSchoolsLicensedChildrenInstitutionHighExtended, 0) AS NonPublicSchoolsLicensedChildrenInstitutionExtended,
       coalesce(a.ClassNPSLCIElementaryExtended, 0) + coalesce(a.ClassNPSLCIHighExtended, 0) AS ClassNPSLCIExtended,
       coalesce(a.TotalADAElementary, 0) + coalesce(a.TotalADAHigh, 0) AS TotalADA,
       coalesce(a.ClassTotalADAElementary, 0) + coalesce(a.ClassTotalADAHigh, 0) AS ClassTotalADA
FROM ATTCOECHCCSE a;

-- Charter basic aid supplement, in the levels of its county and district summaries: the
-- counties, districts and residence counties that have rows, and the rows themselves with the
-- names of their county and district (the innermost level carries its parents' columns).
CREATE VIEW CS_County AS
SELECT DISTINCT c.FISCAL_YEAR, c.PERIOD_ID, c.COUNTY_ID,
       (SELECT max(q.COUNTY_NAME) FROM QEL_LEAS q
         WHERE q.FISCAL_YEAR = c.FISCAL_YEAR AND q.COUNTY_ID = c.COUNTY_ID) AS COUNTY_NAME
FROM CS_BA c;

CREATE VIEW Cs_District AS
SELECT DISTINCT c.FISCAL_YEAR, c.PERIOD_ID, c.COUNTY_ID, c.SCHOOL_DISTRICT_ID,
       (SELECT max(q.SCHOOL_DISTRICT_NAME) FROM QEL_LEAS q
         WHERE q.FISCAL_YEAR = c.FISCAL_YEAR AND q.COUNTY_ID = c.COUNTY_ID
           AND q.SCHOOL_DISTRICT_ID = c.SCHOOL_DISTRICT_ID AND q.SCHOOL_ID = 0) AS SCHOOL_DISTRICT_NAME
FROM CS_BA c;

CREATE VIEW cs_ResCounty AS
SELECT c.FISCAL_YEAR, c.PERIOD_ID, c.COUNTY_ID, c.SCHOOL_DISTRICT_ID, c.RES_COUNTY_ID,
       max(c.RES_COUNTY_NAME) AS RES_COUNTY_NAME
FROM CS_BA c
GROUP BY c.FISCAL_YEAR, c.PERIOD_ID, c.COUNTY_ID, c.SCHOOL_DISTRICT_ID, c.RES_COUNTY_ID;

-- One row per charter and district of residence, below its county, district and residence county.
CREATE VIEW csresDist AS
SELECT c.FISCAL_YEAR, c.PERIOD_ID, c.COUNTY_ID, k.COUNTY_NAME, c.SCHOOL_DISTRICT_ID, d.SCHOOL_DISTRICT_NAME,
       c.SCHOOL_ID, c.RES_COUNTY_ID, r.RES_COUNTY_NAME, c.RES_SCHOOL_DISTRICT_ID, c.RES_SCHOOL_DISTRICT_NAME,
       c.ADA_TOT, c.ClassADA, c.SpEdRegADA, c.ClassADASpEd, c.ExtyrADA, c.ClassADAExtYr
FROM CS_BA c
INNER JOIN CS_County k ON k.FISCAL_YEAR = c.FISCAL_YEAR AND k.PERIOD_ID = c.PERIOD_ID AND k.COUNTY_ID = c.COUNTY_ID
INNER JOIN Cs_District d ON d.FISCAL_YEAR = c.FISCAL_YEAR AND d.PERIOD_ID = c.PERIOD_ID
   AND d.COUNTY_ID = c.COUNTY_ID AND d.SCHOOL_DISTRICT_ID = c.SCHOOL_DISTRICT_ID
INNER JOIN cs_ResCounty r ON r.FISCAL_YEAR = c.FISCAL_YEAR AND r.PERIOD_ID = c.PERIOD_ID
   AND r.COUNTY_ID = c.COUNTY_ID AND r.SCHOOL_DISTRICT_ID = c.SCHOOL_DISTRICT_ID AND r.RES_COUNTY_ID = c.RES_COUNTY_ID;

-- The same rows under the name the county summary reads.
CREATE VIEW csresDist1 AS SELECT * FROM csresDist;

-- Miscellaneous funds by district of residence: the residence district's name and type from its
-- directory row (the form keeps neither); a row whose residence district is not in the directory
-- keeps empty ones.
CREATE VIEW TaxMiscSummary AS
SELECT t.*, r.SCHOOL_DISTRICT_NAME AS RESSCHOOLDISTNAME, r.DISTRICT_TYPE AS ResDistrictType
FROM TaxMisc t LEFT JOIN QEL_LEAS r
  ON r.FISCAL_YEAR = t.FISCAL_YEAR AND r.COUNTY_ID = t.RES_COUNTY_ID
 AND r.SCHOOL_DISTRICT_ID = t.RES_SCHOOL_DISTRICT_ID AND r.SCHOOL_ID = 0;
