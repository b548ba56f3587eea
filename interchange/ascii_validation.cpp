// The check of an ASCII table file, the first pass of the ASCII import. It reads the file once:
// the first group is staged value by value under the value checks, then checked as a whole under
// the staged-row rules; then each child group the table can have is checked on its own and marked
// for the load when it passes. It writes nothing. The first failed check of the first group refuses
// the file with the import's one failure message, followed by a line that names the group's line and
// what the rule that refused it asks; a failing child group is only left out. Every staged row of
// every group is tested against the importing user's scope: a row outside refuses the whole file.
#include <QCoreApplication>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "interchange/ascii_import_passes.h"
#include "interchange/ascii_load.h"
#include "interchange/ascii_rules.h"
#include "interchange/column_checks.h"
#include "interchange/form_tables.h"
#include "interchange/import_scope.h"
#include "interchange/line_scanners.h"

namespace corvanta::interchange {

namespace {

using ascii::AsciiScope;
using ascii::AsciiTable;
using ascii::AsciiTableSet;

constexpr char kCheckDelimiter[] = ",";
constexpr char kCheckGroupEnd[] = "End";
constexpr char kCheckCertKeyColumn[] = "CERT_KEY";
// The old reader counted the first group's lines in a 16-bit counter; a longer group is refused.
constexpr int kCheckMaxFirstGroupLines = 32767;

// What the check's rules of the file's shape ask, in plain words.
constexpr char kAsksFirstGroupTable[] = "a file begins with a form's own group, not with a group that only follows another";
constexpr char kAsksKnownTable[] = "the header line must name a table of the program";
constexpr char kAsksFormTable[] = "the header line must name the table of a form of the catalogue";
constexpr char kAsksNoBlankLine[] = "a group holds no blank line before its end";
constexpr char kAsksValueCount[] = "a record line holds one value for each column of its table";
constexpr char kAsksNoSpedTaxFromTheAuditor[] = "a county auditor does not send the special education property tax allocation";

// Tables that are only ever child groups and never a file's first group.
constexpr std::array<const char*, 4> kCheckChildOnlyTables = {"INFANTFUNDINGALLOCATION", "INFANTFUNDINGTRANSFER",
                                                         "ROCPSCHOOLADA", "ATTCSBGCOEADA"};

void yieldDuringAsciiCheck() { QCoreApplication::processEvents(); }

// A record line without its table-name field; a line without a comma stays whole.
std::string asciiRecordRest(const std::string& line) {
    const size_t comma = line.find(',');
    return comma == std::string::npos ? line : line.substr(comma + 1);
}

bool asciiLineBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// "Line 4 of the ATT_SD_SUPP group: " and what the rule that refused it asks; "The ... group: " for
// a rule of the whole group (line 0).
std::string asciiRuleLine(const std::string& name, size_t line, const std::string& asks) {
    // A header may name a table of any length; the message shows a long one's start.
    const std::string group = name.size() <= 64 ? name : quotedValue(name);
    const std::string where = line == 0 ? "The " + group + " group: " : "Line " + std::to_string(line) + " of the " + group + " group: ";
    return where + asks + ".";
}

// A name as a lookup takes it: its text without leading and trailing blanks.
Value asciiTrimmedName(const Value& v) {
    const std::string t = textOf(v);
    const size_t a = t.find_first_not_of(' ');
    return Value(a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1));
}

std::unique_ptr<Recordset> asciiStagingRecordset(Database& db, const std::string& table) {
    return db.query("SELECT * FROM " + quoteIdentifier(table) + " WHERE 1 <> 1");
}

AsciiScope asciiCheckScope() {
    const GlobalParam& g = app().gGlobalParam;
    return {g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, g.LogonUserGroup};
}

bool sameAsciiTable(const std::string& a, const char* b) { return ascii::asciiTable(a).upper == ascii::asciiTable(b).upper; }


// The values of one record line against their columns, and its key against the lines before it:
// a value its column cannot take, or a key given twice with other values, refuses the file with its
// own message.
class AsciiLineChecks {
public:
    AsciiLineChecks(Database& db, const std::string& table) : table_(table), rules_(columnRules(db, table)) {}

