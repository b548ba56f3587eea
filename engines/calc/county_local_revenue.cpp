// The local revenue worksheet of a county office: its property taxes (the county's tax lines of
// type 0 and miscellaneous funds), the revenue limit that the Educational Revenue Augmentation
// Fund allows from the office's adjusted revenue limit, and the special-education share of the
// taxes with the rest, which the county office revenue limit reads.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


// Pairs a result column with the Tax column summed into it. Position in the table carries meaning:
// the query selects the sums in this order, they are read back by index, and the ERAF line has to
// stay last because one of the totals stops just before it.
struct TaxLine {
    const char* column;  // of CtyLocRev
    const char* summed;  // of Tax
};

// Lines 1 to 10 in the order of the worksheet.
const TaxLine kTaxLines[] = {
    {"CtySecTax", "Secured"},
    {"CtyUnsecTax", "Unsecured"},
    {"CtyHOX", "HOX"},
    {"CtyOther", "Subventions"},
    {"CtyDistTimber", "DistributionTimberYieldTax"},
    {"CtyDistPY", "DistributionPriorYearTax"},
    {"CtyReleasePYImp", "ReleasePriorYearTaxImpound"},
    {"CtyPYMon", "PriorYearRestrictedMonie"},
    {"CtySuppIncAss", "SupplementalTax"},
    {"Eraf", "EducationalRevenueAugmentationFund"},
};


std::string taxSumsQuery() {
    std::string sql = "SELECT ";
    // Comparing addresses finds the first entry, which gets no leading comma. The sums have no
    // aliases, so the reader depends on their position.
    for (const auto& line : kTaxLines) sql += std::string(&line == kTaxLines ? "" : ", ") + "SUM(" + line.summed + ")";
    return sql + " FROM Tax";
}

}  // namespace

int16_t CalcCountyLocalRevenue(Recordset& rows, Params*) {
    // Declared outside the callbacks because the first one fills them and the per-row one reads
    // them, both through reference captures.
    std::unique_ptr<Recordset> revenueLimit, preload;
    BoundSql statewide, district;
    bool revenueLimitRow = false;
    return RunCalculation(
        rows,
        {.before =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 statewide = BoundWhereClauseStatewide(row);
                 district = BoundWhereClauseDistrict(row);
                 scope.stateParameters();
                 revenueLimit = scope.query("SELECT * FROM CtyRevLmt ", BoundWhereClause(row));
                 preload = scope.query("SELECT * FROM Preload", BoundWhereClauseByLeaType(row, 2), " AND ROP=0");
                 // Tested once here; without a revenue limit row the adjusted limit counts as zero
                 // for the rows that follow.
                 revenueLimitRow = HasRow(*revenueLimit);
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 // Results go straight into the row and later steps read them back from it, so the
                 // order of these calls matters.
                 auto set = [&row](std::string_view column, const Value& v) { row.setValue(column, v); };
                 auto at = [&row](std::string_view column) { return row.value(column); };
                 const Value zero(int16_t(0));
                 auto decimalOrZero = [&](std::string_view column) { return Value(CDec(Nz(at(column), zero))); };

                 // Clears the lines first, so that a row keeps no amounts from an earlier run if
                 // the sums give nothing.
                 for (const auto& line : kTaxLines) set(line.column, zero);
                 {
                     // A SUM over no matching tax rows still returns one row, holding Nulls, which
                     // is why each value is also turned into zero below.
                     auto sums = scope.query(taxSumsQuery(), statewide, " AND res_county_id = ? AND TaxType = 0",
                                             {KeyValue(at("County_ID"))});
                     if (HasRow(*sums))
                         for (int i = 0; i < static_cast<int>(std::size(kTaxLines)); ++i)
                             set(kTaxLines[i].column, Nz(sums->value(i), zero));
                 }
                 set("MiscFunds", zero);
                 // The annual period adds up the recorded miscellaneous taxes; other periods take
                 // the preloaded figure.
                 if (at("Period_ID") == Value(kAnnual)) {
                     auto misc = scope.query("SELECT SUM(Total) FROM TaxMisc", district);
                     if (HasRow(*misc) && !misc->value(0).isNull()) set("MiscFunds", misc->value(0));
                 } else {
                     set("MiscFunds", preload->value("MiscTax"));
                 }
                 // The preloaded figure may be Null, and a Null would carry through the additions
                 // into both totals.
                 if (at("MiscFunds").isNull()) set("MiscFunds", zero);

                 // Every line but ERAF, which the allowance does not subtract.
                 Value taxes = at(kTaxLines[0].column);
                 for (int i = 1; i < static_cast<int>(std::size(kTaxLines)) - 1; ++i) taxes = taxes + at(kTaxLines[i].column);
                 taxes = taxes + at("MiscFunds");
                 Value total = at(kTaxLines[0].column);
                 for (int i = 1; i < static_cast<int>(std::size(kTaxLines)); ++i) total = total + at(kTaxLines[i].column);
                 set("TotPropTax", total + at("MiscFunds"));

                 set("AdjRevLt", revenueLimitRow ? Nz(revenueLimit->value("AdjrevLt"), zero) : zero);
                 set("SpEdRatio", preload->value("SpEdRatio"));
                 set("ProFactor", Value(CDec(param.value("ProrationFactor"))));
                 set("ErafAllowFac", at("ProFactor") - at("SpEdRatio"));
                 // The zero test comes first, so no division by zero can occur.
                 const Value limit = decimalOrZero("AdjRevLt");
                 // A Null factor counts as zero here and so gives a zero limit. With a proration
                 // factor of 0.9 and a ratio of 0.4 the factor is 0.5, so a limit of 1000 becomes
                 // 2000; less taxes of 950, that allows 1050.
                 const Value factor = decimalOrZero("ErafAllowFac");
                 if (factor == zero) set("TotErafRevLt", zero);
                 else if (factor > zero) set("TotErafRevLt", RoundHalfUp(limit / factor, 0));
                 else set("TotErafRevLt", RoundHalfUp(limit * factor, 0));
                 set("TotAllowERAF", at("TotErafRevLt") - taxes);
                 set("TotSpEdPropTax", RoundHalfUp(at("SpEdRatio") * Value(CDec(at("TotPropTax"))), 0));
                 set("TotPropOtherSpEd", at("TotPropTax") - at("TotSpEdPropTax"));
                 set("TotCtyLocRev", at("TotPropTax") + at("TotErafRevLt") + at("TotPropOtherSpEd"));
             }});
}

}  // namespace corvanta::calc
