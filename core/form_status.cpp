/*
 * Keeps the row of lea_forms_status that tells how many records a form has, how its last edit
 * check ended and when it was last changed. OnFormOpen loads that row into the context;
 * OnFormClose counts and keys the form's rows anew and writes the result back through
 * writeStatusRow, the writer shared by three of the update functions. StatusResetOnSave walks a
 * table of rules to clear the check state of dependent forms, and EditCheckAllowed and
 * AnnualSaveAllowed read status rows to decide whether the user may go on. The SQL runs on the
 * shared connection, and the windows are reached through the callbacks of windowLinks().
 */
#include "core/form_status.h"

#include <cctype>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// Form numbers these rules tie together.
namespace form {
constexpr int32_t AttendanceDistrict = 21;
constexpr int32_t AttendanceCoe = 26;
constexpr int32_t CharterRevenueLimit = 41;
// The SQL in EditCheckAllowed also holds this number as plain text (A.Form_No = 45), so a change
// here needs one there.
constexpr int32_t CharterBlockGrant = 45;
constexpr int32_t CoeCharterBlockGrant = 49;
constexpr int32_t CharterBasicAid = 50;
constexpr int32_t CoeCommunitySpecialEd = 88;
constexpr int32_t DistrictLevel95 = 95;
constexpr int32_t InfantFunding = 102;
constexpr int32_t SmallContinuationHigh = 110;
constexpr int32_t SmallElementary = 111;
constexpr int32_t SmallHigh = 112;
}  // namespace form

// The district whose logged-on users check the charter basic aid supplement without its prerequisite.
constexpr int32_t kStateLogonDistrict = 67041;

// writeStatusRow keeps these forms' status under school 0, one row for a district, and
// EditCheckAllowed asks for the district's attendance form before they are checked.
bool isSmallSchoolForm(int32_t formNo) {
    return formNo == form::SmallContinuationHigh || formNo == form::SmallElementary || formNo == form::SmallHigh;
}

Database& shared() { return gAdoUtils().Conn(); }

// A zero date means "no date" in the context; bound as it is, it would be stored as a real day.
Value dateOrNull(const Date& d) { return isZeroDate(d) ? Value::null() : Value(d); }

// The status row's values that the prerequisites read.
struct StatusRow {
    bool exists = false;
    Value numRecord, numError, checkDate, modifiedDate;

    // A null count and a count of 0 both mean no records; the null test comes first so that the
    // comparison only meets a number.
    bool hasRecords() const { return exists && !numRecord.isNull() && numRecord > Value(int32_t{0}); }
    // Checked since its last change, with no error.
    bool passed() const {
        // A null error count means that no check result is stored, which is not the same as 0
        // errors, so it does not pass.
        if (!exists || checkDate.isNull() || numError.isNull() || numError > Value(int32_t{0})) return false;
        // Equal dates pass: checked at 10:00 and changed at 10:00 is still good, changed at 10:01
        // is not. Without a modified date there is no change to compare with.
        return modifiedDate.isNull() || !(checkDate < modifiedDate);
    }
};

// Reads one status row into a StatusRow. A school of 0 is a real value and adds its condition,
// since the optional then holds something; only an empty optional leaves the school open, and the
// first row found is taken.
StatusRow readStatus(int32_t year, int32_t period, int32_t county, int32_t district, std::optional<int32_t> school,
                     int32_t formNo) {
    std::string sql =
        "select last_edit_check_date,num_error,num_record,LAST_MODIFIED_DATE from lea_forms_status where "
        "fiscal_year = ? and period_id = ? and county_id = ? and form_no = ? and school_district_id = ?";
    // In the order of the question marks, where the form number stands before the district. Both
    // are integers, so a swap would compile and find the wrong row.
    std::vector<Value> params{Value(year), Value(period), Value(county), Value(formNo), Value(district)};
    if (school) {
        sql += " and school_id = ?";
        params.push_back(Value(*school));
    }
    auto rs = shared().query(sql, params);
    StatusRow row;
    // With exists false, hasRecords() and passed() are both false, so callers need no separate
    // test for a missing row unless it matters to them.
    if (rs->eof()) return row;
    row.exists = true;
    row.checkDate = rs->value("last_edit_check_date");
    row.numError = rs->value("num_error");
    row.numRecord = rs->value("num_record");
    row.modifiedDate = rs->value("LAST_MODIFIED_DATE");
    return row;
}

// The three ways of clearing a row's edit-check state.
enum class Clearing { ToZero, ToNull, DateOnly };

