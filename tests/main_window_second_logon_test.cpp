// A second logon in one run starts where the same logon starts first in a freshly started program:
// through the real logon dialog and main window, a contact logs on, picks an LEA row, logs out, and
// the next contact's context equals that contact's first logon, field by field.
#include <QPushButton>
#include <QtTest/QTest>
#include <map>

#include "core/app_state.h"
#include "dialogs/bound_combo.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/logon_setup.h"
#include "mainwin/record_grid.h"
#include "support/main_window_fixture.h"
#include "support/context_fields.h"

namespace main_window_second_logon_test {

using namespace corvanta;

namespace {

// The fields in which two contexts differ, "name: first | second", for a failure to show.
std::vector<std::string> differences(const std::map<std::string, std::string>& first,
                                     const std::map<std::string, std::string>& second) {
    std::vector<std::string> out;
    for (const auto& [name, value] : first)
        if (second.at(name) != value) out.push_back(name + ": " + value + " | " + second.at(name));
    return out;
}

// What the program holds once a contact has logged on and the main window has loaded its lists:
// the global context and the main window's own copy, the one the export and the prints take.
struct AfterLogon {
    std::map<std::string, std::string> global, window;
};

class SecondLogonTest : public corvanta::testing::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // As start-up leaves the program with the settings at P-2.
        app().gPeriodSetting = "2";
        app().gGlobalParam.ReportPeriod = 2;
        atStart = app();
        setMainWindowOpener([this] { open(); });
    }
    void TearDown() override {
        setMainWindowOpener(nullptr);
        MainWindowFixture::TearDown();
    }

    // Types the name into the logon dialog's user box and presses Logon, as a user does.
    void logOnThroughTheDialog(const std::string& name) {
        corvanta::LogonWindow logon;
        logon.show();
        auto* user = logon.findChild<BoundCombo*>("dcmUser");
        QTest::keyClicks(user->lineEdit(), QString::fromStdString(name));
        QTest::mouseClick(logon.findChild<QPushButton*>("cmdLogon"), Qt::LeftButton);
        ASSERT_TRUE(logon.loggedOn()) << name;
        ASSERT_TRUE(window) << "the main window came";
        settle();
    }
    AfterLogon seen() {
        return {corvanta::testing::contextFields(app().gGlobalParam), corvanta::testing::contextFields(w().GParam)};
    }

    // The contacts the logon dialog offers.
    std::vector<std::string> offered() {
        corvanta::LogonWindow logon;
        std::vector<std::string> names;
        auto* user = logon.findChild<BoundCombo*>("dcmUser");
        for (int i = 0; i < user->count(); ++i) names.push_back(user->itemText(i).toStdString());
        return names;
    }

    AppState atStart;
};

// Every ordered pair of the contacts who can log on: the first logs on, picks the row of its own
// LEA in the LEA list (which makes it the current LEA and school of the context) and logs out;
// the second then holds, in the global context and in the main window's copy, exactly what its
// first logon in a freshly started program holds.
TEST_F(SecondLogonTest, EveryOrderedPairGivesTheSecondContactItsFirstLogon) {
    const std::vector<std::string> contacts = offered();
    ASSERT_EQ(contacts.size(), 16u);
    std::map<std::string, AfterLogon> first;
    for (const std::string& c : contacts) {
        app() = atStart;
        logOnThroughTheDialog(c);
        first[c] = seen();
        ASSERT_EQ(first[c].global.at("Username"), c);
    }
    for (const std::string& before : contacts) {
        for (const std::string& next : contacts) {
            if (before == next) continue;
            SCOPED_TRACE(before + ", then " + next);
            app() = atStart;
            logOnThroughTheDialog(before);
            pickLea(leaKeys().front());
            choose("mnuNew_Logout");
            settle();
            ASSERT_FALSE(window) << "the logout closed the main window";
            logOnThroughTheDialog(next);
            const AfterLogon now = seen();
            EXPECT_EQ(differences(first[next].global, now.global), std::vector<std::string>{}) << "global context";
            EXPECT_EQ(differences(first[next].window, now.window), std::vector<std::string>{}) << "main window's copy";
            choose("mnuNew_Logout");
            settle();
        }
    }
}

}  // namespace

}  // namespace main_window_second_logon_test
