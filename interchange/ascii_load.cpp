// The ASCII import's load: the first group staged, then written row by row under the overwrite
// question, each written row's LEA given its certificate number and status row; then the child
// groups the check marked, written without a question, and the combined certificate number of the
// form. All of it is one transaction of the shared connection: a failure rolls everything back.
#include <QCoreApplication>
#include <algorithm>

#include "core/ado_utils.h"
#include "core/cert_keys.h"
#include "core/message_service.h"
#include "core/utilities.h"
#include "core/wide_row_writer.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"
#include "interchange/ascii_import_passes.h"
#include "interchange/ascii_load.h"
#include "interchange/form_tables.h"

namespace corvanta::interchange {

namespace {

const char* const kAsciiCrLf = "\r\n";

// The columns a row's key is made of, in this order, as far as the table's primary key holds
// them; each with the fragment that shows it in the overwrite question.
struct AsciiKeyColumn {
    const char* name;
    const char* fragment;
    bool quoted;
};
const AsciiKeyColumn kAsciiKeyColumns[] = {
    {"FISCAL_YEAR", " FISCAL_YEAR=", false},
    {"PERIOD_ID", " PERIOD_ID=", false},
    {"COUNTY_ID", " COUNTY_ID=", false},
    {"SCHOOL_DISTRICT_ID", " SCHOOL_DISTRICT_ID=", false},
    {"SCHOOL_ID", " SCHOOL_ID = ", false},
    {"RES_SCHOOL_DISTRICT_ID", " RES_SCHOOL_DISTRICT_ID=", false},
    {"RES_COUNTY_ID", " RES_COUNTY_ID=", false},
    {"ROP", " ROP = ", false},
    {"ROP_DISTRICT", " ROP_DISTRICT  = ", false},
    {"TYPE", " TYPE  = ", false},
    {"FORM_NO", " form_no = ", false},
    {"SelpaLocation", " SELPALOCATION = ", false},
    {"LCILicenseNumber", " LCILICENSENUMBER = '", true},
    {"Code", " CODE = '", true},
    {"NpsNpaTypeID", " NPSNPATYPEID = ", false},
    {"LicenseNumber", " LICENSENUMBER = '", true},
    // The cost pool's claims of one school, one per student: without it a file's second claim
    // would overwrite its first.
    {"CLAIM_NO", " CLAIM_NO = ", false},
    {"SelpaAUDist", " SelpaAUDist = ", false},
    {"SelpaAUDistSchoolId", " SelpaAUDistSchoolId = ", false},
    {"SelpaAU", " SelpaAU = ", false},
    {"SelpaAuSchoolId", " SelpaAuSchoolId = ", false},
    {"SelpaDist", " SelpaDist = ", false},
    {"SelpaDistSchoolId", " SelpaDistSchoolId = ", false},
    {"TrType", " TrType = ", false},
    {"GRADE", " GRADE = '", true},
    {"FULL_PERIOD", " FULL_PERIOD = ", false},
    {"AVG_CLASS_ENROLL_SIZE", " AVG_CLASS_ENROLL_SIZE = ", false},
    {"NO_CLASSES_SIZE", " NO_CLASSES_SIZE = ", false},
    {"FRACTION_IN_SESSION", " FRACTION_IN_SESSION = ", false},
};

// The tables whose rows the wide-row writer stores.
bool isAsciiChunkedTable(const std::string& table) {
    const std::string t = upper(table);
    return t == "ATT_CS_BG_U" || t == "ATT_CS_RL" || t == "ATTCSBGCOE" || t == "SCICS";
}

// The child tables of a form, in the order the file carries them, with the check's mark of each.
struct AsciiChildGroup {
    const char* form;
    const char* table;
    bool AsciiChildMarks::*mark;
};
const AsciiChildGroup kAsciiChildGroups[] = {
    {"INFANTFUNDING", "InfantFundingAllocation", &AsciiChildMarks::infantFundingAllocation},
    {"INFANTFUNDING", "InfantFundingTransfer", &AsciiChildMarks::infantFundingTransfer},
    {"ATTCSBGCOE", "AttCsBgCoeAda", &AsciiChildMarks::attCsBgCoeAda},
    {"ATTCOE", "AeCoe", &AsciiChildMarks::aeCoe},
};

bool isAsciiChildOf(const std::string& form, const std::string& table) {
    return std::any_of(std::begin(kAsciiChildGroups), std::end(kAsciiChildGroups), [&](const AsciiChildGroup& g) {
        return g.form == upper(form) && upper(g.table) == upper(table);
    });
}

// A staged row's key: the condition that finds its stored rows (values bound) and the text that
// shows it in the question.
struct AsciiRowKey {
    std::string where;
    std::vector<Value> params;
    std::string text;
};

// The key columns of a table: its primary-key columns among the key-column list, in the list's order.
std::vector<const AsciiKeyColumn*> asciiKeyColumnsOf(Database& db, const std::string& table) {
    const std::vector<std::string> pk = db.primaryKey(table);
    std::vector<const AsciiKeyColumn*> out;
    for (const AsciiKeyColumn& k : kAsciiKeyColumns)
        if (std::any_of(pk.begin(), pk.end(), [&](const std::string& c) { return upper(c) == upper(k.name); }))
            out.push_back(&k);
    return out;
}

AsciiRowKey asciiRowKey(const std::vector<const AsciiKeyColumn*>& keys, const Recordset& row) {
    AsciiRowKey key;
    for (const AsciiKeyColumn* k : keys) {
        const Value v = row.value(k->name);
        key.where += (key.where.empty() ? " WHERE " : " AND ") + quoteIdentifier(k->name) + " = ?";
        key.params.push_back(v);
        if (!key.text.empty()) key.text += " and ";
        key.text += k->fragment + textOf(v) + (k->quoted ? "'" : "");
    }
    return key;
}

// Inserts the current row of a staging recordset into its table, column by column by position.
void insertAsciiRow(Database& db, const std::string& table, const Recordset& row) {
    std::string names, marks;
    std::vector<Value> values;
    for (int i = 0; i < row.fieldCount(); ++i) {
        names += (i ? "," : "") + quoteIdentifier(row.field(i).name);
        marks += i ? ",?" : "?";
        values.push_back(row.value(i));
    }
    db.execute("INSERT INTO " + quoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")", values);
}

}  // namespace

std::optional<AsciiForm> asciiFormOf(Database& db, const std::string& table) {
    auto form = db.query("SELECT FORM_NO, FORM_DISPLAY_NAME FROM KVR_TOLV_FORMS WHERE FORM_NAME = ?", {Value(table)});
    if (form->eof()) return std::nullopt;
    return AsciiForm{static_cast<int16_t>(CLng(form->value(0))), form->value(1)};
}

namespace {

AsciiLeaKey asciiLeaKeyOf(const Recordset& row) {
    auto whole = [&](const char* column) { return row.value(column).isNull() ? 0 : CLng(row.value(column)); };
    AsciiLeaKey lea;
    lea.county = whole("COUNTY_ID");
    lea.district = whole("SCHOOL_DISTRICT_ID");
    lea.school = row.hasField("SCHOOL_ID") ? whole("SCHOOL_ID") : 0;
    lea.year = whole("FISCAL_YEAR");
    lea.period = static_cast<int16_t>(whole("PERIOD_ID"));
    return lea;
}

class AsciiRowWriteBack {
public:
    AsciiRowWriteBack(Database& db, AsciiFileLines& file, AsciiStagedGroup& first, const AsciiChildMarks& marks)
        : db_(db), file_(file), first_(first), marks_(marks) {}

