/*
 * Edits one note held in a row of TOLV_FORM_NOTES and stores it only if the form's own table has a
 * matching row. The calls must come in order: setGParam, then RefreshData to open NoteRecordset
 * and fill the box, then exec, whose first show takes the loaded text as SavedNoteText. That text
 * is the baseline: Cancel returns to it, and closing compares the box with it to decide whether to
 * ask. Closing passes through done(), which runs Form_Unload once.
 */
#include "dialogs/form_note_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/global_param.h"
#include "core/message_service.h"
#include "core/window_placement.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

constexpr char kFormNoteModule[] = "frmFormNote";

// Forms whose data rows are found without the school term: their rows of an LEA carry other
// school numbers. The first are compared upper-cased, the second as they stand.
constexpr const char* kNoSchoolTermUpper[] = {
    "COUNTYREVENUELIMITFORMO", "BASICAID", "SELPAADAALLOC", "ATTCOECCSE",     "ATTCOE",
    "SPEDTAXALLOC",            "TAXMISC",  "TAX",           "CHARTERREVENUELIMITK12", "DISTRICTLIMITK12",
    "ROCPSCHOOLREVLOCAL",      "ROCPLOCAL", "ROCPSCHOOL",   "HIGHRISKYOUTH",  "GATE"};
constexpr const char* kNoSchoolTermExact[] = {"SE_SDCOE_ROCPH",   "ATT_SD_SUPP",     "ATT_SD_BS",
                                              "ATT_SD",           "BRL_SD_CSP_NEW",  "BRL_SD_NSCHS_ADA",
                                              "BRL_SD_NSHS_ADA",  "BRL_SD_NSES_ADA"};

// Answers whether the form's data is looked up without a school. "Gate" matches the first list
// after upper-casing, while "att_sd" matches neither and keeps the school term. New names in the
// first list must therefore be written in capitals.
bool withoutSchoolTerm(const std::string& formName) {
    const QString upper = QString::fromStdString(formName).toUpper();
    for (const char* n : kNoSchoolTermUpper)
        if (upper == n) return true;
    for (const char* n : kNoSchoolTermExact)
        if (formName == n) return true;
    return false;
}

// The old Trim: spaces only; line breaks stay.
QString trimSpaces(const QString& s) {
    // For "  ab " the start stops at 2 and the end at 4, which leaves "ab". With spaces only, the
    // start meets the end and the result is empty.
    int b = 0, e = static_cast<int>(s.size());
    while (b < e && s.at(b) == ' ') ++b;
    while (e > b && s.at(e - 1) == ' ') --e;
    return s.mid(b, e - b);
}

// The box shows line feeds; the stored note keeps the old CR LF line ends.
std::string stored(const QString& shown) {
    QString s = shown;
    // Expects bare line feeds, as the box gives them; a text that already had CR LF would end up
    // with two carriage returns per line.
    s.replace("\n", "\r\n");
    return s.toStdString();
}
// The reverse of stored(), applied when a note is loaded.
QString shown(const std::string& storedText) {
    QString s = QString::fromStdString(storedText);
    s.replace("\r\n", "\n");
    return s;
}

}  // namespace

FormNoteWindow::FormNoteWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmFormNote");
    setWindowTitle("Note");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    centreOnScreen(*this);

    txtformnote_ = new QPlainTextEdit(this);
    txtformnote_->setObjectName("txtformnote");
    txtformnote_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons instead of typing a tab character into the note.
    txtformnote_->setTabChangesFocus(true);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Keeps Enter from pressing a button the user has not chosen.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* cmdSave = button("cmdSave", "&Save");
    QPushButton* cmdCancel = button("cmdCancel", "&Cancel");
    QPushButton* cmdDelete = button("cmdDelete", "&Delete");
    QPushButton* cmdClose = button("cmdClose", "Clos&e");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdCancel, cmdDelete, cmdClose}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtformnote_, 1);
    layout->addLayout(buttons);
    resize(560, 320);

    // Tab goes from the buttons to the text box; the text box holds the focus when the window opens.
    setTabOrder(cmdSave, cmdCancel);
    setTabOrder(cmdCancel, cmdDelete);
    setTabOrder(cmdDelete, cmdClose);
    setTabOrder(cmdClose, txtformnote_);

    connect(cmdSave, &QPushButton::clicked, this, &FormNoteWindow::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &FormNoteWindow::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &FormNoteWindow::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &FormNoteWindow::cmdClose_Click);
}

