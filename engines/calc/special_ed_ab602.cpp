// The special education AB 602 funding worksheet of a SELPA: lines A1 to A87, each a formula
// over the lines above it, the SELPA's parameter row, two state parameters and the
// necessary-small-SELPA flag. The lines the row brings (A1, A21 to A23, A27, A35, A44, A50, A57,
// A60, A67, A70) are only read. Nothing is rounded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The share of the decline in A43 that line A83 gives back to a necessary small SELPA.
constexpr double kSmallSelpaDeclineShare = 0.4;

// What one formula can see: the row being filled, the state parameters, the SELPA's parameter row
// and the flag. The recordsets are held by reference and not owned, so a Worksheet must not
// outlive the row step that builds it.
struct Worksheet {
    Recordset& row;
    Recordset& param;
    Recordset& selpa;
    bool necessarySmall;

    // Reads the row itself, so a formula gets what an earlier line has just stored. A line read
    // before it is set gives whatever the row held beforehand.
    Value operator()(const char* line) const { return row.value(line); }
    Value p(const char* column) const { return selpa.value(column); }
};

const Value kOne{int16_t(1)};

Value ab602Larger(const Value& a, const Value& b) { return a > b ? a : b; }

using Formula = std::function<Value(const Worksheet&)>;

// One step of the worksheet: the name is the column that is written, and the formula supplies its
// value.
struct Line {
    const char* name;
    Formula value;
};