    std::string run() {
        Recordset& rows = *first_.rows;
        // A first group without rows writes nothing, and its report is empty.
        if (rows.recordCount() < 1) return {};
        const std::optional<AsciiForm> form = asciiFormOf(db_, first_.table);
        if (!form) throw DbError("The table '" + first_.table + "' of the import file is not a form of the catalogue.");
        form_ = form->number;
        displayName_ = textOf(form->displayName);
        keys_ = asciiKeyColumnsOf(db_, first_.table);
        if (keys_.empty())
            throw DbError("The table '" + first_.table + "' has no key by which imported rows can be matched.");
        pkOrder_ = orderByKeyOf(first_.table);

        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) writeRow(rows);
        if (std::any_of(std::begin(kAsciiChildGroups), std::end(kAsciiChildGroups),
                        [&](const AsciiChildGroup& g) { return g.form == upper(first_.table); })) {
            rows.moveLast();
            childStep(rows);
        }
        return "Import Group: " + displayName_ + kAsciiCrLf + "\tNumber of Records Skipped     = " +
               std::to_string(skipped_) + kAsciiCrLf + "\tNumber of Records Copied      = " + std::to_string(copied_) +
               kAsciiCrLf + "\tNumber of Records Overwritten = " + std::to_string(overwritten_) + kAsciiCrLf + kAsciiCrLf;
    }

private:
    std::string orderByKeyOf(const std::string& table) {
        std::string order;
        for (const std::string& c : db_.primaryKey(table)) order += (order.empty() ? " ORDER BY " : ", ") + quoteIdentifier(c);
        return order;
    }

