// The county office funds transfer of a school district: special day class, NPS/LCI and
// community-school ADA credited to the district but served by the county office, valued at the
// district's and the county's revenue limit per ADA, in whole dollars.
#include <memory>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// Added to the community-school product before rounding, so that a fraction of .4999990 rounds up.
constexpr double kCommunitySchoolRoundingNudge = 1E-6;


// A missing row and a Null rate both become 0, so the amounts multiplied by that rate come to 0
// instead of Null.
Value rateOf(const Recordset& revCalc, const char* column) {
    if (!HasRow(revCalc)) return Value(int16_t(0));
    const Value v = revCalc.value(column);
    return v.isNull() ? Value(int16_t(0)) : v;
}

// Without a row the ADA is 0. Unlike in rateOf, a Null column in an existing row is passed on as
// it is, not replaced by 0. The second column is optional and is added only when named.
Value adaOf(const Recordset& ada, const char* first, const char* second = nullptr) {
    if (!HasRow(ada)) return Value(int16_t(0));
    return second ? ada.value(first) + ada.value(second) : ada.value(first);
}

}  // namespace

int16_t CalcCountyOfficeFundsTransfer(Recordset& rows, Params*) {
    // Declared outside the callbacks because `before` fills them and `eachRow` reads them
    // afterwards, through reference captures.
    std::unique_ptr<Recordset> ada, revCalc;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       // Both lookups share the key of the row that is current here; `eachRow`
                       // reuses their results without querying again.
                       const BoundSql where = BoundWhereClause(scope.rows());
                       ada = scope.query("SELECT * FROM BrlSdRlAda", where);
                       revCalc = scope.query("SELECT * FROM RevCalc", where);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       Recordset& row = scope.rows();
                       row.setValue("RevLtPerADA", rateOf(*revCalc, "AdjRevLtPerADA"));
                       row.setValue("BaseRevLt", rateOf(*revCalc, "AdjCtyRevLtPerADA"));
                       row.setValue("SpEdADA", adaOf(*ada, "P2CtySpEdADA", "CountyOfficeSplClass"));
                       row.setValue("NpsLciADA", adaOf(*ada, "AnnCtyNpsLci", "AnnCtyNpsLciExt"));
                       row.setValue("NpsLciADA56366", adaOf(*ada, "SpEdNpNs56366", "ExhRfMrKlCy74602"));
                       // The factors are read back from the row, so the rates and ADA above must
                       // be stored first. An ADA of 12.5 at 5,000.10 gives 62,501.25, stored as
                       // 62,501.
                       row.setValue("TotSpEdTrans",
                                    RoundHalfUp(row.value("SpEdADA") * row.value("RevLtPerADA"), kWholeDollars));
                       row.setValue("TotNpsLciTrans1",
                                    RoundHalfUp(row.value("NpsLciADA56366") * row.value("RevLtPerADA"), kWholeDollars));
                       row.setValue("TotNpsLciTrans2",
                                    RoundHalfUp(row.value("NpsLciADA") * row.value("RevLtPerADA"), kWholeDollars));
                       row.setValue("CommSchlAda", adaOf(*ada, "P2CtyCommADA"));
                       // This is the one amount valued at the county's rate. A product of
                       // 1,000.499999 reaches 1,000.5 with the nudge and rounds to 1,001; without
                       // it the result would be 1,000.
                       row.setValue("TotCommSchlTrans",
                                    RoundHalfUp(row.value("CommSchlAda") * row.value("BaseRevLt") +
                                                    Value(kCommunitySchoolRoundingNudge),
                                                kWholeDollars));
                       // Adds the amounts already rounded, so the total agrees with the stored
                       // lines: 100.4, 200.4 and 300.4 count as 100, 200 and 300, giving 600 and
                       // not 601.
                       row.setValue("TotCoeTrans",
                                    RoundHalfUp(row.value("TotSpEdTrans") + row.value("TotCommSchlTrans") +
                                                    row.value("TotNpsLciTrans1") + row.value("TotNpsLciTrans2"),
                                                kWholeDollars));
                   }});
}

}  // namespace corvanta::calc
