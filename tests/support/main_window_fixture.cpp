/*
 * Sets up and clears the program's global state around each main-window test, and drives the
 * window through its menus and its two grids. A test logs a contact on, calls open(), and then
 * reads rows from the grids' models or sends clicks to their viewports. The helpers turn a key or
 * form number into a row index first, so a row must be listed before it can be picked or marked.
 * Database reads and writes go through the same shared connection that SetUp opens and TearDown
 * closes.
 */
#include "support/main_window_fixture.h"

#include <QTimer>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <algorithm>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "dialogs/logon_setup.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"

namespace corvanta::testing {

void MainWindowFixture::SetUp() {
    ProgramFolderFixture::SetUp();
    // As start-up does: the shared connection follows the global context's database file.
    setMdbFileSource([] { return app().gGlobalParam.MDBFile(); });
    // The file source and the base path are both in place before OpenConn() opens the connection.
    app().gGlobalParam.BasePath = folder();
    createSharedConnection().OpenConn();
    setEngineFolder(folder());
    ForecastYearIndex() = -1;
    gLogOut().clear();
    mainWindowOpeners() = MainWindowOpeners{};
    // The callback holds this fixture's address, so TearDown sets it back to nullptr before the
    // fixture goes.
    setLogonReopener([this] { ++logonReopened; });
    setEntryScreenLauncher(nullptr);
}

void MainWindowFixture::expectNoException() {
    // Only messages titled "Exception" count, and ADD_FAILURE lets the loop go on, so each of them
    // is reported rather than the first alone.
    for (const auto& m : messages->log())
        if (m.title == "Exception") ADD_FAILURE() << "unexpected error:\n" << m.text;
}

void MainWindowFixture::clearMessages() {
    // Checked before the log is emptied, or an error shown earlier in the test would be lost.
    expectNoException();
    messages->clear();
}

void MainWindowFixture::TearDown() {
    expectNoException();
    if (window) {
        // With the attribute off, a close during the destruction cannot schedule a second delete
        // of the window that is deleted here. The QPointer turns null by itself.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window.data();
    }
    // Deferred deletes run here while the shared connection is still open, so objects that go away
    // late do not outlive it.
    settle();
    ShowWaitMsg("");
    mainWindowOpeners() = MainWindowOpeners{};
    setLogonReopener(nullptr);
    setEntryScreenLauncher(nullptr);
    if (hasSharedConnection()) gAdoUtils().CloseConn();
    setMdbFileSource(nullptr);
    spendPendingQuit();
    ProgramFolderFixture::TearDown();
}

void MainWindowFixture::logOnAs(int contactId, int32_t reportPeriod, const std::string& periodSetting) {
    logOnContact(contactId, reportPeriod, periodSetting);
}

void logOnContact(int contactId, int32_t reportPeriod, const std::string& periodSetting) {
    app().gPeriodSetting = periodSetting;
    app().gGlobalParam.ReportPeriod = reportPeriod;
    // The inner join finds a contact only if its county has a QEL_LEAS row, and LIMIT 1 keeps one
    // row where the county has several.
    auto contact = gAdoUtils().Conn().query(
        "SELECT q.COUNTY_NAME AS COUNTY, c.COUNTY_ID AS COUNTY_ID, c.id AS id, c.CONTACT AS CONTACT, "
        "c.SCHOOL_DISTRICT_ID AS SCHOOL_DISTRICT_ID, c.PHONE AS PHONE, c.FAX AS FAX, c.EMAIL AS EMAIL, "
        "c.SCHOOL_ID AS SCHOOL_ID, c.USER_GROUP AS USER_GROUP FROM CONTACTS c INNER JOIN QEL_LEAS q "
        "ON c.COUNTY_ID = q.COUNTY_ID WHERE c.id = ? LIMIT 1",
        {Value(contactId)});
    // ASSERT_FALSE leaves only this function: LogonSetup is skipped, but the calling test goes on
    // unless it checks for the failure.
    ASSERT_FALSE(contact->eof()) << "no demo contact " << contactId;
    LogonSetup(*contact);
}

MainWindow& MainWindowFixture::open() {
    // Another logon in the test: the main window it opened before goes, as a logout closes it (left
    // open, it would stay a window of the program the user could be in).
    if (window) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window.data();
        settle();
    }
    window = showMainWindow();
    return *window;
}

QAction* MainWindowFixture::menu(const std::string& name) { return window->menus().item(name); }
bool MainWindowFixture::shown(const std::string& name) { return window->menus().visible(name); }
bool MainWindowFixture::enabled(const std::string& name) { return window->menus().enabled(name); }
bool MainWindowFixture::checked(const std::string& name) { return window->menus().checked(name); }
void MainWindowFixture::choose(const std::string& name) { menu(name)->trigger(); }

