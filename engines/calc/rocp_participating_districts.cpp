// The share of each district taking part in a JPA or single-district ROC/P: its ROC/P ADA and
// that ADA at the ROC/P's revenue limit per ADA, from the regular ROC/P revenue limit when the
// district reports ROC/P ADA, else from the small ROC/P revenue limit of the small high schools.
#include <memory>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/key_selection.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The ROC/P whose participating districts are always paid from the small-school data.
constexpr int32_t kSmallSchoolsOnlyRop = 74872;

}  // namespace

int16_t CalcRocpParticipatingDistricts(Recordset& rows, Params*) {
    KeySelection county;
    return RunCalculation(
        rows,
        {.before = {},
         // Year, county and period of the row current at the start; the rest from each row.
         .atEntry = [&](CalcScope& scope) { county = SelectByKeys(scope.rows(), {"Fiscal_Year", "County_ID", "Period_ID"}); },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 const Value zero{int16_t(0)};
                 KeySelection participant = county;
                 participant.and_("ROP", row).and_("ROP_DISTRICT", row).and_("School_District_ID", row);
                 KeySelection rop = county;
                 rop.and_("ROP", row).and_("School_District_ID", row);

                 // The rate source: the regular revenue limit beside rocplocal, the small one beside the
                 // small-school rows; both answer the estimated ADA as EstAnnADA.
                 std::unique_ptr<Recordset> rateSource;
                 if (!(row.value("ROP") == Value(kSmallSchoolsOnlyRop))) {
                     auto local = Select(scope, "*", "rocplocal", participant, "SCHOOL_ID");
                     if (HasRow(*local)) {
                         row.setValue("ADA", local->value("EstAnnADA"));
                         rateSource = Select(scope, "EstimatedAnnualADA AS EstAnnADA, ROCPRevenueLimit", "RocpAll", rop,
                                             "SCHOOL_ID");
                     }
                 }
                 if (!rateSource) {
                     auto schools = Select(scope, "*", "RocpSchoolRevLocal", participant, "SCHOOL_ID");
                     if (HasRow(*schools)) {
                         row.setValue("ADA", schools->value("SDAllocatedROCPADA"));
                         rateSource = Select(scope, "EstAnnADA, ROCPRevenueLimit", "RocpAllSmall", rop, "SCHOOL_ID");
                     }
                 }
                 if (row.value("ADA").isNull()) row.setValue("ADA", zero);
                 // A district that neither source lists has no rate: no share.
                 if (!rateSource) {
                     row.setValue("RevLt", zero);
                     return;
                 }
                 // A rate source without its row is an error: the read below fails.
                 const Value estimate = rateSource->value("EstAnnADA");
                 const Value limit = rateSource->value("ROCPRevenueLimit");
                 row.setValue("RevLt", estimate > zero
                                           ? RoundHalfUp(RoundHalfUp(limit / estimate, 10) * row.value("ADA"), 0)
                                           : zero);
             }});
}

}  // namespace corvanta::calc
