// The high-risk youth program funding of a county office or a district: for first time offenders
// (FT) and transitioning youth (TY), the supplemental academic and non-academic supervised hours at
// the state's hourly rates, held to the lesser of the program cap (student years at a rate per
// student year) and the LEA's grant award cap.
#include <memory>
#include <string>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/district_constants.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/revenue_limit_calculations.h"
#include "engines/calc/row_columns.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

constexpr int kYouthCountyOffice = 2;
constexpr int kSchoolDistrict = 3;

// The LEA type of the caller: a school district only when "UserGroup" says so, in any case; a
// missing collection or key, or any failure to read it, counts as a school district.
int leaTypeOf(const Params* params) {
    try {
        if (!params || !params->has("UserGroup")) return kSchoolDistrict;
        const Value group = params->Item("UserGroup");
        if (group.isNull()) return kYouthCountyOffice;
        std::string text = CStr(group);
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return text == "SCHOOLDISTRICT" ? kSchoolDistrict : kYouthCountyOffice;
    } catch (const std::exception&) {
        return kSchoolDistrict;
    }
}

// Lines 1 to 13 of one group, `g` the group's suffix (FT or TY).
void writeGroup(RowColumns& r, const std::string& g, const Recordset& form, const Recordset& param, const Value& grantCap) {
    r.set("NumberOfSchDays" + g, form.value("NumberOfSchDays" + g));
    r.set("SuppAcademicHours" + g, form.value("SuppAcademicHours" + g));
    r.set("FundingSuppAcademicHours" + g, r("SuppAcademicHours" + g) * param.value("HRiskAcaPerHr" + g));
    r.set("NonAcademicHoursInsDays" + g, form.value("NonAcademicHoursInsDays" + g));
    r.set("NonAcademicHoursNonInsDays" + g, form.value("NonAcademicHoursNonInsDays" + g));
    r.set("TotNonAcademicSuppHours" + g, r("NonAcademicHoursInsDays" + g) + r("NonAcademicHoursNonInsDays" + g));
    r.set("FundingNonAcademicSuppHours" + g, r("TotNonAcademicSuppHours" + g) * param.value("HRiskNonAcaPerHr" + g));
    r.set("TotalFundingonHours" + g, r("FundingSuppAcademicHours" + g) + r("FundingNonAcademicSuppHours" + g));
    r.set("DaysOfEnrollment" + g, form.value("DaysOfEnrollment" + g));
    r.set("GrantAwardCap" + g, grantCap);
    r.set("StudentYears" + g, RoundHalfUp(r("DaysOfEnrollment" + g) / Value(int16_t(kDaysPerStudentYear)), 2));
    r.set("ProgramCap" + g, r("StudentYears" + g) * param.value("HRiskEnrCap" + g));
    // The least of the three; ties go to the hours funding, then to the program cap.
    const Value hours = r("TotalFundingonHours" + g), program = r("ProgramCap" + g), grant = r("GrantAwardCap" + g);
    if (hours <= program && hours <= grant)
        r.set("TotalFunding" + g, hours);
    else
        r.set("TotalFunding" + g, program <= grant ? program : grant);
}

// The LEA's grant award cap of a group as a whole number (half to even), 0 when Null or missing.
Value grantCap(const Recordset& preload, const std::string& column) {
    if (!HasRow(preload)) return kIntegerZero;
    const Value v = preload.value(column);
    return v.isNull() ? kIntegerZero : Value(CLng(v));
}

}  // namespace

int16_t CalcHighRiskYouthFunding(Recordset& rows, Params* params) {
    const int leaType = leaTypeOf(params);
    return RunCalculation(
        rows, {.before = {},
               .atEntry = [](CalcScope& scope) { scope.stateParameters(); },  // the entry row's year
               .eachRow =
                   [&](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       RowColumns r{row};
                       // The row's own form and Preload rows; a missing form row fails at its first read.
                       auto form = Select(scope, "*", "HighRiskYouth", SelectLea(row));
                       auto preload = Select(scope, "*", "Preload", SelectPreload(row, leaType));
                       const Value capFT = grantCap(*preload, "GrantAwardCapFT");
                       const Value capTY = grantCap(*preload, "GrantAwardCapTY");
                       Recordset& param = scope.stateParameters();
                       writeGroup(r, "FT", *form, param, capFT);
                       writeGroup(r, "TY", *form, param, capTY);
                   }});
}

}  // namespace corvanta::calc
