#include "engines/validate/error_recordset.h"

namespace corvanta::validate {

namespace {

struct ErrorField {
    const char* name;
    const char* type;
};

// In this order, with these types and sizes: the program copies the rows into Error_Log by name
// and sorts its report by Where_Clause, the residence keys, Line_Name2 and Column_No.
constexpr ErrorField kErrorFields[] = {
    {"FiscalYear", "INTEGER"},          {"PeriodID", "INTEGER"},
    {"CountyID", "INTEGER"},            {"SchoolDistrictID", "INTEGER"},
    {"School_ID", "INTEGER"},           {"Table_Name", "TEXT(30)"},
    {"FieldName", "TEXT(255)"},         {"Where_Clause", "TEXT(255)"},
    {"Error_Check", "TEXT(70)"},        {"Form_No", "INTEGER"},
    {"Line_Name", "TEXT(50)"},          {"Error_Msg", "TEXT(255)"},
    {"Error_Type", "TEXT(10)"},         {"Where_Clause_Description", "TEXT(255)"},
    {"Res_County_ID", "INTEGER"},       {"Res_School_District_ID", "INTEGER"},
    {"Line_Name2", "TEXT(50)"},         {"Caption", "TEXT(512)"},
    {"Column_No", "TEXT(10)"},          {"Caption2", "TEXT(255)"},
};

}  // namespace

std::unique_ptr<Recordset> OpenErrorRecordset() {
    // One shape for every call: its types are read from their texts once, and the names the rule
    // sets write by stay resolved in it.
    static const std::shared_ptr<const RecordsetShape> shape = [] {
        std::vector<FieldInfo> fields;
        for (const auto& f : kErrorFields) {
            FieldInfo info = fieldInfoFromDecl(f.type);
            info.name = f.name;
            fields.push_back(std::move(info));
        }
        return std::make_shared<const RecordsetShape>(std::move(fields));
    }();
    return std::make_unique<Recordset>(shape, std::string());
}

}  // namespace corvanta::validate
