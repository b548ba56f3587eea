// Charter basic aid supplement: on every residence row the classroom-based ADA within its total,
// and the six column sums within the charter's block grant attendance of the same year, period
// and school (resident rows, or non-resident rows for a unified district).
#include <map>
#include <string>
#include <vector>

#include "engines/interface/convert.h"
#include "engines/validate/row_rules.h"
#include "engines/validate/rule_data.h"
#include "engines/validate/rule_sets.h"

namespace corvanta::validate {

namespace {

// Two kinds of check share one walk over the residence rows: CheckRow applies the pair rules to a
// row while its six columns are added to running sums. After the walk, ValidateCsBa reads the
// charter's block grant sums with one query and holds them against the running sums, one entry of
// comparisons() at a time. The names A1 to A40 and B1 to B10 tie the parts together:
// blockGrantOutputs defines them for the query and outputRange picks them for a comparison.
const TrapLabel kCsBaTrap{"CS_BA"};

// The logon district whose users the supplement rules do not apply to.
constexpr int32_t kLogonDistrictWithoutChecks = 67041;
// Block grant record types: resident and non-resident rows.
constexpr int32_t kResidentType = 1;
constexpr int32_t kNonResidentType = 11;

const std::vector<RowRule>& pairRules() {
    static const std::vector<RowRule> rules = {
        {{"A", "1", "A", "E", "ClassADA", "Classroom-based ADA included in line A-1"},
         {{"ClassADA", Cmp::Gt, Operand::column("ADA_TOT")}},
         "Line A-2 must be less than or equal to line A-1"},
        {{"A", "3", "A", "E", "ClassADASpEd", "Classroom-based ADA included in line A-3"},
         {{"ClassADASpEd", Cmp::Gt, Operand::column("SpEdRegADA")}},
         "Line A-4 must be less than or equal to line A-3"},
        {{"A", "5", "A", "E", "ClassADAExtYr", "Classroom-based ADA included in line A-5"},
         {{"ClassADAExtYr", Cmp::Gt, Operand::column("ExtyrADA")}},
         "Line A-6 must be less than or equal to line A-5"},
    };
    return rules;
}

// Every dataColumn in comparisons() has to be listed here, since only these columns are added up.
constexpr const char* kAdaColumns[] = {"ADA_TOT", "ClassADA", "SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"};

// The block grant outputs A1 to A40 (four blocks of ten: regular ADA, then extended year) and B1 to B10.
std::vector<std::pair<std::string, std::string>> blockGrantOutputs() {
    static const char* const kBlock[] = {"Kinder", "ClassKinder", "G1to3", "ClassG1to3", "G4to6",
                                         "ClassG4to6", "G7to8", "ClassG7to8", "G9to12", "ClassG9to12"};
    static const char* const kSpecialEducation[] = {
        "RES_ELEM_SP_ED_KINDER", "ClassB2Elem", "RES_ELEM_SP_ED_56836_1TO3", "ClassB4Elem",
        "RES_ELEM_SP_ED_56836_4TO6", "ClassB6Elem", "RES_ELEM_SP_ED_56836_7TO8", "ClassB8Elem",
        "RES_HIGH_SP_ED_56836_9TO12", "ClassB10High"};
    std::vector<std::pair<std::string, std::string>> outputs;
    // Block 2 with i = 0 gives A11 from Kinder2, and block 4 with i = 9 gives A40 from ClassG9to12
    // with a 4 behind it. Odd outputs are totals and even ones classroom-based, which the steps of
    // two in outputRange rely on.
    for (int block = 1; block <= 4; ++block)
        for (int i = 0; i < 10; ++i)
            outputs.emplace_back("A" + std::to_string((block - 1) * 10 + i + 1), kBlock[i] + std::to_string(block));
    for (int i = 0; i < 10; ++i) outputs.emplace_back("B" + std::to_string(i + 1), kSpecialEducation[i]);
    return outputs;
}

std::vector<std::string> outputRange(char letter, int first, int last) {
    std::vector<std::string> names;
    // The first number decides between totals and classroom-based outputs: 1 to 9 gives 1, 3, 5,
    // 7, 9 and 2 to 10 gives the even ones.
    for (int n = first; n <= last; n += 2) names.push_back(letter + std::to_string(n));
    return names;
}

// One comparison of a data sum with block grant outputs: it fails when the first output is Null
// or the outputs add up to less than the data sum.
struct BlockGrantComparison {
    // Must not be empty, because the first name is read without a test.
    std::vector<std::string> outputs;
    const char* dataColumn;
    ErrorLine line;
    const char* message;
};

const std::vector<BlockGrantComparison>& comparisons() {
    static const std::vector<BlockGrantComparison> list = {
        {outputRange('A', 1, 9), "ADA_TOT", {"A", "1", "A", "E", "ADA_TOT", "Regular ADA Total"},
         "Sum of Regular ADA totals must be less than or equal to Charter School Block Grant ADA totals "
         "(A-1 + A-3 + A-5 + A-7 + A-9)"},
        {outputRange('A', 2, 10), "ClassADA",
         {"A", "2", "A", "E", "ClassADA", "Classroom-based ADA reported in line A-1"},
         "Sum of Classroom ADA totals must be less than or equal to Charter School Block Grant Classroom-based ADA "
         "totals (A-2 + A-4 + A-6 + A-8 + A-10)"},
        {outputRange('B', 1, 9), "SpEdRegADA",
         {"A", "3", "A", "E", "SpEdRegADA",
          "Special Ed-NonPublic Nonsectarian Schools/Licensed childrens Institutions ADA per E.C. 56836.16 reported "
          "in Regular ADA Total"},
         "Sum of Special Ed ADA totals must be less than or equal to Charter School Block Grant ADA totals "
         "(B-1 + B-3 + B-5 + B-7 + B-9)"},
        {outputRange('B', 2, 10), "ClassADASpEd",
         {"A", "4", "A", "E", "ClassADASpEd", "Classroom-based ADA reported in line A-3"},
         "Sum of Classroom ADA totals must be less than or equal to Charter School Block Grant Classroom-based ADA "
         "totals (B-2 + B-4 + B-6 + B-8 + B-10)"},
        {outputRange('A', 11, 39), "ExtyrADA", {"A", "5", "A", "E", "ExtyrADA", "Extended year ADA Total"},
         "Sum of Extended year ADA totals must be less than or equal to Charter School Block Grant ADA totals "
         "(A-11 + A-13 + A-15 + A-17 + A-19 + A-21 + A-23 + A-25 + A-27 + A-29 + A-31 + A-33 + A-35 + A-37 + "
         "A-39)"},
        {outputRange('A', 12, 40), "ClassADAExtYr",
         {"A", "6", "A", "E", "ClassADAExtYr", "Classroom-based ADA reported in line A-5"},
         "Sum of Classroom ADA totals must be less than or equal to Charter School Block Grant Classroom-based ADA "
         "totals (A-12 + A-14 + A-16 + A-18 + A-20 + A-22 + A-24 + A-26 + A-28 + A-30 + A-32 + A-34 + A-36 + "
         "A-38 + A-40)"},
    };
    return list;
}

constexpr ErrorLine kNoBlockGrant{"A", "1", "A", "E", "ADA_TOT", "ADA Total"};

}  // namespace

std::unique_ptr<Recordset> ValidateCsBa(Recordset& currentValues, Params* params) {
    return Trapped(kCsBaTrap, [&](Recordset& errors) {
        if (currentValues.bof() && currentValues.eof()) return;
        const bool unified = UpperText(ParamValue(params, "DistrictType")) == "UNIFIED";
        // Leaves before the walk, so for this district the pair rules are skipped along with the
        // comparisons.
        if (CLng(ParamValue(params, "LogonDistrictID")) == kLogonDistrictWithoutChecks) return;

        std::string select;
        // The first pass yields "SELECT Sum(Kinder1) AS A1" and later ones add ",
        // Sum(ClassKinder1) AS A2" and so on.
        for (const auto& [output, column] : blockGrantOutputs())
            select += (select.empty() ? "SELECT " : ", ") + ("Sum(" + column + ") AS " + output);
        // GROUP BY makes a missing block grant visible: without it the sums would come back as one
        // row of Nulls, and the test for eof below would not find it. The grouped columns are all
        // fixed by the WHERE clause, so there is at most one row.
        const std::string query =
            select +
            " FROM ATT_CS_BG_U\nWHERE Fiscal_Year = ? AND Period_ID = ? AND County_ID = ?\n"
            "AND School_District_ID = ? AND School_ID = ? AND Type = ?\n"
            "GROUP BY Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID";
        const std::vector<Value> charter = {
            KeyValue(currentValues, "Fiscal_Year"), KeyValue(currentValues, "Period_ID"),
            KeyValue(currentValues, "County_ID"), KeyValue(currentValues, "School_District_ID"),
            KeyValue(currentValues, "School_ID"), Value(unified ? kNonResidentType : kResidentType)};

        const Decorate residence = [&](Recordset& row) {
            row["Res_County_ID"] = currentValues.value("Res_County_ID");
            row["Res_School_District_ID"] = currentValues.value("Res_School_District_ID");
        };
        std::map<std::string, Value> sums;
        // Starting from a decimal zero gives the additions below a number to build on.
        for (const char* column : kAdaColumns) sums[column] = Value(Decimal(0));
        ForEachRow(currentValues, [&] {
            CheckRow(currentValues, errors, pairRules(), Walk::AllRules, residence);
            for (const char* column : kAdaColumns) sums[column] = sums[column] + currentValues.value(column);
        });

        // The walk has moved through the rows, and the errors that follow concern the whole
        // charter, so they are raised on the first one.
        currentValues.moveFirst();
        auto db = OpenConnection();
        const auto blockGrant = db->query(query, charter);
        // One error replaces the six comparisons, which would have nothing to read.
        if (blockGrant->eof()) {
            RaiseError(errors, kNoBlockGrant,
                       "Attendance Charter School Block Grant Data not present for this Year/Period/School",
                       currentValues);
            return;
        }
        const std::string ending = unified ? " for Non Resident" : " for Resident";
        for (const auto& comparison : comparisons()) {
            const Value first = blockGrant->value(comparison.outputs.front());
            Value total = first;
            for (size_t i = 1; i < comparison.outputs.size(); ++i) total = total + blockGrant->value(comparison.outputs[i]);
            // A Null first output is an error by itself. Otherwise outputs of 10, 8, 7, 6 and 4
            // make 35, so a data sum of 35 passes and 35.01 is an error.
            if (first.isNull() || isTrue(lt(total, sums[comparison.dataColumn])))
                RaiseError(errors, comparison.line, comparison.message + ending, currentValues);
        }
    });
}

}  // namespace corvanta::validate
