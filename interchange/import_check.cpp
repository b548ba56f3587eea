// The validity check of a certified data file. The scope of the logged-on user is one test of a
// row's county, district, school and form number, applied to every row the run would write: the
// status rows, the export records, the form and child rows as the run selects them, the answers,
// funding models and contacts.
#include "interchange/import_check.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "interchange/form_tables.h"
#include "interchange/import_rules.h"

namespace corvanta::interchange {

namespace {

constexpr int kCounty = 2, kDistrict = 3, kCharter = 4, kSelpa = 5, kAuditor = 7;

bool countyLevel(int32_t form) { return form == 100 || form == 101 || form == 102 || form == 400; }

// A file whose value is Null where a number must stand is refused.
struct Refused {};

int32_t number(const Value& v) {
    if (v.isNull() || v.isEmpty()) throw Refused{};
    return CLng(v);
}

// "ddddd sssssss": the district code to 5 digits, a blank, the school code to 7 digits.
std::string cdsCode(int32_t district, int32_t school) {
    auto padded = [](int32_t v, size_t width) {
        std::string t = std::to_string(v);
        return t.size() >= width ? t.substr(t.size() - width) : std::string(width - t.size(), '0') + t;
    };
    return padded(district, 5) + " " + padded(school, 7);
}

std::set<int32_t> numbers(Database& db, const std::string& sql, const std::vector<Value>& params) {
    std::set<int32_t> out;
    for (auto rs = db.query(sql, params); !rs->eof(); rs->moveNext())
        if (!rs->value(0).isNull()) out.insert(CLng(rs->value(0)));
    return out;
}

std::set<std::string> cdsCodes(Database& db, const std::string& sql, const std::vector<Value>& params) {
    std::set<std::string> out;
    for (auto rs = db.query(sql, params); !rs->eof(); rs->moveNext())
        out.insert(cdsCode(CLng(rs->value(0)), CLng(rs->value(1))));
    return out;
}

using ScopeTest = std::function<bool(int32_t county, int32_t district, int32_t school, int32_t form)>;

// The scope of the logged-on user, read from the program's LEA directory. `csBaOffice` is set to
// the county office's district code when the district fills its charters' basic aid supplement.
ScopeTest scopeOf(Database& program, const ImportCheckInput& in, int32_t& csBaOffice) {
    const GlobalParam& c = in.context;
    const int32_t year = in.global.ReportYear;
    const Value C(c.CountyID), D(c.DistrictID), Y(year);
    csBaOffice = 0;
    switch (in.global.LogonUserGroup) {
    case kCounty: {
        const bool au = !program.scalar("SELECT 1 FROM QEL_LEAS WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND "
                                        "LEA_TYPE IN (3, 2, 5) AND AU_COUNTY = ? AND SELPA_AU_REGION IS NOT NULL AND "
                                        "SELPA_DISTRICTREGION IS NOT NULL LIMIT 1",
                                        {Y, C})
                             .isEmpty();
        std::set<int32_t> outside;
        if (au)
            outside = numbers(program,
                              "SELECT SCHOOL_DISTRICT_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND AU_COUNTY <> ? AND "
                              "FISCAL_YEAR = ? AND LEA_TYPE = 3 AND STAT_TYPE = 'OPEN'",
                              {C, C, Y});
        std::set<int32_t> counties = numbers(
            program,
            "SELECT COUNTY_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND LEA_TYPE = 2 AND STAT_TYPE = 'OPEN' AND "
            "FISCAL_YEAR = ? UNION SELECT COUNTY_ID FROM QEL_LEAS WHERE STAT_TYPE = 'OPEN' AND FISCAL_YEAR = ? AND "
            "LEA_TYPE IN (2, 3, 5) AND AU_COUNTY = ?",
            {C, Y, Y, C});
        return [=](int32_t county, int32_t district, int32_t, int32_t form) {
            if (county != c.CountyID) return counties.count(county) > 0 && countyLevel(form);
            if (!countyLevel(form)) return true;
            return au ? outside.count(district) == 0 : district == c.DistrictID;
        };
    }
    case kDistrict:
        if (in.global.bSelpaAu) {
            std::vector<Value> regions;
            for (auto rs = program.query("SELECT SELPA_AU_REGION FROM QEL_LEAS WHERE LEA_TYPE = 5 AND "
                                         "SCHOOL_DISTRICT_ID = ? AND STAT_TYPE = 'OPEN'",
                                         {D});
                 !rs->eof(); rs->moveNext())
                regions.push_back(rs->value(0));
            if (regions.empty()) regions.emplace_back(c.AURegion);
            std::string marks;
            for (size_t i = 0; i < regions.size(); ++i) marks += i ? ",?" : "?";
            std::vector<Value> params{C, D, Y};
            params.insert(params.end(), regions.begin(), regions.end());
            const std::set<std::string> allowed = cdsCodes(
                program,
                "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                "AND FISCAL_YEAR = ? AND LEA_TYPE = 3 AND STAT_TYPE = 'OPEN' UNION SELECT SCHOOL_DISTRICT_ID, "
                "SCHOOL_ID FROM QEL_LEAS WHERE STAT_TYPE = 'OPEN' AND LEA_TYPE IN (3, 2, 5) AND SELPA_AU_REGION IN (" +
                    marks + ") AND SELPA_AU_REGION IS NOT NULL AND SELPA_DISTRICTREGION IS NOT NULL",
                params);
            return [=](int32_t, int32_t district, int32_t school, int32_t form) {
                if (district == c.DistrictID) return true;
                return allowed.count(cdsCode(district, school)) > 0 && countyLevel(form);
            };
        } else {
            const bool fills = !program.scalar("SELECT 1 FROM QEL_LEAS WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                               "AND LEA_TYPE = 4 AND CS_BA_CHARTER_FILL_BY_DIST = -1 LIMIT 1",
                                               {C, D})
                                    .isEmpty();
            if (fills) {
                const Value office = program.scalar(
                    "SELECT SCHOOL_DISTRICT_ID FROM QEL_LEAS WHERE COUNTY_ID = ? AND LEA_TYPE = 2 LIMIT 1", {C});
                csBaOffice = number(office);
            }
            const int32_t officeDistrict = csBaOffice;
            return [=](int32_t, int32_t district, int32_t, int32_t form) {
                return district == c.DistrictID || (officeDistrict != 0 && form == 50 && district == officeDistrict);
            };
        }
    case kCharter:
        return [=](int32_t, int32_t, int32_t school, int32_t) { return school == c.SchoolId; };
    case kAuditor:
        return [=](int32_t county, int32_t, int32_t, int32_t form) { return county == c.CountyID && form == 29; };
    case kSelpa: {
        const std::set<std::string> allowed =
            cdsCodes(program,
                     "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM QEL_LEAS WHERE LEA_TYPE IN (3, 2, 5) AND "
                     "SELPA_AU_REGION = ? AND SELPA_AU_REGION IS NOT NULL AND SELPA_DISTRICTREGION IS NOT NULL",
                     {Value(c.AURegion)});
        return [=](int32_t, int32_t district, int32_t school, int32_t form) {
            if (!countyLevel(form)) return false;
            if (district == c.DistrictID) return school == c.SchoolId;
            return allowed.count(cdsCode(district, school)) > 0;
        };
    }
    default:
        return [](int32_t, int32_t, int32_t, int32_t) { return true; };
    }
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

// Every row the run would write is of the year and period and in scope.
bool rowsInScope(Database& file, Database& program, const ImportCheckInput& in, const ScopeTest& inScope) {
    const int32_t year = in.global.ReportYear, period = in.global.ReportPeriod;
    auto sameTime = [&](const Recordset& rs) {
        return number(rs.value("FISCAL_YEAR")) == year && number(rs.value("PERIOD_ID")) == period;
    };
    auto rowInScope = [&](const Recordset& rs, int32_t form) {
        return sameTime(rs) && inScope(number(rs.value("COUNTY_ID")), number(rs.value("SCHOOL_DISTRICT_ID")),
                                       number(rs.value("SCHOOL_ID")), form);
    };
    std::set<Lea> groupLeas;
    for (auto g = file.query("SELECT * FROM EXPORT_FILE_INFO"); !g->eof(); g->moveNext()) {
        const Value name = g->value("FORM_GROUP_NAME");
        if (name.isNull()) return false;
        ImportGroup group{textOf(name), number(g->value("FISCAL_YEAR")), number(g->value("PERIOD_ID")),
                          number(g->value("COUNTY_ID")), number(g->value("SCHOOL_DISTRICT_ID")),
                          number(g->value("SCHOOL_ID"))};
        const auto form = catalogForm(program, group.form);
        if (!form || form->table.empty()) {
            if (!sameTime(*g)) return false;
            continue;  // passed over by the run: nothing of it is written
        }
        if (!rowInScope(*g, form->formNo)) return false;
        groupLeas.insert({group.county, group.district, group.school});
        // The group's status row, which the run takes over.
        if (file.scalar("SELECT 1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? "
                        "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND FORM_NO = ?",
                        {Value(group.year), Value(group.period), Value(group.county), Value(group.district),
                         Value(group.school), Value(form->formNo)})
                .isEmpty())
            return false;
        const std::string table = file.tableName(group.form);
        if (table.empty()) continue;
        const Selection sel = groupSelection(group.form, group, in.context, true);
        auto rows = file.query("SELECT * FROM " + quoteIdentifier(table) + sel.where, sel.params);
        for (; !rows->eof(); rows->moveNext()) {
            if (!rowInScope(*rows, form->formNo)) return false;
            for (const ChildRule& child : importChildren(upper(group.form))) {
                const std::string childTable = file.tableName(child.table);
                if (childTable.empty()) continue;
                const Selection cs = childSelection(program, child, form->table, *rows);
                for (auto kids = file.query("SELECT * FROM " + quoteIdentifier(childTable) + cs.where, cs.params);
                     !kids->eof(); kids->moveNext())
                    if (!rowInScope(*kids, form->formNo)) return false;
            }
        }
    }
    // Answers, funding models and contacts: of the year and period, and of an LEA of the file's
    // groups or one the scope allows.
    auto smallRowInScope = [&](const Recordset& rs) {
        if (!sameTime(rs)) return false;
        const Lea lea{number(rs.value("COUNTY_ID")), number(rs.value("SCHOOL_DISTRICT_ID")),
                      number(rs.value("SCHOOL_ID"))};
        return groupLeas.count(lea) > 0 || inScope(lea.county, lea.district, lea.school, 0);
    };
    for (const MergeRule& merge : importMerges()) {
        const std::string table = file.tableName(merge.table);
        if (table.empty()) continue;
        Selection sel;
        if (upper(merge.table) == "IMPORTCONTACTINFO") {
            const auto contacts = contactSelection(in.global.LogonUserGroup, in.context);
            if (!contacts) continue;
            sel = *contacts;
        }
        for (auto rs = file.query("SELECT * FROM " + quoteIdentifier(table) + sel.where, sel.params); !rs->eof();
             rs->moveNext())
            if (!smallRowInScope(*rs)) return false;
    }
    return true;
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
        const Value Y(in.global.ReportYear), P(in.global.ReportPeriod);
        if (!file.scalar("SELECT 1 FROM LEA_FORMS_STATUS WHERE PERIOD_ID IS NOT ? OR FISCAL_YEAR IS NOT ? LIMIT 1",
                         {P, Y})
                 .isEmpty())
            return false;

        int32_t csBaOffice = 0;
        const ScopeTest inScope = scopeOf(program, in, csBaOffice);
        bool formFifty = false;
        for (auto rs = file.query("SELECT COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, PY_FORMS_CORRECTED "
                                  "FROM LEA_FORMS_STATUS");
             !rs->eof(); rs->moveNext()) {
            const int32_t form = number(rs->value(3));
            if (!inScope(number(rs->value(0)), number(rs->value(1)), number(rs->value(2)), form)) return false;
            formFifty = formFifty || form == 50;
            // Prior-year correction mode: corrected rows only in it, uncorrected ones only outside.
            const Value corrected = rs->value(4);
            const std::string mark = corrected.isNull() ? std::string() : upper(textOf(corrected));
            if (in.correctionMode ? mark == "NO" : mark == "YES") return false;
        }
        if (csBaOffice != 0 && formFifty) {
            Transaction tx(file);
            rekeyToDistrict(file, in.context.DistrictID);
            tx.commit();
            rekeyed = true;
        }
        return rowsInScope(file, program, in, inScope);
    } catch (...) {
        // A malformed file (a missing column, a Null key, not a database at all) is refused.
        return false;
    }
}

}  // namespace corvanta::interchange