// The texts hold no question marks, so the bindings in applyRule start at its WHERE clause. Each
// choice nulls the check date, which alone makes passed() false whatever the counts say.
const char* clearingSet(Clearing c) {
    switch (c) {
        case Clearing::ToZero: return "num_error = 0, num_warning = 0, last_edit_check_date = null";
        case Clearing::ToNull: return "num_error = null, num_warning = null, last_edit_check_date = null";
        case Clearing::DateOnly: return "last_edit_check_date = null";
    }
    // Reached only by a value outside the enum; the switch returns for its three cases.
    return "";
}

// One rule of the dependencies between forms.
struct ResetRule {
    // The form whose event sets the rule off, compared with the context's FormNo in
    // StatusResetOnSave.
    int32_t trigger;
    // Each flag answers to one StatusEvent; a rule may set several, as the one for form 21 does
    // for save and delete.
    bool onSave, onDelete, onCalculated;
    int32_t atPeriod;                  // 0: any period
    std::vector<int32_t> targetForms;  // empty: the trigger form itself
    std::vector<int32_t> targetPeriods;  // empty: the context's period
    // Which schools' rows are hit: school 0 of the district, the context's own school, or, with
    // AnySchool, no condition on the school at all.
    enum Scope { DistrictSchoolZero, SameLea, AnySchool } scope;
    Clearing clearing;
    const char* onlyWhere;             // further condition on the target rows, or ""
};

// The rules are built once and stay unchanged. Form 102 shows how atPeriod and targetPeriods work:
// saved in period 1 it clears periods 2 and 3, in period 2 only period 3, in period 3 nothing. The
// two rules of form 88 split the rows by record count, above 0 or else 0 or null; neither changes
// that count, so no row is cleared by both and their order does not matter.
const std::vector<ResetRule>& resetRules() {
    static const std::vector<ResetRule> rules = {
        {form::AttendanceDistrict, true, true, false, 0,
         {form::SmallContinuationHigh, form::SmallElementary, form::SmallHigh, form::DistrictLevel95}, {},
         ResetRule::DistrictSchoolZero, Clearing::ToNull, ""},
        {form::CharterBlockGrant, true, false, false, 0, {form::CharterBasicAid}, {}, ResetRule::SameLea,
         Clearing::DateOnly, ""},
        {form::CharterBlockGrant, false, false, true, 2, {}, {3}, ResetRule::SameLea, Clearing::ToZero,
         "NUM_RECORD is not null"},
        {form::CharterRevenueLimit, false, false, true, 2, {}, {3}, ResetRule::SameLea, Clearing::ToZero,
         "NUM_RECORD is not null"},
        {form::CoeCharterBlockGrant, false, false, true, 2, {}, {3}, ResetRule::SameLea, Clearing::ToZero,
         "NUM_RECORD is not null"},
        {form::InfantFunding, true, false, false, 1, {}, {2, 3}, ResetRule::SameLea, Clearing::ToZero,
         "NUM_RECORD is not null"},
        {form::InfantFunding, true, false, false, 2, {}, {3}, ResetRule::SameLea, Clearing::ToZero,
         "NUM_RECORD is not null"},
        {form::CoeCommunitySpecialEd, true, true, false, 0, {}, {}, ResetRule::AnySchool, Clearing::ToZero,
         "num_record > 0"},
        {form::CoeCommunitySpecialEd, true, true, false, 0, {}, {}, ResetRule::AnySchool, Clearing::ToNull,
         "(num_record = 0 or num_record is null)"},
    };
    return rules;
}

// Turns one rule into one UPDATE within the context's year, county and district. Each piece of SQL
// with a question mark is added together with its value, so the order of the pieces below may
// change only along with their bindings.
void applyRule(const ResetRule& r, const GlobalParam& gp) {
    std::string sql = std::string("update lea_forms_status set ") + clearingSet(r.clearing) +
                      " where fiscal_year = ? and county_id = ? and school_district_id = ?";
    std::vector<Value> params{Value(gp.ReportYear), Value(gp.CountyID), Value(gp.DistrictID)};
    // Adds one mark for each value: periods 2 and 3 give "period_id in (?, ?)". The list must not
    // be empty, which the two calls below see to by putting in the trigger form or the context's
    // period.
    auto inList = [&](const char* column, const std::vector<int32_t>& values) {
        sql += std::string(" and ") + column + " in (";
        for (size_t i = 0; i < values.size(); ++i) {
            sql += i ? ", ?" : "?";
            params.push_back(Value(values[i]));
        }
        sql += ")";
    };
    inList("form_no", r.targetForms.empty() ? std::vector<int32_t>{r.trigger} : r.targetForms);
    inList("period_id", r.targetPeriods.empty() ? std::vector<int32_t>{gp.ReportPeriod} : r.targetPeriods);
    if (r.scope == ResetRule::DistrictSchoolZero) {
        sql += " and school_id = 0";
    } else if (r.scope == ResetRule::SameLea) {
        sql += " and school_id = ?";
        params.push_back(Value(gp.SchoolId));
    }
    // Read through the pointer and pasted in as SQL, so a rule must give "" rather than a null
    // pointer, and only fixed text.
    if (*r.onlyWhere) sql += std::string(" and ") + r.onlyWhere;
    shared().execute(sql, params);
}

