// The column tables of the E/H/T summaries.
#include "printing/summary_columns.h"

namespace corvanta::printing {

namespace {

// Six fixed tables give the elementary, high and total summaries their columns, and one accessor
// for each table hands it out by const reference. A table is a list of sections and a section is a
// list of lines. A line holds its number on the form, the elementary, high school and total column
// names, and a format, kSummaryAda or kSummaryWhole. The three names are written out because no
// single rule turns one into the others. They are plain strings, so a misspelled column still
// compiles. The tables sit in an unnamed namespace, so other source files reach them through the
// accessors.
const EhtSections kAttSd = {
    {
        {"A-1", "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER", "REGSCHL_KINDER", kSummaryAda},
        {"A-2", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE1TO3", "REGSCHL_GRADE1TO3", kSummaryAda},
        {"A-3", "ELEM_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE4TO6", "REGSCHL_GRADE4TO6", kSummaryAda},
        {"A-4", "ELEM_REGSCHL_GRADE7TO8", "HIGH_REGSCHL_GRADE7TO8", "REGSCHL_GRADE7TO8", kSummaryAda},
        {"A-5", "ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12", "REGSCHL_GRADE9TO12", kSummaryAda},
        {"A-6", "ELEM_REGSCHL_CONT", "HIGH_REGSCHL_CONT", "REGSCHL_CONT", kSummaryAda},
        {"A-7", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP", "REGSCHL_OPP", kSummaryAda},
        {"A-8", "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME", "REGSCHL_HOME", kSummaryAda},
        {"A-9", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS", "SP_EDU_SP_DAY_CLASS", kSummaryAda},
        {"A-10", "SpEdSNF56836Elem", "SpEdSNF56836High", "SpEdSNF56836", kSummaryAda},
    },
    {
        {"A-11", "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366", "SP_EDU_NONPUB_56366", kSummaryAda},
        {"A-12", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836", "SP_EDU_NONPUB_56836", kSummaryAda},
        {"A-13", "ELEM_COMM_DAYSCHL", "HIGH_COMM_DAYSCHL", "COMM_DAYSCHL", kSummaryAda},
        {"A-14", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", "EXT_YEAR_SP_EDU_DAY_CLASS", kSummaryAda},
        {"A-15", "ExtSpEdSNF56836Elem", "ExtSpEdSNF56836High", "ExtSpEdSNF56836", kSummaryAda},
        {"A-16", "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366", "EXT_YEAR_NONPUB_56366", kSummaryAda},
        {"A-17", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836", "EXT_YEAR_NONPUB_56836", kSummaryAda},
        {"B-1", "ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA", "REG_OCCU_ADA", kSummaryAda},
        {"B-2", "ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR", "ADULT_EDU_CONCURR", kSummaryAda},
        {"B-3", "ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", "ADULT_EDU_NOT_CONCURR", kSummaryAda},
    },
    {
        {"B-4", "ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY", "ADULT_STU_18TH_FULL_STUDY", kSummaryAda},
        {"B-5", "ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL", "ADULT_EDU_CORRECTIONAL", kSummaryAda},
        {"B-6", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ADA_TOT", kSummaryAda},
        {"C-1", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", "SUMMERSCHL_GRADEK12_CORE", kSummaryWhole},
        {"C-2", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12", "SUMMERSCHL_GRADE7TO12", kSummaryWhole},
        {"C-3", "ELEM_SUMMERSCHL_RISK_7TO9", "HIGH_SUMMERSCHL_RISK_7TO9", "SUMMERSCHL_RISK_7TO9", kSummaryWhole},
        {"C-4", "ELEM_SUMMERSCHL_RISK_2TO6", "HIGH_SUMMERSCHL_RISK_2TO6", "SUMMERSCHL_RISK_2TO6", kSummaryWhole},
        {"C-5", "ELEM_SUMMERSCHL_STAR_2TO6", "HIGH_SUMMERSCHL_STAR_2TO6", "SUMMERSCHL_STAR_2TO6", kSummaryWhole},
        {"C-6", "ELEM_SUMMERSCHL_INT_K4", "HIGH_SUMMERSCHL_INT_K4", "SUMMERSCHL_INT_K4", kSummaryWhole},
        {"C-7", "ELEM_SUMMERSCHL_GRADE7TO8_INT", "HIGH_SUMMERSCHL_GRADE7TO8_INT", "SUMMERSCHL_GRADE7TO8_INT", kSummaryWhole},
    },
    {
        {"C-8", "ELEM_SUMMERSCHL_HR_TOT", "HIGH_SUMMERSCHL_HR_TOT", "SUMMERSCHL_HR_TOT", kSummaryWhole},
        {"D-1", "ELEM_ADA_IND_STUDY", "HIGH_ADA_IND_STUDY", "ADA_IND_STUDY", kSummaryAda},
        {"D-2", "ELEM_ADA_CALWORK1", "HIGH_ADA_CALWORK1", "ADA_CALWORK1", kSummaryAda},
        {"D-3", "ELEM_ADA_CALWORK2", "HIGH_ADA_CALWORK2", "ADA_CALWORK2", kSummaryAda},
        {"D-4", "ELEM_APPRENTICE_HR", "HIGH_APPRENTICE_HR", "APPRENTICE_HR", kSummaryAda},
        {"D-5", "ELEM_CUM_ADA_TOT", "HIGH_CUM_ADA_TOT", "CUM_ADA_TOT", kSummaryWhole},
        {"D-6", "ELEM_COMM_MAND_5TH_HR_ADA", "HIGH_COMM_MAND_5TH_HR_ADA", "COMM_MAND_5TH_HR_ADA", kSummaryAda},
        {"D-7", "ELEM_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_MAND_6TH_HR_ADA", "COMM_MAND_6TH_HR_ADA", kSummaryAda},
        {"D-8", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", "COMM_ALL_OTHR_5TH_HR_ADA", kSummaryAda},
        {"D-9", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA", "COMM_ALL_OTHR_6TH_HR_ADA", kSummaryAda},
    },
    {
        {"D-10", "ELEM_COMM_AFTER_7TH_HR", "HIGH_COMM_AFTER_7TH_HR", "COMM_AFTER_7TH_HR", kSummaryWhole},
        {"D-11", "ELEM_COMM_AFTER_8TH_HR", "HIGH_COMM_AFTER_8TH_HR", "COMM_AFTER_8TH_HR", kSummaryWhole},
    },
};

// Lines A-1 to B-6 name the same columns in the same formats as those lines of kAttSd, with one
// exception: A-13 is SP_EDU_COMM here and COMM_DAYSCHL there. The rows are written out twice and
// share nothing, so a change to REGSCHL_KINDER on A-1 of one table does not reach the other. B-7
// is found in this table alone. It is also the only line here with kSummaryWhole, although its
// column, GRADE1TO12_CUM_ADA, has ADA in its name; the format follows what is set on the line, not
// the wording of the column.
const EhtSections kSupplement = {
    {
        {"A-1", "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER", "REGSCHL_KINDER", kSummaryAda},
        {"A-2", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE1TO3", "REGSCHL_GRADE1TO3", kSummaryAda},
        {"A-3", "ELEM_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE4TO6", "REGSCHL_GRADE4TO6", kSummaryAda},
        {"A-4", "ELEM_REGSCHL_GRADE7TO8", "HIGH_REGSCHL_GRADE7TO8", "REGSCHL_GRADE7TO8", kSummaryAda},
        {"A-5", "ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12", "REGSCHL_GRADE9TO12", kSummaryAda},
        {"A-6", "ELEM_REGSCHL_CONT", "HIGH_REGSCHL_CONT", "REGSCHL_CONT", kSummaryAda},
        {"A-7", "ELEM_REGSCHL_OPP", "HIGH_REGSCHL_OPP", "REGSCHL_OPP", kSummaryAda},
        {"A-8", "ELEM_REGSCHL_HOME", "HIGH_REGSCHL_HOME", "REGSCHL_HOME", kSummaryAda},
        {"A-9", "ELEM_SP_EDU_SP_DAY_CLASS", "HIGH_SP_EDU_SP_DAY_CLASS", "SP_EDU_SP_DAY_CLASS", kSummaryAda},
        {"A-10", "SpEdSNF56836Elem", "SpEdSNF56836High", "SpEdSNF56836", kSummaryAda},
    },
    {
        {"A-11", "ELEM_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56366", "SP_EDU_NONPUB_56366", kSummaryAda},
        {"A-12", "ELEM_SP_EDU_NONPUB_56836", "HIGH_SP_EDU_NONPUB_56836", "SP_EDU_NONPUB_56836", kSummaryAda},
        {"A-13", "ELEM_SP_EDU_COMM", "HIGH_SP_EDU_COMM", "SP_EDU_COMM", kSummaryAda},
        {"A-14", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", "EXT_YEAR_SP_EDU_DAY_CLASS", kSummaryAda},
        {"A-15", "ExtSpEdSNF56836Elem", "ExtSpEdSNF56836High", "ExtSpEdSNF56836", kSummaryAda},
        {"A-16", "ELEM_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56366", "EXT_YEAR_NONPUB_56366", kSummaryAda},
        {"A-17", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_EXT_YEAR_NONPUB_56836", "EXT_YEAR_NONPUB_56836", kSummaryAda},
        {"B-1", "ELEM_REG_OCCU_ADA", "HIGH_REG_OCCU_ADA", "REG_OCCU_ADA", kSummaryAda},
        {"B-2", "ELEM_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_CONCURR", "ADULT_EDU_CONCURR", kSummaryAda},
        {"B-3", "ELEM_ADULT_EDU_NOT_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR", "ADULT_EDU_NOT_CONCURR", kSummaryAda},
    },
    {
        {"B-4", "ELEM_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_STU_18TH_FULL_STUDY", "ADULT_STU_18TH_FULL_STUDY", kSummaryAda},
        {"B-5", "ELEM_ADULT_EDU_CORRECTIONAL", "HIGH_ADULT_EDU_CORRECTIONAL", "ADULT_EDU_CORRECTIONAL", kSummaryAda},
        {"B-6", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ADA_TOT", kSummaryAda},
        {"B-7", "ELEM_GRADE1TO12_CUM_ADA", "HIGH_GRADE1TO12_CUM_ADA", "GRADE1TO12_CUM_ADA", kSummaryWhole},
    },
};

// The lines run in pairs, a plain column and then its partner: REGSCHL_KINDER on A-1, AdaClassK on
// A-2. Up to A-24 the plain column has the odd number. A-25, an enrollment line, has no partner
// and shifts the order, so from A-26 to A-49 the plain column has the even number, as with
// NRES_KINDER on A-26 and AdaNonResClassK on A-27. A-50 and B-1 to B-8 stand alone. The word Class
// does not mark every partner: A-14 and A-16 hold AdaSpEdNps56366 and AdaSpEdNps56836. Code that
// tells the two kinds apart by parity or by name would get some lines wrong.
const EhtSections kCharterRl = {
    {
        {"A-1", "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER", "REGSCHL_KINDER", kSummaryAda},
        {"A-2", "AdaClassEK", "AdaClassHK", "AdaClassK", kSummaryAda},
        {"A-3", "ELEM_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE1TO3", "REGSCHL_GRADE1TO3", kSummaryAda},
        {"A-4", "AdaClassE1to3", "AdaClassH1to3", "AdaClass1to3", kSummaryAda},
        {"A-5", "ELEM_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE4TO6", "REGSCHL_GRADE4TO6", kSummaryAda},
        {"A-6", "AdaClassE4to6", "AdaClassH4to6", "AdaClass4to6", kSummaryAda},
        {"A-7", "ELEM_REGSCHL_GRADE7TO8", "HIGH_REGSCHL_GRADE7TO8", "REGSCHL_GRADE7TO8", kSummaryAda},
        {"A-8", "AdaClassE7to8", "AdaClassH7to8", "AdaClass7to8", kSummaryAda},
        {"A-9", "ELEM_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_GRADE9TO12", "REGSCHL_GRADE9TO12", kSummaryAda},
        {"A-10", "AdaClassE9to12", "AdaClassH9to12", "AdaClass9to12", kSummaryAda},
    },
    {
        {"A-11", "ELEM_SP_ED_SP_DAY_CLASS", "HIGH_SP_ED_SP_DAY_CLASS", "SP_ED_SP_DAY_CLASS", kSummaryAda},
        {"A-12", "AdaSpEdDayClassE", "AdaSpEdDayClassH", "AdaSpEdDayClass", kSummaryAda},
        {"A-13", "ELEM_SP_ED_NONPUB_56366", "HIGH_SP_ED_NONPUB_56366", "SP_ED_NONPUB_56366", kSummaryAda},
        {"A-14", "AdaSpEdNps56366E", "AdaSpEdNps56366H", "AdaSpEdNps56366", kSummaryAda},
        {"A-15", "ELEM_SP_ED_NONPUB_56836", "HIGH_SP_ED_NONPUB_56836", "SP_ED_NONPUB_56836", kSummaryAda},
        {"A-16", "AdaSpEdNps56836E", "AdaSpEdNps56836H", "AdaSpEdNps56836", kSummaryAda},
        {"A-17", "SpDayElem", "SpDayHigh", "SpDay", kSummaryAda},
        {"A-18", "ClassSpDayElem", "ClassSpDayHigh", "ClassSpDay", kSummaryAda},
        {"A-19", "ExtYrNpNSElem", "ExtYrNpNSHigh", "ExtYrNpNS", kSummaryAda},
        {"A-20", "ClassExtYrNpNSElem", "ClassExtYrNpNSHigh", "ClassExtYrNpNS", kSummaryAda},
    },
    {
        {"A-21", "ExtYrNpNS1Elem", "ExtYrNpNS1High", "ExtYrNpNS1", kSummaryAda},
        {"A-22", "ClassExtYrNpNS1Elem", "ClassExtYrNpNS1High", "ClassExtYrNpNS1", kSummaryAda},
        {"A-23", "ELEM_ADA_TOT", "HIGH_ADA_TOT", "ADA_TOT", kSummaryAda},
        {"A-24", "ClassTotElem", "ClassTotHigh", "ClassTot", kSummaryAda},
        {"A-25", "ELEM_GRADE1TO12_CUM_ENROLL", "HIGH_GRADE1TO12_CUM_ENROLL", "GRADE1TO12_CUM_ENROLL", kSummaryWhole},
        {"A-26", "NRES_ELEM_KINDER", "NRES_HIGH_KINDER", "NRES_KINDER", kSummaryAda},
        {"A-27", "AdaNonResClassEK", "AdaNonResClassHK", "AdaNonResClassK", kSummaryAda},
        {"A-28", "NRES_ELEM_GRADE1TO3", "NRES_HIGH_GRADE1TO3", "NRES_GRADE1TO3", kSummaryAda},
        {"A-29", "AdaNonResClassE1to3", "AdaNonResClassH1to3", "AdaNonResClass1to3", kSummaryAda},
        {"A-30", "NRES_ELEM_GRADE4TO6", "NRES_HIGH_GRADE4TO6", "NRES_GRADE4TO6", kSummaryAda},
    },
    {
        {"A-31", "AdaNonResClassE4to6", "AdaNonResClassH4to6", "AdaNonResClass4to6", kSummaryAda},
        {"A-32", "NRES_ELEM_GRADE7TO8", "NRES_HIGH_GRADE7TO8", "NRES_GRADE7TO8", kSummaryAda},
        {"A-33", "AdaNonResClassE7to8", "AdaNonResClassH7to8", "AdaNonResClass7to8", kSummaryAda},
        {"A-34", "NRES_ELEM_GRADE9TO12", "NRES_HIGH_GRADE9TO12", "NRES_GRADE9TO12", kSummaryAda},
        {"A-35", "AdaNonResClassE9to12", "AdaNonResClassH9to12", "AdaNonResClass9to12", kSummaryAda},
        {"A-36", "TotSpEdSDCElem", "TotSpEdSDCHigh", "TotSpEdSDC", kSummaryAda},
        {"A-37", "ClassTotSpEdSDCElem", "ClassTotSpEdSDCHigh", "ClassTotSpEdSDC", kSummaryAda},
        {"A-38", "TotSpEdNPNS56366Elem", "TotSpEdNPNS56366High", "TotSpEdNPNS56366", kSummaryAda},
        {"A-39", "ClassTotSpEdNPNS56366Elem", "ClassTotSpEdNPNS56366High", "ClassTotSpEdNPNS56366", kSummaryAda},
        {"A-40", "TotSpEdNPNS56836Elem", "TotSpEdNPNS56836High", "TotSpEdNPNS56836", kSummaryAda},
    },
    {
        {"A-41", "ClassTotSpEdNPNS56836Elem", "ClassTotSpEdNPNS56836High", "ClassTotSpEdNPNS56836", kSummaryAda},
        {"A-42", "SpDayNRElem", "SpDayNRHigh", "SpDayNR", kSummaryAda},
        {"A-43", "ClassSpDayNRElem", "ClassSpDayNRHigh", "ClassSpDayNR", kSummaryAda},
        {"A-44", "ExtYrNpNSNRElem", "ExtYrNpNSNRHigh", "ExtYrNpNSNR", kSummaryAda},
        {"A-45", "ClassExtYrNpNSNRElem", "ClassExtYrNpNSNRHigh", "ClassExtYrNpNSNR", kSummaryAda},
        {"A-46", "ExtYrNpNS1NRElem", "ExtYrNpNS1NRHigh", "ExtYrNpNS1NR", kSummaryAda},
        {"A-47", "ClassExtYrNpNS1NRElem", "ClassExtYrNpNS1NRHigh", "ClassExtYrNpNS1NR", kSummaryAda},
        {"A-48", "NRES_ELEM_ADA_TOT", "NRES_HIGH_ADA_TOT", "NRES_ADA_TOT", kSummaryAda},
        {"A-49", "ClassTotNRElem", "ClassTotNRHigh", "ClassTotNR", kSummaryAda},
        {"A-50", "NRES_ELEM_GRADE1TO12_ENROLL", "NRES_HIGH_GRADE1TO12_ENROLL", "NRES_GRADE1TO12_ENROLL", kSummaryWhole},
    },
    {
        {"B-1", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", "SUMMERSCHL_GRADEK12_CORE", kSummaryWhole},
        {"B-2", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12", "SUMMERSCHL_GRADE7TO12", kSummaryWhole},
        {"B-3", "ELEM_SUMMERSCHL_RET_7TO9", "HIGH_SUMMERSCHL_RET_7TO9", "SUMMERSCHL_RET_7TO9", kSummaryWhole},
        {"B-4", "ELEM_SUMMERSCHL_RET_2TO6", "HIGH_SUMMERSCHL_RET_2TO6", "SUMMERSCHL_RET_2TO6", kSummaryWhole},
        {"B-5", "ELEM_SUMMERSCHL_STAR_2TO6", "HIGH_SUMMERSCHL_STAR_2TO6", "SUMMERSCHL_STAR_2TO6", kSummaryWhole},
        {"B-6", "ELEM_SUMMERSCHL_INT_K4", "HIGH_SUMMERSCHL_INT_K4", "SUMMERSCHL_INT_K4", kSummaryWhole},
        {"B-7", "ELEM_SUMMERSCHL_7TO8_INT_PGM", "HIGH_SUMMERSCHL_7TO8_INT_PGM", "SUMMERSCHL_7TO8_INT_PGM", kSummaryWhole},
        {"B-8", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", "SUPPL_INS_HR_TOT", kSummaryWhole},
    },
};

// The total column is the name without its school level, but the place of that word varies. It
// ends SpecialDayClassExtendedYearElementary, yet comes before the last word in
// NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended, and A-4 and A-5 shorten it to
// Elem. Building the names from a stem and a fixed ending would therefore miss some columns. The
// elementary column of A-1 is spelled CountyCommunitySchoolsElemantary, here and in kCoeCharter,
// so a text search for Elementary does not find it. The spelling is part of the column name and
// can change only together with the data source that supplies it.
const EhtSections kCoe = {
    {
        {"A-1", "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh", "CountyCommunitySchools", kSummaryAda},
        {"A-2", "SpecialDayClassElementary", "SpecialDayClassHigh", "SpecialDayClass", kSummaryAda},
        {"A-3", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh", "SpecialDayClassExtendedYear", kSummaryAda},
        {"A-4", "SpEdNpNs56366Elem", "SpEdNpNs56366High", "SpEdNpNs56366", kSummaryAda},
        {"A-5", "SpEdExtYr56366Elem", "SpEdExtYr56366High", "SpEdExtYr56366", kSummaryAda},
        {"A-6", "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh", "NonPublicSchoolsLicensedChildrenInstitution", kSummaryAda},
        {"A-7", "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "NonPublicSchoolsLicensedChildrenInstitutionExtended", kSummaryAda},
        {"A-8", "TotalADAElementary", "TotalADAHigh", "TotalADA", kSummaryAda},
    },
};

const EhtSections kCoeCharter = {
    {
        {"A-1", "CountyCommunitySchoolsElemantary", "CountyCommunitySchoolsHigh", "CountyCommunitySchools", kSummaryAda},
        {"A-2", "ClassCountyCommunitySchoolsElemantary", "ClassCountyCommunitySchoolsHigh", "ClassCountyCommunitySchools", kSummaryAda},
        {"A-3", "SpecialDayClassElementary", "SpecialDayClassHigh", "SpecialDayClass", kSummaryAda},
        {"A-4", "ClassSpecialDayClassElementary", "ClassSpecialDayClassHigh", "ClassSpecialDayClass", kSummaryAda},
        {"A-5", "SpecialDayClassExtendedYearElementary", "SpecialDayClassExtendedYearHigh", "SpecialDayClassExtendedYear", kSummaryAda},
        {"A-6", "ClassSpecialDayClassExtendedYearElementary", "ClassSpecialDayClassExtendedYearHigh", "ClassSpecialDayClassExtendedYear", kSummaryAda},
        {"A-7", "SpEdNpNs56366Elem", "SpEdNpNs56366High", "SpEdNpNs56366", kSummaryAda},
        {"A-8", "ClassSpEdNpNs56366Elem", "ClassSpEdNpNs56366High", "ClassSpEdNpNs56366", kSummaryAda},
    },
    {
        {"A-9", "SpEdExtYr56366Elem", "SpEdExtYr56366High", "SpEdExtYr56366", kSummaryAda},
        {"A-10", "ClassSpEdExtYr56366Elem", "ClassSpEdExtYr56366High", "ClassSpEdExtYr56366", kSummaryAda},
        {"A-11", "NonPublicSchoolsLicensedChildrenInstitutionElementary", "NonPublicSchoolsLicensedChildrenInstitutionHigh", "NonPublicSchoolsLicensedChildrenInstitution", kSummaryAda},
        {"A-12", "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary", "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh", "ClassNonPublicSchoolsLicensedChildrenInstitution", kSummaryAda},
        {"A-13", "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", "NonPublicSchoolsLicensedChildrenInstitutionHighExtended", "NonPublicSchoolsLicensedChildrenInstitutionExtended", kSummaryAda},
        {"A-14", "ClassNPSLCIElementaryExtended", "ClassNPSLCIHighExtended", "ClassNPSLCIExtended", kSummaryAda},
        {"A-15", "TotalADAElementary", "TotalADAHigh", "TotalADA", kSummaryAda},
        {"A-16", "ClassTotalADAElementary", "ClassTotalADAHigh", "ClassTotalADA", kSummaryAda},
    },
};

// The charter block grant form's lines as the summary names them (its views map the form's blocks
// to these names); all in the ADA format, enrollment and hours too.
const EhtSections kCharterBlockGrant = {
    {
        {"A-1", "RES_ELEM_KINDER", "RES_HIGH_KINDER", "RES_KINDER", kSummaryAda},
        {"A-2", "AdaResClassEK", "AdaResClassHK", "AdaResClassK", kSummaryAda},
        {"A-3", "RES_ELEM_GRADE1TO3", "RES_HIGH_GRADE1TO3", "RES_GRADE1TO3", kSummaryAda},
        {"A-4", "AdaResClassE1to3", "AdaResClassH1to3", "AdaResClass1to3", kSummaryAda},
        {"A-5", "RES_ELEM_GRADE4TO6", "RES_HIGH_GRADE4TO6", "RES_GRADE4TO6", kSummaryAda},
        {"A-6", "AdaResClassE4to6", "AdaResClassH4to6", "AdaResClass4to6", kSummaryAda},
        {"A-7", "RES_ELEM_GRADE7TO8", "RES_HIGH_GRADE7TO8", "RES_GRADE7TO8", kSummaryAda},
        {"A-8", "AdaResClassE7to8", "AdaResClassH7to8", "AdaResClass7to8", kSummaryAda},
    },
    {
        {"A-9", "RES_ELEM_GRADE9TO12", "RES_HIGH_GRADE9TO12", "RES_GRADE9TO12", kSummaryAda},
        {"A-10", "AdaResClassE9to12", "AdaResClassH9to12", "AdaResClass9to12", kSummaryAda},
        {"A-11", "SpDayElem", "SpDayHigh", "SpDay", kSummaryAda},
        {"A-12", "ClassA12Elem", "ClassA12High", "ClassA12", kSummaryAda},
        {"A-13", "ExtYrNpNSElem", "ExtYrNpNSHigh", "ExtYrNpNS", kSummaryAda},
        {"A-14", "ClassA14Elem", "ClassA14High", "ClassA14", kSummaryAda},
        {"A-15", "ExtYrNpNS1Elem", "ExtYrNpNS1High", "ExtYrNpNS1", kSummaryAda},
        {"A-16", "ClassA16Elem", "ClassA16hIGH", "ClassA16", kSummaryAda},
    },
    {
        {"A-17", "RES_ELEM_ADA_TOT", "RES_HIGH_ADA_TOT", "RES_ADA_TOT", kSummaryAda},
        {"A-18", "ClassTotElem", "ClassTotHigh", "ClassTot", kSummaryAda},
        {"A-19", "RES_ELEM_GRADE1TO12_ENROLL", "RES_HIGH_GRADE1TO12_ENROLL", "RES_GRADE1TO12_ENROLL", kSummaryAda},
        {"A-20", "NRES_ELEM_KINDER", "NRES_HIGH_KINDER", "NRES_KINDER", kSummaryAda},
        {"A-21", "AdaNonResClassEK", "AdaNonResClassHK", "AdaNonResClassK", kSummaryAda},
    },
    {
        {"A-22", "NRES_ELEM_GRADE1TO3", "NRES_HIGH_GRADE1TO3", "NRES_GRADE1TO3", kSummaryAda},
        {"A-23", "AdaNonResClassE1to3", "AdaNonResClassH1to3", "AdaNonResClass1to3", kSummaryAda},
        {"A-24", "NRES_ELEM_GRADE4TO6", "NRES_HIGH_GRADE4TO6", "NRES_GRADE4TO6", kSummaryAda},
        {"A-26", "NRES_ELEM_GRADE7TO8", "NRES_HIGH_GRADE7TO8", "NRES_GRADE7TO8", kSummaryAda},
        {"A-27", "AdaNonResClassE7to8", "AdaNonResClassH7to8", "AdaNonResClass7to8", kSummaryAda},
        {"A-28", "NRES_ELEM_GRADE9TO12", "NRES_HIGH_GRADE9TO12", "NRES_GRADE9TO12", kSummaryAda},
        {"A-29", "AdaNonResClassE9to12", "AdaNonResClassH9to12", "AdaNonResClass9to12", kSummaryAda},
    },
    {
        {"A-30", "SpDayNRElem", "SpDayNRHIGH", "SpDayNR", kSummaryAda},
        {"A-31", "ClassA31Elem", "ClassA31HIGH", "ClassA31", kSummaryAda},
        {"A-32", "ExtYrNpNSNRElem", "ExtYrNpNSNRHIGH", "ExtYrNpNSNR", kSummaryAda},
        {"A-33", "ClassA33Elem", "ClassA33HIGH", "ClassA33", kSummaryAda},
        {"A-34", "ExtYrNpNS1NRElem", "ExtYrNpNS1NRHIGH", "ExtYrNpNS1NR", kSummaryAda},
        {"A-35", "ClassA35Elem", "ClassA35HIGH", "ClassA35", kSummaryAda},
        {"A-36", "NRES_ELEM_ADA_TOT", "NRES_HIGH_ADA_TOT", "NRES_ADA_TOT", kSummaryAda},
        {"A-37", "ClassTotNRElem", "ClassTotNRHIGH", "ClassTotNR", kSummaryAda},
    },
    {
        {"A-38", "NRES_ELEM_GRADE1TO12_ENROLL", "NRES_HIGH_GRADE1TO12_ENROLL", "NRES_GRADE1TO12_ENROLL", kSummaryAda},
        {"B-1", "RES_ELEM_SP_ED_KINDER", "RES_HIGH_SP_ED_KINDER", "RES_SP_ED_KINDER", kSummaryAda},
        {"B-2", "ClassB2Elem", "ClassB2HIGH", "ClassB2", kSummaryAda},
        {"B-3", "RES_ELEM_SP_ED_56836_1TO3", "RES_HIGH_SP_ED_56836_1TO3", "RES_SP_ED_56836_1TO3", kSummaryAda},
        {"B-4", "ClassB4Elem", "ClassB4HIGH", "ClassB4", kSummaryAda},
        {"B-5", "RES_ELEM_SP_ED_56836_4TO6", "RES_HIGH_SP_ED_56836_4TO6", "RES_SP_ED_56836_4TO6", kSummaryAda},
        {"B-6", "ClassB6Elem", "ClassB6HIGH", "ClassB6", kSummaryAda},
    },
    {
        {"B-7", "RES_ELEM_SP_ED_56836_7TO8", "RES_HIGH_SP_ED_56836_7TO8", "RES_SP_ED_56836_7TO8", kSummaryAda},
        {"B-8", "ClassB8Elem", "ClassB8HIGH", "ClassB8", kSummaryAda},
        {"B-9", "RES_ELEM_SP_ED_56836_9TO12", "RES_HIGH_SP_ED_56836_9TO12", "RES_SP_ED_56836_9TO12", kSummaryAda},
        {"B-10", "ClassB10Elem", "ClassB10HIGH", "ClassB10", kSummaryAda},
        {"B-11", "NRES_ELEM_SP_ED_KINDER", "NRES_HIGH_SP_ED_KINDER", "NRES_SP_ED_KINDER", kSummaryAda},
        {"B-12", "ClassB12Elem", "ClassB12HIGH", "ClassB12", kSummaryAda},
        {"B-13", "NRES_ELEM_SP_ED_56836_1TO3", "NRES_HIGH_SP_ED_56836_1TO3", "NRES_SP_ED_56836_1TO3", kSummaryAda},
        {"B-14", "ClassB14Elem", "ClassB14HIGH", "ClassB14", kSummaryAda},
    },
    {
        {"B-15", "NRES_ELEM_SP_ED_56836_4TO6", "NRES_HIGH_SP_ED_56836_4TO6", "NRES_SP_ED_56836_4TO6", kSummaryAda},
        {"B-16", "ClassB16Elem", "ClassB16HIGH", "ClassB16", kSummaryAda},
        {"B-17", "NRES_ELEM_SP_ED_56836_7TO8", "NRES_HIGH_SP_ED_56836_7TO8", "NRES_SP_ED_56836_7TO8", kSummaryAda},
        {"B-18", "ClassB18Elem", "ClassB18HIGH", "ClassB18", kSummaryAda},
        {"B-19", "NRES_ELEM_SP_ED_56836_9TO12", "NRES_HIGH_SP_ED_56836_9TO12", "NRES_SP_ED_56836_9TO12", kSummaryAda},
        {"B-20", "ClassB20Elem", "ClassB20HIGH", "ClassB20", kSummaryAda},
        {"C-1", "ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE", "SUMMERSCHL_GRADEK12_CORE", kSummaryAda},
        {"C-2", "ELEM_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_GRADE7TO12", "SUMMERSCHL_GRADE7TO12", kSummaryAda},
    },
    {
        {"C-3", "ELEM_SUMMERSCHL_RET_7TO9", "HIGH_SUMMERSCHL_RET_7TO9", "SUMMERSCHL_RET_7TO9", kSummaryAda},
        {"C-4", "ELEM_SUMMERSCHL_RET_2TO6", "HIGH_SUMMERSCHL_RET_2TO6", "SUMMERSCHL_RET_2TO6", kSummaryAda},
        {"C-5", "G261Elem", "G261HIGH", "G261", kSummaryAda},
        {"C-6", "ELEM_SUMMERSCHL_STAR_2TO6", "HIGH_SUMMERSCHL_STAR_2TO6", "SUMMERSCHL_STAR_2TO6", kSummaryAda},
        {"C-7", "G26Star1Elem", "G26Star1HIGH", "G26Star1", kSummaryAda},
        {"C-8", "ELEM_SUMMERSCHL_7TO8_INT_PGM", "HIGH_SUMMERSCHL_7TO8_INT_PGM", "SUMMERSCHL_7TO8_INT_PGM", kSummaryAda},
        {"C-9", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT", "SUPPL_INS_HR_TOT", kSummaryAda},
    },
};

}  // namespace

// Holds 42 lines in sections of 10, 10, 10, 10 and 2. Sections are cut by number of lines and not
// by the form's letters: the second runs from A-11 to B-3 and the third from B-4 to C-7, so a
// section's index says nothing about the letter. C-1 to C-8, D-5, D-10 and D-11 use kSummaryWhole
// and the other 31 lines use kSummaryAda. The names do not predict this: APPRENTICE_HR on D-4 has
// the ADA format, while CUM_ADA_TOT on D-5 has the whole one. A new line needs its format chosen
// on purpose.
const EhtSections& districtAttendanceColumns() { return kAttSd; }
// Holds 24 lines in sections of 10, 10 and 4, the last running from B-4 to B-7. The reference is
// to an object with static storage, so a caller may keep it until the program ends and must not
// try to free it. Binding the result to a const reference uses the table in place; storing it in a
// plain auto variable makes a separate EhtSections object. Since the table is const, a caller that
// wants to leave out or reorder lines has to work on such an object of its own.
const EhtSections& districtSupplementColumns() { return kSupplement; }
// Holds 58 lines, five sections of 10 and a last one of 8. Because A-25 has no partner, two pairs
// are split between sections: A-30 ends the third and A-31 opens the fourth, and A-40 and A-41 are
// parted in the same way. A section can therefore not be handled as a closed set of pairs. The
// school level also moves about within the names: in front in ELEM_ADA_TOT, after the first word
// in NRES_ELEM_KINDER, a single letter in AdaClassEK and at the end in SpDayElem. A-25, A-50 and
// B-1 to B-8 are the lines with kSummaryWhole.
const EhtSections& charterRevenueLimitColumns() { return kCharterRl; }
// The smallest table: one section of eight lines, all with kSummaryAda, closed by the total on
// A-8. It keeps the section level although it has a single section, so a caller can walk it with
// the same two loops as the larger tables. Line numbers are unique within a table but not across
// them. A-1 is CountyCommunitySchools here, REGSCHL_KINDER in the district tables and RES_KINDER
// in the charter block grant table, so a number alone does not identify a column and has to be
// kept together with its table.
const EhtSections& countyCommunityColumns() { return kCoe; }
// Holds 16 lines in two sections of eight, all with kSummaryAda. Eight is even and the pairs start
// at A-1, so no pair is split: the first section ends with SpEdNpNs56366 on A-7 and its partner on
// A-8, and the second opens with SpEdExtYr56366 on A-9. Moving a single line from one section to
// the other would part a pair. The plain columns have the same names as in the table without
// partners, so the name SpecialDayClass alone does not tell which of the two summaries a row
// belongs to.
const EhtSections& countyCharterCommunityColumns() { return kCoeCharter; }
// Holds nine sections of five to eight lines, for parts A, B and C of the form. It shares columns
// with the charter revenue limit table under other line numbers and sometimes another format:
// NRES_KINDER is A-20 here and A-26 there, and SUPPL_INS_HR_TOT is C-9 in the ADA format here but
// B-8 in the whole format there. Neither number nor format can be carried over from one table to
// the other. The high school ending is written High on A-11 and HIGH on A-30, so a search through
// these names should ignore case.
const EhtSections& charterBlockGrantColumns() { return kCharterBlockGrant; }

}  // namespace corvanta::printing
