#include "printing/blank_report_source.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/ado_utils.h"
#include "core/qt_text.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "printing/print_form_sql.h"

namespace corvanta::printing {

namespace {


// What a key column of the generic query carries: the global context's keys and the LEA row's.
// The column names are compared exactly, case included: another spelling prints empty.
struct BlankColumnRule {
    const char* column;
    std::function<Value(const BlankLeaRow&, const GlobalParam&)> value;
};

const std::vector<BlankColumnRule>& blankColumnRules() {
    static const std::vector<BlankColumnRule> rules = {
        {"COUNTY_ID", [](const BlankLeaRow&, const GlobalParam& g) { return Value(g.CountyID); }},
        {"SCHOOL_DISTRICT_ID", [](const BlankLeaRow& l, const GlobalParam&) { return l.districtId; }},
        {"PERIOD_ID", [](const BlankLeaRow&, const GlobalParam& g) { return Value(g.ReportPeriod); }},
        {"FISCAL_YEAR", [](const BlankLeaRow&, const GlobalParam& g) { return Value(g.ReportYear); }},
        {"SCHOOL_ID", [](const BlankLeaRow& l, const GlobalParam&) { return l.schoolId; }},
        {"SelpaLocation", [](const BlankLeaRow& l, const GlobalParam&) { return l.selpaCounty; }},
        // The SELPA forms' provider columns print the code 213.
        {"LicenseNumber", [](const BlankLeaRow&, const GlobalParam&) { return Value(int32_t{213}); }},
        {"NpsNpaTypeId", [](const BlankLeaRow&, const GlobalParam&) { return Value(int32_t{213}); }},
        {"Code", [](const BlankLeaRow&, const GlobalParam&) { return Value(int32_t{213}); }},
        {"LCILicenseNumber", [](const BlankLeaRow&, const GlobalParam&) { return Value(int32_t{213}); }},
    };
    return rules;
}

Value blankColumnValue(const std::string& column, const BlankLeaRow& lea, const GlobalParam& global) {
    for (const BlankColumnRule& r : blankColumnRules())
        if (column == r.column) return r.value(lea, global);
    return Value::null();
}

// The blank row's own values besides its keys, by form: the first matching line holds. `exact`
// compares the stored name as it is, otherwise in upper case.
struct SeedRule {
    const char* form;
    bool exact;
    std::vector<std::pair<const char*, Value>> values;
};

const std::vector<SeedRule>& seedRules() {
    static const std::vector<SeedRule> rules = {
        {"BRL_SD_CSP", true, {{"AVG_CLASS_ENROLL", Value(int32_t{0})}}},
        // The grades 4 to 8 line of the class size form.
        {"BRL_SD_CSP_NEW", true,
         {{"GRADE", Value(std::string("F"))}, {"FULL_PERIOD", Value(int32_t{1})}, {"AVG_CLASS_ENROLL_SIZE", Value(int32_t{22})},
          {"NO_CLASSES_SIZE", Value(int32_t{32})}, {"FRACTION_IN_SESSION", Value(int32_t{1})}}},
        {"SECOSTPOOL", false, {{"SelpaLocation", Value(int32_t{1})}, {"LicenseNumber", Value(int32_t{1})}}},
        // FORM_NO is the district type's (below); TYPE 54554 is none of the record types 1, 11 and 2.
        {"ATT_CS_BG_U", false,
         {{"TYPE", Value(int32_t{54554})}, {"RES_COUNTY_ID", Value(int32_t{1})}, {"RES_SCHOOL_DISTRICT_ID", Value(int32_t{1})}}},
        {"SENPSLCI", false,
         {{"SelpaLocation", Value(int32_t{1})}, {"NpsNpaTypeId", Value(int32_t{1})}, {"Code", Value(int32_t{1})},
          {"LCILicenseNumber", Value(int32_t{1})}}},
        {"ROCPDISTRICT", false, {{"ROP", Value(int32_t{1})}, {"ROP_DISTRICT", Value(int32_t{1})}}},
        {"ROCPSCHOOL", false, {{"ROP", Value(int32_t{1})}, {"ROP_DISTRICT", Value(int32_t{1})}}},
        {"ROCPSCHOOLREVLOCAL", false, {{"ROP", Value(int32_t{1})}, {"ROP_DISTRICT", Value(int32_t{1})}}},
    };
    return rules;
}

// Column name to value, names without regard to case (a name the table lacks is left out).
using SeedValues = std::vector<std::pair<std::string, Value>>;

SeedValues seedValues(const std::string& form, const BlankLeaRow& lea, const GlobalParam& main,
                      const GlobalParam& global) {
    SeedValues v = {{"fiscal_year", Value(main.ReportYear)},
                    {"school_id", lea.schoolId},
                    {"school_district_id", lea.districtId},
                    {"period_id", Value(main.ReportPeriod)},
                    {"county_id", Value(main.CountyID)}};
    const std::string upper = upperText(form);
    for (const SeedRule& r : seedRules()) {
        if (r.exact ? form != r.form : upper != r.form) continue;
        for (const auto& [column, value] : r.values) v.emplace_back(column, value);
        // The district type of the LEA highlighted in the main window numbers the row.
        if (std::string(r.form) == "ATT_CS_BG_U")
            v.emplace_back("FORM_NO", Value(int32_t{global.DistrictType == "UNIFIED" ? 45 : 43}));
        return v;
    }
    v.emplace_back("res_school_district_id", Value(main.ReschdistId));
    v.emplace_back("res_county_id", Value(main.RescountyId));
    return v;
}

// A column's declared default when it is a plain literal (number or quoted text); Null otherwise.
Value literalDefault(const Value& declared) {
    if (declared.isNull() || declared.isEmpty()) return Value::null();
    const QString text = QString::fromStdString(textOf(declared)).trimmed();
    if (text.size() >= 2 && text.startsWith('\'') && text.endsWith('\''))
        return Value(text.mid(1, text.size() - 2).replace("''", "'").toStdString());
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok && whole >= INT32_MIN && whole <= INT32_MAX) return Value(static_cast<int32_t>(whole));
    const double real = text.toDouble(&ok);
    return ok ? Value(real) : Value::null();
}

bool sameColumnName(const std::string& a, const std::string& b) { return upperText(a) == upperText(b); }

enum class BlankHead { ColumnList, CeaseAll, All, BlockGrant };

BlankHead blankHeadOf(const std::string& form) {
    const std::string upper = upperText(form);
    if (form == "ATT_CS_RL" || upper == "ATTCSBGCOE") return BlankHead::CeaseAll;
    if (upper == "SCICS") return BlankHead::All;
    if (form == "ATT_CS_BG_U") return BlankHead::BlockGrant;
    return BlankHead::ColumnList;
}

const char* const kBlankCeaseColumn = "iif(OptionDay=1, 'Yes' , 'No') as CEASE";
const char* const kBlankTypoColumn =
    "IIF(TYPE = 1,'Elementary and High School - NPS/LCI ADA - Resident',IIF(TYPE=11,'Elementary and High School - "
    "NPS/LCI ADA - Non Resident','Supplemental Instructional Hours and Days of Operation')) as TYPO";

struct BlankQuery {
    std::string sql;
    std::vector<Value> params;
};

// The query over the form table `t` (the schema's spelling) or, when `seed` is given, over that one
// row made in memory under the table's name and columns.
BlankQuery blankQuery(const std::string& form, const std::string& t, const std::vector<std::string>& columns,
                      const std::vector<Value>* seed, bool probe, const BlankLeaRow& lea, const GlobalParam& main,
                      const GlobalParam& global) {
    BlankQuery q;
    const std::string table = quoteIdentifier(t);
    std::string head;
    switch (blankHeadOf(form)) {
        case BlankHead::CeaseAll: head = std::string(kBlankCeaseColumn) + ", "; break;
        case BlankHead::All: break;
        case BlankHead::BlockGrant:
            head = std::string(kBlankCeaseColumn) + ", " + kBlankTypoColumn + ", " +
                   (probe ? "form_no as typo1, "
                          : "IIF(form_no = 43,'Block Grant - Elementary/High School','Block Grant - Unified') as TYPO1, ");
            break;
        case BlankHead::ColumnList:
            for (const std::string& c : columns) {
                head += "? as " + quoteIdentifier(c) + ", ";
                q.params.push_back(blankColumnValue(c, lea, global));
            }
            break;
    }
    q.sql = "select " + head + table + ".*, qel_leas.*, " + qualifiedDirectoryKeys() + " from ";
    if (seed) {
        std::string row;
        for (size_t i = 0; i < columns.size(); ++i) {
            row += (i ? ", ? as " : "? as ") + quoteIdentifier(columns[i]);
            q.params.push_back((*seed)[i]);
        }
        q.sql += "(select " + row + ") as " + table;
    } else {
        q.sql += table;
    }
    // The directory row of the data row's fiscal year, so that a form prints once when the
    // directory holds the LEA under several years.
    q.sql += ", qel_leas where qel_leas.stat_type = 'OPEN' and qel_leas.school_district_id = ? and qel_leas.county_id = ?"
             " and " + table + ".fiscal_year = ? and " + table + ".county_id = ? and " + table + ".period_id = ? and " +
             table + ".school_district_id = ? and qel_leas.school_id = ? and qel_leas.fiscal_year = " + table +
             ".fiscal_year";
    q.params.insert(q.params.end(), {lea.districtId, Value(main.CountyID), Value(main.ReportYear), Value(main.CountyID),
                                     Value(main.ReportPeriod), lea.districtId, lea.schoolId});
    const BlankHead h = blankHeadOf(form);
    if (h == BlankHead::ColumnList || h == BlankHead::BlockGrant) q.sql += " limit 1";
    return q;
}

}  // namespace

