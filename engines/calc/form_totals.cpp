/*
 * Fills the total columns of attendance and tax forms by adding up other columns of the same row.
 * The sums are data: a list holds one entry per total, with the column to write and the columns to
 * add. FormTotalsOf finds the list for a form's code, and RunFormTotals hands it to
 * RunCalculation, whose row step has writeTotal work each entry. The lists are constants built in
 * the order they stand here, and the county charter list copies two entries of the county
 * community school list, so it must stay below it. Nothing else is shared between calls.
 */
#include "engines/calc/form_totals.h"

#include <utility>

#include "engines/calc/calc_frame.h"

namespace corvanta::calc {

namespace {

using Totals = std::vector<FormTotal>;

// District attendance: ADA of lines A and B, supplemental instruction hours of lines C.
const Totals kDistrictAttendance = {
    {"Elem_ADA_Tot",
     {"Elem_RegSchl_Kinder", "Elem_RegSchl_Grade1to3", "Elem_RegSchl_Grade4to6", "Elem_RegSchl_Grade7to8",
      "Elem_RegSchl_Opp", "Elem_RegSchl_Home", "Elem_Sp_Edu_Sp_Day_Class", "Elem_SP_Edu_NonPub_56366",
      "Elem_SP_Edu_NonPub_56836", "Elem_Comm_DaySchl", "Elem_Ext_Year_Sp_Edu_Day_Class", "Elem_Ext_Year_NonPub_56366",
      "Elem_Ext_Year_NonPub_56836", "SpEdSNF56836Elem", "ExtSpEdSNF56836Elem"}},
    {"High_ADA_Tot",
     {"High_RegSchl_Grade9to12", "High_RegSchl_Cont", "High_RegSchl_Opp", "High_RegSchl_Home",
      "High_SP_Edu_Sp_Day_Class", "High_SP_Edu_NonPub_56366", "High_SP_Edu_NonPub_56836", "High_Comm_DaySchl",
      "High_Adult_Edu_Concurr", "High_Adult_Edu_Not_Concurr", "High_Adult_Stu_18th_Full_Study",
      "High_Adult_Edu_Correctional", "High_Reg_Occu_Ada", "High_Ext_Year_Sp_Edu_Day_Class",
      "High_Ext_Year_NonPub_56366", "High_Ext_Year_NonPub_56836", "SpEdSNF56836High", "ExtSpEdSNF56836High"}},
    {"Elem_SummerSchl_Hr_Tot",
     {"Elem_SummerSchl_GradeK12_Core", "Elem_SummerSchl_Grade7to12", "Elem_SummerSchl_Risk_7to9",
      "Elem_SummerSchl_Risk_2to6", "Elem_SummerSchl_Star_2to6", "Elem_SummerSchl_Int_K4",
      "Elem_SummerSchl_Grade7to8_Int"}},
    {"High_SummerSchl_Hr_Tot", {"High_SummerSchl_GradeK12_Core", "High_SummerSchl_Grade7to12", "High_SummerSchl_Risk_7to9"}},
};

// Basic aid choice and transfer, and the attendance supplement: one layout, line B-6.
const Totals kResidenceAttendance = {
    {"Elem_ADA_Tot",
     {"Elem_RegSchl_Kinder", "Elem_RegSchl_Grade1to3", "Elem_RegSchl_Grade4to6", "Elem_RegSchl_Grade7to8",
      "Elem_RegSchl_Opp", "Elem_RegSchl_Home", "Elem_Sp_Edu_Sp_Day_Class", "Elem_SP_Edu_NonPub_56366",
      "Elem_SP_Edu_NonPub_56836", "ELEM_SP_EDU_COMM", "Elem_Ext_Year_Sp_Edu_Day_Class", "Elem_Ext_Year_NonPub_56366",
      "Elem_Ext_Year_NonPub_56836", "SpEdSNF56836Elem", "ExtSpEdSNF56836Elem"}},
    {"High_ADA_Tot",
     {"High_RegSchl_Grade9to12", "High_RegSchl_Cont", "High_RegSchl_Opp", "High_RegSchl_Home",
      "High_SP_Edu_Sp_Day_Class", "High_SP_Edu_NonPub_56366", "High_SP_Edu_NonPub_56836", "HIGH_SP_EDU_COMM",
      "High_Adult_Edu_Concurr", "High_Adult_Edu_Not_Concurr", "High_Adult_Stu_18th_Full_Study",
      "High_Adult_Edu_Correctional", "High_Reg_Occu_Ada", "High_Ext_Year_Sp_Edu_Day_Class",
      "High_Ext_Year_NonPub_56366", "High_Ext_Year_NonPub_56836", "SpEdSNF56836High", "ExtSpEdSNF56836High"}},
};

// Charter revenue-limit attendance: resident, non-resident, hours B-8.
const Totals kCharterRevenueLimitAttendance = {
    {"Elem_ADA_Tot",
     {"Elem_RegSchl_Kinder", "Elem_RegSchl_Grade1to3", "Elem_RegSchl_Grade4to6", "Elem_RegSchl_Grade7to8",
      "ELEM_SP_ED_SP_DAY_CLASS", "ELEM_SP_ED_NONPUB_56366", "ELEM_SP_ED_NONPUB_56836", "SpDayElem", "ExtYrNpNSElem",
      "ExtYrNpNS1Elem"}},
    {"High_ADA_Tot",
     {"High_RegSchl_Grade9to12", "HIGH_SP_ED_SP_DAY_CLASS", "HIGH_SP_ED_NONPUB_56366", "HIGH_SP_ED_NONPUB_56836",
      "SpDayHigh", "ExtYrNpNSHigh", "ExtYrNpNS1High"}},
    {"ClassTotElem",
     {"AdaClassEK", "AdaClassE1to3", "AdaClassE4to6", "AdaClassE7to8", "AdaSpEdDayClassE", "AdaSpEdNps56366E",
      "AdaSpEdNps56836E", "ClassSpDayElem", "ClassExtYrNpNSElem", "ClassExtYrNpNS1Elem"}},
    {"ClassTotHigh",
     {"AdaClassH9to12", "AdaSpEdDayClassH", "AdaSpEdNps56366H", "AdaSpEdNps56836H", "ClassSpDayHigh",
      "ClassExtYrNpNSHigh", "ClassExtYrNpNS1High"}},
    {"NRES_ELEM_ADA_TOT",
     {"NRES_ELEM_KINDER", "NRES_ELEM_GRADE1TO3", "NRES_ELEM_GRADE4TO6", "NRES_ELEM_GRADE7TO8", "SpDayNRElem",
      "ExtYrNpNSNRElem", "ExtYrNpNS1NRElem", "TotSpEdSDCElem", "TotSpEdNPNS56366Elem", "TotSpEdNPNS56836Elem"}},
    {"NRES_HIGH_ADA_TOT",
     {"NRES_HIGH_GRADE9TO12", "SpDayNRHigh", "ExtYrNpNSNRHigh", "ExtYrNpNS1NRHigh", "TotSpEdSDCHigh",
      "TotSpEdNPNS56366High", "TotSpEdNPNS56836High"}},
    {"ClassTotNRElem",
     {"AdaNonResClassEK", "AdaNonResClassE1to3", "AdaNonResClassE4to6", "AdaNonResClassE7to8", "ClassSpDayNRElem",
      "ClassExtYrNpNSNRElem", "ClassExtYrNpNS1NRElem", "ClassTotSpEdSDCElem", "ClassTotSpEdNPNS56366Elem",
      "ClassTotSpEdNPNS56836Elem"}},
    {"ClassTotNRHigh",
     {"AdaNonResClassH9to12", "ClassSpDayNRHigh", "ClassExtYrNpNSNRHigh", "ClassExtYrNpNS1NRHigh",
      "ClassTotSpEdSDCHigh", "ClassTotSpEdNPNS56366High", "ClassTotSpEdNPNS56836High"}},
    {"ELEM_SUPPL_INS_HR_TOT",
     {"ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_GRADE7TO12", "ELEM_SUMMERSCHL_RET_7TO9",
      "ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_STAR_2TO6", "ELEM_SUMMERSCHL_INT_K4", "ELEM_SUMMERSCHL_7TO8_INT_PGM"}},
    {"HIGH_SUPPL_INS_HR_TOT", {"HIGH_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_RET_7TO9"}},
};

// The charter's block grant attendance: and hours C-7. The digit ending a column
// name is the block: 1 regular, 2 special day class, 3 and 4 the two nonpublic school kinds.
const Totals kCharterBlockGrantAttendance = {
    {"RES_ELEM_ADA_TOT",
     {"Kinder1", "G1to31", "G4to61", "G7to81", "Kinder2", "G1to32", "G4to62", "G7to82", "Kinder3", "G1to33", "G4to63",
      "G7to83", "Kinder4", "G1to34", "G4to64", "G7to84"}},
    {"RES_HIGH_ADA_TOT", {"G9to121", "G9to122", "G9to123", "G9to124"}},
    {"ClassTotElem",
     {"ClassKinder1", "ClassG1to31", "ClassG4to61", "ClassG7to81", "ClassKinder2", "ClassG1to32", "ClassG4to62",
      "ClassG7to82", "ClassKinder3", "ClassG1to33", "ClassG4to63", "ClassG7to83", "ClassKinder4", "ClassG1to34",
      "ClassG4to64", "ClassG7to84"}},
    {"ClassTotHigh", {"ClassG9to121", "ClassG9to122", "ClassG9to123", "ClassG9to124"}},
    {"ELEM_SUPPL_INS_HR_TOT",
     {"ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_GRADE7TO12", "ELEM_SUMMERSCHL_RET_7TO9",
      "ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_STAR_2TO6", "ELEM_SUMMERSCHL_7TO8_INT_PGM"}},
    {"HIGH_SUPPL_INS_HR_TOT", {"HIGH_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_RET_7TO9"}},
};

// The county office's block grant form: the same layout, its own names for block 1 and the
// totals. Three names say the other column than the one they hold (Grades1to3High is the
// elementary cell of A-3, Grades9to12Elementary the high school cell of A-9, and the hour totals
// are stored crosswise); the screen and the printed form use them the same way.
const Totals kCountyCharterBlockGrantAttendance = {
    {"ADATotalsElementary",
     {"KindergartenElementary", "Grades1to3High", "Grades4to6Elementary", "Grades7to8Elementary", "Kinder2", "G1to32",
      "G4to62", "G7to82", "Kinder3", "G1to33", "G4to63", "G7to83", "Kinder4", "G1to34", "G4to64", "G7to84"}},
    {"ADATotalshigh", {"Grades9to12Elementary", "G9to122", "G9to123", "G9to124"}},
    {"ClassTotElem",
     {"KClassRoomADAElem", "G1to3ClassRoomADAElem", "G4to6ClassRoomADAElem", "G7to8ClassRoomADAElem", "ClassKinder2",
      "ClassG1to32", "ClassG4to62", "ClassG7to82", "ClassKinder3", "ClassG1to33", "ClassG4to63", "ClassG7to83",
      "ClassKinder4", "ClassG1to34", "ClassG4to64", "ClassG7to84"}},
    {"ClassTotHigh", {"G9to12ClassRoomADAHigh", "ClassG9to122", "ClassG9to123", "ClassG9to124"}},
    {"TotalSupplementalInstructionalHoursHigh",
     {"GradesK12CoreInstructionElementary", "Grades7to12RemedialInstructionElementary",
      "Grades7to9PupilsRetainedElementary", "ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_STAR_2TO6",
      "Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary"}},
    {"TotalSupplementalInstructionalHoursElementary",
     {"GradesK12CoreInstructionHigh", "Grades7to12RemedialInstructionHigh", "Grades7to9PupilsRetainedHigh"}},
};

// County office community school and special education, line A-8 (form 88).
const Totals kCountyCommunitySpecialEdAttendance = {
    {"TotalADAElementary",
     {"CountyCommunitySchoolsElemantary", "SpecialDayClassElementary", "SpecialDayClassExtendedYearElementary",
      "NonPublicSchoolsLicensedChildrenInstitutionElementary",
      "NonPublicSchoolsLicensedChildrenInstitutionElementaryExtended", "SpEdNpNs56366Elem", "SpEdExtYr56366Elem"}},
    {"TotalADAHigh",
     {"CountyCommunitySchoolsHigh", "SpecialDayClassHigh", "SpecialDayClassExtendedYearHigh",
      "NonPublicSchoolsLicensedChildrenInstitutionHigh", "NonPublicSchoolsLicensedChildrenInstitutionHighExtended",
      "SpEdNpNs56366High", "SpEdExtYr56366High"}},
};

// ROC/P handicapped persons, line A-4.
const Totals kRocpHandicappedAttendance = {
    {"ADA_Tot", {"ADA_HADICAPPED_PERSONS", "ADA_DEAF_PERSONS", "ADA_ORTHO_HANDICAP"}},
    {"Exp_Tot", {"EXP_HADICAPPED_PERSONS", "EXP_DEAF_PERSONS", "EXP_ORTHO_HANDICAP"}},
};

// GATE pupils: a count of pupils, kept in a column named like an ADA total.
const Totals kGatePupils = {
    {"TotalADAElementary", {"NO_PUPILS_ONE_SEMESTER", "NO_PUPILS_TWO_SEMESTER"}},
};

// Charter community school and special education: the seven ADA lines of A-15 and their
// classroom-based lines of A-16.
const Totals kCountyCharterCommunitySpecialEdAttendance = {
    kCountyCommunitySpecialEdAttendance[0],
    kCountyCommunitySpecialEdAttendance[1],
    {"ClassTotalADAElementary",
     {"ClassCountyCommunitySchoolsElemantary", "ClassSpecialDayClassElementary",
      "ClassSpecialDayClassExtendedYearElementary", "ClassNonPublicSchoolsLicensedChildrenInstitutionElementary",
      "ClassNPSLCIElementaryExtended", "ClassSpEdNpNs56366Elem", "ClassSpEdExtYr56366Elem"}},
    {"ClassTotalADAHigh",
     {"ClassCountyCommunitySchoolsHigh", "ClassSpecialDayClassHigh", "ClassSpecialDayClassExtendedYearHigh",
      "ClassNonPublicSchoolsLicensedChildrenInstitutionHigh", "ClassNPSLCIHighExtended", "ClassSpEdNpNs56366High",
      "ClassSpEdExtYr56366High"}},
};

// County-program charter: only the supplemental instruction hours of line C-8.
const Totals kCountyProgramCharterHours = {
    {"ELEM_SUPPL_INS_HR_TOT",
     {"ELEM_SUMMERSCHL_RET_7TO9", "ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_STAR_2TO6",
      "ELEM_SUMMERSCHL_7TO8_INT_PGM", "GradesKto12CoreInstructionElementary", "Grades712RemedialInstructionElementary",
      "GradesK4IntensiveReadingElementary"}},
    {"HIGH_SUPPL_INS_HR_TOT",
     {"HIGH_SUMMERSCHL_RET_7TO9", "GradesKto12CoreInstructionHigh", "Grades712RemedialInstructionHigh"}},
};

// Property tax and miscellaneous tax: every term added, none subtracted.
const Totals kPropertyTax = {
    {"Total",
     {"Secured", "Unsecured", "HOX", "Subventions", "DistributionTimberYieldTax", "DistributionPriorYearTax",
      "ReleasePriorYearTaxImpound", "SupplementalTax", "EducationalRevenueAugmentationFund",
      "PriorYearRestrictedMonie"}},
};
// Both tax lists write a column called Total, each on its own form, so the form's code alone
// decides which terms go into it. CalcDistrictLocalRevenue selects a column of the same name from
// Tax and TaxMisc, and takes it as the finished sum.
const Totals kMiscellaneousTax = {
    {"Total", {"RoyaltiesBonuses", "FederalStateCountyLieuofTaxe"}},
};

// Ties each form code to its list by address, so a new list is found only once it has a row here.
// ATT_SD_BS and ATT_SD_SUPP point to one list, and a change to it alters both forms. Its
// high-school total must keep the ROC/P column and the four adult columns, because k12Ada in the
// teacher incentive subtracts exactly those from HIGH_ADA_TOT: a total of 100 with 5 ROC/P and 3
// adult gives 92 there. Dropping one from the list would take it off without its ever having been
// added.
const std::pair<std::string_view, const Totals*> kFormTotals[] = {
    {"ATT_SD", &kDistrictAttendance},
    {"ATT_SD_BS", &kResidenceAttendance},
    {"ATT_SD_SUPP", &kResidenceAttendance},
    {"ATT_CS_RL", &kCharterRevenueLimitAttendance},
    {"ATT_CS_BG_U", &kCharterBlockGrantAttendance},
    {"ATTCSBGCOE", &kCountyCharterBlockGrantAttendance},
    {"ATTCOECCSE", &kCountyCommunitySpecialEdAttendance},
    {"SE_SDCOE_ROCPH", &kRocpHandicappedAttendance},
    {"GATE_ALL", &kGatePupils},
    {"ATTCOECHCCSE", &kCountyCharterCommunitySpecialEdAttendance},
    {"SCICS", &kCountyProgramCharterHours},
    {"TAX", &kPropertyTax},
    {"TAXMISC", &kMiscellaneousTax},
};

// Works one total on the current row of the recordset and leaves the row position alone. Operands
// are only added, so a column to be subtracted cannot be expressed in a list, and a column named
// twice would count twice. With 12 pupils for one semester and 30 for two, the GATE entry stores
// 42.
void writeTotal(Recordset& rows, const FormTotal& t) {
    // The sum starts from the first operand and not from a zero, so the first value enters with
    // the type it is stored in. This needs at least one operand, since front() of an empty list is
    // undefined; the lists above have two or more in each entry.
    Value sum = rows.value(t.operands.front());
    // Starts at 1 because operand 0 is already in the sum. Values are added as stored, without the
    // NullToZero that other calculations apply to some of their columns, so what a Null does to
    // the total is left to the addition of Value. There is no rounding either.
    for (size_t i = 1; i < t.operands.size(); ++i) sum = sum + rows.value(t.operands[i]);
    // Stored once, after the last operand is read, so a half-made sum never stands in the row.
    // Whatever the total column held before is replaced, including a figure typed into the form.
    rows.setValue(t.total, sum);
}

}  // namespace

// Gives the list for a form code, or a null pointer when the code has no row in the table. The
// caller must test for null before passing the list on, as RunFormTotals takes a reference. The
// pointer refers to a constant of this module that lasts as long as the program, so the caller
// must not delete it.
const std::vector<FormTotal>* FormTotalsOf(std::string_view code) {
    // A plain scan is enough for a table this short, and its order does not matter because no code
    // occurs twice. The comparison covers the full length and the letter case: ATT_SD does not
    // match ATT_SD_BS, and Tax does not match TAX.
    for (const auto& [name, totals] : kFormTotals)
        if (name == code) return totals;
    // Null marks an unknown code, which keeps it apart from a form whose list is merely empty.
    return nullptr;
}

// Applies a list to the rows through the same RunCalculation frame as the district calculations
// and returns its result code unchanged. An empty list writes no column.
int16_t RunFormTotals(Recordset& rows, const std::vector<FormTotal>& totals) {
    // No step before the rows is given, because each operand is a column of the row itself and no
    // other table has to be selected. The list is captured by reference, not copied, so it must
    // stay alive until RunCalculation returns; those from FormTotalsOf do.
    return RunCalculation(rows, {.before = {}, .eachRow = [&totals](CalcScope& scope) {
                                     // Entries are worked in list order. None of the present lists
                                     // uses one of its own totals as an operand, so the order is
                                     // free today; an entry that adds up other totals would have
                                     // to follow them, or it would read the values stored before
                                     // this run.
                                     for (const FormTotal& t : totals) writeTotal(scope.rows(), t);
                                 }});
}

}  // namespace corvanta::calc
