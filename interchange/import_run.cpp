// The certified import run. The form rules (children, classes, resets, merges) are the tables of
// import_rules.cpp; this file walks the groups and writes.
#include "interchange/import_run.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>
#include <memory>

#include "core/cert_keys.h"
#include "core/crc32.h"
#include "core/form_keys.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "core/wide_row_writer.h"
#include "engines/interface/convert.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "interchange/form_tables.h"
#include "interchange/import_rules.h"

namespace corvanta::interchange {

namespace {

const char* const kImportRunCrLf = "\r\n";

// The run holds the event loop for its whole length, so pending events are handled between its
// steps to let the window repaint.
void letImportEventsRun() { QCoreApplication::processEvents(); }

// A per-group count; counts are 32-bit, and one past their range is an overflow error.
void countUp(int32_t& count) {
    if (count == std::numeric_limits<int32_t>::max()) throw VbError(6, "Overflow");
    ++count;
}

bool writes(int answer) { return answer == answer::Yes || answer == answer::YesToAll; }

// A key of 0 adds nothing to the checksummed text: keys 512, 0 and 77 give "51277".
std::string componentText(int32_t key) { return key == 0 ? std::string() : std::to_string(key); }

// One import from start to end. The groups are read once and walked in form order; the answer to
// the overwrite question, the two counts and the first-row flag carry over from one LEA to the
// next within a form. An object serves for one go(), since the groups and marks are never emptied.
class Run {
public:
    Run(Database& file, Database& program, const GlobalParam& context, const GlobalParam& global,
        std::string& report, std::string importDate)
        : file_(file), program_(program), context_(context), global_(global), report_(report),
          importDate_(std::move(importDate)) {}

    void go() {
        readGroups();
        size_t i = 0;
        // The loop opens a form only when the name changes, so the first one is opened here.
        if (!groups_.empty()) startGroup(groups_.front().form);
        while (i < groups_.size()) {
            pass(i);
            // Here i still stands on the refused LEA, so the skip passes over it and the LEAs of
            // the same form after it. Setting the answer back to Yes lets the next form ask again;
            // any answer other than Yes or No stays for the rest of the run.
            if (answer_ == answer::No) {
                // "No" refuses the rest of its own form group.
                const std::string current = groups_[i].form;
                while (i < groups_.size() && groups_[i].form == current) ++i;
                answer_ = answer::Yes;
            } else {
                ++i;
            }
            // After either branch i stands on the next LEA to import. A new name or the end of the
            // list closes the current form, so its report covers all its LEAs.
            if (i >= groups_.size() || groups_[i].form != currentGroup_) {
                reportGroup();
                if (i < groups_.size()) startGroup(groups_[i].form);
            }
            letImportEventsRun();
        }
        // This waits until every group is written, because writeStatus can set a dependent form's
        // edit-check date from the file. Cleared earlier, the date would come back when that form
        // followed in the same file.
        resetDependents();
        for (const MergeRule& merge : importMerges()) mergeTable(merge);
    }

private:
    void readGroups() {
        // Sorting by form name brings the LEAs of a form together; go() depends on that for its
        // single question and single report entry per form.
        auto rs = file_.query("SELECT * FROM EXPORT_FILE_INFO ORDER BY FORM_GROUP_NAME, COUNTY_ID, "
                              "SCHOOL_DISTRICT_ID, SCHOOL_ID");
        for (; !rs->eof(); rs->moveNext())
            groups_.push_back({textOf(rs->value("FORM_GROUP_NAME")), CLng(rs->value("FISCAL_YEAR")),
                               CLng(rs->value("PERIOD_ID")), CLng(rs->value("COUNTY_ID")),
                               CLng(rs->value("SCHOOL_DISTRICT_ID")), CLng(rs->value("SCHOOL_ID"))});
        marks_.assign(groups_.size(), false);
    }

    // The first-row flag is raised here and not per LEA, so the overwrite question is put at most
    // once for a form, however many LEAs it has. A form outside the catalogue is still reported,
    // with an empty name.
    void startGroup(const std::string& form) {
        currentGroup_ = form;
        firstRowOfGroup_ = true;
        copied_ = overwritten_ = 0;
        const auto cat = catalogForm(program_, form);
        displayName_ = cat ? cat->displayName : std::string();
    }

