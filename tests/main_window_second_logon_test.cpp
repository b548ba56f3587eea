// A second logon in one run starts where the same logon starts first in a freshly started program:
// through the real logon dialog and main window, a contact logs on, picks an LEA row, logs out, and
// the next contact's context equals that contact's first logon, field by field, and the main window
// shows it the same period.
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <map>

#include "core/app_state.h"
#include "core/settings.h"
#include "dialogs/bound_combo.h"
#include "dialogs/logon_dialog.h"
#include "dialogs/logon_setup.h"
#include "engines/interface/convert.h"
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

// What the main window shows of the period: the period items checked, the caption, whether the
// lists show their CORRECTED columns, and the entry screens listed.
struct PeriodShown {
    std::vector<std::string> checked;
    std::string caption;
    bool leaCorrected = false, formsCorrected = false;
    std::vector<int32_t> forms;
    bool operator==(const PeriodShown&) const = default;
};

void PrintTo(const PeriodShown& p, std::ostream* os) {
    *os << ::testing::PrintToString(p.checked) << " \"" << p.caption << "\" CORRECTED " << p.leaCorrected << "/"
        << p.formsCorrected << " forms " << ::testing::PrintToString(p.forms);
}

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
    PeriodShown periodShown() {
        PeriodShown p;
        for (const char* item : {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual", "mnu_PY_P2", "mnu_PY_Annual"})
            if (checked(item)) p.checked.push_back(item);
        p.caption = w().windowTitle().toStdString();
        p.leaCorrected = w().dgLEA->columnShown("CORRECTED");
        p.formsCorrected = w().dgForms->columnShown("CORRECTED");
        p.forms = formNumbers();
        return p;
    }
    void logOut() {
        choose("mnuNew_Logout");
        settle();
        ASSERT_FALSE(window) << "the logout closed the main window";
    }
    // The program as start-up leaves it with the settings holding this period.
    void startWithStoredPeriod(const std::string& stored) {
        app() = atStart;
        writeSetting("BasePath", app().gGlobalParam.BasePath);
        writeSetting("Period", stored);
        ReadSettings();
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

// A contact logs on after another: the first (through the logon set-up where the dialog does not
// offer it, a SELPA or a county auditor) may choose a period from the Period menu, and logs out;
// the second then holds the context of its first logon in a program started with the period the
// settings hold, and is shown that period. A SELPA or county auditor works on the Annual in
// Corrected P-2 for its own logon alone; the user's own choice of a period stays chosen.
TEST_F(SecondLogonTest, TheNextContactStartsFromThePeriodReadAndItsOwnIds) {
    // A district contact whose row holds Null in its district and school ids.
    exec("INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, PHONE) VALUES ('Robin Nullwood', 3, 7, '5305550999')");
    struct Case {
        std::string before, stored, chosen, next, storedAfter;
    };
    const std::vector<Case> cases = {
        // a SELPA and a county auditor in Corrected P-2, then a district and a charter
        {"Gray Lindqvist", "PY_P2", "", "Blake Tennant", "PY_P2"},
        {"Indigo Sato", "PY_P2", "", "Ellis Marchetti", "PY_P2"},
        // the same, choosing the Annual (the period the logon put them on) or the Corrected Annual
        {"Gray Lindqvist", "PY_P2", "mnuPeriod_Annual", "Blake Tennant", "3"},
        {"Indigo Sato", "PY_P2", "mnu_PY_Annual", "Casey Morrow", "PY_ANNUAL"},
        // a charter, then the contact with Null ids: none of the charter's ids
        {"Ellis Marchetti", "2", "", "Robin Nullwood", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + (c.chosen.empty() ? "" : " choosing " + c.chosen) + ", then " + c.next);
        startWithStoredPeriod(c.storedAfter);
        logOnThroughTheDialog(c.next);
        const AfterLogon first = seen();
        const PeriodShown firstShown = periodShown();
        logOut();

        startWithStoredPeriod(c.stored);
        const std::vector<std::string> offeredNow = offered();
        if (std::find(offeredNow.begin(), offeredNow.end(), c.before) != offeredNow.end()) {
            logOnThroughTheDialog(c.before);
        } else {
            logOnAs(CLng(scalar("SELECT id FROM CONTACTS WHERE CONTACT = ?", {Value(c.before)})),
                    app().gGlobalParam.ReportPeriod, app().gPeriodSetting);
            open();
            settle();
            if (c.stored == "PY_P2") {
                // Its own logon works on the Annual, the settings keep the Corrected P-2.
                EXPECT_EQ(periodShown().checked, std::vector<std::string>{"mnuPeriod_Annual"});
                EXPECT_EQ(app().gGlobalParam.ReportPeriod, 3);
                EXPECT_EQ(app().gPeriodSetting, "3");
                EXPECT_EQ(readSetting("Period"), "PY_P2");
            }
        }
        pickLea(leaKeys().front());
        if (!c.chosen.empty()) {
            choose(c.chosen);
            settle();
        }
        logOut();
        EXPECT_EQ(readSetting("Period"), c.storedAfter);

        logOnThroughTheDialog(c.next);
        const AfterLogon now = seen();
        EXPECT_EQ(differences(first.global, now.global), std::vector<std::string>{}) << "global context";
        EXPECT_EQ(differences(first.window, now.window), std::vector<std::string>{}) << "main window's copy";
        EXPECT_EQ(periodShown(), firstShown);
        EXPECT_EQ(app().gPeriodSetting, c.storedAfter);
        logOut();
    }
    // Figures of the first logons, by hand: Corrected P-2 with its CORRECTED columns, and the
    // Null ids as none.
    startWithStoredPeriod("PY_P2");
    logOnThroughTheDialog("Blake Tennant");
    const PeriodShown corrected = periodShown();
    EXPECT_EQ(corrected.checked, std::vector<std::string>{"mnu_PY_P2"});
    EXPECT_TRUE(QString::fromStdString(corrected.caption).endsWith("P-2 Correction")) << corrected.caption;
    EXPECT_TRUE(corrected.leaCorrected);
    EXPECT_TRUE(corrected.formsCorrected);
    for (int32_t form : {27, 28}) EXPECT_EQ(std::count(corrected.forms.begin(), corrected.forms.end(), form), 0) << form;
    logOut();
    startWithStoredPeriod("2");
    logOnThroughTheDialog("Robin Nullwood");
    EXPECT_EQ(app().gGlobalParam.SchoolId, 0);
    EXPECT_EQ(app().gGlobalParam.DistrictID, 0);
    EXPECT_EQ(app().gGlobalParam.lnglogonSchool, 0);
    EXPECT_EQ(app().gGlobalParam.EditSchool, 0);
    EXPECT_EQ(w().GParam.SchoolId, 0);
}

}  // namespace

}  // namespace main_window_second_logon_test