    bool nothingWritten() const { return skipped_ > 0 && copied_ == 0 && overwritten_ == 0; }

    // Decides by the stored row and the answers so far whether the staged row is written.
    bool decide(bool stored, const AsciiRowKey& key) {
        if (answer_ == answer::NoToAll) return false;
        if (!stored || answer_ == answer::YesToAll) return true;
        Utilities::ScreenMouseEnabled(true);
        int reply = Utilities::MessageBox("Record for " + key.text + " already exists. Do you want to Overwrite?",
                                          "Importing ASCII File - " + displayName_);
        Utilities::ScreenMouseEnabled(false);
        // A question closed without a button is a No: never permission to overwrite.
        if (reply != answer::Yes && reply != answer::YesToAll && reply != answer::NoToAll) reply = answer::No;
        answer_ = reply;
        return reply == answer::Yes || reply == answer::YesToAll;
    }

    void writeRow(Recordset& row) {
        const AsciiRowKey key = asciiRowKey(keys_, row);
        const std::string table = quoteIdentifier(first_.table);
        const bool stored = !db_.scalar("SELECT 1 FROM " + table + key.where + " LIMIT 1", key.params).isEmpty();
        if (!decide(stored, key)) {
            ++skipped_;
            return;
        }
        ++(stored ? overwritten_ : copied_);
        db_.execute("DELETE FROM " + table + key.where, key.params);
        // Every row is keyed from its values, as a save keys it: never the key the file carries.
        if (row.hasField("CERT_KEY")) SetCertKeysInRs(first_.table, row, true);
        if (isAsciiChunkedTable(first_.table)) {
            std::vector<std::string> names;
            for (const AsciiKeyColumn* k : keys_) names.emplace_back(k->name);
            SplitAndUpdateTable(db_, first_.table, row, names, key.params);
        } else {
            insertAsciiRow(db_, first_.table, row);
        }
        QCoreApplication::processEvents();
        const AsciiLeaKey lea = asciiLeaKeyOf(row);
        int32_t count = 0;
        const int32_t formKey = leaFormKey(row, count);
        writeAsciiImportStatus(db_, form_, lea, formKey, count);
        resetAsciiDependentForms(db_, form_, lea, false);
    }