    void reportGroup() {
        report_ += "Import Group: " + displayName_ + kImportRunCrLf;
        // Both counts are also zero when the user refused the form or the file held no rows for
        // it.
        if (copied_ == 0 && overwritten_ == 0) report_ += std::string("\tProgram Skipped.") + kImportRunCrLf;
        report_ += "\tNumber of Records Copied = " + std::to_string(copied_) + kImportRunCrLf;
        report_ += "\tNumber of Records Overwritten = " + std::to_string(overwritten_) + kImportRunCrLf + kImportRunCrLf;
    }

    // One LEA of the form group.
    void pass(size_t index) {
        const ImportGroup& g = groups_[index];
        const auto form = catalogForm(program_, g.form);
        if (!form || form->table.empty()) return;  // not a form of the catalogue: passed over
        const std::string fileTable = file_.tableName(g.form);
        if (fileTable.empty()) return;
        const std::string formUpper = upper(g.form);
        // The selection is built from the group, not from the file's rows, so a row outside the
        // group's LEA, year or period is never picked up.
        const Selection sel = groupSelection(program_, g.form, g, true);
        // The rows in key order, so that the first (the question) and the last (the children) are
        // the same whatever order the file keeps them in.
        auto rows = file_.query("SELECT * FROM " + quoteIdentifier(fileTable) + sel.where +
                                    keyOrder(program_, form->table),
                                sel.params);
        letImportEventsRun();
        // A group without rows leaves everything as it was: no question, no status row and no
        // mark, so its dependent forms keep their edit-check dates.
        if (rows->eof() || rows->recordCount() < 1) return;

        const int32_t importType = GetFormECtype(g.form);
        bool localRowsExisted = false;
        // This has to be known before the first row is written; afterwards the imported rows
        // themselves would be found and every import would look like a merge.
        if (importType == 2) {
            const Selection local = groupSelection(program_, g.form, g, false);
            localRowsExisted = !program_.scalar("SELECT 1 FROM " + quoteIdentifier(form->table) + local.where +
                                                    " LIMIT 1",
                                                local.params)
                                    .isEmpty();
        }
        const std::vector<std::string> key = program_.primaryKey(form->table);
        const std::vector<std::string> columns = program_.columns(form->table);
        for (; !rows->eof(); rows->moveNext()) {
            // A copy for each row, so that a key shortened for one line does not carry over to the
            // next.
            std::vector<std::string> rowKey = key;
            // A grades 4-8 class line ("F") is one per LEA, year and period: matched on those alone.
            if (g.form == "BRL_SD_CSP_NEW" && textOf(rows->value("GRADE")) == "F") {
                static const char* const partial[] = {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID",
                                                      "SCHOOL_ID", "GRADE"};
                // Key columns outside the list are dropped from the match. A local line that
                // differs only in those columns is then overwritten and does not stay beside the
                // imported one.
                rowKey.erase(std::remove_if(rowKey.begin(), rowKey.end(),
                                            [](const std::string& c) {
                                                return std::none_of(std::begin(partial), std::end(partial),
                                                                    [&](const char* p) { return c == p; });
                                            }),
                             rowKey.end());
            }
            const Selection match = keySelection(rowKey, *rows);
            // An empty rowid means that no local row matches. It decides between copied and
            // overwritten here and between INSERT and UPDATE in writeRow.
            const Value rowid =
                program_.scalar("SELECT rowid FROM " + quoteIdentifier(form->table) + match.where + " LIMIT 1",
                                match.params);
            const bool exists = !rowid.isEmpty();
            // Only the first row of a form can raise the question, and only if it exists locally.
            // The answer then holds for the form's later rows and LEAs.
            if (exists && firstRowOfGroup_ && (answer_ == answer::Yes || answer_ == answer::No)) {
                // The pointer is freed for the message box and locked again once it is answered.
                Utilities::ScreenMouseEnabled(true);
                answer_ = MessageService::answerBox("Record for " + displayName_ + " already exists, Overwrite?",
                                                    "Import");
                Utilities::ScreenMouseEnabled(false);
            }
            if (writes(answer_)) {
                countUp(exists ? overwritten_ : copied_);
                // The wide-row writer is given the keyed row but not the rowid, which serves only
                // the question and the counts for these forms.
                if (isWideForm(formUpper)) SplitAndUpdateTable(program_, formUpper, *keyedRow(form->table, columns, *rows));
                else writeRow(form->table, columns, *rows, rowid);
                letImportEventsRun();
            }
            firstRowOfGroup_ = false;
        }
        // A refused LEA gets no child rows, status, mark or note, so its status row keeps
        // describing the rows that are still there.
        if (!writes(answer_)) return;
        // The loop has run past the end, and copyChildren needs a current row to take its values
        // from. The children must be in place before writeStatus, which reads them back for the
        // certificate number and the record count.
        rows->moveLast();
        copyChildren(formUpper, form->table, *rows);
        writeStatus(index, *form, importType, localRowsExisted);
        marks_[index] = true;
        writeNote(g);
    }

