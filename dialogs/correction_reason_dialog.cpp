/*
 * Takes a reason and notes for a corrected form and writes them, with a Yes or No mark, to the
 * form's row of lea_forms_status. Form_Load fills the controls from the reason table and from the
 * hand-over values in app(); Save and Delete then update the row directly, keyed by the global
 * context and gPyFormNo. The flag changed_ ties the parts together: edits set it, a finished save
 * or delete clears it, and Close reads it to decide whether to ask. gPyReasonOpen decides which
 * buttons work and whether the window may close without a save.
 */
#include "dialogs/correction_reason_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/text_box_limit.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {

constexpr char kCorrectionReasonModule[] = "frmCORRECTION_REASON";

// True for an empty text too, as the loop then finds no character, so callers need no separate
// test. "  a" stops at the letter and answers false.
bool blank(const QString& text) {
    // The old Trim removes spaces only: a note of line breaks is not blank.
    for (const QChar c : text)
        if (c != ' ') return false;
    return true;
}

}  // namespace

CorrectionReasonWindow::CorrectionReasonWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCORRECTION_REASON");
    setWindowTitle("Correction Reason");

    auto* Label1 = new QLabel("Correction Reason", this);
    Label1->setObjectName("Label1");
    cboRCode_ = new QComboBox(this);
    cboRCode_->setObjectName("cboRCode");
    cboRCode_->setMinimumWidth(320);
    auto* Label2 = new QLabel("Correction Notes", this);
    Label2->setObjectName("Label2");
    txtnotes_ = new QPlainTextEdit(this);
    txtnotes_->setObjectName("txtnotes");
    txtnotes_->setTabChangesFocus(true);
    // The box holds no more than is stored, so nothing the user typed is dropped on saving.
    limitTextLength(*txtnotes_, kCorrectionNoteLength);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Buttons in a dialog are auto-default unless told otherwise; Enter in the reason list
        // could then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    cmdSave_ = button("cmdSave", "&Save");
    cmdDelete_ = button("cmdDelete", "&Delete");
    // Delete stays off until there is something to delete: Form_Load turns it on for a stored
    // note, a save for a new one.
    cmdDelete_->setEnabled(false);
    cmdClose_ = button("cmdClose", "&Close");

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cboRCode_, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignTop);
    grid->addWidget(txtnotes_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(520, 300);

    // Picking a reason marks the dialog changed, and so does a change of the notes: Close in view
    // mode then asks before typed notes go.
    connect(cboRCode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means the selection was cleared, as loading and Delete do, and is no choice of
        // the user's.
        if (index >= 0) changed_ = true;
    });
    connect(txtnotes_, &QPlainTextEdit::textChanged, this, [this] { changed_ = true; });
    connect(cmdSave_, &QPushButton::clicked, this, &CorrectionReasonWindow::cmdSave_Click);
    connect(cmdDelete_, &QPushButton::clicked, this, &CorrectionReasonWindow::cmdDelete_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &CorrectionReasonWindow::cmdClose_Click);

    // Loading comes last because it needs the controls, and its own changes to them run through
    // the connections made above.
    Form_Load();
}

void CorrectionReasonWindow::Form_Load() {
    AppState& a = app();
    Trap t(kCorrectionReasonModule, "Form_Load");
    t.step([&] {
        if (a.gPyReasonOpen) {
            cmdSave_->setEnabled(false);
            cmdDelete_->setEnabled(false);
        }
    });
    t.step([&] {
        // Code 0 is left out, so the first row sits at position 0 and stands for code 1. The
        // arithmetic in loading and saving relies on the rows coming in code order without gaps.
        auto reasons = gAdoUtils().Conn().query("select * from PY_CORRECTION_REASON where PY_REASON_code <> 0");
        for (reasons->moveFirst(); !reasons->eof(); reasons->moveNext())
            cboRCode_->addItem(QString::fromStdString(textOf(reasons->value("PY_REASON_DESC"))));
        // Adding the first item to an empty list selects it; this takes the selection back, so
        // that no reason looks chosen by the user.
        cboRCode_->setCurrentIndex(-1);
    });
    t.step([&] {
        QString note = QString::fromStdString(a.gPyCorrectionNote);
        // Without a stored note only this step ends: the reason stays unselected and Delete stays
        // off.
        if (blank(note)) return;
        note.replace("\r\n", "\n");
        cmdDelete_->setEnabled(true);
        const int index = a.gPyReasonCode - 1;  // the code is the list position plus 1
        // Code 3 selects position 2. Code 0 gives -1, and with five reasons code 9 gives 8; both
        // end as no selection.
        cboRCode_->setCurrentIndex(index >= 0 && index < cboRCode_->count() ? index : -1);
        txtnotes_->setPlainText(note);
    });
    t.step([&] {
        // Repeated from the first step because a stored note has turned Delete on in between. In
        // ask mode only Close is left to use.
        if (a.gPyReasonOpen) {
            cmdSave_->setEnabled(false);
            cmdDelete_->setEnabled(false);
        }
    });
    // Filling the controls has set the flag through the signals. Without this reset, Close in view
    // mode would offer to save a note nobody touched.
    changed_ = false;
}