std::vector<LeaKey> MainWindowFixture::leaKeys() {
    std::vector<LeaKey> keys;
    const RecordsetModel& rows = window->dgLEA->rows();
    // A model without columns has no key columns to look up, so the list counts as empty.
    if (rows.columnCount() == 0) return keys;
    const int c = rows.columnOf("COUNTY_ID"), d = rows.columnOf("DISTRICT_ID"), s = rows.columnOf("SCHOOL_ID");
    for (int r = 0; r < rows.rowCount(); ++r)
        keys.emplace_back(CLng(rows.cell(r, c)), CLng(rows.cell(r, d)), CLng(rows.cell(r, s)));
    return keys;
}

std::vector<int32_t> MainWindowFixture::formNumbers() {
    std::vector<int32_t> numbers;
    const RecordsetModel& rows = window->dgForms->rows();
    if (rows.columnCount() == 0) return numbers;
    const int c = rows.columnOf("FORM_NO");
    for (int r = 0; r < rows.rowCount(); ++r) numbers.push_back(CLng(rows.cell(r, c)));
    return numbers;
}

std::string MainWindowFixture::formCell(int32_t formNo, const std::string& column) {
    const RecordsetModel& rows = window->dgForms->rows();
    const int c = rows.columnOf("FORM_NO");
    // The first row with the form number wins. A form that is not listed fails the test without
    // stopping it, and the caller gets an empty text.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (CLng(rows.cell(r, c)) == formNo) return rows.cellText(r, rows.columnOf(column)).toStdString();
    ADD_FAILURE() << "form " << formNo << " is not listed";
    return {};
}

int MainWindowFixture::leaRowOf(const LeaKey& key) {
    const auto keys = leaKeys();
    // leaKeys() keeps the grid's row order, so the index in it is the row: with keys (1,2,0) and
    // (1,3,0), looking for (1,3,0) gives 1. An unlisted key gives -1, which callers must check.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i);
    return -1;
}

void MainWindowFixture::pickLea(const LeaKey& key) {
    const int row = leaRowOf(key);
    ASSERT_GE(row, 0) << "LEA not listed";
    // Column -1 stands for the record selector, not a cell of the row.
    window->dgLEA->clickCell(row, -1);
}

Value MainWindowFixture::scalar(const std::string& sql, const std::vector<Value>& params) {
    return gAdoUtils().Conn().scalar(sql, params);
}

void MainWindowFixture::exec(const std::string& sql, const std::vector<Value>& params) {
    gAdoUtils().Conn().execute(sql, params);
}

void MainWindowFixture::settle() {
    // Deferred deletes are sent explicitly because processEvents() alone may leave them queued
    // outside a running event loop. The rounds are repeated since a handler or destructor may post
    // further events.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {
void clickSelectionColumn(RecordGrid& grid, int row) {
    ASSERT_GE(row, 0);
    const QModelIndex cell = grid.model()->index(row, 0);
    // visualRect() is in viewport coordinates, so the row is scrolled into view first; otherwise
    // the click could land outside the viewport.
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
}
}  // namespace

void MainWindowFixture::clickLea(const LeaKey& key) {
    const int row = leaRowOf(key);
    ASSERT_GE(row, 0) << "LEA not listed";
    RecordGrid& grid = *w().dgLEA;
    // Starts past the selection column and skips columns that are hidden or under 4 pixels wide:
    // with column 1 hidden, column 2 at 3 pixels and column 3 at 80, the click goes to column 3.
    int column = 1;
    while (column < grid.model()->columnCount() && (grid.isColumnHidden(column) || grid.columnWidth(column) < 4)) ++column;
    ASSERT_LT(column, grid.model()->columnCount()) << "no cell to click beside the selection column";
    const QModelIndex cell = grid.model()->index(row, column);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
}

void MainWindowFixture::markLea(const LeaKey& key) { clickSelectionColumn(*w().dgLEA, leaRowOf(key)); }

void MainWindowFixture::markForm(int32_t formNo) {
    // A disabled program list would ignore the click, so the first LEA is made current beforehand;
    // the form numbers are read only after that, from the list as it then stands.
    if (!w().dgForms->isEnabled()) pickLea(leaKeys().front());
    const auto forms = formNumbers();
    const auto at = std::find(forms.begin(), forms.end(), formNo);
    ASSERT_NE(at, forms.end()) << "form " << formNo << " is not listed";
    clickSelectionColumn(*w().dgForms, static_cast<int>(at - forms.begin()));
}

}  // namespace corvanta::testing
