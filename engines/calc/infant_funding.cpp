// Infant funding of special education: the operated-unit totals of a SELPA unit's form, and the
// funding a SELPA unit allocates to one member, from the P-1/P-2 averages of allocated and
// operated units, the lesser of the two per kind of unit, priced at current-year rates (the
// member's prior-year base rates and the state's cost-of-living amounts) with the support
// services ratios.
#include <array>
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/form_totals.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {

// The totals of operated units; the whole from the six entered lines, not from the two sums.
const std::vector<FormTotal> kOperatedUnits = {
    {"InOpSDC1", {"InSeSDC1", "InNSeSDC1"}},
    {"InOpSDC2", {"InSeSDC2", "InNSeSDC2"}},
    {"InOpTotal", {"InOpRs", "InOpDIS", "InSeSDC1", "InSeSDC2", "InNSeSDC1", "InNSeSDC2"}},
};

// The six kinds of units: allocated stem and operated stem, in the order of the columns.
struct Kind {
    const char* allocated;
    const char* operated;
};
const std::array<Kind, 6> kKinds = {{
    {"SDC1Se", "SDC1SeOp"},
    {"SDC2Se", "SDC2SeOp"},
    {"SDC1NSe", "SDC1NSeOp"},
    {"SDC2Nse", "SDC2NseOp"},
    {"ResSplt", "ResSpltOp"},
    {"DIS", "DISOp"},
}};

// A funding line: what it is, from which lines or columns, read back from the row.
enum class Op { Lesser, Sum, Times };
struct Line {
    const char* column;
    Op op;
    const char* a;  // Lesser: the averaged stem; Sum and Times: the first line
    const char* b;  // Lesser: the rate lines added; Sum: the second line; Times: the ratio column
    const char* c = nullptr;  // Lesser: the second rate line (none for designated instruction)
};
const Line kLines[] = {
    {"C1", Op::Lesser, "SDC1Se", "CYSDCrate", "CY1AideRate"},
    {"C2", Op::Lesser, "SDC2Se", "CYSDCrate", "CY2AideRate"},
    {"C3", Op::Sum, "C1", "C2"},
    {"C4", Op::Times, "C3", "SSSR"},
    {"C5", Op::Sum, "C3", "C4"},
    {"C6", Op::Lesser, "SDC1NSe", "CYSDCrate", "CY1AideRate"},
    {"C7", Op::Lesser, "SDC2Nse", "CYSDCrate", "CY2AideRate"},
    {"C8", Op::Sum, "C6", "C7"},
    {"C9", Op::Times, "C8", "NSSSR"},
    {"C10", Op::Sum, "C8", "C9"},
    {"C11", Op::Lesser, "ResSplt", "CYRSPrate", "CY1AideRate"},
    {"C12", Op::Times, "C11", "NSSSR"},
    {"C13", Op::Sum, "C11", "C12"},
    {"C14", Op::Lesser, "DIS", "CYDISrate"},
    {"C15", Op::Times, "C14", "NSSSR"},
    {"C16", Op::Sum, "C14", "C15"},
};

const char* const kColas[] = {"COLASDC", "COLARSP", "COLADIS", "COLAAides"};

}  // namespace

int16_t TotalInfantFunding(Recordset& rows, Params*) { return RunFormTotals(rows, kOperatedUnits); }

int16_t CalcSelpaInfantFunding(Recordset& rows, Params*) {
    return RunOnCurrentRow(rows, [](CalcScope& scope) {
        Recordset& row = scope.rows();
        auto set = [&row](const std::string& column, const Value& v) { row.setValue(column, v); };
        auto at = [&row](const std::string& column) { return row.value(column); };
        Recordset& param = scope.stateParameters();
        auto allocation = scope.query("SELECT * FROM InfantFundingAllocation" + GetWhereClauseSelpa(row));
        auto selpa = scope.query("SELECT * FROM LeaSelpaParams" + GetWhereClauseSelpaAu(row));

        set("CY1AideRate", param.value("COLAAides") + selpa->value("Aiderate"));
        set("CYDISrate", param.value("COLADIS") + selpa->value("DISrate"));
        for (const char* period : {"P1Alloc", "P2Alloc"}) {
            for (const auto& k : kKinds) set(period + std::string(k.allocated), allocation->value(period + std::string(k.allocated)));
            for (const auto& k : kKinds) set(period + std::string(k.operated), allocation->value(period + std::string(k.operated)));
        }
        const Value two(int16_t(2));
        auto average = [&](const std::string& stem) {
            set("P1P2Alloc" + stem, (allocation->value("P1Alloc" + stem) + allocation->value("P2Alloc" + stem)) / two);
        };
        for (const auto& k : kKinds) average(k.allocated);
        for (size_t i = 0; i + 1 < kKinds.size(); ++i) average(kKinds[i].operated);
        // Operated designated instruction: certificated staff plus classified staff at the ratio of
        // the aide rate to the unit rate (a rate of 0 is the division error the frame answers 0).
        set("P1P2AllocDISOp",
            allocation->value("InDTSCert") + allocation->value("InDTSClass") * (at("CY1AideRate") / at("CYDISrate")));
        Value allocated = at("P1P2Alloc" + std::string(kKinds[0].allocated));
        Value operated = at("P1P2Alloc" + std::string(kKinds[0].operated));
        for (size_t i = 1; i < kKinds.size(); ++i) {
            allocated = allocated + at("P1P2Alloc" + std::string(kKinds[i].allocated));
            operated = operated + at("P1P2Alloc" + std::string(kKinds[i].operated));
        }
        set("P1P2TotalAlloc", allocated);
        set("P1P2TotalOp", operated);

        set("Actual_county", selpa->value("County_Id"));
        const Value name = selpa->value("SchoolDistrictName");
        set("SchoolDistrictName", Value(name.isNull() ? std::string() : CStr(name)));
        set("SDCrate", selpa->value("SDCrate"));
        set("CYSDCrate", param.value("COLASDC") + at("SDCrate"));
        set("RSPrate", selpa->value("RSPrate"));
        set("CYRSPrate", param.value("COLARSP") + at("RSPrate"));
        set("DISrate", selpa->value("DISrate"));
        set("Aiderate", selpa->value("Aiderate"));
        set("CY2AideRate", at("CY1AideRate") * two);
        for (const char* ratio : {"SSR", "NSSSR", "SSSR"}) set(ratio, selpa->value(ratio));

        for (const Line& line : kLines) {
            switch (line.op) {
                case Op::Lesser: {
                    const Value a = at("P1P2Alloc" + std::string(line.a));
                    const Value b = at("P1P2Alloc" + std::string(line.a) + "Op");
                    const Value rate = line.c ? at(line.b) + at(line.c) : at(line.b);
                    set(line.column, (a < b ? a : b) * rate);
                    break;
                }
                case Op::Sum: set(line.column, at(line.a) + at(line.b)); break;
                case Op::Times: set(line.column, at(line.a) * selpa->value(line.b)); break;
            }
        }
        set("C17", at("C5") + at("C10") + at("C13") + at("C16"));
        for (const char* cola : kColas) set(cola, param.value(cola));
    });
}

}  // namespace corvanta::calc
