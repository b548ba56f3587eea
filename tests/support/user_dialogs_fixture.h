#pragma once
// Fixture of the logon and user dialog tests: the demo database as the program's database, the
// dialogs' hooks reset, and helpers to find the controls and windows a user sees.
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QWidget>

#include "engines/interface/recordset.h"
#include "support/program_db_fixture.h"

namespace corvanta {
class ContactWindow;
}

namespace corvanta::testing {

class UserDialogsFixture : public ProgramDbFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The contact row as the logon list gives it, for any user group.
    std::unique_ptr<Recordset> contactRow(const std::string& name);
    // The program set up as the logon of that contact leaves it.
    void logOnAs(const std::string& name);

    int mainWindowsOpened = 0;  // calls of the main-window opener after a logon
};

// Contact Information's presets as the import gives them, for Casey Morrow of Dunmere Unified,
// with the e-mail given.
void presetCaseyMorrow(ContactWindow& w, const std::string& email);

// The named control of a window; fails the test when it is missing.
template <class T> T* control(QWidget* window, const char* name) {
    T* c = window->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name << " in " << window->objectName().toStdString();
    return c;
}

// The visible top-level window of that object name, or null.
QWidget* visibleWindow(const char* objectName);
// Closes and deletes every top-level window the test left open.
void closeAllWindows();

// Chooses a list entry in the opened list with the mouse, as a user does.
void pick(QComboBox* box, const std::string& entry);
// Puts the cursor at the start of the field and types.
void typeInto(QWidget* field, const std::string& typed);

// Renders the window to <name>.png in the folder named by CORVANTA_SNAPSHOT_DIR, when it is set,
// so that a developer can look at the dialogs as a user sees them.
void snapshot(QWidget& window, const std::string& name);

std::vector<std::string> items(const QComboBox* box);
std::string text(const QWidget* labelOrField);

}  // namespace corvanta::testing