// The lines in the order they are set; each reads the lines set before it from the row.
const std::vector<Line>& lines() {
    // Built on the first call and shared afterwards, which works because the formulas capture
    // nothing and take their data from the Worksheet. The order follows the dependencies, not the
    // numbers: A85 stands right after A28 because A76 adds it, and A86 and A87 come before A79. A
    // new line must stand below every line it reads.
    static const std::vector<Line> table = {
        {"A2", [](const Worksheet& w) { return w.p("TotalK12ADA"); }},
        {"A3", [](const Worksheet& w) { return w.p("TotalADA"); }},
        {"A4", [](const Worksheet& w) { return ab602Larger(w("A1"), w("A2")); }},
        {"A5", [](const Worksheet& w) { return ab602Larger(w("A2"), w("A3")); }},
        {"A6", [](const Worksheet& w) { return w.p("Str"); }},
        {"A7", [](const Worksheet&) { return kIntegerZero; }},
        {"A8", [](const Worksheet& w) { return w("A6") * w("A7"); }},
        {"A9", [](const Worksheet& w) { return w("A6") + w("A8"); }},
        {"A10", [](const Worksheet& w) { return w.p("SupplementtoBaseRate"); }},
        {"A11", [](const Worksheet& w) { return w.p("IncidenceMultiplier"); }},
        {"A12", [](const Worksheet& w) { return w.p("AllFundsEntitlement"); }},
        {"A14", [](const Worksheet& w) { return w.p("SuppBase"); }},
        {"A15", [](const Worksheet& w) { return w.p("COLAperK12ADA"); }},
        {"A17", [](const Worksheet& w) { return w.p("DecGrowth"); }},
        {"A18", [](const Worksheet& w) { return w("A12") + w("A14") + w("A15") + w("A17"); }},
        {"A19",
         [](const Worksheet& w) {
             // An A5 of zero gives a rate of 0 instead of a division by zero.
             const Value perAda = w("A5") > kIntegerZero ? w("A18") / w("A5") : kIntegerZero;
             // A positive BaseRate0203 takes precedence over the computed rate. With A18 at
             // 5,000,000 and A5 at 10,000 the computed rate is 500, but a BaseRate0203 of 465
             // gives 465.
             return w.p("BaseRate0203") > kIntegerZero ? w.p("BaseRate0203") : perAda;
         }},
        {"A20", [](const Worksheet& w) { return w("A5") * w("A19"); }},
        {"A24", [](const Worksheet& w) { return w("A21") + w("A22") + w("A23"); }},
        {"A25", [](const Worksheet& w) { return w("A20") > w("A24") ? w("A20") - w("A24") : kIntegerZero; }},
        {"A26", [](const Worksheet& w) { return w("A20") < w("A24") ? w("A20") - w("A24") : kIntegerZero; }},
        {"A28",
         [](const Worksheet& w) {
             // At most one of A25 and A26 differs from zero, since A20 cannot be both above and
             // below A24. An excess is scaled by A27 and a shortfall is carried in full: with A24
             // at 1,000 and A27 at 0.5, an A20 of 1,100 gives 50 and an A20 of 900 gives -100.
             Value v = kIntegerZero;
             if (w("A25") > kIntegerZero) v = w("A27") * w("A25");
             if (w("A26") < kIntegerZero) v = w("A26");
             return v;
         }},
        {"A85", [](const Worksheet& w) { return w("A28"); }},
        {"A29", [](const Worksheet& w) { return w("A5") * w("A10"); }},
        {"A31", [](const Worksheet& w) { return w("A2") * w("A8"); }},
        {"A32", [](const Worksheet& w) { return w("A8") * w("A11"); }},
        {"A33", [](const Worksheet& w) { return w("A32") * w("A5"); }},
        {"A34", [](const Worksheet& w) { return w("A31") + w("A33"); }},
        {"A36", [](const Worksheet& w) { return w("A34") * w("A35"); }},
        {"A37", [](const Worksheet& w) { return w("A4") > w("A5") ? w("A4") - w("A5") : kIntegerZero; }},
        {"A38", [](const Worksheet& w) { return w("A9") * w("A37"); }},
        {"A39", [](const Worksheet& w) { return w("A9") * w("A11"); }},
        {"A40", [](const Worksheet& w) { return w("A37") * w("A39"); }},
        {"A41", [](const Worksheet& w) { return w("A38") + w("A40"); }},
        {"A42", [](const Worksheet& w) { return w("A4") < w("A5") ? w("A4") - w("A5") : kIntegerZero; }},
        {"A43", [](const Worksheet& w) { return w("A42") * w.p("BaseRate"); }},
        {"A45",
         [](const Worksheet& w) {
             // Growth and decline exclude each other here: A41 builds on A37, which needs A4 above
             // A5, and A43 builds on A42, which needs A4 below A5. Growth is scaled by A44,
             // decline is not. With A42 at -100 and a BaseRate of 500 the line is -50,000; with
             // A41 at 55,000 and A44 at 0.5 it is 27,500.
             Value v = kIntegerZero;
             if (w("A43") != kIntegerZero) v = w("A43");
             const Value growth = w("A41") * w("A44");
             if (growth != kIntegerZero) v = growth;
             return v;
         }},
        {"A46", [](const Worksheet& w) { return w("A9") * (w("A11") + kOne); }},
        {"A47", [](const Worksheet& w) { return w("A8") + w("A19") + w("A32") - w.p("SuppEq200102"); }},
        {"A48",
         [](const Worksheet& w) {
             if (!(w("A11") > kIntegerZero)) return kIntegerZero;
             // Subtracts the larger of A9 and A47 from A46. With A9 at 500 and A11 at 0.1, A46 is
             // 550: an A47 of 520 leaves 30, and an A47 of 480 leaves 50.
             return w("A9") > w("A47") ? w("A46") - w("A9") : w("A46") - w("A47");
         }},
        {"A49",
         [](const Worksheet& w) {
             const Value v = w("A4") < w("A5") ? w("A48") * w("A4") : w("A48") * w("A5");
             // A48 is negative when A47 exceeds A46, so the floor keeps that from becoming a
             // deduction. The line above multiplies by the lesser of A4 and A5.
             return v < kIntegerZero ? kIntegerZero : v;
         }},
        {"A51", [](const Worksheet& w) { return w("A49") * w("A50"); }},
        {"A52", [](const Worksheet& w) { return w.p("PSRSRate"); }},
        {"A53", [](const Worksheet& w) { return w("A52") * (kOne + w("A7")); }},
        {"A54", [](const Worksheet& w) { return w.param.value("SelpaAB602NSSADAThreshold"); }},
        {"A55",
         [](const Worksheet& w) { return w("A54") > w("A1") && w.necessarySmall ? w("A54") - w("A1") : kIntegerZero; }},
        {"A56", [](const Worksheet& w) { return w("A53") * w("A55"); }},
        {"A58", [](const Worksheet& w) { return w("A56") * w("A57"); }},
        {"A59", [](const Worksheet& w) { return w("A1") * w("A53"); }},
        {"A61", [](const Worksheet& w) { return w("A59") * w("A60"); }},
        {"A62", [](const Worksheet& w) { return w("A58") + w("A61"); }},
        {"A63", [](const Worksheet& w) { return w.p("LowIncidence"); }},
        {"A64", [](const Worksheet& w) { return w.param.value("SelpaAB602LowIncidenceRate"); }},
        {"A65", [](const Worksheet& w) { return w("A63") * w("A64"); }},
        {"A66", [](const Worksheet& w) { return w.p("NPSLCIEntitlement"); }},
        {"A68", [](const Worksheet& w) { return w("A66") * w("A67"); }},
        {"A86", [](const Worksheet&) { return kIntegerZero; }},
        {"A87", [](const Worksheet& w) { return w("A86") * w("A67"); }},
        {"A69", [](const Worksheet& w) { return w.p("NPSECPEntitlement"); }},
        {"A71", [](const Worksheet& w) { return w("A69") * w("A70"); }},
        {"A72", [](const Worksheet& w) { return w("A29"); }},
        {"A73", [](const Worksheet& w) { return w("A36"); }},
        {"A74", [](const Worksheet& w) { return w("A45"); }},
        {"A75", [](const Worksheet& w) { return w("A51"); }},
        {"A76", [](const Worksheet& w) { return w("A72") + w("A73") + w("A74") + w("A85") + w("A75"); }},
        {"A77", [](const Worksheet& w) { return w("A62"); }},
        {"A78", [](const Worksheet& w) { return w("A65"); }},
        {"A79", [](const Worksheet& w) { return w("A68") + w("A87"); }},
        {"A80", [](const Worksheet& w) { return w("Period_ID") == Value(kAnnual) ? w("A71") : kIntegerZero; }},
        {"A81", [](const Worksheet& w) { return w("A76") + w("A77") + w("A78") + w("A79") + w("A80"); }},
        {"A82", [](const Worksheet& w) { return w.p("Apportionment"); }},
        {"A83",
         [](const Worksheet& w) {
             if (!w.necessarySmall) return kIntegerZero;
             // Applies only while the computed total A81 is below A82. With A43 at -50,000 this
             // gives -20,000.
             Value v = w("A81") < w("A82") ? Value(kSmallSelpaDeclineShare) * w("A43") : kIntegerZero;
             // The sign is turned because A84 adds this line: -20,000 becomes 20,000 and raises
             // the total.
             return v < kIntegerZero ? -v : v;
         }},
        {"A84", [](const Worksheet& w) { return w("A81") + w("A83"); }},
    };
    return table;
}

}  // namespace

