/*
 * Lets the user pick a contact and hands that row to LogonSetup, then opens the main window; the
 * other buttons lead to the contact dialog, the reference update or the program's end. The main
 * window and the update are reached through functions set from outside, so this code does not
 * depend on them. Form_Load fills the list, takes over a name left in gNewContactName and closes
 * the database as its last step. The flag loggedOn_ is set only by a completed logon and decides
 * the dialog's result.
 */
#include "dialogs/logon_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "dialogs/bound_combo.h"
#include "dialogs/contact_dialog.h"
#include "core/error_handler.h"
#include "dialogs/logon_setup.h"
#include "core/message_service.h"
#include "dialogs/program_banner.h"
#include "engines/interface/convert.h"

namespace corvanta {

namespace {

// A static inside the function is built on first use, so a setter called early in the program's
// start finds it ready.
MainWindowOpener& mainWindowOpener() {
    static MainWindowOpener opener;
    return opener;
}

ReferenceUpdateOpener& referenceUpdateOpener() {
    static ReferenceUpdateOpener opener;
    return opener;
}

constexpr char kLogonModule[] = "frmLogon";

}  // namespace

// Hands back the previous function, so a caller can put it in place for a time and then restore
// the old one. An empty one is allowed: Logon then opens no main window.
MainWindowOpener setMainWindowOpener(MainWindowOpener opener) {
    MainWindowOpener old = std::move(mainWindowOpener());
    mainWindowOpener() = std::move(opener);
    return old;
}

// Works like setMainWindowOpener. With an empty function, Get Latest shows a message instead.
ReferenceUpdateOpener setReferenceUpdateOpener(ReferenceUpdateOpener opener) {
    ReferenceUpdateOpener old = std::move(referenceUpdateOpener());
    referenceUpdateOpener() = std::move(opener);
    return old;
}

// Carries one name into the next logon dialog, which empties it after use so that it is offered
// once.
std::string& gNewContactName() {
    static std::string name;
    return name;
}

LogonWindow::LogonWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmLogon");
    setWindowTitle("Logon");

    QFrame* banner = makeProgramBanner(this);
    // Kept because Form_Load rewrites this label in Reconciliation and Forecasting mode.
    Label7_ = banner->findChild<QLabel*>("Label7");

    auto* Label2 = new QLabel("Please Select User:", this);
    Label2->setObjectName("Label2");
    dcmUser_ = new BoundCombo(this, true);
    dcmUser_->setObjectName("dcmUser");
    dcmUser_->setMinimumWidth(260);
    Label2->setBuddy(dcmUser_);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* cmdLogon = button("cmdLogon", "&Logon");
    cmdLogon->setDefault(true);
    cmdLogon_ = cmdLogon;
    QPushButton* cmdNewUser = button("cmdNewUser", "&New User");
    QPushButton* cmdGetLatest = button("cmdGetLatest", "&Get Latest");
    QPushButton* cmdExit = button("cmdExit", "E&xit");

    auto* pick = new QHBoxLayout;
    pick->addWidget(Label2);
    pick->addWidget(dcmUser_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdLogon, cmdNewUser, cmdGetLatest, cmdExit}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addSpacing(8);
    layout->addLayout(pick);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(cmdLogon, &QPushButton::clicked, this, &LogonWindow::cmdLogon_Click);
    connect(cmdNewUser, &QPushButton::clicked, this, &LogonWindow::cmdNewUser_Click);
    connect(cmdGetLatest, &QPushButton::clicked, this, &LogonWindow::cmdGetLatest_Click);
    connect(cmdExit, &QPushButton::clicked, this, &LogonWindow::cmdExit_Click);

    // Needs the list and the banner's label, so it runs after they are built.
    Form_Load();
    dcmUser_->setFocus();
    // Enter in the name box is Logon's, even while the box shows a name selected: its inline
    // completion would take that Enter for itself (a name offered by New User comes selected).
    dcmUser_->installEventFilter(this);
    // The combo and its inner line edit are separate objects, and the key may arrive at either.
    dcmUser_->lineEdit()->installEventFilter(this);
}

bool LogonWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == dcmUser_ || watched == dcmUser_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries the keypad modifier, which is masked out; Shift+Enter or
        // Ctrl+Enter is not taken. With Logon disabled the key goes its normal way.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && cmdLogon_->isEnabled()) {
            cmdLogon_->click();
            // Stops the key here. Passed on, it could reach the dialog's default button, which is
            // Logon too, and press it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

LogonWindow::~LogonWindow() = default;

