/*
 * Closes the entry lines of grades that the district of residence does not teach. ApplyGradeSpan
 * looks up the district's lowest and highest grade, puts them into the shared context and then
 * calls applyEnabling. A rule from residenceBlockingRule reads those two fields when it runs, so
 * the span has to be stored first.
 */
#include "screens/county/coe_residence_screen.h"

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"

namespace corvanta::screens {

ResidenceHeader coeResidenceHeader() {
    ResidenceHeader h;
    h.countyTop = 360;
    h.districtTop = 720;
    h.captionLeft = 240;
    // The ids stand a little left of the form's places, so that a five-digit district id keeps
    // clear of its name.
    h.idLeft = 6180;
    h.nameLeft = 6840;
    h.countyCaptionName = "lblFieldsHE";
    h.districtCaptionName = "lblFieldsHH";
    h.countyIdName = "lblCountyID";
    h.countyNameName = "lblCountyName";
    h.districtIdName = "lblDistrictID";
    h.districtNameName = "lblDistrictName";
    h.schoolDistrictsOnly = true;
    return h;
}

EnablingRule residenceBlockingRule(std::vector<std::string> elementary, std::vector<std::string> high) {
    // The rule owns its column lists, since it outlives this call.
    return [elementary = std::move(elementary), high = std::move(high)](EntryPage& page, GlobalParam& g) {
        auto apply = [&](const std::vector<std::string>& columns, bool blocked) {
            for (const std::string& c : columns) {
                if (blocked)
                    Utilities::DisableControl(page.field(c));
                else
                    Utilities::EnableControl(page.field(c));
            }
        };
        // A 9 to 12 district closes the elementary columns (9 > 8); a 1 to 8 district closes the
        // high-school ones (8 < 9).
        apply(elementary, g.GradeEditLow > 8);
        apply(high, g.GradeEditHigh < 9);
    };
}

void CoeResidenceScreen::ApplyGradeSpan(int32_t resCounty, int32_t resDistrict) {
    if (resCounty <= 0 || resDistrict <= 0) return;
    GlobalParam& g = GParam();
    int16_t low = 0, high = 0;
    // A failed query ends like a missing row, at 0 to 0: elementary columns open, high-school
    // columns closed.
    ignoreErrors([&] {
        // The directory keeps a row per year: the report year's counts, else the latest year's.
        auto rs = gAdoUtils().Conn().query(
            "select LOWEST_GRADE, HIGHEST_GRADE from QEL_LEAS where COUNTY_ID = ? and LEA_TYPE = 3 and "
            "SCHOOL_DISTRICT_ID = ? order by FISCAL_YEAR = ? desc, FISCAL_YEAR desc limit 1",
            {Value(resCounty), Value(resDistrict), Value(g.ReportYear)});
        if (!rs || rs->eof()) return;
        const Value l = rs->value("LOWEST_GRADE"), h = rs->value("HIGHEST_GRADE");
        // Null grades become 0 and 12, so an unrecorded span closes nothing.
        low = l.isNull() ? int16_t{0} : CInt(l);
        high = h.isNull() ? int16_t{12} : CInt(h);
    });
    g.GradeEditLow = low;
    g.GradeEditHigh = high;
    applyEnabling();
}

}  // namespace corvanta::screens