const char* kCannotCheck = "\r\nCannot process edit check(s) now.";

}  // namespace

// One set for the whole program, made at the first call. A link may be unset while its window is
// not there, so the functions here test each one before calling it.
WindowLinks& windowLinks() {
    static WindowLinks links;
    return links;
}

// An exact comparison is right here: the value is a marker, not the result of a calculation.
bool isZeroDate(const Date& d) { return d.serial == 0.0; }

// ------------------------------------------------------------------ open and close

void OnFormOpen(GlobalParam& gp) {
    // Loads the open form's status into the context, then prepares the window that app().gCaller
    // names. The queries and window calls stand in separate steps, and the later ones cope with a
    // recordset that was never set.
    Trap t("modMain", "OnFormOpen");
    std::unique_ptr<Recordset> rs;
    t.step([&] {
        rs = shared().query(
            "select * from lea_forms_status where fiscal_year = ? and period_id = ? and county_id = ? and "
            "school_district_id = ? and school_id = ? and form_no = ?",
            {Value(gp.ReportYear), Value(gp.ReportPeriod), Value(gp.CountyID), Value(gp.DistrictID),
             Value(gp.SchoolId), Value(gp.FormNo)});
    });
    t.step([&] {
        // A failed query and a missing row are treated alike: the counts become 0 and the dates
        // zero, so nothing of the form opened before stays in the context.
        const bool found = rs && !rs->eof();
        auto count = [&](const char* col) {
            // A stored null count also becomes 0 here, and a later write of the counts from this
            // context stores that 0 in place of the null.
            return found ? static_cast<int16_t>(CInt(Nz(rs->value(col), Value(int16_t{0})))) : int16_t{0};
        };
        auto date = [&](const char* col) {
            const Value v = found ? rs->value(col) : Value::null();
            return v.isNull() ? Date{} : v.date();
        };
        gp.NumRecord = count("NUM_RECORD");
        gp.NumError = count("NUM_ERROR");
        gp.NumWarning = count("NUM_WARNING");
        gp.LastModifiedDate = date("LAST_MODIFIED_DATE");
        gp.EditCheckDate = date("LAST_EDIT_CHECK_DATE");
    });
    const std::string& caller = app().gCaller;
    auto& links = windowLinks();
    if (caller == "New User" || caller == "Update User") {
        t.step([&] {
            if (links.contactAddUserGroup) {
                links.contactAddUserGroup("School District");
                links.contactAddUserGroup("Charter School");
            }
        });
    }
    if (caller == "frmMain") {
        t.step([&] {
            if (links.mainPrepareOnOpen) links.mainPrepareOnOpen();
            if (links.mainEnable) links.mainEnable();
        });
    }
}