FormNoteWindow::~FormNoteWindow() = default;

// Needs the context from setGParam; without it the error is raised inside the trap and no
// recordset is opened.
void FormNoteWindow::RefreshData() {
    trap(kFormNoteModule, "RefreshData", [&] {
        if (!GParam) throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
        GlobalParam& gp = *GParam;
        // Period 0 becomes 1 and period 5 becomes 3. The change is made in the context itself, so
        // a later store uses the same period as this lookup.
        if (gp.ReportPeriod < 1) gp.ReportPeriod = 1;
        else if (gp.ReportPeriod > 3) gp.ReportPeriod = 3;
        // Kept open as a member: the row found here is the one Save updates and Delete removes.
        NoteRecordset = gAdoUtils().openRecordset(
            "select * from TOLV_FORM_NOTES where county_id = ? and school_district_id = ? and school_id = ? and "
            "fiscal_year =  ? and period_id = ? and form_name = ?",
            {Value(gp.CountyID), Value(gp.DistrictID), Value(gp.SchoolId), Value(gp.ReportYear),
             Value(gp.ReportPeriod), Value(gp.formname)});
        // Without a row the box is left alone, not emptied. storeNote calls this method again
        // before it adds a row, and the typed text has to survive that.
        if (NoteRecordset->recordCount() > 0) {
            NoteRecordset->moveFirst();
            txtformnote_->setPlainText(shown(textOf(NoteRecordset->value("form_note"))));
        }
    });
}

// Sets only the title, as the note is already in the box by now. Without a context the plain title
// "Note" stays.
void FormNoteWindow::Form_Load() {
    trap(kFormNoteModule, "Form_Load", [&] {
        if (!GParam) return;
        const GlobalParam& gp = *GParam;
        setWindowTitle(QString::fromStdString("Notes for " + gp.FormDisplayName + " \\ " + gp.FiscalYearText + " \\ " +
                                              gp.PeriodText + " \\ " + gp.CountyName + " \\ " + gp.DistrictName));
    });
}

void FormNoteWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can be shown more than once. Taking the baseline again would count unsaved typing
    // as saved.
    if (activated_) return;
    activated_ = true;
    Form_Load();
    // Trimmed like the text it is compared with on closing, so that spaces around a stored note do
    // not count as a change.
    SavedNoteText = trimSpaces(txtformnote_->toPlainText()).toStdString();
    // What the user types goes into the note.
    txtformnote_->setFocus();
}

// Answers false when the form has no data. A missing context or an unknown table throws instead,
// and in these cases the note's row is not touched.
bool FormNoteWindow::storeNote() {
    if (!GParam) throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
    const GlobalParam& gp = *GParam;

    // The note belongs to the form's data: without a row of the form nothing is stored.
    const std::string table = gAdoUtils().Conn().tableName(gp.formname);
    if (table.empty())
        throw DbError("The Microsoft Jet database engine cannot find the input table or query '" + gp.formname + "'.");
    // A table name cannot be a bound parameter, so the name found in the database goes into the
    // text quoted, while the values are bound.
    std::string sql = "Select * from " + quoteIdentifier(table) +
                      " where county_id = ? and school_district_id = ? and fiscal_year=? and period_id=?";
    std::vector<Value> params{Value(gp.CountyID), Value(gp.DistrictID), Value(gp.ReportYear), Value(gp.ReportPeriod)};
    // For a form in the lists, say "TAX", the rows are sought by county, district, year and period
    // alone. The note itself is still stored under the context's school number.
    if (!withoutSchoolTerm(gp.formname)) {
        sql += " AND SCHOOL_ID = ?";
        params.push_back(Value(gp.SchoolId));
    }
    DataAccess da;
    auto data = da.GetRecordset(sql, gConnectString(), gAdoUtils().connection(), false, params);
    // Both ends at once means the recordset has no rows.
    if (data->bof() && data->eof()) {
        MessageService::information("Cannot save now!");
        return false;
    }

    // Serves the existing row and a new one alike: it writes the full key and the text, then
    // update() stores them. For a new row addNew must come first.
    auto setColumns = [&](Recordset& rs) {
        rs["county_id"] = Value(gp.CountyID);
        rs["school_district_id"] = Value(gp.DistrictID);
        rs["school_id"] = Value(gp.SchoolId);
        rs["fiscal_year"] = Value(gp.ReportYear);
        rs["period_id"] = Value(gp.ReportPeriod);
        rs["form_name"] = Value(gp.formname);
        rs["form_note"] = Value(stored(trimSpaces(txtformnote_->toPlainText())));
        rs.update();
    };
    if (NoteRecordset && NoteRecordset->recordCount() > 0) {
        setColumns(*NoteRecordset);
    } else {
        // Looks the note up again under the current context, so the row is added to a recordset
        // opened for the same key.
        RefreshData();
        NoteRecordset->addNew();
        setColumns(*NoteRecordset);
    }
    return true;
}