void LogonWindow::Form_Load() {
    Trap t(kLogonModule, "Form_Load");
    t.step([&] { dcmUser_->setRowSource(gAdoUtils().openRecordset(logonContactListSql()), "CONTACT", "COUNTY_ID"); });
    t.step([&] {
        // A contact just created in the contact dialog is offered for Logon.
        std::string& handed = gNewContactName();
        // Only the test is trimmed; the name goes into the box as it was handed over.
        if (!QString::fromStdString(handed).trimmed().isEmpty()) {
            dcmUser_->setText(QString::fromStdString(handed));
            handed.clear();
        }
    });
    t.step([&] {
        const GlobalParam& g = app().gGlobalParam;
        // In ordinary work the banner stays as built and a caption left from an earlier mode is
        // removed.
        if (!g.ReconciliationMode && !g.ForecastingMode) {
            app().gForecastingCaption.clear();
            return;
        }
        Label7_->setText(QString::fromStdString(programTitle() + std::string(33, ' ') + app().gForecastingCaption));
        // Comes after the step that offers a new contact, so in these modes the box starts empty
        // even if a name was handed over.
        dcmUser_->setText(QString());
        QApplication::processEvents();
    });
    // While the logon waits, the database is closed: its file alone holds every change.
    t.step([] { closeDatabase(); });
}

void LogonWindow::keyPressEvent(QKeyEvent* e) {
    // The dialog has no cancel button: Esc does nothing.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Rejected covers New User and Exit as well, since neither sets loggedOn_.
void LogonWindow::unload() { done(loggedOn_ ? QDialog::Accepted : QDialog::Rejected); }

void LogonWindow::cmdLogon_Click() {
    Trap t(kLogonModule, "cmdLogon_Click");
    bool chosen = false;
    Recordset* contacts = nullptr;
    t.step([&] {
        const std::string bound = dcmUser_->boundText();
        if (QString::fromStdString(bound).trimmed().isEmpty()) {
            MessageService::information("Please select Username");
            dcmUser_->setFocus();
            return;
        }
        contacts = dcmUser_->rowSource();
        // Makes the chosen contact the recordset's current row, which is how the choice reaches
        // LogonSetup.
        contacts->setBookmark(dcmUser_->selectedBookmark());
        chosen = true;
    });
    // Stops after an empty choice and after an error in the step. In both cases contacts may still
    // be null or stand on another row.
    if (!chosen || t.left()) return;

    LogonSetup(*contacts);
    // Set after LogonSetup, so an exception there leaves the user not logged on, and before
    // unload(), which reads it.
    loggedOn_ = true;
    // The main window comes up before the dialog goes, so the program always has a window.
    if (mainWindowOpener()) mainWindowOpener()();
    unload();
}

void LogonWindow::cmdNewUser_Click() {
    trap(kLogonModule, "cmdNewUser_Click", [&] {
        // The contact window takes its mode from this value, so it must be set before the window
        // is made.
        app().gContactEditMode = "New User";
        // Returns at once with the window shown, so another window is already up when this one
        // goes.
        showContactDialog();
        unload();
    });
}

void LogonWindow::cmdGetLatest_Click() {
    trap(kLogonModule, "cmdGetLatest_Click", [&] {
        if (referenceUpdateOpener()) {
            referenceUpdateOpener()();
        } else {
            MessageService::information("Get Latest is not available in this version: the reference-data update "
                                        "comes with a later one.");
        }
    });
}

void LogonWindow::cmdExit_Click() {
    trap(kLogonModule, "cmdExit_Click", [&] {
        // The list is gathered first because closing one window can delete others. A guarded
        // pointer turns null when its window is deleted, and the loop skips it.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this) windows.append(w);
        for (const QPointer<QWidget>& other : windows) {
            if (other && other->isWindow() && other->isVisible()) {
                other->close();
                QApplication::processEvents();
            }
        }
        unload();
        QApplication::processEvents();
    });
    // A trap of its own, so that an error while closing windows does not keep the database from
    // being closed.
    trap(kLogonModule, "cmdExit_Click", [] {
        closeDatabase();
        QApplication::processEvents();
    });
    // With no window left the program ends in any case; a running event loop is told to end.
    ignoreErrors([] {
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
    });
}

// Waits for the dialog and answers 1 after a logon, 0 for every other way out.
int runLogonDialog() {
    LogonWindow dialog;
    dialog.exec();
    return dialog.loggedOn() ? 1 : 0;
}

LogonWindow* showLogonDialog() {
    auto* dialog = new LogonWindow;
    // The dialog has no parent and deletes itself on closing, so the returned pointer must not be
    // used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

}  // namespace corvanta