// Brings the status row up to date with the rows the form now has. The certificate key and the
// record count must be in the context before UpdateFormStatus runs, as it stores what it finds
// there; the windows are refreshed after that, so that they can show the new state.
void OnFormClose(GlobalParam& gp) {
    Trap t("modMain", "OnFormClose");
    std::unique_ptr<Recordset> rs;
    t.step([&] {
        // A table name cannot be bound as a parameter, so it is looked up in the database first
        // and then quoted into the text.
        const std::string table = shared().tableName(gp.formname);
        if (table.empty()) throw DbError("The form table '" + gp.formname + "' does not exist.");
        BoundSql sql{" select * from " + quoteIdentifier(table), {}};
        sql += GetWhereClause(gp);
        // For these two groups GetWhereClause stops at the county, so the narrowing is done here
        // by the UserGroup worked on: LogonUserGroup 2 with UserGroup 3 reads one district, with
        // UserGroup 4 one school, with UserGroup 2 the whole county. Other logons already have
        // their district condition.
        if (gp.LogonUserGroup == 2 || gp.LogonUserGroup == 7) {
            if (gp.UserGroup == 3)
                sql += {" and School_District_Id = ?", {Value(gp.DistrictID)}};
            else if (gp.UserGroup == 4 || gp.UserGroup == 6)
                sql += {" and School_District_Id = ? and School_Id = ?", {Value(gp.DistrictID), Value(gp.SchoolId)}};
        }
        // The form key is made from the rows as they come, so they must be read in primary key
        // order. The empty name makes GetSortOrder take gp.formname, the table read here.
        sql.text += GetSortOrder(gp, std::string());
        rs = gAdoUtils().openRecordset(sql.text, sql.params);
    });
    t.step([&] {
        // Without rows read, the context keeps its earlier key and count, and these are what the
        // status row gets.
        if (!rs) return;
        genRecCertKey(gp, *rs, std::string());
        gp.CertKey = genFormCertKey(*rs);
        gp.NumRecord = static_cast<int16_t>(rs->recordCount());
    });
    t.step([&] { UpdateFormStatus(gp); });
    auto& links = windowLinks();
    t.step([&] {
        if (links.mainEnable) links.mainEnable();
    });
    // Stays "A" when the form is not listed in KVR_TOLV_FORMS or the lookup fails, so the refresh
    // below always has a category.
    std::string category = "A";
    t.step([&] {
        const Value c = shared().scalar(" select CATEGORY from KVR_TOLV_FORMS where FORM_NO = ?", {Value(gp.FormNo)});
        if (!c.isEmpty()) category = textOf(c);
    });
    t.step([&] {
        if (!links.mainRefreshForms) return;
        // Forms 29, 30 and 31 are refreshed by their number, the others by their category;
        // mainRefreshForms gets one of the two and nothing for the other.
        if (gp.FormNo > 28 && gp.FormNo < 32)
            links.mainRefreshForms(gp.FormNo, std::nullopt);
        else
            links.mainRefreshForms(std::nullopt, category);
    });
}

namespace {

// The one status writer behind UpdateFormStatus, UpdateCOEFormsStatus and UpdateSavedFormStatus:
// the context's status row (per district for the small-school forms: school 0), added when
// missing, with its key, count, the check counts when asked and the dates the context holds. A
// zero date in the context is never stored. True when the row was written.
bool writeStatusRow(GlobalParam& gp, bool writeCounts, bool writeCheckDate, const char* module, const char* procedure) {
    Trap t(module, procedure);
    const bool small = isSmallSchoolForm(app().gGlobalParam.FormNo);
    DataAccess da;
    std::unique_ptr<Recordset> rs;
    t.step([&] {
        rs = da.GetRecordset(
            " select * from LEA_FORMS_STATUS  where FORM_NO = ? and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
            "SCHOOL_ID = ? and PERIOD_ID = ? and FISCAL_YEAR = ?",
            gConnectString(), gAdoUtils().connection(), false,
            {Value(gp.FormNo), Value(gp.CountyID), Value(gp.DistrictID), Value(small ? 0 : gp.SchoolId),
             Value(gp.ReportPeriod), Value(gp.ReportYear)});
    });
    // The read failed, so it is unknown whether the row exists; adding one now could double it.
    if (!rs) return false;
    t.step([&] {
        // An existing row keeps its key and its PY_ columns; these are filled only for a new one,
        // with the same start values that the reset in UpdateSetCOEFormsStatus uses.
        if (!rs->eof()) return;
        rs->addNew();
        rs->setValue("FISCAL_YEAR", Value(gp.ReportYear));
        rs->setValue("PERIOD_ID", Value(gp.ReportPeriod));
        rs->setValue("COUNTY_ID", Value(gp.CountyID));
        rs->setValue("SCHOOL_DISTRICT_ID", Value(gp.DistrictID));
        rs->setValue("PY_REASON_CODE", Value(int16_t{0}));
        rs->setValue("PY_FORMS_CORRECTED", Value("No"));
        rs->setValue("SCHOOL_ID", Value(small ? 0 : gp.SchoolId));
        rs->setValue("FORM_NO", Value(gp.FormNo));
    });
    t.step([&] {
        rs->setValue("CERTIFICATE_NUMBER", Value(gp.CertKey));
        rs->setValue("NUM_RECORD", Value(gp.NumRecord));
        // Leaves the stored error and warning counts as they are, for a save that is not an edit
        // check.
        if (!writeCounts) return;
        rs->setValue("NUM_ERROR", Value(gp.NumError));
        rs->setValue("NUM_WARNING", Value(gp.NumWarning));
    });
    t.step([&] {
        // A zero date leaves the stored one in place, so this function can set a date but never
        // clear it; clearing goes through applyRule or the reset in UpdateSetCOEFormsStatus.
        if (writeCheckDate && !isZeroDate(gp.EditCheckDate)) rs->setValue("LAST_EDIT_CHECK_DATE", Value(gp.EditCheckDate));
        if (!isZeroDate(gp.LastModifiedDate)) rs->setValue("LAST_MODIFIED_DATE", Value(gp.LastModifiedDate));
    });
    // Set only after the submit has returned, so an error on the way there is reported as false.
    bool written = false;
    t.step([&] {
        da.SubmitRecordset(*rs, gConnectString(), gAdoUtils().connection());
        written = true;
    });
    return written;
}

}  // namespace