    // False for a line that repeats an earlier line whole, which the load passes over (the export
    // writes a district's rows once for each of its LEAs selected).
    bool check(const std::string& rest, size_t lineNo) {
        std::string key;
        for (size_t i = 0; i < rules_.size(); ++i) {
            const std::string v = GetColValue(rest, kCheckDelimiter, static_cast<int>(i) + 1);
            if (const auto fault = asciiValueFault(rules_[i], v))
                throw ImportRefusal(refusedValueText("Line " + std::to_string(lineNo) + " of the " + table_ +
                                                     " group: the value of " + rules_[i].info.name + " " + *fault + "."));
            if (rules_[i].key) key += v + ",";
        }
        if (key.empty()) return true;
        const auto [at, fresh] = keys_.emplace(key, std::make_pair(lineNo, rest));
        if (fresh) return true;
        if (at->second.second == rest) return false;
        throw ImportRefusal(refusedValueText("Line " + std::to_string(lineNo) + " of the " + table_ +
                                             " group repeats the key of line " + std::to_string(at->second.first) +
                                             " with other values."));
    }

private:
    std::string table_;
    std::vector<ColumnRule> rules_;
    std::map<std::string, std::pair<size_t, std::string>> keys_;  // key: its first line and text
};

// The importing user's scope over every staged row of the file, the first group's and its child
// groups', under the first group's form. A row outside refuses the whole file, naming the row's
// LEA; a child row also by its line.
class AsciiUserScope {
public:
    AsciiUserScope(Database& db, const std::string& firstTable, const AsciiForm& form)
        : db_(db), user_(db, app().gGlobalParam), formNo_(form.number),
          display_(form.displayName.isNull() ? firstTable : textOf(form.displayName)) {}

    // The first group's rows are also of LEAs open in the directory.
    void checkFirstGroup(const AsciiScope& scope, const std::string& table, Recordset& staged) const {
        if (!hasLeaKey(staged)) return;
        for (staged.moveFirst(); !staged.eof(); staged.moveNext()) {
            const auto [county, district, school] = leaOf(staged);
            if (!ascii::openLeaFound(db_, scope, {{"COUNTY_ID", Value(county)},
                                                  {"SCHOOL_DISTRICT_ID", Value(district)},
                                                  {"SCHOOL_ID", Value(school)}}))
                throw ImportRefusal(notInDirectoryText(county, district, school, display_));
            user_.requireFormRow(table, county, district, school, formNo_, display_);
            yieldDuringAsciiCheck();
        }
    }

    // `lines`: the group's line of each staged row. A row whose LEA keys are empty is left to the
    // child group's own tests, which leave the group out.
    void checkChildGroup(const std::string& table, Recordset& staged, const std::vector<size_t>& lines) const {
        if (!hasLeaKey(staged)) return;
        for (staged.moveFirst(); !staged.eof(); staged.moveNext()) {
            if (staged.value("COUNTY_ID").isNull() || staged.value("SCHOOL_DISTRICT_ID").isNull() ||
                (staged.hasField("SCHOOL_ID") && staged.value("SCHOOL_ID").isNull()))
                continue;
            const auto [county, district, school] = leaOf(staged);
            const size_t line = lines[static_cast<size_t>(staged.absolutePosition() - 1)];
            user_.requireFormRow(table, county, district, school, formNo_, display_,
                                 "Line " + std::to_string(line) + " of the " + table + " group");
            yieldDuringAsciiCheck();
        }
    }

private:
    static bool hasLeaKey(const Recordset& staged) {
        return staged.hasField("COUNTY_ID") && staged.hasField("SCHOOL_DISTRICT_ID");
    }
    static std::tuple<int32_t, int32_t, int32_t> leaOf(const Recordset& staged) {
        return {CLng(staged.value("COUNTY_ID")), CLng(staged.value("SCHOOL_DISTRICT_ID")),
                staged.hasField("SCHOOL_ID") ? CLng(staged.value("SCHOOL_ID")) : 0};
    }

