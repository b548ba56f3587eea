/*
 * Puts the dialogs' program-wide state back to blank around a test and works their widgets as a
 * user would. The base fixture is set up first and torn down last; in between, the window links,
 * hooks and new contact name are cleared. logOnAs runs the logon on the row that contactRow
 * queries. The free functions need no fixture: they find live Qt widgets, send them mouse and key
 * events and read their texts back as std::string.
 */
#include "support/user_dialogs_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "dialogs/contact_dialog.h"
#include "core/form_status.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/logon_setup.h"
#include "dialogs/new_record_dialog.h"
#include "engines/interface/convert.h"

namespace corvanta::testing {

void UserDialogsFixture::SetUp() {
    ProgramDbFixture::SetUp();
    gNewContactName().clear();
    gNewRecSchoolID() = 0;
    windowLinks() = WindowLinks{};
    // The lambda keeps this fixture's address, so TearDown has to take it out before the object is
    // destroyed.
    setMainWindowOpener([this] { ++mainWindowsOpened; });
    setReferenceUpdateOpener(nullptr);
    setStatusUserNameWriter(nullptr);
    setLeaSelpaRegionSource(nullptr);
}

std::unique_ptr<Recordset> UserDialogsFixture::contactRow(const std::string& name) {
    // Everything from "where" up to "ORDER BY" gives way to a condition on one name; the new
    // clause's trailing space keeps it apart from ORDER BY. Both words are searched for
    // case-sensitively, so the list's statement must keep their spelling.
    std::string sql = logonContactListSql();
    sql.replace(sql.find("where"), sql.find("ORDER BY") - sql.find("where"), "where CONTACTS.CONTACT = ? ");
    auto rs = db().query(sql, {Value(name)});
    rs->moveFirst();
    return rs;
}

void UserDialogsFixture::logOnAs(const std::string& name) { LogonSetup(*contactRow(name)); }

void presetCaseyMorrow(ContactWindow& w, const std::string& email) {
    w.setContactName(Value("Casey Morrow"));
    w.setUserGroup(Value(int32_t{3}));
    w.setCounty(Value("Brannoch"));
    w.setSDist(Value("Dunmere Unified School District"));
    w.setSchool(Value::null());
    w.setPhone(Value("5305550121"));
    w.setFax(Value::null());
    w.setEmail(Value(email));
}

void UserDialogsFixture::TearDown() {
    // The windows go while the database and the hooks are still in place; only then are those
    // taken away.
    closeAllWindows();
    setMainWindowOpener(nullptr);
    setReferenceUpdateOpener(nullptr);
    setStatusUserNameWriter(nullptr);
    setLeaSelpaRegionSource(nullptr);
    windowLinks() = WindowLinks{};
    gNewContactName().clear();
    ProgramDbFixture::TearDown();
}

QWidget* visibleWindow(const char* objectName) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(objectName)) return w;
    return nullptr;
}

void closeAllWindows() {
    // Hooks of the dialogs would open further windows while these close: close quietly.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        // hide sends no close event, so a window marked for deletion on close must be handed to
        // deleteLater here. Windows without that mark are only hidden.
        w->hide();
        if (w->testAttribute(Qt::WA_DeleteOnClose)) w->deleteLater();
    }
    // Deferred deletions would otherwise wait for the event loop; this carries them out before the
    // caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A failed ASSERT returns from this function only; the calling test runs on.
void pick(QComboBox* box, const std::string& entry) {
    ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    const int row = box->findText(QString::fromStdString(entry), Qt::MatchExactly);
    ASSERT_GE(row, 0) << entry;
    box->showPopup();
    QAbstractItemView* list = box->view();
    // Where the row shows: a name longer than the list is wide runs past its edge.
    const QRect where = list->visualRect(list->model()->index(row, box->modelColumn())).intersected(list->viewport()->rect());
    // For a row 400 wide in a viewport 150 wide, the row's own centre, x 199, would miss the list;
    // the clipped one, x 74, hits it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where.center());
    ASSERT_EQ(box->currentText().toStdString(), entry);
}

// Home drops any selection, so the typed text goes in front of what the field holds: "Jo" typed
// into "Smith" gives "JoSmith".
void typeInto(QWidget* field, const std::string& typed) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, QString::fromStdString(typed));
}

void snapshot(QWidget& window, const std::string& name) {
    const QByteArray folder = qgetenv("CORVANTA_SNAPSHOT_DIR");
    if (folder.isEmpty()) return;
    window.grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
}

std::vector<std::string> items(const QComboBox* box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->count(); ++i) out.push_back(box->itemText(i).toStdString());
    return out;
}

// Gives an empty string for other kinds of widget and for null. A line edit gives its real content
// even where it shows masked characters, and captions keep their mnemonic "&".
std::string text(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text().toStdString();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText().toStdString();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText().toStdString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
    return std::string();
}

}  // namespace corvanta::testing