// The result is dropped: OnFormClose goes on to refresh the windows whether or not the row was
// written.
void UpdateFormStatus(GlobalParam& gp) { writeStatusRow(gp, true, true, "modMain", "UpdateFormStatus"); }

// ------------------------------------------------------------------ status writes of the screens

bool UpdateCOEFormsStatus(GlobalParam& gp, bool editCheck) {
    // The error and warning counts are written in either case; editCheck decides only whether the
    // check date goes with them.
    return writeStatusRow(gp, true, editCheck, "modCOE", "UpdateCOEFormsStatus");
}

// Stores the key, the record count and the modified date but leaves the last check's result alone.
// Once the modified date is later than the stored check date, passed() is false and the form needs
// a new check.
bool UpdateSavedFormStatus(GlobalParam& gp) {
    return writeStatusRow(gp, false, false, "modCOE", "UpdateCOEFormsStatus");
}

// Updates the row directly, without adding a missing one: reset empties it back to its start
// values, otherwise it takes the context's key, count and modified date. True tells that the
// statement ran, not that a row was there to change.
bool UpdateSetCOEFormsStatus(GlobalParam& gp, bool reset) {
    Trap t("modCOE", "UpdateSetCOEFormsStatus");
    bool written = false;
    t.step([&] {
        std::string sql = "Update LEA_FORMS_STATUS set ";
        std::vector<Value> params;
        if (reset) {
            sql += " CERTIFICATE_NUMBER=null,  NUM_RECORD=null,  NUM_ERROR=null,  NUM_WARNING=null, "
                   " LAST_EDIT_CHECK_DATE=null,  LAST_EXPORT_DATE=null,  LAST_MODIFIED_DATE=null, "
                   " LAST_IMPORT_DATE=null,  PY_REASON_CODE=0,  PY_CORRECTION_NOTE=null,  PY_FORMS_CORRECTED='No' ";
        } else {
            sql += " CERTIFICATE_NUMBER=?,  NUM_RECORD=?,  LAST_MODIFIED_DATE=?";
            params = {Value(gp.CertKey), Value(gp.NumRecord), dateOrNull(gp.LastModifiedDate)};
            // Without a modified date the column and its value must go together: the statement
            // then has two marks before the key instead of three, and eight values in all instead
            // of nine.
            if (isZeroDate(gp.LastModifiedDate)) sql = "Update LEA_FORMS_STATUS set  CERTIFICATE_NUMBER=?,  NUM_RECORD=?";
            if (isZeroDate(gp.LastModifiedDate)) params.pop_back();
        }
        sql += " where fiscal_year = ? and period_id = ? and county_id = ? and school_district_id = ? and "
               "school_id = ? and Form_No = ?";
        // Added last and in the order of the WHERE clause, since the values of the SET part come
        // before them.
        for (int32_t v : {gp.ReportYear, gp.ReportPeriod, gp.CountyID, gp.DistrictID, gp.SchoolId, gp.FormNo})
            params.push_back(Value(v));
        // On the shared connection, so that it lands or goes back with the delete it follows.
        DataAccess().ExecuteQuery(sql, gAdoUtils().ConnectString, gAdoUtils().connection(), params);
        written = true;
    });
    return written;
}

// Compares four pairs of columns and returns true when at least one differs: 5 against 4 in a
// single pair is enough, while four equal pairs give false. Callers must read the result in that
// sense.
bool bTab4CheckPassed(Recordset& rs) {
    bool differs = false;
    trap("modCOE", "bTab4CheckPassed", [&] {
        static const std::pair<const char*, const char*> kPairs[] = {
            {"InOpSDC1", "InAllocSDC1"}, {"InOpSDC2", "InAllocSDC2"}, {"InOpRs", "InAllocRs"}, {"InOpDIS", "InAllocDIS"}};
        for (const auto& [operated, allocated] : kPairs)
            // The old comparison: a pair with a Null is never "different".
            if (rs.value(operated) != rs.value(allocated)) differs = true;
    });
    return differs;
}