// Answers false only when the reason or the notes are missing, with nothing written. A database
// error leaves as an exception for the caller's trap, before changed_ is cleared.
bool CorrectionReasonWindow::SaveCorrectionReason() {
    if (cboRCode_->currentIndex() < 0 || blank(txtnotes_->toPlainText())) {
        MessageService::information("Reason Code / Notes cannot be blank");
        return false;
    }
    const AppState& a = app();
    const GlobalParam& g = a.gGlobalParam;
    std::string sql =
        "UPDATE lea_forms_status\r"
        "SET PY_FORMS_CORRECTED = 'Yes',PY_CORRECTION_NOTE = ?, PY_REASON_CODE = ?\r"
        "WHERE fiscal_year = ?\rAND  period_id = ?\rAND county_id = ?\rAND school_district_id = ?\rAND form_no = ?";
    // The note keeps the old CR LF line ends.
    QString note = txtnotes_->toPlainText();
    // The box gives bare line feeds, so this cannot double a carriage return that is already
    // there.
    note.replace("\n", "\r\n");
    // The values stand in the order of the question marks. The school, where one is needed, comes
    // last in both the text and the list.
    std::vector<Value> params{Value(firstCharacters(note, kCorrectionNoteLength).toStdString()),
                              Value(int16_t(cboRCode_->currentIndex() + 1)),
                              Value(g.ReportYear),
                              Value(g.ReportPeriod),
                              Value(g.CountyID),
                              Value(g.DistrictID),
                              Value(a.gPyFormNo)};
    // Group 3 gets a literal 0 and no extra value; group 4 gets a mark and its value together, so
    // that marks and values stay equal in number.
    if (g.UserGroup == 3) {
        sql += "\rAND School_ID = 0";
    } else if (g.UserGroup == 4) {
        sql += "\rAND School_ID = ?";
        params.push_back(Value(g.SchoolId));
    }
    gAdoUtils().Conn().execute(sql, params);
    // In ask mode the save runs as part of Close, so no message comes between.
    if (!a.gPyReasonOpen) MessageService::information("Correction details saved");
    cmdDelete_->setEnabled(true);
    // Cleared only after the update has run, because Close takes a flag still set as a save that
    // did not happen.
    changed_ = false;
    return true;
}

void CorrectionReasonWindow::cmdSave_Click() {
    trap(kCorrectionReasonModule, "cmdSave_Click", [&] { SaveCorrectionReason(); });
}

void CorrectionReasonWindow::cmdDelete_Click() {
    trap(kCorrectionReasonModule, "cmdDelete_Click", [&] {
        if (MessageService::destructiveQuestion("This would delete the Correction Reason and Correction Notes and resets the "
                                     "Corrected Status to \"No\" \r\nDo you really want to delete?",
                                     "Delete?") != answer::Yes)
            return;
        const AppState& a = app();
        const GlobalParam& g = a.gGlobalParam;
        // The row itself stays. Its mark goes to No, the note to null and the code to 0, which
        // loading shows as no selection.
        std::string sql =
            " update lea_forms_status set PY_FORMS_CORRECTED = 'No',PY_CORRECTION_NOTE = null,PY_REASON_CODE = 0 "
            " where fiscal_year = ? and  period_id = ? and  county_id = ?  and  school_district_id = ? and "
            " form_no = ?";
        std::vector<Value> params{Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID),
                                  Value(a.gPyFormNo)};
        // The row Save marks: school 0 for a district, the own school for a charter or SELPA; the
        // other groups' rows by district and form, as Save keys them.
        if (g.UserGroup == 3) {
            sql += " and school_id = 0 ";
        } else if (g.UserGroup == 4 || g.UserGroup == 5) {
            sql += " and school_id = ?";
            params.push_back(Value(g.SchoolId));
        }
        gAdoUtils().Conn().execute(sql, params);
        cmdDelete_->setEnabled(false);
        txtnotes_->clear();
        cboRCode_->setCurrentIndex(-1);
        // Must follow the clearing of the box, which sets the flag again through textChanged;
        // otherwise Close would ask to save the emptied dialog.
        changed_ = false;
    });
}

// These values live in app() and outlast the window; left in place, they would bring this note and
// mode into the next opening.
void CorrectionReasonWindow::clearHandover() {
    AppState& a = app();
    a.gPyReasonCode = 0;
    a.gPyCorrectionNote.clear();
    a.gPyReasonOpen = false;
}

void CorrectionReasonWindow::cmdClose_Click() {
    trap(kCorrectionReasonModule, "cmdClose_Click", [&] {
        if (app().gPyReasonOpen) {
            if (!SaveCorrectionReason()) return;  // ask mode: a reason and notes are required
        } else if (changed_) {
            // cmdSave_Click returns nothing, so the flag tells the outcome. Any answer but Yes
            // drops the edits and closes.
            if (MessageService::question("Do you want to save the data?", "Save Data?") == answer::Yes) {
                cmdSave_Click();
                if (changed_) return;  // the save was refused
            }
        }
        // Comes after the save, which still reads gPyReasonOpen to choose whether to show its
        // message.
        clearHandover();
        done(QDialog::Accepted);
    });
}

void CorrectionReasonWindow::reject() {
    // Close is the cancel button, so Escape runs it.
    cmdClose_Click();
}

void CorrectionReasonWindow::closeEvent(QCloseEvent* event) {
    if (!isVisible()) return event->accept();
    if (app().gPyReasonOpen) {
        // Ask mode: a corrected figure must not leave without its reason.
        cmdClose_Click();
        // A successful Close has hidden the window through done(). If it is still visible, the
        // save did not go through and the window must stay.
        if (isVisible()) event->ignore();
        return;
    }
    event->accept();
    // Calls done() directly because the base class's closeEvent would go through reject(), which
    // here runs Close and its question.
    done(QDialog::Rejected);
}

void showCorrectionReasonDialog() {
    CorrectionReasonWindow w;
    w.exec();
}

}  // namespace corvanta
