// The record of an export: EXPORT_FILE_INFO rows in the file (and, once the file is in place, in
// the program database) and the exporting LEA's contact row in the file; and the check, before an
// export starts, that the logged-on contact's details fit the file's columns.
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/certified_numbers.h"
#include "core/text_box_limit.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "interchange/export_internal.h"

namespace corvanta::interchange::detail {

namespace {

// Builds the one set of contact details an export uses, and writes it to the working copy that
// becomes the certified file. contactDetailTooLong measures the same texts that
// recordExportFileInfo later stores, so what passed the check is what gets written.
// recordExportFileInfo fills the copy's EXPORT_FILE_INFO and leaves its rows in RunState;
// writeExportingContact takes the contact's details from there, and recordInProgramDatabase
// repeats the rows in the program database. The order therefore matters: recordExportFileInfo runs
// before writeExportingContact, and before the run drops KVR_TOLV_FORMS and QEL_LEAS, which its
// query joins.
bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// A missing name becomes empty text, so the school and district names are not stored as NULL.
std::string textOrEmpty(const Value& v) { return v.isNull() || v.isEmpty() ? std::string() : textOf(v); }

// Fifteen columns, in the order of the values recordExportFileInfo binds. recordInProgramDatabase
// binds the same rows to its own list, so a change of order has to be made in all three places.
constexpr const char* kFileInfoColumns =
    "FORM_GROUP_NAME, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, SCHOOL_NAME, "
    "SCHOOL_DISTRICT_NAME, CERTIFICATE, CERTIFIED_DATE, CONTACT, PHONE, FAX, EMAIL, IMPORTED";

}  // namespace

// The order is relied on: recordExportFileInfo takes contact, phone, fax and e-mail by index 0 to
// 3. An e-mail of only spaces or tabs becomes empty.
std::vector<ContactDetail> contactDetails(const GlobalParam& global) {
    return {{"CONTACT", "Contact Name", global.Username},
            {"PHONE", "Phone", certifiedPhoneText(global.UserPhone)},
            {"FAX", "Fax", certifiedFaxText(global.UserFax)},
            {"EMAIL", "E-Mail", blank(global.UserEMail) ? std::string() : global.UserEMail}};
}

}  // namespace corvanta::interchange::detail

namespace corvanta::interchange {

std::optional<std::string> contactDetailTooLong(const GlobalParam& global) {
    const std::vector<detail::ContactDetail> details = detail::contactDetails(global);
    // The details go into the file's export record and its contact row.
    for (const char* table : {"EXPORT_FILE_INFO", "ImportContactInfo"}) {
        for (const detail::ContactDetail& d : details) {
            const int width = columnTextWidth(table, d.column);
            const size_t length = textLength(d.text);
            // A width of zero or less sets no limit here. With a width of 50, a text of 50 passes
            // and one of 51 ends the check with the message.
            if (width <= 0 || length <= static_cast<size_t>(width)) continue;
            return "Export process cannot be completed. The " + std::string(d.caption) + " of the user logged on is " +
                   std::to_string(length) + " characters long; the certified file takes at most " +
                   std::to_string(width) + ". Shorten it under Tools > User Information and export again.";
        }
    }
    return std::nullopt;
}

}  // namespace corvanta::interchange