// Both sides go through UCase, so the case of the name does not matter. A lookup that fails gives
// 0, which is none of the form numbers named above.
int32_t getFormDetails(const std::string& formName) {
    int32_t formNo = 0;
    trap("modCOE", "getFormDetails", [&] {
        auto rs = DataAccess().GetRecordset("select FORM_NO from KVR_TOLV_FORMS where UCase(FORM_NAME) = UCase(?)",
                                            gConnectString(), gAdoUtils().connection(), false, {Value(formName)});
        formNo = CLng(rs->value("FORM_NO"));
    });
    return formNo;
}

// The district comes before the county in the argument list but after it in the statement. All
// four ids are of the same type, so the compiler notices no mix-up in a call or in the bindings.
bool TolvNotesDeletion(int32_t fiscalYear, int32_t districtId, int32_t countyId, int32_t schoolId,
                       const std::string& formName, int16_t period) {
    bool deleted = false;
    trap("modCOE", "TolvNotesDeletion", [&] {
        shared().execute(
            "DELETE FROM TOLV_FORM_NOTES WHERE Fiscal_Year = ? And Period_ID = ? And County_ID = ? And "
            "School_District_ID = ? And SCHOOL_ID = ? and Form_Name = ? COLLATE NOCASE",
            {Value(fiscalYear), Value(period), Value(countyId), Value(districtId), Value(schoolId), Value(formName)});
        // Also true when the form had no notes: the delete ran and found nothing to remove.
        deleted = true;
    });
    return deleted;
}

// Resets a form's status row to a fresh one, first deleting the form's own rows if the status
// shows no modified date, then applies the corrected-LEA rule and refreshes the main window. The
// later steps run even when there was no status row to reset.
void ValidateDeleteFormStatus(GlobalParam& gp) {
    Trap t("modMain", "ValidateDeleteFormStatus");
    // The form whose rows stay when its status row is reset.
    constexpr int32_t kFormKeepingRows = 24;
    // The order serves three statements: the WHERE clause below, the column list of the insert,
    // and, without the form number at the end, the delete from the form's table.
    const std::vector<Value> key{Value(gp.ReportYear), Value(gp.ReportPeriod), Value(gp.CountyID),
                                 Value(gp.DistrictID), Value(gp.SchoolId), Value(gp.FormNo)};
    const char* keyWhere =
        " where fiscal_year = ? and period_id = ? and county_id = ? and school_district_id = ? and school_id = ? "
        "and form_no = ?";
    std::unique_ptr<Recordset> row;
    t.step([&] { row = shared().query(std::string("select * from LEA_FORMS_STATUS ") + keyWhere, key); });
    if (row && !row->eof()) {
        t.step([&] {
            // A modified date marks rows that were saved, and these stay. The rows go only while
            // the status has no such date, and for form 24 not even then.
            if (!row->value("LAST_MODIFIED_DATE").isNull() || gp.FormNo == kFormKeepingRows) return;
            const std::string table = shared().tableName(gp.formname);
            if (table.empty()) throw DbError("The form table '" + gp.formname + "' does not exist.");
            shared().execute("delete from " + quoteIdentifier(table) +
                                 " where fiscal_year = ? and period_id = ? and county_id = ? and "
                                 "school_district_id = ? and school_id = ?",
                             {key[0], key[1], key[2], key[3], key[4]});
        });
        t.step([&] {
            // One transaction: a failed insert must not leave the form without a status row.
            Transaction tx(shared());
            shared().execute(std::string("delete from lea_forms_status") + keyWhere, key);
            // The counts, dates and certificate number are not named, so they fall back to the
            // table's defaults and nothing of the old check survives.
            shared().execute(
                "insert into lea_forms_status (fiscal_year,period_id,county_id,school_district_id,school_id,form_no,"
                "PY_REASON_CODE,PY_CORRECTION_NOTE,PY_FORMS_CORRECTED) values ( ?, ?, ?, ?, ?, ?,0,null,'No')",
                key);
            tx.commit();
        });
    }
    // The steps from here on read the program-wide context instead of gp, as the main window's
    // refresh follows what is selected there.
    const GlobalParam& g = app().gGlobalParam;
    auto& links = windowLinks();
    t.step([&] {
        const std::string school = links.mainLeaSchoolText ? links.mainLeaSchoolText() : std::to_string(g.SchoolId);
        ApplyCorrectedLeaRule(g.ReportYear, g.ReportPeriod, g.CountyID, g.DistrictID, CLng(Value(school)));
    });
    t.step([&] {
        if (links.mainRefreshLEAs) links.mainRefreshLEAs();
    });
    t.step([&] {
        if (!links.mainRefreshForms) return;
        // Stays empty when no case below fits, and the forms are then not refreshed: for UserGroup
        // 2 with neither attendance choice checked, or for a group other than 2, 3 and 4.
        std::optional<std::string> category;
        if (g.UserGroup == 2) {
            if (links.mainCoeAttendanceChecked && links.mainCoeAttendanceChecked())
                category = "A";
            else if (links.mainCharterAttendanceChecked && links.mainCharterAttendanceChecked())
                category = "CA";
        } else if (g.UserGroup == 3) {
            category = "A";
        } else if (g.UserGroup == 4) {
            category = "CA";
        }
        if (category) links.mainRefreshForms(std::nullopt, category);
    });
    t.step([&] {
        if (links.mainRefreshFormsGrid) links.mainRefreshFormsGrid();
    });
    t.step([&] {
        // The row is restored only for a logon working on a group other than its own: 3 on 4, 2 on
        // 4 or 2 on 3. With 3 on 3 the window is left as it is.
        const std::pair<int32_t, int32_t> groups{g.LogonUserGroup, g.UserGroup};
        if ((groups == std::pair{3, 4} || groups == std::pair{2, 4} || groups == std::pair{2, 3}) &&
            links.mainRestoreLeaRow)
            links.mainRestoreLeaRow();
    });
}