BlankReportSource OpenBlankReportSource(const std::string& formName, const BlankLeaRow& lea,
                                        const GlobalParam& mainContext, const GlobalParam& global) {
    BlankReportSource out;
    Database& db = gAdoUtils().Conn();
    // Table and column names only from the schema catalogue.
    const std::string table = db.tableName(formName);
    if (table.empty()) return out;
    const std::vector<std::string> columns = db.columns(table);
    if (columns.empty()) return out;

    const BlankQuery probe = blankQuery(formName, table, columns, nullptr, true, lea, mainContext, global);
    if (db.query(probe.sql, probe.params)->recordCount() > 0) {
        const BlankQuery print = blankQuery(formName, table, columns, nullptr, false, lea, mainContext, global);
        out.rows = db.query(print.sql, print.params);
    } else {
        // The blank row: the LEA's keys and the form's own values; every other column its default.
        std::vector<Value> seed;
        auto defaults = db.query("select name, dflt_value from pragma_table_info(?)", {Value(table)});
        for (const std::string& c : columns) {
            Value v = Value::null();
            for (defaults->moveFirst(); !defaults->eof(); defaults->moveNext())
                if (sameColumnName(textOf(defaults->value(0)), c)) v = literalDefault(defaults->value(1));
            seed.push_back(v);
        }
        for (const auto& [column, value] : seedValues(formName, lea, mainContext, global))
            for (size_t i = 0; i < columns.size(); ++i)
                if (sameColumnName(columns[i], column)) seed[i] = value;
        out.seeded = true;
        const BlankQuery print = blankQuery(formName, table, columns, &seed, false, lea, mainContext, global);
        out.rows = db.query(print.sql, print.params);
    }
    if (out.rows->recordCount() > 0) out.rows->moveFirst();
    return out;
}

void RemoveBlankSeedRow(BlankReportSource& source) { source.seeded = false; }

}  // namespace corvanta::printing
