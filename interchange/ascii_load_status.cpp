// The form status rows the ASCII import writes: the LEA's status row of the imported form, the
// resets of the forms that depend on it, and the combined certificate number of the forms with
// child tables.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "core/form_keys.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/ascii_load.h"
#include "interchange/form_tables.h"

namespace corvanta::interchange {

namespace {

bool asciiFormIn(int16_t form, std::initializer_list<int16_t> forms) {
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

// The forms the row write-back takes a status row with the school for (L1), and the forms of the
// group status (L0, the same without 47 and 95).
bool inAsciiRowSchoolForms(int16_t form) { return asciiFormIn(form, {41, 45, 48, 49, 50, 55, 100, 101, 102, 47, 95}); }

// One reset of dependent forms' edit-check results. `forms` empty: the imported form itself;
// `periods` empty: the imported row's period.
struct AsciiDependentReset {
    std::vector<int16_t> when;  // imported forms the reset belongs to
    int16_t whenPeriod;                   // the imported row's period, 0 for any
    bool schoolForms;                     // true: only for forms of L1; false: only outside it
    bool groupStep;                       // also applied by the group status of forms with child tables
    std::vector<int16_t> forms;
    std::vector<int16_t> periods;
    bool sameSchool;                      // the row's school; false: every school
    bool needsOwnStatusRow;               // only when the imported form's status row exists
};

const std::vector<AsciiDependentReset> kAsciiDependentResets = {
    // P-2 rows clear the Annual results of the same form and LEA.
    {{41, 45, 49, 102}, 2, true, true, {}, {3}, true, false},
    // P-1 infant funding clears its P-2 and Annual results.
    {{102}, 1, true, true, {102}, {2, 3}, true, false},
    // Charter block grant attendance clears the charter's basic aid supplement.
    {{45}, 0, true, false, {50}, {}, true, false},
    // District attendance clears the district's necessary small school ADA and small ROC/P forms.
    {{21}, 0, false, false, {110, 111, 112, 95}, {}, false, true},
    // County office attendance clears the small ROC/P form.
    {{26}, 0, false, false, {95}, {}, false, true},
};

// The child tables of the combined certificate number, with whether their selection takes the school.
struct AsciiGroupChild {
    int16_t form;
    const char* table;
    bool withSchool;
};
const AsciiGroupChild kAsciiGroupChildren[] = {
    {49, "AttCsBgCoeAda", true},
    {26, "AeCoe", false},
    {102, "InfantFundingAllocation", true},
    {102, "InfantFundingTransfer", true},
};

std::string asciiKeyPart(int32_t key) { return key == 0 ? std::string() : std::to_string(key); }

Value asciiNowValue() {
    const QDateTime now = asciiImportNow();
    return Value(Date::fromParts(now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                                 now.time().minute(), now.time().second()));
}

}  // namespace

bool isAsciiSchoolLevelForm(int16_t form) { return asciiFormIn(form, {41, 45, 47, 48, 49, 50, 55, 100, 101, 102}); }

bool asciiLeaTakesSchool(int16_t form) { return asciiFormIn(form, {41, 45, 48, 49, 50, 55, 100, 101, 102}); }

void writeAsciiImportStatus(Database& db, int16_t form, const AsciiLeaKey& lea, int32_t certificate, int32_t count) {
    const bool withSchool = isAsciiSchoolLevelForm(form);
    std::string where = " WHERE FORM_NO = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ?";
    std::vector<Value> params{Value(int32_t{form}), Value(lea.county), Value(lea.district)};
    if (withSchool) {
        where += " AND SCHOOL_ID = ?";
        params.emplace_back(lea.school);
    }
    where += " AND PERIOD_ID = ? AND FISCAL_YEAR = ?";
    params.emplace_back(int32_t{lea.period});
    params.emplace_back(lea.year);
    // Several rows may match when the school does not count: only the first is written.
    Value rowid = db.scalar("SELECT rowid FROM LEA_FORMS_STATUS" + where + " ORDER BY rowid LIMIT 1", params);
    if (rowid.isEmpty()) {
        std::string names = "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, PY_REASON_CODE, PY_FORMS_CORRECTED";
        std::vector<Value> values{Value(lea.year), Value(int32_t{lea.period}), Value(lea.county), Value(lea.district),
                                  Value(int32_t{0}), Value("No")};
        if (withSchool) {
            names += ", SCHOOL_ID";
            values.emplace_back(lea.school);
        }
        names += ", FORM_NO";
        values.emplace_back(int32_t{form});
        std::string marks;
        for (size_t i = 0; i < values.size(); ++i) marks += i ? ", ?" : "?";
        db.execute("INSERT INTO LEA_FORMS_STATUS (" + names + ") VALUES (" + marks + ")", values);
        rowid = db.scalar("SELECT last_insert_rowid()");
    }
    db.execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, NUM_ERROR = 0, NUM_WARNING = 0, "
               "LAST_MODIFIED_DATE = ?, LAST_EDIT_CHECK_DATE = NULL WHERE rowid = ?",
               {Value(certificate), Value(count), asciiNowValue(), rowid});
}

void resetAsciiDependentForms(Database& db, int16_t form, const AsciiLeaKey& lea, bool groupStep) {
    const bool schoolForm = inAsciiRowSchoolForms(form);
    for (const AsciiDependentReset& r : kAsciiDependentResets) {
        if (std::find(r.when.begin(), r.when.end(), form) == r.when.end() || r.schoolForms != schoolForm) continue;
        if (r.whenPeriod != 0 && r.whenPeriod != lea.period) continue;
        if (groupStep && !r.groupStep) continue;
        if (r.needsOwnStatusRow &&
            db.scalar("SELECT 1 FROM LEA_FORMS_STATUS WHERE FORM_NO = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND "
                      "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? LIMIT 1",
                      {Value(int32_t{form}), Value(lea.year), Value(int32_t{lea.period}), Value(lea.county),
                       Value(lea.district)})
                .isEmpty())
            continue;
        const std::vector<int16_t> forms = r.forms.empty() ? std::vector<int16_t>{form} : r.forms;
        const std::vector<int16_t> periods = r.periods.empty() ? std::vector<int16_t>{lea.period} : r.periods;
        for (int16_t f : forms) {
            for (int16_t p : periods) {
                std::string sql = "UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = NULL "
                                  "WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND FORM_NO = ? AND PERIOD_ID = ? AND "
                                  "SCHOOL_DISTRICT_ID = ? AND NUM_RECORD > 0";
                std::vector<Value> params{Value(lea.year), Value(lea.county), Value(int32_t{f}), Value(int32_t{p}),
                                          Value(lea.district)};
                if (r.sameSchool) {
                    sql += " AND SCHOOL_ID = ?";
                    params.emplace_back(lea.school);
                }
                db.execute(sql, params);
            }
        }
    }
}

int32_t asciiGroupCertKey(Database& db, int16_t form, const AsciiLeaKey& lea, int32_t formKey, int32_t& count) {
    std::string text = asciiKeyPart(formKey);
    for (const AsciiGroupChild& child : kAsciiGroupChildren) {
        if (child.form != form) continue;
        const std::string table = db.tableName(child.table);
        if (table.empty()) continue;
        std::string sql = "SELECT * FROM " + quoteIdentifier(table) +
                          " WHERE county_id = ? AND school_district_id = ? AND fiscal_year = ? AND period_id = ?";
        std::vector<Value> params{Value(lea.county), Value(lea.district), Value(lea.year), Value(int32_t{lea.period})};
        if (child.withSchool) {
            sql += " AND SCHOOL_ID = ?";
            params.emplace_back(lea.school);
        }
        auto rows = db.query(sql, params);
        if (rows->recordCount() < 1) continue;
        text += asciiKeyPart(GetGroupCertKey(*rows, GetSortOrder(app().gGlobalParam, upper(child.table))));
        count += rows->recordCount();
    }
    return MyCRC32().GetCRC32(text);
}

}  // namespace corvanta::interchange