    // The row by position: the check made sure the file's columns are the program database's. Its
    // certification key is computed anew from its values, as a save computes it, so that a changed
    // figure never keeps the key of the figure it replaced.
    void writeRow(const std::string& table, const std::vector<std::string>& columns, const Recordset& source,
                  const Value& rowid) {
        // The values stand in the order of the program table's columns, and both statements below
        // name the columns in that order.
        std::vector<Value> values = keyedValues(table, columns, source);
        const std::string t = quoteIdentifier(table);
        if (rowid.isEmpty()) {
            std::string names, marks;
            for (const std::string& c : columns) {
                names += (names.empty() ? "" : ",") + quoteIdentifier(c);
                marks += marks.empty() ? "?" : ",?";
            }
            program_.execute("INSERT INTO " + t + " (" + names + ") VALUES (" + marks + ")", values);
        } else {
            std::string set;
            for (const std::string& c : columns) set += (set.empty() ? "" : ",") + quoteIdentifier(c) + "=?";
            // The row is addressed by rowid because the key columns are among those being set:
            // after a match on a shortened key their values may change.
            values.push_back(rowid);
            program_.execute("UPDATE " + t + " SET " + set + " WHERE rowid = ?", values);
        }
    }

    // The row staged over the program's table with its certification key computed from its values
    // (a table without keys keeps the row as it is).
    std::unique_ptr<Recordset> keyedRow(const std::string& table, const std::vector<std::string>& columns,
                                        const Recordset& source) {
        // The condition is never true, so the query brings only the table's fields. The added row
        // serves to compute the key and is not saved here.
        auto staged = program_.query("SELECT * FROM " + quoteIdentifier(table) + " WHERE 1 <> 1");
        staged->addNew();
        for (size_t i = 0; i < columns.size(); ++i) staged->setValue(static_cast<int>(i), source.value(static_cast<int>(i)));
        // This must follow the copying of the values, since the key is computed from them and
        // replaces the one that came with the file.
        if (staged->hasField("CERT_KEY")) SetCertKeysInRs(table, *staged, true);
        return staged;
    }

    std::vector<Value> keyedValues(const std::string& table, const std::vector<std::string>& columns,
                                   const Recordset& source) {
        const auto staged = keyedRow(table, columns, source);
        std::vector<Value> values;
        for (size_t i = 0; i < columns.size(); ++i) values.push_back(staged->value(static_cast<int>(i)));
        return values;
    }

    // Children are written without a question, as the user's answer for the parent covers them.
    // Each is inserted or updated, so child rows that only the program database holds remain.
    void copyChildren(const std::string& formUpper, const std::string& parentTable, const Recordset& parent) {
        for (const ChildRule& child : importChildren(formUpper)) {
            const std::string fileTable = file_.tableName(child.table);
            const std::string table = program_.tableName(child.table);
            // A child table absent from either database is passed over, and the parent row still
            // counts as imported.
            if (fileTable.empty() || table.empty()) continue;
            const Selection sel = childSelection(program_, child, parentTable, parent);
            auto kids = file_.query("SELECT * FROM " + quoteIdentifier(fileTable) + sel.where + keyOrder(program_, table),
                                    sel.params);
            const std::vector<std::string> key = program_.primaryKey(table);
            const std::vector<std::string> columns = program_.columns(table);
            for (; !kids->eof(); kids->moveNext()) {
                const Selection match = keySelection(key, *kids);
                const Value rowid = program_.scalar(
                    "SELECT rowid FROM " + quoteIdentifier(table) + match.where + " LIMIT 1", match.params);
                // An uncounted child is written all the same; only the report's figures leave it
                // out.
                if (child.counted) countUp(rowid.isEmpty() ? copied_ : overwritten_);
                writeRow(table, columns, *kids, rowid);
                letImportEventsRun();
            }
        }
    }