    Database& db_;
    const ImportScope user_;
    int32_t formNo_;
    std::string display_;
};

// The tests of a staged child group, in their order, each on every row. A test that cannot be made
// (a column the table lacks, an empty id) fails. Only a failure of a told test shows the failure
// message, naming the line and the test; any failure leaves the group out.
struct ChildGroupRule {
    AsciiTableSet tables;  // empty: every child group
    bool (*passes)(Database&, const AsciiScope&, const Recordset&);
    const char* asks;
    bool told;
};

constexpr std::array<const char*, 1> kChildTransferTable = {"INFANTFUNDINGTRANSFER"};
constexpr std::array<const char*, 1> kChildAllocationTable = {"INFANTFUNDINGALLOCATION"};
constexpr std::array<const char*, 2> kChildResidenceTables = {"ATTCSBGCOEADA", "AECOE"};

const ChildGroupRule kChildGroupRules[] = {
    {{},
     [](Database&, const AsciiScope& scope, const Recordset& rs) {
         // A Null differs from nothing.
         return !(rs.value("PERIOD_ID") != Value(scope.period)) && !(rs.value("FISCAL_YEAR") != Value(scope.year)) &&
                !(rs.value("COUNTY_ID") != Value(scope.county));
     },
     "the row is of the fiscal year, period and county logged on", false},
    {kChildTransferTable,
     [](Database& db, const AsciiScope& scope, const Recordset& rs) {
         return ascii::openLeaFound(db, scope,
                                    {{"LEA_TYPE", Value(5)},
                                     {"SCHOOL_DISTRICT_NAME", asciiTrimmedName(rs.value("SELPAAUNAME"))},
                                     {"SCHOOL_ID", rs.value("SELPAAUSCHOOLID")},
                                     {"SCHOOL_DISTRICT_ID", rs.value("SELPAAU")}});
     },
     "the SELPA's administrative unit is open under its id and name", false},
    {kChildTransferTable,
     [](Database& db, const AsciiScope& scope, const Recordset& rs) {
         return ascii::openLeaFound(db, scope,
                                    {{"SCHOOL_DISTRICT_NAME", asciiTrimmedName(rs.value("SELPADISTRICTNAME"))},
                                     {"SCHOOL_ID", rs.value("SELPADISTSCHOOLID")},
                                     {"SCHOOL_DISTRICT_ID", rs.value("SELPADIST")}});
     },
     "the SELPA's district is open under its id and name", false},
    {kChildAllocationTable,
     [](Database& db, const AsciiScope& scope, const Recordset& rs) {
         return ascii::openLeaFound(db, scope,
                                    {{"SCHOOL_ID", rs.value("SELPAAUDISTSCHOOLID")},
                                     {"SCHOOL_DISTRICT_ID", rs.value("SELPAAUDIST")},
                                     {"ALLOCATIONPROGRAM", Value(-1)}});
     },
     "the district allocated to is open with an allocation program", false},
    {{},
     [](Database& db, const AsciiScope& scope, const Recordset& rs) {
         return ascii::openLeaFound(db, scope,
                                    {{"COUNTY_ID", rs.value("COUNTY_ID")},
                                     {"SCHOOL_ID", rs.value("SCHOOL_ID")},
                                     {"SCHOOL_DISTRICT_ID", rs.value("SCHOOL_DISTRICT_ID")}});
     },
     "the row's LEA is open in the LEA directory of the year", false},
    {kChildResidenceTables,
     [](Database& db, const AsciiScope& scope, const Recordset& rs) {
         return ascii::openLeaFound(db, scope,
                                    {{"COUNTY_ID", rs.value("RES_COUNTY_ID")},
                                     {"SCHOOL_DISTRICT_ID", rs.value("RES_SCHOOL_DISTRICT_ID")}});
     },
     "the county and district of residence are open in the LEA directory of the year", false},
    {kChildTransferTable,
     [](Database&, const AsciiScope&, const Recordset& rs) {
         const Value type = rs.value("TRTYPE");
         return type.isNull() || type == Value(1) || type == Value(2);
     },
     "a transfer is received (1) or sent (2)", true},
};

// One child group: its header line names the table, its record lines end at "End" or at the end of
// the file. True when the group may be loaded. `tableName` receives the name the header gives.
// Nothing here raises: a value its column cannot take is left empty, a test that cannot be made
// fails.
bool asciiChildGroupPasses(AsciiFileLines& file, Database& db, const AsciiScope& scope, const AsciiUserScope& user,
                           std::string& tableName) {
    if (file.atEnd()) return false;
    const std::string header = file.next();
    const size_t comma = header.find(',');
    tableName = comma == std::string::npos ? std::string() : header.substr(0, comma);
    const std::string table = tableName.empty() ? std::string() : db.tableName(tableName);
    if (table.empty() || db.columns(table).empty()) return false;
    auto staged = asciiStagingRecordset(db, table);
    const int columns = staged->fieldCount();
    AsciiLineChecks lineChecks(db, table);
    std::vector<size_t> lines;  // the group's line of each staged row

    for (size_t lineNo = 2; !file.atEnd(); ++lineNo) {
        const std::string rest = asciiRecordRest(file.next());
        if (rest == kCheckGroupEnd) break;
        if (asciiLineBlank(rest)) return false;
        if (CountColumns(rest, kCheckDelimiter) != columns) return false;
        if (!lineChecks.check(rest, lineNo)) continue;
        staged->addNew();
        for (int i = 0; i < columns; ++i) {
            const std::string v = GetColValue(rest, kCheckDelimiter, i + 1);
            if (v.empty() || staged->field(i).name == kCheckCertKeyColumn) continue;
            try {
                staged->setValue(i, Value(v));
            } catch (const VbError&) {
                // Left empty, the row staged all the same.
            }
        }
        staged->update();
        lines.push_back(lineNo);
        yieldDuringAsciiCheck();
    }

    user.checkChildGroup(table, *staged, lines);
    const AsciiTable childTable = ascii::asciiTable(table);
    for (const ChildGroupRule& rule : kChildGroupRules) {
        if (!rule.tables.empty() && !ascii::inTableSet(childTable, rule.tables)) continue;
        for (staged->moveFirst(); !staged->eof(); staged->moveNext()) {
            bool passed = false;
            try {
                passed = rule.passes(db, scope, *staged);
            } catch (const VbError&) {
                // A test that cannot be made fails.
            }
            if (passed) continue;
            if (rule.told) ShowImportFailure(asciiRuleLine(table, lines[staged->absolutePosition() - 1], rule.asks));
            return false;
        }
        yieldDuringAsciiCheck();
    }
    return true;
}

// Refuses the file: the one failure message, the line naming the rule that refused it, and the answer.
bool refuseAsciiFile(const std::string& group, size_t line, const std::string& asks) {
    ShowImportFailure(asciiRuleLine(group, line, asks));
    return false;
}

}  // namespace