namespace corvanta::interchange::detail {

void recordExportFileInfo(RunState& run) {
    Database& copy = *run.copy;
    // Has to be read before the DELETE below empties the table. The five columns stand in the
    // order in which writeExportingContact binds them.
    auto earlier = copy.query(
        "SELECT CERTIFIED_DATE, CONTACT, PHONE, FAX, EMAIL FROM EXPORT_FILE_INFO WHERE CONTACT = ? LIMIT 1",
        {Value(run.global.Username)});
    if (!earlier->eof())
        for (int i = 0; i < 5; ++i) run.earlierContactDetails.push_back(earlier->value(i));
    // The copy brought along the program database's rows; from here on the table holds this run's
    // rows only.
    copy.execute("DELETE FROM EXPORT_FILE_INFO");
    const std::vector<ContactDetail> details = contactDetails(run.global);
    auto rows = copy.query(
        "SELECT f.FORM_NAME AS form_group_name, a.FISCAL_YEAR, a.PERIOD_ID, a.COUNTY_ID, a.SCHOOL_DISTRICT_ID, "
        "a.SCHOOL_ID, q.SCHOOL_NAME, q.SCHOOL_DISTRICT_NAME, a.CERTIFICATE_NUMBER AS CERTIFICATE "
        "FROM LEA_FORMS_STATUS a INNER JOIN KVR_TOLV_FORMS f ON a.FORM_NO = f.FORM_NO "
        "INNER JOIN QEL_LEAS q ON a.FISCAL_YEAR = q.FISCAL_YEAR AND a.COUNTY_ID = q.COUNTY_ID "
        "AND a.SCHOOL_DISTRICT_ID = q.SCHOOL_DISTRICT_ID AND a.SCHOOL_ID = q.SCHOOL_ID "
        "ORDER BY f.FORM_NAME, a.COUNTY_ID, a.SCHOOL_DISTRICT_ID, a.SCHOOL_ID");
    const std::string insert = std::string("INSERT INTO EXPORT_FILE_INFO (") + kFileInfoColumns +
                               ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    for (; !rows->eof(); rows->moveNext()) {
        const Value certificate = rows->value("CERTIFICATE");
        std::vector<Value> values{rows->value("form_group_name"), rows->value("FISCAL_YEAR"),
                                  rows->value("PERIOD_ID"),       rows->value("COUNTY_ID"),
                                  rows->value("SCHOOL_DISTRICT_ID"), rows->value("SCHOOL_ID"),
                                  Value(textOrEmpty(rows->value("SCHOOL_NAME"))),
                                  Value(textOrEmpty(rows->value("SCHOOL_DISTRICT_NAME"))),
                                  certificate.isNull() ? Value(int32_t(0)) : certificate,
                                  Value(run.stampText), Value(details[0].text), Value(details[1].text),
                                  Value(details[2].text), Value(details[3].text), Value(std::string())};
        copy.execute(insert, values);
        // Moved only after the insert has used the values. Positions count later: 0 to 5 are the
        // key recordInProgramDatabase deletes by, 9 to 13 the date and contact details.
        run.fileInfoRows.push_back(std::move(values));
    }
}

void writeExportingContact(RunState& run) {
    const int group = run.global.LogonUserGroup;
    if (group == 7) return;
    Database& copy = *run.copy;
    // Only groups 4 and 5 have a contact row of their own school; the others use school 0.
    const Value school = (group == 4 || group == 5) ? Value(run.context.SchoolId) : Value(int32_t(0));
    // Bound in the order of the WHERE text, period before year; the INSERT below names the year
    // first.
    const std::vector<Value> key{Value(run.context.CountyID), Value(run.context.DistrictID), school,
                                 Value(run.global.ReportPeriod), Value(run.global.ReportYear)};
    const char* where = " WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? AND PERIOD_ID = ? "
                        "AND FISCAL_YEAR = ?";
    // Makes sure the UPDATE at the end finds a row to change.
    if (copy.query(std::string("SELECT 1 FROM ImportContactInfo") + where, key)->eof()) {
        copy.execute("INSERT INTO ImportContactInfo (COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR, "
                     "PERIOD_ID, SCHOOL_DISTRICT_NAME, SCHOOL_NAME) VALUES (?,?,?,?,?,?,?)",
                     {Value(run.context.CountyID), Value(run.context.DistrictID), school,
                      Value(run.global.ReportYear), Value(run.global.ReportPeriod), Value(run.context.DistrictName),
                      Value(run.context.SchoolName)});
    }
    // The contact's details as an export recorded them: this run's when it recorded any, else an
    // earlier one of the program database.
    std::vector<Value> details;
    if (!run.fileInfoRows.empty()) {
        // The first row is enough, as every row of a run carries the same stamp and contact
        // details.
        const auto& row = run.fileInfoRows.front();
        details = {row[9], row[10], row[11], row[12], row[13]};
    } else {
        if (run.earlierContactDetails.empty()) return;
        details = run.earlierContactDetails;
    }
    // The five SET values come first, then the five of the key, matching the ten placeholders from
    // left to right.
    details.insert(details.end(), key.begin(), key.end());
    copy.execute(std::string("UPDATE ImportContactInfo SET CERTIFIED_DATE = ?, CONTACT = ?, PHONE = ?, FAX = ?, "
                             "EMAIL = ?") + where,
                 details);
}

}  // namespace corvanta::interchange::detail