    // The certificate number of the group's rows as they now stand, and their count.
    std::pair<int32_t, int32_t> groupKey(const ImportGroup& g, const CatalogForm& form) {
        // The rows are read back from the program database and not from the file, so local rows
        // that the import left in place enter the certificate number and the count too.
        const Selection sel = groupSelection(program_, g.form, g, true);
        auto rows = program_.query("SELECT * FROM " + quoteIdentifier(form.table) + sel.where, sel.params);
        if (rows->eof() || rows->recordCount() < 1) return {0, 0};
        const std::string formUpper = upper(g.form);
        const int32_t mainRows = rows->recordCount();
        // GATE has a child table but is not listed, so its certificate number and count rest on
        // its main rows alone.
        if (formUpper != "INFANTFUNDING" && formUpper != "ATTCSBGCOE" && formUpper != "ATTCOE" && formUpper != "SCICS")
            return {GetGroupCertKey(*rows, GetSortOrder(context_, formUpper)), mainRows};
        // The forms with child tables: the checksum of the main and child keys' texts, each child
        // selected by the main row's county, district, school, year and period.
        rows->moveFirst();
        // The order follows the question marks of the child query below: year and period come
        // before the school, unlike in the key of writeStatus.
        const std::vector<Value> lea{rows->value("COUNTY_ID"), rows->value("SCHOOL_DISTRICT_ID"),
                                     rows->value("FISCAL_YEAR"), rows->value("PERIOD_ID"), rows->value("SCHOOL_ID")};
        std::string text = componentText(GetGroupCertKey(*rows, GetSortOrder(context_, formUpper)));
        // INFANTFUNDING counts its main part as 1 however many rows it has: with three allocation
        // and two transfer rows the count is 1 + 3 + 2 = 6. SCICS adds no children, so one main
        // row with four tracks counts 1.
        int32_t count = formUpper == "INFANTFUNDING" ? 1 : mainRows;
        for (const ChildRule& child : importChildren(formUpper)) {
            const std::string table = program_.tableName(child.table);
            if (table.empty()) continue;
            auto kids = program_.query("SELECT * FROM " + quoteIdentifier(table) +
                                           " WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND "
                                           "PERIOD_ID = ? AND SCHOOL_ID = ?",
                                       lea);
            if (kids->recordCount() > 0) text += componentText(GetGroupCertKey(*kids, GetSortOrder(context_, child.table)));
            if (formUpper != "SCICS") count += kids->recordCount();
        }
        // The checksum depends on the order of the joined texts: the main key first, then the
        // children as importChildren lists them.
        return {MyCRC32().GetCRC32(text), count};
    }