// If storing throws, the baseline below is not moved, so closing still sees the text as changed
// and asks.
void FormNoteWindow::cmdSave_Click() {
    trap(kFormNoteModule, "cmdSave_Click", [&] {
        if (storeNote()) MessageService::information("Notes saved");
        SavedNoteText = trimSpaces(txtformnote_->toPlainText()).toStdString();
    });
}

// Goes back to the last baseline and leaves the window open: with "abc" saved and "abcd" typed,
// the box shows "abc" again. Before a recordset is open it does nothing.
void FormNoteWindow::cmdCancel_Click() {
    trap(kFormNoteModule, "cmdCancel_Click", [&] {
        if (NoteRecordset) txtformnote_->setPlainText(QString::fromStdString(SavedNoteText));
    });
}

void FormNoteWindow::cmdDelete_Click() {
    // Every failing step is skipped silently.
    bool confirmed = false;
    ignoreErrors([&] {
        // Tests the text untrimmed, so a box with a single space still gets the question.
        if (txtformnote_->toPlainText().isEmpty()) {
            MessageService::information("Nothing to delete");
            return;
        }
        confirmed = MessageService::show("If you click yes you won't be able to undo this Delete Operation. Are you "
                                         "sure you want to delete these Notes ?",
                                         MsgButtons::YesNo, MsgIcon::Question, {}, 1) == answer::Yes;
    });
    if (!confirmed) return;
    // Separate calls, so that an error in one step does not keep the next from running.
    ignoreErrors([&] { NoteRecordset->deleteRow(); });
    ignoreErrors([&] { txtformnote_->clear(); });
    // The baseline is emptied along with the box, so closing finds no difference and asks nothing.
    SavedNoteText.clear();
}

void FormNoteWindow::cmdClose_Click() {
    trap(kFormNoteModule, "cmdClose_Click", [&] {
        // An emptied box is not stored as an empty note: the last saved text comes back.
        if (trimSpaces(txtformnote_->toPlainText()).isEmpty())
            txtformnote_->setPlainText(QString::fromStdString(SavedNoteText));
        // The text has to be put back before this, because done() compares it with the baseline.
        // With "abc" saved and only spaces in the box, the window closes without a question.
        done(QDialog::Accepted);
    });
}

void FormNoteWindow::done(int result) {
    if (!unloaded_) {
        // Set before the call because the question in Form_Unload runs its own event loop, during
        // which done() could be entered again.
        unloaded_ = true;
        Form_Unload();
    }
    QDialog::done(result);
}

// Asks only if the trimmed text differs from the baseline. The result of the store is not used:
// the window closes either way.
void FormNoteWindow::Form_Unload() {
    trap(kFormNoteModule, "Form_Unload", [&] {
        if (trimSpaces(txtformnote_->toPlainText()).toStdString() == SavedNoteText) return;
        if (MessageService::show("Do you want to save the data?", MsgButtons::YesNo, MsgIcon::Question, "Save Data?",
                                 1) != answer::Yes)
            return;
        storeNote();
    });
}

void showFormNoteDialog(GlobalParam& context) {
    FormNoteWindow w;
    w.setGParam(context);
    // Must follow setGParam, which it depends on, and come before exec, since the first show takes
    // its baseline from the loaded text.
    w.RefreshData();
    w.exec();
}

}  // namespace corvanta
