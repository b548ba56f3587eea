// The validity check of a certified data file. The importing user's scope (import_scope.h) is
// applied to every row the run would write: the export records, the form rows as the run selects
// them (their child rows belong to them), the answers, funding models and contacts; every such row's
// LEA must be open in the directory, and every value of the tables written must fit its column.
#include "interchange/import_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "interchange/column_checks.h"
#include "interchange/form_tables.h"
#include "interchange/import_rules.h"
#include "interchange/import_scope.h"

namespace corvanta::interchange {

namespace {

constexpr int kDistrict = 3;

// A file whose value is Null where a number must stand is refused.
struct Refused {};

int32_t number(const Value& v) {
    if (v.isNull() || v.isEmpty()) throw Refused{};
    return CLng(v);
}

// A district that fills its charters' basic aid supplement: the county office's district code,
// under which the export wrote the supplement rows; 0 for anyone else. A county without a county
// office leaves the file refused.
int32_t supplementOffice(Database& program, const ImportCheckInput& in) {
    if (in.global.LogonUserGroup != kDistrict || in.global.bSelpaAu) return 0;
    const std::optional<int32_t> office = supplementOfficeOf(program, in.context.CountyID, in.context.DistrictID);
    if (!office) throw Refused{};
    return *office;
}

std::vector<std::string> upperNames(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& n : names) out.push_back(upper(n));
    return out;
}

// Every table of the file is a table of the program database with the same columns in the same
// order; the file holds no view or trigger, and the two tables every file has are there.
bool sameTables(Database& file, Database& program) {
    if (CLng(file.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('view', 'trigger')")) != 0) return false;
    if (textOf(file.scalar("PRAGMA quick_check")) != "ok") return false;
    if (!file.tableExists("EXPORT_FILE_INFO") || !file.tableExists("LEA_FORMS_STATUS")) return false;
    for (const std::string& table : file.tables()) {
        if (upper(table).rfind("SQLITE_", 0) == 0) continue;
        const std::vector<std::string> ours = upperNames(program.columns(table));
        const std::vector<std::string> theirs = upperNames(file.columns(table));
        if (ours.empty() || ours != theirs) return false;
    }
    return true;
}

struct Lea {
    int32_t county, district, school;
    bool operator<(const Lea& o) const {
        return std::tie(county, district, school) < std::tie(o.county, o.district, o.school);
    }
};

using LeaSet = std::set<Lea>;

// The form's display name, or "form N" when the catalogue has none.
std::string formDisplayName(Database& program, int32_t formNo) {
    const Value v = program.scalar("SELECT FORM_DISPLAY_NAME FROM KVR_TOLV_FORMS WHERE FORM_NO = ?", {Value(formNo)});
    return v.isNull() || v.isEmpty() ? "form " + std::to_string(formNo) : textOf(v);
}

// The open LEAs of the fiscal year in the program's directory.
LeaSet directoryLeas(Database& program, int32_t year) {
    LeaSet out;
    for (auto rs = program.query("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID FROM QEL_LEAS WHERE FISCAL_YEAR = ? "
                                 "AND STAT_TYPE = 'OPEN'",
                                 {Value(year)});
         !rs->eof(); rs->moveNext())
        out.insert({CLng(rs->value(0)), CLng(rs->value(1)), CLng(rs->value(2))});
    return out;
}

// Every row the run would write is of the year and period, of an LEA open in the directory and in
// the importing user's scope: false for a row that is not (a malformed file), ImportRefusal naming
// the row for a row outside the scope or the directory.
bool rowsInScope(Database& file, Database& program, const ImportCheckInput& in, const ImportScope& scope) {
    const int32_t year = in.global.ReportYear, period = in.global.ReportPeriod;
    const LeaSet directory = directoryLeas(program, year);
    auto sameTime = [&](const Recordset& rs) {
        return number(rs.value("FISCAL_YEAR")) == year && number(rs.value("PERIOD_ID")) == period;
    };
    auto leaOf = [&](const Recordset& rs) {
        return Lea{number(rs.value("COUNTY_ID")), number(rs.value("SCHOOL_DISTRICT_ID")), number(rs.value("SCHOOL_ID"))};
    };
    auto inDirectory = [&](const Lea& lea, const std::string& form) {
        if (directory.count(lea) == 0)
            throw ImportRefusal(notInDirectoryText(lea.county, lea.district, lea.school, form));
    };
    // The row's LEA, as its form is typed for, must be one the logon may send the form for.
    auto typedInScope = [&](const Lea& lea, const std::string& table, const CatalogForm& form) {
        scope.requireFormRow(table, lea.county, lea.district, lea.school, form.formNo,
                             form.displayName.empty() ? table : form.displayName);
    };
    for (auto g = file.query("SELECT * FROM EXPORT_FILE_INFO"); !g->eof(); g->moveNext()) {
        const Value name = g->value("FORM_GROUP_NAME");
        if (name.isNull()) return false;
        ImportGroup group{textOf(name), number(g->value("FISCAL_YEAR")), number(g->value("PERIOD_ID")),
                          number(g->value("COUNTY_ID")), number(g->value("SCHOOL_DISTRICT_ID")),
                          number(g->value("SCHOOL_ID"))};
        if (!sameTime(*g)) return false;
        const auto form = catalogForm(program, group.form);
        if (!form || form->table.empty()) continue;  // passed over by the run: nothing of it is written
        const Lea groupLea{group.county, group.district, group.school};
        typedInScope(groupLea, form->table, *form);
        // The group's status row, which the run takes over.
        if (file.scalar("SELECT 1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? "
                        "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                        {Value(group.year), Value(group.period), Value(group.county), Value(group.district),
                         Value(group.school), Value(form->formNo)})
                .isEmpty())
            return false;
        const std::string table = file.tableName(group.form);
        if (table.empty()) continue;
        const Selection sel = groupSelection(program, group.form, group, true);
        auto rows = file.query("SELECT * FROM " + quoteIdentifier(table) + sel.where, sel.params);
        for (; !rows->eof(); rows->moveNext()) {
            if (!sameTime(*rows)) return false;
            const Lea lea = leaOf(*rows);
            inDirectory(lea, form->displayName.empty() ? table : form->displayName);
            typedInScope(lea, table, *form);
            for (const ChildRule& child : importChildren(upper(group.form))) {
                const std::string childTable = file.tableName(child.table);
                if (childTable.empty()) continue;
                // A child row belongs to its parent's LEA, which the scope took; its own LEA must be open.
                const Selection cs = childSelection(program, child, form->table, *rows);
                for (auto kids = file.query("SELECT * FROM " + quoteIdentifier(childTable) + cs.where, cs.params);
                     !kids->eof(); kids->moveNext()) {
                    if (!sameTime(*kids)) return false;
                    inDirectory(leaOf(*kids), form->displayName.empty() ? childTable : form->displayName);
                }
            }
        }
    }
    // Answers, funding models and contacts: what the logon's own export carries (import_scope.h);
    // answers and contacts of the year and period. The funding models are merged whatever their
    // year and period, and the county auditor's file carries its county's of every year.
    for (const MergeRule& merge : importMerges()) {
        const bool anyPeriod = upper(merge.table) == "COUNTYMODEL";
        const std::string table = file.tableName(merge.table);
        if (table.empty()) continue;
        Selection sel;
        if (upper(merge.table) == "IMPORTCONTACTINFO") {
            const auto contacts = contactSelection(in.global.LogonUserGroup, in.context);
            if (!contacts) continue;
            sel = *contacts;
        }
        for (auto rs = file.query("SELECT * FROM " + quoteIdentifier(table) + sel.where, sel.params); !rs->eof();
             rs->moveNext()) {
            if (!anyPeriod && !sameTime(*rs)) return false;
            const Lea lea = leaOf(*rs);
            inDirectory(lea, table);
            const Value type = rs->hasField("TYPE") ? rs->value("TYPE") : Value();
            scope.requireMergedRow(table, lea.county, lea.district, lea.school,
                                   type.isNull() || type.isEmpty() ? std::string() : textOf(type));
        }
    }
    return true;
}

// The file's tables that the run writes rows of: the status rows and notes, the groups' form and
// child tables, the merged tables.
std::set<std::string> writtenTables(Database& file, Database& program, const ImportCheckInput& in) {
    std::set<std::string> written{file.tableName("LEA_FORMS_STATUS")};
    auto add = [&](const std::string& name) {
        const std::string table = file.tableName(name);
        if (!table.empty()) written.insert(table);
    };
    add("TOLV_FORM_NOTES");
    for (auto g = file.query("SELECT DISTINCT FORM_GROUP_NAME FROM EXPORT_FILE_INFO"); !g->eof(); g->moveNext()) {
        if (g->value(0).isNull()) continue;
        const std::string name = textOf(g->value(0));
        const auto form = catalogForm(program, name);
        if (!form || form->table.empty()) continue;
        add(name);
        for (const ChildRule& child : importChildren(upper(name))) add(child.table);
    }
    for (const MergeRule& merge : importMerges())
        if (upper(merge.table) != "IMPORTCONTACTINFO" || contactSelection(in.global.LogonUserGroup, in.context)) add(merge.table);
    return written;
}

// Every value of the tables the run writes fits its column, and no key is carried twice.
void valuesFit(Database& file, Database& program, const std::set<std::string>& written) {
    for (const std::string& table : written) {
        const std::string ours = program.tableName(table);
        if (const auto fault = fileValueFault(file, table, columnRules(program, ours)))
            throw ImportRefusal(refusedValueText("The value of " + *fault + "."));
        if (const auto twice = duplicatedKey(file, table, program.primaryKey(ours)))
            throw ImportRefusal(refusedValueText("In the import file " + *twice + "."));
    }
}

// The district's charter supplement rows, exported under the county office, become the
// district's again (in the working copy only).
void rekeyToDistrict(Database& file, int32_t district) {
    const Value d(district);
    if (file.execute("UPDATE LEA_FORMS_STATUS SET SCHOOL_DISTRICT_ID = ?", {d}) < 1) return;
    if (file.tableExists("CS_BA")) file.execute("UPDATE CS_BA SET SCHOOL_DISTRICT_ID = ?", {d});
    file.execute("UPDATE EXPORT_FILE_INFO SET SCHOOL_DISTRICT_ID = ?", {d});
}

}  // namespace

bool bDatabaseValid(Database& file, Database& program, const ImportCheckInput& in, bool& rekeyed) {
    rekeyed = false;
    try {
        if (!sameTables(file, program)) return false;
        // The values first: the tests below read rows, which a value of the wrong kind cannot be read into.
        valuesFit(file, program, writtenTables(file, program, in));
        const Value Y(in.global.ReportYear), P(in.global.ReportPeriod);
        if (!file.scalar("SELECT 1 FROM LEA_FORMS_STATUS WHERE PERIOD_ID IS NOT ? OR FISCAL_YEAR IS NOT ? LIMIT 1",
                         {P, Y})
                 .isEmpty())
            return false;

        bool formFifty = false;
        for (auto rs = file.query("SELECT FORM_NO, PY_FORMS_CORRECTED FROM LEA_FORMS_STATUS"); !rs->eof();
             rs->moveNext()) {
            formFifty = formFifty || number(rs->value(0)) == 50;
            // Prior-year correction mode: corrected rows only in it, uncorrected ones only outside.
            const Value corrected = rs->value(1);
            const std::string mark = corrected.isNull() ? std::string() : upper(textOf(corrected));
            if (in.correctionMode ? mark == "NO" : mark == "YES") return false;
        }
        const int32_t csBaOffice = supplementOffice(program, in);
        if (csBaOffice != 0 && formFifty &&
            !file.scalar("SELECT 1 FROM LEA_FORMS_STATUS WHERE FORM_NO = 50 AND SCHOOL_DISTRICT_ID = ? LIMIT 1",
                         {Value(csBaOffice)})
                 .isEmpty()) {
            Transaction tx(file);
            rekeyToDistrict(file, in.context.DistrictID);
            tx.commit();
            rekeyed = true;
        }
        GlobalParam logon;
        in.context.CopyTo(logon);
        logon.LogonUserGroup = in.global.LogonUserGroup;
        logon.bSelpaAu = in.global.bSelpaAu;
        logon.ReportYear = in.global.ReportYear;
        const ImportScope scope(program, logon);
        // Every status row of the file is the logon's to send.
        for (auto rs = file.query("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO FROM LEA_FORMS_STATUS");
             !rs->eof(); rs->moveNext()) {
            const int32_t county = number(rs->value(0)), district = number(rs->value(1)), school = number(rs->value(2));
            const int32_t form = number(rs->value(3));
            if (!scope.holds(county, district, school, form))
                throw ImportRefusal(outOfScopeText(program, in.global.ReportYear, county, district, school,
                                                   formDisplayName(program, form)));
        }
        return rowsInScope(file, program, in, scope);
    } catch (const ImportRefusal&) {
        throw;
    } catch (...) {
        // A malformed file (a missing column, a Null key, not a database at all) is refused.
        return false;
    }
}

}  // namespace corvanta::interchange
