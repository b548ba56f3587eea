// The in-lieu property tax that each district of residence owes for a county-office block-grant
// charter's pupils: the residence's funded ADA valued once at the district's tax per ADA and
// once at the year's block-grant rates, the lesser kept.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/funding_factor.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// One grade span as three column names: the column written to the result row, and the total and
// classroom-based ADA columns read from ATTCSBGCOEADA.
struct Span {
    std::string_view result, total, classroom;
};

// A span added here reaches sumOf and the loop over spans, but kResults and the sums behind
// TaxRate and SuppTaxRate name their columns themselves and have to be extended with it.
constexpr std::array<Span, 5> kSpans = {{
    {"KinderADA", "KindergartenElementary", "KClassRoomADAElem"},
    {"G1to3ADA", "Grades1to3Elementary", "G1to3ClassRoomADAElem"},
    {"G4to6ADA", "Grades4to6Elementary", "G4to6ClassRoomADAElem"},
    {"G7to8ADA", "Grades7to8Elementary", "G7to8ClassRoomADAElem"},
    {"G9to12ADA", "Grades9to12High", "G9to12ClassRoomADAHigh"},
}};

// The columns that eachRow writes, set to 0 together when a residence has no ADA row, so that no
// earlier figure stays in the row.
constexpr std::array<std::string_view, 9> kResults = {"KinderADA", "G1to3ADA", "G4to6ADA", "G7to8ADA", "G9to12ADA",
                                                      "TaxPerADA", "TaxRate", "SuppTaxRate", "DistTotal"};


// Adds one side of the five spans, classroom or total. The sum starts from the first column
// itself, so the default-constructed Value is never an operand.
Value sumOf(const Recordset& rs, bool classroom) {
    Value sum;
    for (size_t i = 0; i < kSpans.size(); ++i) {
        const Value v = rs.value(classroom ? kSpans[i].classroom : kSpans[i].total);
        sum = i == 0 ? v : sum + v;
    }
    return sum;
}

}  // namespace

int16_t CalcInLieuPropertyTax(Recordset& rows, Params*) {
    bool approved = false;
    Value sbeFactor;
    BoundSql charter;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 scope.stateParameters();
                 // The charter's factor, approval and key clause are taken once, from the row
                 // current here, and serve every residence row; the rows passed in must therefore
                 // all belong to one charter.
                 sbeFactor = SbeFundingFactor(scope, scope.rows());
                 approved = SbeApproved(scope, scope.rows());
                 // The charter's own allocation rows: its district and school belong to the selection.
                 charter = BoundWhereClause(scope.rows());
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 const Value resCounty = KeyValue(row.value("res_county_id"));
                 const Value resDistrict = KeyValue(row.value("res_school_district_id"));
                 // The residence placeholders follow those of the charter clause, so their two
                 // values come last and in the order of the text.
                 auto ada = scope.query("SELECT * FROM ATTCSBGCOEADA", charter,
                                        " AND RES_COUNTY_ID = ? AND RES_SCHOOL_DISTRICT_ID = ?",
                                        {resCounty, resDistrict});
                 if (!HasRow(*ada)) {
                     for (auto field : kResults) row.setValue(field, Value(int16_t(0)));
                     return;
                 }
                 // One factor per residence, from its ADA over all five spans; the loop below then
                 // applies it to each span separately.
                 const Value f = FundingFactor({.totalReported = sumOf(*ada, false),
                                                .totalClassroom = sumOf(*ada, true),
                                                .sbeApproved = approved,
                                                .sbeFactor = sbeFactor,
                                                .periodId = row.value("period_id")});
                 for (const auto& s : kSpans) {
                     const Value c = ada->value(s.classroom);
                     // Classroom ADA counts in full and only the remainder is scaled and rounded.
                     // With a total of 120.50, classroom 100.25 and a factor of 0.7, 0.7 * 20.25 =
                     // 14.175 becomes 14.18, and the span gets 114.43.
                     row.setValue(s.result, c + RoundHalfUp(f * (ada->value(s.total) - c), 2));
                 }
                 auto tax = scope.query("SELECT * FROM Preload WHERE Fiscal_Year = ? AND County_ID = ?"
                                        " AND School_District_ID = ? AND School_ID = 0 AND LEA_TYPE = 3",
                                        {KeyValue(row.value("Fiscal_Year")), resCounty, resDistrict});
                 // Without a Preload row the tax per ADA is 0, which makes TaxRate 0 and, against
                 // a positive SuppTaxRate, DistTotal 0 as well.
                 row.setValue("TaxPerADA", !HasRow(*tax) ? Value(int16_t(0)) : tax->value("TaxPerADA"));
                 // Reads back the span columns just written, so it has to follow the loop. This
                 // amount is rounded to a whole number, while SuppTaxRate stays unrounded.
                 row.setValue("TaxRate", RoundHalfUp((row.value("KinderADA") + row.value("G1to3ADA") +
                                                      row.value("G4to6ADA") + row.value("G7to8ADA") +
                                                      row.value("G9to12ADA")) *
                                                         row.value("TaxPerADA"),
                                                     0));
                 Recordset& param = scope.stateParameters();
                 // Kindergarten and grades 1 to 3 share one rate, so their ADA is added before
                 // pricing.
                 row.setValue("SuppTaxRate",
                              param.value("BGPADAKTO3") * (row.value("KinderADA") + row.value("G1to3ADA")) +
                                  param.value("BGPADAG4TO6") * row.value("G4to6ADA") +
                                  param.value("BGPADA7TO8") * row.value("G7to8ADA") +
                                  param.value("BGPADA9TO12") * row.value("G9to12ADA"));
                 // With a TaxRate of 50000 and a SuppTaxRate of 48750.25 the district owes
                 // 48750.25, cents included.
                 row.setValue("DistTotal", row.value("TaxRate") < row.value("SuppTaxRate") ? row.value("TaxRate")
                                                                                          : row.value("SuppTaxRate"));
             }});
}

}  // namespace corvanta::calc