    // The form key and the number of the stored rows of the row's LEA in the form table.
    int32_t leaFormKey(const Recordset& row, int32_t& count) {
        const std::vector<std::string> pk = db_.primaryKey(first_.table);
        const bool withSchool = asciiLeaTakesSchool(form_);
        std::string where;
        std::vector<Value> params;
        for (const char* c : {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID"}) {
            if (std::string(c) == "SCHOOL_ID" && !withSchool) continue;
            if (std::none_of(pk.begin(), pk.end(), [&](const std::string& k) { return upper(k) == c; })) continue;
            where += (where.empty() ? " WHERE " : " AND ") + quoteIdentifier(c) + " = ?";
            params.push_back(row.value(c));
        }
        auto stored = db_.query("SELECT * FROM " + quoteIdentifier(first_.table) + where + pkOrder_, params);
        count = stored->recordCount();
        // A table without certification keys (the ROC/P local forms) has no form key.
        return stored->hasField("CERT_KEY") ? genFormCertKey(*stored) : 0;
    }

    void childStep(const Recordset& last) {
        for (const AsciiChildGroup& g : kAsciiChildGroups) {
            if (g.form != upper(first_.table) || !(marks_.*g.mark)) continue;
            if (file_.atEnd()) break;
            AsciiStagedGroup child = stageAsciiChildGroup(db_, file_);
            // Only the form's own child tables are written; a group naming any other table is left
            // out with every group after it, as a child group that fails its check is.
            if (!isAsciiChildOf(first_.table, child.table)) break;
            if (nothingWritten()) skipped_ += child.rows->recordCount();
            else writeChildRows(child);
        }
        if (nothingWritten()) return;
        const AsciiLeaKey lea = asciiLeaKeyOf(last);
        int32_t count = 0;
        const int32_t formKey = leaFormKey(last, count);
        const int32_t certificate = asciiGroupCertKey(db_, form_, lea, formKey, count);
        AsciiLeaKey statusLea = lea;
        if (!asciiLeaTakesSchool(form_)) statusLea.school = 0;
        writeAsciiImportStatus(db_, form_, statusLea, certificate, count);
        if (asciiLeaTakesSchool(form_)) resetAsciiDependentForms(db_, form_, lea, true);
    }

    // Every staged child row replaces the stored row with its key, without a question.
    void writeChildRows(AsciiStagedGroup& child) {
        const std::vector<const AsciiKeyColumn*> keys = asciiKeyColumnsOf(db_, child.table);
        if (keys.empty()) throw DbError("The table '" + child.table + "' has no key by which imported rows can be matched.");
        const std::string table = quoteIdentifier(child.table);
        Recordset& rows = *child.rows;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const AsciiRowKey key = asciiRowKey(keys, rows);
            const bool stored = !db_.scalar("SELECT 1 FROM " + table + key.where + " LIMIT 1", key.params).isEmpty();
            ++(stored ? overwritten_ : copied_);
            db_.execute("DELETE FROM " + table + key.where, key.params);
            if (rows.hasField("CERT_KEY")) SetCertKeysInRs(child.table, rows, true);
            insertAsciiRow(db_, child.table, rows);
            QCoreApplication::processEvents();
        }
    }

    Database& db_;
    AsciiFileLines& file_;
    AsciiStagedGroup& first_;
    const AsciiChildMarks& marks_;
    int16_t form_ = 0;
    std::string displayName_;
    std::vector<const AsciiKeyColumn*> keys_;
    std::string pkOrder_;
    int answer_ = 0;
    int skipped_ = 0, copied_ = 0, overwritten_ = 0;
};

}  // namespace

QString loadAsciiFile(const QString& path, const AsciiChildMarks& marks) {
    Database& db = gAdoUtils().Conn();
    AsciiFileLines file(path.toStdString());
    AsciiStagedGroup first = stageAsciiFirstGroup(db, file);
    Transaction tx(db);
    const std::string report = AsciiRowWriteBack(db, file, first, marks).run();
    tx.commit();
    return QString::fromStdString(report);
}

}  // namespace corvanta::interchange