bool validateAsciiFile(const QString& path, AsciiChildMarks& marks) {
    marks = AsciiChildMarks{};
    AsciiFileLines file(path.toStdString());
    if (file.atEnd()) throw ImportRefusal(refusedValueText("The file selected is empty."));
    AdoUtils pass;  // a connection of the check's own on the database in use
    Database& db = pass.Conn();
    const AsciiScope scope = asciiCheckScope();

    const std::string header = file.next();
    const size_t comma = header.find(',');
    if (comma == std::string::npos) throw VbError(vberr::InvalidProcedureCall, "The header line names no table");
    const AsciiTable table = ascii::asciiTable(header.substr(0, comma));
    if (ascii::inTableSet(table, kCheckChildOnlyTables)) return refuseAsciiFile(table.name, 1, kAsksFirstGroupTable);
    const std::string schemaTable = db.tableName(table.name);
    if (schemaTable.empty() || db.columns(schemaTable).empty()) return refuseAsciiFile(table.name, 1, kAsksKnownTable);

    auto staged = asciiStagingRecordset(db, schemaTable);
    const int columns = staged->fieldCount();
    ascii::AsciiValueChecks valueChecks(db, scope, table);
    AsciiLineChecks lineChecks(db, schemaTable);
    std::vector<size_t> lines;  // the group's line of each staged row
    int linesRead = 0;
    while (!file.atEnd()) {
        if (++linesRead > kCheckMaxFirstGroupLines) throw VbError(vberr::Overflow, "Overflow");
        const size_t lineNo = static_cast<size_t>(linesRead) + 1;
        const std::string rest = asciiRecordRest(file.next());
        if (rest == kCheckGroupEnd) break;
        if (asciiLineBlank(rest)) return refuseAsciiFile(schemaTable, lineNo, kAsksNoBlankLine);
        if (CountColumns(rest, kCheckDelimiter) != columns)
            return refuseAsciiFile(schemaTable, lineNo, kAsksValueCount + (" (" + std::to_string(columns) + ")"));
        if (table.upper == "SPEDTAXALLOC" && scope.userGroup == 7)
            return refuseAsciiFile(schemaTable, lineNo, kAsksNoSpedTaxFromTheAuditor);
        if (!lineChecks.check(rest, lineNo)) continue;
        staged->addNew();
        const ascii::AsciiLineValue lineValue = [&](const char* name) {
            const int at = staged->fieldIndex(name);
            return at < 0 ? std::string() : GetColValue(rest, kCheckDelimiter, at + 1);
        };
        for (int i = 0; i < columns; ++i) {
            const std::string v = GetColValue(rest, kCheckDelimiter, i + 1);
            const std::string& column = staged->field(i).name;
            if (v.empty() || column == kCheckCertKeyColumn) continue;
            if (const auto asks = valueChecks.fault(column, v, *staged, lineValue))
                return refuseAsciiFile(schemaTable, lineNo, "the value of " + column + " " + quotedValue(v) + " " + *asks);
            try {
                staged->setValue(i, Value(v));
            } catch (const VbError&) {
                // A date column given no date: the one column test the line checks leave to the column.
                throw ImportRefusal(refusedValueText(asciiRuleLine(schemaTable, lineNo, "the value of " + column + " " + quotedValue(v) +
                                                                                     " cannot be stored in its column")));
            }
        }
        staged->update();
        lines.push_back(lineNo);
        yieldDuringAsciiCheck();
    }
    // The import's own rules first (class-size penalties are never sent empty), then an empty group.
    if (const auto fault = ascii::stagedRowsFault(db, scope, table, *staged))
        return refuseAsciiFile(schemaTable, fault->row < 0 ? 0 : lines[static_cast<size_t>(fault->row)], fault->asks);
    if (staged->recordCount() < 1)
        throw ImportRefusal(refusedValueText("The file selected holds no rows of " + table.name + "."));
    // Only a form's table is written: its rows take the form's certificate number and status row.
    const std::optional<AsciiForm> form = asciiFormOf(db, schemaTable);
    if (!form) return refuseAsciiFile(schemaTable, 1, kAsksFormTable);
    const AsciiUserScope user(db, schemaTable, *form);
    user.checkFirstGroup(scope, schemaTable, *staged);
    staged.reset();

    // The child groups the table can have, in the file's order. A group that fails, or a file that
    // ends before it, is left out with every later group; the first group still loads.
    std::string formName = table.name;
    const auto ask = [&](const char* child, bool& mark) {
        formName = child;
        mark = asciiChildGroupPasses(file, db, scope, user, formName);
        return mark;
    };
    if (table.upper == "INFANTFUNDING" && !ask("InfantFundingAllocation", marks.infantFundingAllocation)) return true;
    if (sameAsciiTable(formName, "InfantFundingAllocation") && !ask("InfantFundingTransfer", marks.infantFundingTransfer))
        return true;
    if (sameAsciiTable(formName, "ATTCSBGCOE") && !ask("AttCsBgCoeAda", marks.attCsBgCoeAda)) return true;
    if (sameAsciiTable(formName, "ATTCOE") && !ask("AeCoe", marks.aeCoe)) return true;
    return true;
}

}  // namespace corvanta::interchange
