// The ROC/P funding of a district or county office for its handicapped persons: each category's
// ADA at the state rate in whole dollars, at Annual no more than the category's expenditure, the
// three added and prorated by the state factor.
#include <memory>
#include <string>

#include "engines/calc/calc_frame.h"
#include "engines/calc/calculations.h"
#include "engines/calc/shared_routines.h"
#include "engines/interface/convert.h"

namespace corvanta::calc {

namespace {


struct Category {
    const char* letter;       // stem of the result columns: VADA, VRate, VAmt, VExp, VTot
    const char* adaColumn;    // of SE_SDCOE_ROCPH
    const char* expColumn;    // of SE_SDCOE_ROCPH
    const char* rateColumn;   // of Param
};

const Category kCategories[] = {
    {"V", "ADA_HADICAPPED_PERSONS", "EXP_HADICAPPED_PERSONS", "RocphandiVisually"},
    {"D", "ADA_DEAF_PERSONS", "EXP_DEAF_PERSONS", "RocphandiDeaf"},
    {"O", "ADA_ORTHO_HANDICAP", "EXP_ORTHO_HANDICAP", "RocphandiOrtho"},
};

std::string col(const Category& c, const char* what) { return std::string(c.letter) + what; }

}  // namespace

int16_t CalcHandicappedRocpFunding(Recordset& rows, Params*) {
    std::unique_ptr<Recordset> form;
    return RunCalculation(
        rows,
        {.before = {},
         .atEntry =
             [&](CalcScope& scope) {
                 scope.stateParameters();
                 form = scope.query("SELECT * FROM SE_SDCOE_ROCPH", BoundWhereClause(scope.rows()));
             },
         .eachRow =
             [&](CalcScope& scope) {
                 Recordset& row = scope.rows();
                 Recordset& param = scope.stateParameters();
                 const bool formRow = !(form->bof() && form->eof());
                 for (const auto& c : kCategories) row.setValue(col(c, "ADA"), formRow ? form->value(c.adaColumn) : Value(0.0));
                 for (const auto& c : kCategories) row.setValue(col(c, "Rate"), param.value(c.rateColumn));
                 for (const auto& c : kCategories)
                     row.setValue(col(c, "Amt"), RoundHalfUp(row.value(col(c, "ADA")) * row.value(col(c, "Rate")), 0));
                 for (const auto& c : kCategories)
                     row.setValue(col(c, "Exp"), formRow ? form->value(c.expColumn) : Value(int16_t(0)));
                 // Expenditures are reported at Annual only, where they cap what each category earned.
                 const bool annual = row.value("period_id") == Value(kAnnual);
                 for (const auto& c : kCategories) {
                     const Value earned = row.value(col(c, "Amt"));
                     const Value spent = row.value(col(c, "Exp"));
                     row.setValue(col(c, "Tot"), !annual || earned < spent ? earned : spent);
                 }
                 row.setValue("BAdj", row.value("VTot") + row.value("DTot") + row.value("OTot"));
                 row.setValue("StateProrationFactor", param.value("HandicappedROCPSftyStateProrationFactor"));
                 row.setValue("HRocpTot", row.value("BAdj") * row.value("StateProrationFactor"));
             }});
}

}  // namespace corvanta::calc