// The first step loads the SELPA's parameters and flag once, from the current row, and the row
// step reuses them. All rows of one call must therefore belong to the same LEA and fiscal year.
int16_t CalcSpecialEdAB602(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> selpa;
    bool necessarySmall = false;
    return RunCalculation(
        rows, {.before =
                   [&](CalcScope& scope) {
                       scope.stateParameters();
                       // The clause leaves out the period, so one parameter row serves every
                       // period of the year. Both queries below use the same text, and the first
                       // adds its own conditions with AND.
                       const std::string where = GetWhereClauseAllPeriods(scope.rows());
                       auto flag = scope.query("SELECT NSSELPA FROM QEL_LEAS" + where +
                                               " AND LEA_TYPE = 5 AND STAT_TYPE = 'OPEN'");
                       // When bof and eof are both true there is no row; the test comes first so
                       // that no field is read then, and the SELPA counts as not necessary small.
                       // The flag column marks true as -1.
                       necessarySmall = !(flag->bof() && flag->eof()) && flag->value("NSSELPA") == Value(int16_t(-1));
                       selpa = scope.query("SELECT * FROM LeaSelpaParams" + where);
                   },
               .eachRow =
                   [&](CalcScope& scope) {
                       const Worksheet w{scope.rows(), scope.stateParameters(), *selpa, necessarySmall};
                       // Each value is stored before the next formula runs; collecting the values
                       // and storing them afterwards would break the formulas that read earlier
                       // lines.
                       for (const Line& l : lines()) w.row.setValue(l.name, l.value(w));
                   }});
}

}  // namespace corvanta::calc