    void writeStatus(size_t index, const CatalogForm& form, int32_t importType, bool localRowsExisted) {
        const ImportGroup& g = groups_[index];
        const auto [certificate, count] = groupKey(g, form);
        const std::vector<Value> key{Value(g.year),     Value(g.period), Value(g.county),
                                     Value(g.district), Value(g.school), Value(form.formNo)};
        const char* where = " WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                            "AND SCHOOL_ID = ? AND FORM_NO = ?";
        auto theirs = file_.query(std::string("SELECT * FROM LEA_FORMS_STATUS") + where, key);
        letImportEventsRun();
        // The exception leaves go() before the commit in ImportCertified, so neither the commit
        // nor the report is reached.
        if (theirs->eof()) throw DbError("The certified data file has no status row of the form " + g.form + ".");
        // A missing row is first created with its key alone; the UPDATE below then serves new and
        // existing rows alike.
        if (program_.scalar(std::string("SELECT 1 FROM LEA_FORMS_STATUS") + where, key).isEmpty())
            program_.execute("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                             "SCHOOL_ID, FORM_NO) VALUES (?,?,?,?,?,?)",
                             key);
        letImportEventsRun();
        // A form of class 2 counts as merged only if the LEA had rows of its own. Its edit-check
        // date is then cleared and the import date becomes its modification date, because the
        // file's dates do not describe the mixed rows. Without local rows the file's dates are
        // taken over and the error counts start at 0.
        const bool merged = importType == 2 && localRowsExisted;
        std::vector<Value> values{Value(certificate), Value(count)};
        std::string set = "CERTIFICATE_NUMBER = ?, NUM_RECORD = ?";
        if (merged) {
            set += ", LAST_EDIT_CHECK_DATE = NULL, LAST_MODIFIED_DATE = ?";
            values.emplace_back(importDate_);
        } else {
            set += ", NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = ?, LAST_MODIFIED_DATE = ?";
            values.push_back(theirs->value("LAST_EDIT_CHECK_DATE"));
            values.push_back(theirs->value("LAST_MODIFIED_DATE"));
        }
        set += ", LAST_IMPORT_DATE = ?, PY_REASON_CODE = ?, PY_CORRECTION_NOTE = ?, PY_FORMS_CORRECTED = ?";
        values.emplace_back(importDate_);
        values.push_back(theirs->value("PY_REASON_CODE"));
        values.push_back(theirs->value("PY_CORRECTION_NOTE"));
        values.push_back(theirs->value("PY_FORMS_CORRECTED"));
        // The key values go last, as the WHERE text follows the SET list and the question marks
        // are filled by position.
        values.insert(values.end(), key.begin(), key.end());
        program_.execute("UPDATE LEA_FORMS_STATUS SET " + set + where, values);
    }

    void writeNote(const ImportGroup& g) {
        if (!file_.tableExists("TOLV_FORM_NOTES")) return;
        const std::vector<Value> key{Value(g.year),     Value(g.period), Value(g.county),
                                     Value(g.district), Value(g.school), Value(g.form)};
        const char* where = " WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                            "AND SCHOOL_ID = ? AND FORM_NAME = ?";
        auto note = file_.query(std::string("SELECT * FROM TOLV_FORM_NOTES") + where, key);
        // A note row in the file replaces the local text even when its own text is Null; only a
        // missing row leaves the local note alone.
        if (note->eof()) return;  // the LEA's own note stays
        if (program_.scalar(std::string("SELECT 1 FROM TOLV_FORM_NOTES") + where, key).isEmpty())
            program_.execute("INSERT INTO TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                             "SCHOOL_ID, FORM_NAME) VALUES (?,?,?,?,?,?)",
                             key);
        std::vector<Value> values{note->value("FORM_NOTE")};
        values.insert(values.end(), key.begin(), key.end());
        program_.execute(std::string("UPDATE TOLV_FORM_NOTES SET FORM_NOTE = ?") + where, values);
    }

    // The edit-check date of forms computed from an imported form is cleared where they hold rows.
    void resetDependents() {
        for (size_t i = 0; i < groups_.size(); ++i) {
            // Only groups whose rows and status were written count; a refused or empty group
            // changed nothing that others are computed from.
            if (!marks_[i]) continue;
            const ImportGroup& g = groups_[i];
            const std::string formUpper = upper(g.form);
            for (const DependentReset& r : importResets()) {
                if (formUpper != r.form || (r.whenPeriod != 0 && r.whenPeriod != g.period)) continue;
                for (int32_t formNo : r.formNos) {
                    std::string sel = "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = ? AND FORM_NO = ?";
                    std::vector<Value> params{Value(g.county), Value(g.district), Value(g.year), Value(formNo)};
                    if (r.sameSchool) {
                        sel += " AND SCHOOL_ID = ?";
                        params.emplace_back(g.school);
                    }
                    // An empty list stands for the imported period. INFANTFUNDING imported in
                    // period 1 gives periods 2 and 3, and the loop below builds "IN (?,?)".
                    const std::vector<int32_t> periods = r.periods.empty() ? std::vector<int32_t>{g.period} : r.periods;
                    sel += " AND PERIOD_ID IN (";
                    for (size_t p = 0; p < periods.size(); ++p) {
                        sel += p ? ",?" : "?";
                        params.emplace_back(periods[p]);
                    }
                    sel += ")";
                    // LIMIT is the last question mark of the subquery, so its value is added after
                    // the periods.
                    params.emplace_back(r.rowsTouched);
                    // The inner query picks the first rows by period and school, and only then
                    // does the outer one test NUM_RECORD. With a limit of 1, a first row without
                    // records means that nothing is cleared; the next row is not tried in its
                    // place.
                    program_.execute("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = NULL WHERE NUM_RECORD > 0 "
                                     "AND rowid IN (SELECT rowid FROM LEA_FORMS_STATUS WHERE " +
                                         sel + " ORDER BY PERIOD_ID, SCHOOL_ID LIMIT ?)",
                                     params);
                    letImportEventsRun();
                }
            }
        }
    }

