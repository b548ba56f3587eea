#pragma once
// Fixture of the main-window tests: a program folder with the demo database (Vardenne) as the
// program's database, the shared connection open on the global context's database file, a
// logon of a demo contact through the logon set-up, and the main window opened as a logon opens
// it. The window's openers, hooks and the forecast year start empty at every test.
#include <string>
#include <tuple>
#include <vector>

#include <QPointer>

#include "mainwin/main_window.h"
#include "support/program_folder.h"

class QAction;

namespace corvanta::testing {

using LeaKey = std::tuple<int32_t, int32_t, int32_t>;  // county, district, school

// Logs a CONTACTS row on through the shared connection as the logon dialog does, at the period
// given; a test fails when the demo has no such contact.
void logOnContact(int contactId, int32_t reportPeriod, const std::string& periodSetting);

class MainWindowFixture : public ProgramFolderFixture {
public:
    // OtherUsers: a program folder that a step run as another user can reach.
    explicit MainWindowFixture(TempDir::Reach reach = TempDir::OwnerOnly) : ProgramFolderFixture(reach) {}

protected:
    void SetUp() override;
    void TearDown() override;

    // Logs a CONTACTS row on as the logon dialog does, at the period the settings hold.
    void logOnAs(int contactId, int32_t reportPeriod = 1, const std::string& periodSetting = "1");
    // Opens the main window after the logon.
    MainWindow& open();
    MainWindow& w() { return *window; }

    QAction* menu(const std::string& name);
    bool shown(const std::string& name);
    bool enabled(const std::string& name);
    bool checked(const std::string& name);
    void choose(const std::string& name);

    // The rows of the LEA list and of the entry-screen list as the window holds them.
    std::vector<LeaKey> leaKeys();
    std::vector<int32_t> formNumbers();
    // The text the entry-screen list shows for a form in a column.
    std::string formCell(int32_t formNo, const std::string& column);
    // Makes the LEA of the given keys current by pressing its record selector.
    void pickLea(const LeaKey& key);
    // Picks an LEA as the user does: a mouse click on a cell of its row outside the selection column.
    void clickLea(const LeaKey& key);
    int leaRowOf(const LeaKey& key);
    // Marks an LEA or a program as the user does: a click in the selection column of its row.
    void markLea(const LeaKey& key);
    void markForm(int32_t formNo);

    Value scalar(const std::string& sql, const std::vector<Value>& params = {});
    void exec(const std::string& sql, const std::vector<Value>& params = {});
    // Empties the message log after checking that no unexpected error reached the "Exception" box.
    void clearMessages();
    void expectNoException();
    // Lets queued events run, deferred deletes included (a closed window goes away).
    void settle();

    QPointer<MainWindow> window;
    int logonReopened = 0;
};

}  // namespace corvanta::testing