// ------------------------------------------------------------------ dependencies between forms

bool StatusResetOnSave(const GlobalParam& gp, StatusEvent event) {
    // Runs each rule that fits the form, the event and the period as a statement of its own. True
    // also when no rule fitted; false means an error, after which earlier rules may already have
    // run, so undoing them is up to a transaction of the caller.
    bool done = false;
    trap("modCOE", "StatusResetOnSave", [&] {
        for (const auto& r : resetRules()) {
            if (r.trigger != gp.FormNo) continue;
            // The events are kept apart: saving form 45 clears the check date of form 50, while
            // only CalculatedAfterSave in period 2 resets form 45 itself in period 3.
            const bool fires = (event == StatusEvent::Saved && r.onSave) || (event == StatusEvent::Deleted && r.onDelete) ||
                               (event == StatusEvent::CalculatedAfterSave && r.onCalculated);
            if (!fires || (r.atPeriod != 0 && r.atPeriod != gp.ReportPeriod)) continue;
            applyRule(r, gp);
        }
        done = true;
    });
    return done;
}

// Decides whether the edit check of the open form may start, by the state of the forms or the
// period it rests on. It tells the user the reason for a refusal and, in some cases, writes the
// status row as well, so it is more than a question.
bool EditCheckAllowed(GlobalParam& gp, bool multiTrack) {
    bool allowed = true;
    Trap t("modCOE", "PriorPeriodCheckRequired");
    // Both writes pass false for the check date, so a refused check never counts as one. The write
    // before the message also sets the error count to 0; the one after it stores the counts as the
    // context has them.
    auto refuse = [&](const std::string& message, bool writeBefore, bool writeAfter) {
        allowed = false;
        if (writeBefore) {
            gp.NumError = 0;
            UpdateCOEFormsStatus(gp, false);
        }
        MessageService::information(message);
        if (writeAfter) UpdateCOEFormsStatus(gp, false);
    };
    // A form checked against the district's or county office's attendance form.
    auto needsAttendance = [&](int32_t formNo, const std::string& name) {
        // The attendance forms are looked up under school 0, whatever school is open.
        const StatusRow row = readStatus(gp.ReportYear, gp.ReportPeriod, gp.CountyID, gp.DistrictID, 0, formNo);
        if (!row.hasRecords())
            refuse("No records in " + name + "." + kCannotCheck, false, true);
        else if (!row.passed())
            refuse(name + " has not passed the edit check process." + kCannotCheck, false, true);
    };
    t.step([&] {
        const int32_t f = gp.FormNo;
        if ((f == form::CharterRevenueLimit || f == form::CharterBlockGrant || f == form::CoeCharterBlockGrant) &&
            gp.ReportPeriod == 3) {
            const StatusRow p2 = readStatus(gp.ReportYear, 2, gp.CountyID, gp.DistrictID, gp.SchoolId, f);
            // No row at all for period 2 does not hold up the annual check; only a row that exists
            // can refuse it.
            if (!p2.exists) return;
            // A stored count, even 0, means that period 2 was worked on and must have passed. A
            // null count refuses only with multiTrack, as there is then no second period for the
            // tracks to build on.
            if (!p2.numRecord.isNull() && !p2.passed())
                refuse(std::string("Prior period has not passed the edit check process.") + kCannotCheck, true, false);
            else if (p2.numRecord.isNull() && multiTrack)
                refuse(std::string("Data not available for second period. No data should be reported in the tracks.") +
                           kCannotCheck,
                       false, false);
        } else if (isSmallSchoolForm(f)) {
            needsAttendance(form::AttendanceDistrict, "Attendance School District");
        } else if (upperAscii(gp.formname) == "ROCPSCHOOL") {
            // This form is known by its name rather than its number. Groups other than 2 and 3
            // have no attendance form to wait for here.
            if (gp.UserGroup == 3) needsAttendance(form::AttendanceDistrict, "Attendance School District");
            if (gp.UserGroup == 2) needsAttendance(form::AttendanceCoe, "Attendance COE");
        } else if (f == form::CharterBasicAid && gp.LogonDistrictID != kStateLogonDistrict) {
            auto rs = shared().query(
                "SELECT last_edit_check_date,num_error,num_record,LAST_MODIFIED_DATE, B.Type\r"
                "FROM LEA_Forms_Status AS A\r"
                "INNER JOIN Att_CS_BG_U AS B ON A.Fiscal_Year = B.Fiscal_Year AND A.Period_ID = B.Period_ID AND "
                "A.County_ID = B.County_ID AND A.School_District_ID = B.School_District_ID AND A.School_ID = B.School_ID\r"
                "WHERE A.Form_No = 45 AND A.FISCAL_YEAR = ?\rAND A.period_id = ?\rAND A.county_id=? AND "
                "A.School_District_ID=? AND A.School_ID=?",
                {Value(gp.ReportYear), Value(gp.ReportPeriod), Value(gp.CountyID), Value(gp.DistrictID),
                 Value(gp.SchoolId)});
            // The inner join gives a row only where both the status row and rows in Att_CS_BG_U
            // exist, so the lack of either ends here.
            if (rs->eof()) {
                allowed = false;
                MessageService::information(std::string("No records in Attendance Charter School Block Grant.") +
                                            kCannotCheck);
                return;
            }
            // In the order of StatusRow's members, not of the query's columns; four of them have
            // the same type, so a swap would go unnoticed. They are read before the filter is set,
            // which may leave no current row.
            StatusRow row{true, rs->value("num_record"), rs->value("num_error"), rs->value("last_edit_check_date"),
                          rs->value("LAST_MODIFIED_DATE")};
            if (!row.hasRecords()) return;
            const bool unified = upperAscii(gp.DistrictType) == "UNIFIED";
            // The filter keeps the one type of row that the district needs, 11 for a unified one
            // and 1 for others. A unified district with rows of type 1 only is refused even if the
            // status itself has passed.
            rs->setFilter(unified ? "Type = 11" : "Type = 1");
            if (rs->eof() || !row.passed()) {
                allowed = false;
                MessageService::information(
                    std::string(unified ? "Attendance Charter School Block Grant with non resident data has not passed "
                                          "the edit check process."
                                        : "Attendance Charter School Block Grant with NPS/LCI ADA has not passed the "
                                          "edit check process.") +
                    kCannotCheck);
            }
        }
    });
    // Having met no refusal is not enough: the trap must not report that the procedure was left
    // either.
    return allowed && !t.left();
}

// Concerns forms 41 and 45 in period 3 with multiTrack; other saves are let through without a
// query.
bool AnnualSaveAllowed(GlobalParam& gp, bool multiTrack) {
    bool allowed = true;
    trap("modCOE", "AnnualSaveAllowed", [&] {
        if (gp.ReportPeriod != 3 || !multiTrack) return;
        if (gp.FormNo != form::CharterRevenueLimit && gp.FormNo != form::CharterBlockGrant) return;
        const StatusRow p2 = readStatus(gp.ReportYear, 2, gp.CountyID, gp.DistrictID, gp.SchoolId, gp.FormNo);
        // Stricter than EditCheckAllowed: a missing row for period 2 refuses as well as a null
        // count. A count of 0 is data and lets the save go on, and whether period 2 passed its
        // check is not asked.
        if (!p2.exists || p2.numRecord.isNull()) {
            allowed = false;
            MessageService::information(
                "Data not available for second period. No data should be reported in the tracks.\r\n"
                "Cannot Save Record(s) now.");
        }
    });
    return allowed;
}

}  // namespace corvanta