    // Merged tables raise no question and do not enter the report's figures. A table absent from
    // either database is skipped.
    void mergeTable(const MergeRule& rule) {
        const std::string fileTable = file_.tableName(rule.table);
        const std::string table = program_.tableName(rule.table);
        if (fileTable.empty() || table.empty()) return;
        Selection sel;
        if (upper(rule.table) == "IMPORTCONTACTINFO") {
            // The user group comes from the logon, but the county, district or school it is
            // limited to comes from the import window.
            const auto contacts = contactSelection(global_.LogonUserGroup, context_);
            if (!contacts) return;
            sel = *contacts;
        }
        auto rows = file_.query("SELECT * FROM " + quoteIdentifier(fileTable) + sel.where, sel.params);
        for (; !rows->eof(); rows->moveNext()) {
            std::vector<std::string> keys(rule.keys.begin(), rule.keys.end());
            const Selection match = keySelection(keys, *rows);
            const Value rowid =
                program_.scalar("SELECT rowid FROM " + quoteIdentifier(table) + match.where + " LIMIT 1", match.params);
            std::vector<Value> values;
            if (rowid.isEmpty()) {
                std::string names, marks;
                for (const char* c : rule.keys) {
                    names += (names.empty() ? "" : ",") + quoteIdentifier(c);
                    marks += marks.empty() ? "?" : ",?";
                    values.push_back(rows->value(c));
                }
                // Key columns go first and the copied ones after them, with names, marks and
                // values growing together.
                for (const char* c : rule.copied) {
                    names += "," + quoteIdentifier(c);
                    marks += ",?";
                    values.push_back(rows->value(c));
                }
                program_.execute("INSERT INTO " + quoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")",
                                 values);
            } else {
                // Only the listed columns are set. The keys already match, and any other column of
                // the local row keeps its value.
                std::string set;
                for (const char* c : rule.copied) {
                    set += (set.empty() ? "" : ",") + quoteIdentifier(c) + "=?";
                    values.push_back(rows->value(c));
                }
                values.push_back(rowid);
                program_.execute("UPDATE " + quoteIdentifier(table) + " SET " + set + " WHERE rowid = ?", values);
            }
            letImportEventsRun();
        }
    }

    // The databases, parameters and report are held by reference and must outlive the object.
    Database& file_;
    Database& program_;
    const GlobalParam& context_;
    const GlobalParam& global_;
    std::string& report_;
    const std::string importDate_;

    // marks_ runs parallel to groups_: both are filled by readGroups and share one index.
    std::vector<ImportGroup> groups_;
    std::vector<bool> marks_;  // IMPORTED: the group's status row was written in this run
    // Starting from Yes means that the first clash asks; a form whose first row is new is written
    // without a question.
    int answer_ = answer::Yes;
    bool firstRowOfGroup_ = true;
    int32_t copied_ = 0, overwritten_ = 0;
    std::string currentGroup_, displayName_;
};

}  // namespace

void ImportCertified(Database& file, Database& program, const GlobalParam& context, const GlobalParam& global,
                     std::string& report, const std::string& importDate) {
    // The report lines are collected apart and appended only after the commit, so a run that
    // throws leaves the caller's report unchanged.
    std::string lines;
    // One transaction spans the groups, the resets and the merges, so they are committed together
    // or not at all.
    Transaction tx(program);
    Run(file, program, context, global, lines, importDate).go();
    tx.commit();
    report += lines;
}

}  // namespace corvanta::interchange
