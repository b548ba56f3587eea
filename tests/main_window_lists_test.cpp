// The main window's two lists on the demo state: which LEAs each kind of logon sees, the
// entry-screen list and its status columns, the selection of LEAs and programs, the corrected
// periods, the LEA categories and the calculation commands.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QLabel>
#include <QPushButton>

#include "core/app_state.h"
#include "core/form_status.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/openers.h"
#include "mainwin/record_grid.h"
#include "mainwin/recordset_model.h"
#include "support/demo_db.h"
#include "support/main_window_fixture.h"

namespace main_window_lists_test {
using namespace corvanta;
using namespace corvanta::testing;
namespace {

using Keys = std::vector<LeaKey>;

class MainWindowListsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        execute(corvanta::testing::kSetAsideExportScenario);  // the cases make their own status rows
    }
};

// ---------------------------------------------------------------- the LEA list by logon

struct LeaListCase {
    const char* who;
    int contact;
    const char* category;  // a category item chosen after the opening, or "" for the logon's own
    Keys expected;
    const char* title;
};

const Keys kCounty7Districts{{7, 61001, 0}, {7, 61002, 0}, {7, 61003, 0}, {7, 61004, 0}, {7, 61005, 0}};

const LeaListCase kLeaListCases[] = {
    {"county office", 1, "", {{7, 10074, 0}}, "County Offices of Education"},
    {"county office, districts", 1, "mnuLEA_SD_Attendance", kCounty7Districts, "District(s)"},
    // Charter schools of the county, ordered by district and school name; the one whose district
    // fills its basic-aid form (730011) is left out.
    {"county office, charters", 1, "mnuLEA_Charter_Attendance",
     {{7, 61001, 730002}, {7, 61001, 730006}, {7, 61001, 730041}, {7, 61001, 730022}, {7, 10074, 730021},
      {7, 10074, 730007}, {7, 10074, 730010}, {7, 10074, 730001}, {7, 61003, 730009}, {7, 61003, 730004},
      {7, 61004, 730003}, {7, 61004, 730008}, {7, 61004, 730040}, {7, 61004, 730005}, {7, 61004, 730020},
      {7, 61005, 730024}},
     "Charter School(s)"},
    {"county office, taxes", 1, "mnuTAX_SD", {{7, 10074, 0}}, "County Auditor"},
    {"county office, SELPA", 1, "mnuSELPA",
     {{7, 10074, 790001}, {7, 10074, 0}, {7, 61001, 0}, {7, 61002, 0}, {7, 61003, 0}, {7, 61004, 0}, {7, 61005, 0}},
     "SELPA LEA(s)"},
    {"district", 2, "", {{7, 61003, 0}}, "District(s)"},
    {"district, its charters", 2, "mnuLEA_Charter_Attendance", {{7, 61003, 730009}, {7, 61003, 730004}}, "Charter School(s)"},
    {"charter school", 5, "", {{7, 61004, 730003}}, "Charter School(s)"},
    {"SELPA", 7, "",
     {{7, 10074, 790001}, {7, 10074, 0}, {7, 61001, 0}, {7, 61002, 0}, {7, 61003, 0}, {7, 61004, 0}, {7, 61005, 0}},
     "SELPA LEA(s)"},
    // A SELPA whose region spans two counties sees the LEAs of both.
    {"SELPA of two counties", 18, "",
     {{52, 10520, 5290001}, {52, 10520, 0}, {52, 64001, 0}, {52, 64002, 0}, {41, 10413, 0}, {41, 63001, 0}, {41, 63002, 0},
      {41, 63003, 0}},
     "SELPA LEA(s)"},
    // A district that is home to a SELPA sees the region of its SELPA.
    {"SELPA host district, SELPA", 11, "mnuSELPA", {{19, 62003, 1990001}, {19, 62001, 0}, {19, 62002, 0}, {19, 62003, 0}},
     "SELPA LEA(s)"},
    {"county auditor", 9, "", {{7, 10074, 0}}, "County Auditor"},
};

TEST_F(MainWindowListsTest, LeaListFollowsLogonAndCategory) {
    for (const auto& c : kLeaListCases) {
        SCOPED_TRACE(c.who);
        logOnAs(c.contact);
        open();
        if (*c.category) w().choose(c.category);
        EXPECT_EQ(leaKeys(), c.expected);
        EXPECT_EQ(w().lblLeaList->text().toStdString(), c.title);
        // The first LEA of the list is the current LEA of the program.
        if (!c.expected.empty()) {
            const auto& g = app().gGlobalParam;
            EXPECT_EQ(LeaKey(g.CountyID, g.DistrictID, g.SchoolId), c.expected.front());
        }
        delete window.data();
        settle();
    }
}

TEST_F(MainWindowListsTest, CountyOfficeSecondCategorySeesWholeCounty) {
    logOnAs(10);  // logon group 8
    open();
    const Keys keys = leaKeys();
    ASSERT_EQ(keys.size(), 30u);
    for (const auto& k : keys) EXPECT_EQ(std::get<0>(k), 7);
    EXPECT_EQ(w().lblLeaList->text(), "School District(s)");
}

TEST_F(MainWindowListsTest, SelpaWhoseRegionMatchesNothingSeesNoLea) {
    logOnAs(7);
    app().gGlobalParam.AURegion = "9999";
    open();
    EXPECT_TRUE(leaKeys().empty());
    EXPECT_TRUE(formNumbers().empty());
    EXPECT_FALSE(w().cmdSelection[2]->isVisible());
    EXPECT_FALSE(w().cmdSelection[2]->isEnabled());
    // A SELPA view that has no rule for the logon shows no LEA rather than the whole state.
    app().gGlobalParam.AURegion = "0701";
    app().gGlobalParam.LogonUserGroup = 4;
    w().RefreshLEAs();
    EXPECT_TRUE(leaKeys().empty());
}

TEST_F(MainWindowListsTest, LeaListLayoutFollowsCategoryAndPriorYearMode) {
    logOnAs(1);
    open();
    auto& grid = *w().dgLEA;
    EXPECT_FALSE(grid.columnShown("CORRECTED"));
    EXPECT_FALSE(grid.columnShown("lea_type"));
    EXPECT_FALSE(grid.columnShown("FISCAL_YEAR"));
    EXPECT_TRUE(grid.columnShown("SCHOOL_NAME"));
    EXPECT_EQ(grid.currentText("COUNTY_ID"), "07");
    EXPECT_EQ(grid.currentText("SCHOOL_ID"), "0000000");
    w().mnuSELPA_Click();
    EXPECT_TRUE(grid.columnShown("SELPA_ID"));
    EXPECT_TRUE(grid.columnShown("SELPA_NAME"));
    EXPECT_FALSE(grid.columnShown("SCHOOL_NAME"));
    EXPECT_FALSE(grid.columnShown("LOWEST_GRADE"));
    EXPECT_EQ(grid.currentText("SELPA_COUNTY"), "07");
    w().mnuLEA_SD_Attendance_Click();
    EXPECT_TRUE(grid.columnShown("LOWEST_GRADE"));
    EXPECT_FALSE(grid.columnShown("SELPA_ID"));
    w().mnu_PY_Annual_Click();
    EXPECT_TRUE(grid.columnShown("CORRECTED"));
    // 1100 twips (73 pixels at 15 to the pixel), or wider where its caption needs it.
    EXPECT_GE(grid.columnWidthTwips("CORRECTED"), 1095);
    EXPECT_GE(grid.columnWidth(grid.column("CORRECTED")), grid.horizontalHeader()->sectionSizeHint(grid.column("CORRECTED")));
}

// Every shown column of both lists is as wide as its caption and its texts (names, dates with
// their time, certificate numbers): none is cut while it is shown.
TEST_F(MainWindowListsTest, ShownColumnsHoldTheirWholeTexts) {
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    pickLea({7, 61004, 0});
    exec("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2026-12-18 13:55:26', CERTIFICATE_NUMBER = -123456789 "
         "WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 7 AND SCHOOL_DISTRICT_ID = 61004 AND SCHOOL_ID = 0");
    w().RefreshTopandBottomGrid(true);
    pickLea({7, 61004, 0});
    for (RecordGrid* grid : {w().dgLEA, w().dgForms}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        ASSERT_GT(grid->rows().rowCount(), 0);
        QAbstractItemView& view = *grid;
        for (int c = 0; c < grid->rows().columnCount(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            const std::string name = grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
            EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c)) << name << ": caption cut";
            EXPECT_GE(grid->columnWidth(c), view.sizeHintForColumn(c)) << name << ": a text cut";
        }
    }
}

// ---------------------------------------------------------------- the entry-screen list

TEST_F(MainWindowListsTest, EntryScreenStatusColumnsShowTheStatusRows) {
    logOnAs(2);  // district 61003
    open();
    ASSERT_FALSE(formNumbers().empty());
    // Status rows were made for the district's forms of the period; a county-office form has none.
    auto rows = [&](int form) {
        return CLng(scalar("select count(*) from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and COUNTY_ID = 7 "
                           "and SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0 and FORM_NO = ?",
                           {Value(form)}));
    };
    EXPECT_EQ(rows(21), 1);
    EXPECT_EQ(rows(90), 1);  // SELPA forms of the district's logon group
    EXPECT_EQ(rows(26), 0);
    EXPECT_EQ(textOf(scalar("select PY_FORMS_CORRECTED || '/' || PY_REASON_CODE from LEA_FORMS_STATUS where FORM_NO = 21 "
                            "and SCHOOL_DISTRICT_ID = 61003 and PERIOD_ID = 1")),
              "No/0");

    auto setStatus = [&](int form, const Value& cert, int records) {
        exec("update LEA_FORMS_STATUS set CERTIFICATE_NUMBER = ?, NUM_RECORD = ?, NUM_ERROR = 2, NUM_WARNING = 3, "
             "LAST_MODIFIED_DATE = '2004-01-15 10:30:00' where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and COUNTY_ID = 7 "
             "and SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0 and FORM_NO = ?",
             {cert, Value(records), Value(form)});
    };
    setStatus(21, Value(-1), 1);
    setStatus(22, Value(26), 4);
    setStatus(24, Value(0x7A3F01), 1);
    const int64_t statusRows = CLng(scalar("select count(*) from LEA_FORMS_STATUS"));
    w().Refresh_Forms_By_Category();
    EXPECT_EQ(CLng(scalar("select count(*) from LEA_FORMS_STATUS")), statusRows);  // nothing made twice

    EXPECT_EQ(formCell(21, "CERTIFICATE_NUMBER"), "FFFFFFFF");
    EXPECT_EQ(formCell(22, "CERTIFICATE_NUMBER"), "0000001A");
    EXPECT_EQ(formCell(24, "CERTIFICATE_NUMBER"), "007A3F01");
    EXPECT_EQ(formCell(25, "CERTIFICATE_NUMBER"), "");
    EXPECT_EQ(formCell(22, "NUM_RECORD"), "4");
    EXPECT_EQ(formCell(22, "NUM_ERROR"), "2");
    EXPECT_EQ(formCell(22, "NUM_WARNING"), "3");
    EXPECT_EQ(formCell(22, "LAST_MODIFIED_DATE"), "1/15/2004 10:30:00 AM");
    EXPECT_EQ(w().dgForms->rows().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "ENTRY SCREEN NAME");
    for (const char* hidden : {"FORM_TITLE1", "FORM_NAME", "FORM_NO", "CORRECTED", "REASON_CODE", "PY_CORRECTION_NOTE",
                               "PY_REASON_CODE", "program_type"})
        EXPECT_FALSE(w().dgForms->columnShown(hidden)) << hidden;
    EXPECT_TRUE(w().dgForms->columnShown("CERTIFICATE_NUMBER"));
}

struct FormListCase {
    const char* who;
    int contact;
    const char* periodItem;  // chosen after the opening, or ""
    std::vector<int32_t> expected;
};

const FormListCase kFormListCases[] = {
    // District attendance forms, ordered by form name.
    {"district", 2, "", {21, 22, 25, 24, 111, 112, 110, 212, 96, 94, 95, 27, 28, 113}},
    {"district, corrected P-2", 2, "mnu_PY_P2", {21, 22, 25, 24, 111, 112, 110, 212, 96, 94, 95, 113}},
    {"district, corrected Annual", 2, "mnu_PY_Annual", {21, 22, 25, 24, 111, 112, 110, 212, 96, 94, 95, 27, 28, 113}},
    // A county auditor never sees form 89, and form 30 only in the corrected P-2.
    {"county auditor", 9, "", {29}},
    {"county auditor, corrected Annual", 9, "mnu_PY_Annual", {29}},
    // A charter school of a county office (district code 10...) gets the county-office forms.
    {"charter of a county office", 6, "", {41, 45, 47, 48, 49, 50, 55}},
    {"charter of a district", 5, "", {41, 45, 48, 50}},
    {"SELPA", 7, "", {102, 103, 104, 105, 90}},
};

TEST_F(MainWindowListsTest, EntryScreenListFollowsLeaKindAndPeriod) {
    for (const auto& c : kFormListCases) {
        SCOPED_TRACE(c.who);
        logOnAs(c.contact);
        open();
        if (*c.periodItem) w().choose(c.periodItem);
        std::vector<int32_t> forms = formNumbers();
        std::vector<int32_t> expected = c.expected;
        // Compare as sets where the order is by a name the test does not restate.
        std::sort(forms.begin(), forms.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(forms, expected);
        delete window.data();
        settle();
    }
}

TEST_F(MainWindowListsTest, EntryScreenListIsOrderedByFormNameAndComesBackToTheLastForm) {
    logOnAs(2);
    open();
    const RecordsetModel& rows = w().dgForms->rows();
    std::vector<std::string> names;
    for (int r = 0; r < rows.rowCount(); ++r) names.push_back(rows.cellText(r, rows.columnOf("FORM_NAME")).toStdString());
    auto lower = names;
    for (auto& n : lower) std::transform(n.begin(), n.end(), n.begin(), ::tolower);
    EXPECT_TRUE(std::is_sorted(lower.begin(), lower.end()));
    app().gGlobalParam.formname = "ATT_SD_SUPP";
    w().Refresh_Forms_By_Category();
    EXPECT_EQ(rows.cellText(w().dgForms->currentRowIndex(), rows.columnOf("FORM_NAME")), "ATT_SD_SUPP");
    EXPECT_EQ(textOf(w().rsForm->value("FORM_NAME")), "ATT_SD_SUPP");
    app().gGlobalParam.formname = "NOT_A_FORM";
    w().Refresh_Forms_By_Category();
    EXPECT_EQ(w().dgForms->currentRowIndex(), -1);
}

TEST_F(MainWindowListsTest, CorrectionColumnsShowInPriorYearPeriods) {
    logOnAs(2);
    open();
    exec("insert into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "PY_FORMS_CORRECTED, PY_REASON_CODE) values (2003, 3, 7, 61003, 0, 21, 'Yes', 3)");
    w().mnu_PY_Annual_Click();
    EXPECT_TRUE(w().dgForms->columnShown("CORRECTED"));
    EXPECT_TRUE(w().dgForms->columnShown("REASON_CODE"));
    EXPECT_EQ(formCell(21, "CORRECTED"), "Yes");
    EXPECT_EQ(formCell(21, "REASON_CODE"), "Audit adjustment");
    // The LEA with a corrected form is marked corrected for the year.
    EXPECT_EQ(textOf(scalar("select PY_LEA_CORRECTED from QEL_LEAS where SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0")), "Yes");
    EXPECT_EQ(w().dgLEA->currentText("CORRECTED"), "Yes");
    w().mnuPeriod_Annual_Click();
    EXPECT_FALSE(w().dgForms->columnShown("CORRECTED"));
}

// ---------------------------------------------------------------- selection

TEST_F(MainWindowListsTest, RecordSelectorMakesTheLeaCurrentAndOpensTheEntryScreens) {
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    EXPECT_FALSE(w().dgForms->isEnabled());
    EXPECT_FALSE(w().cmdSelection[0]->isEnabled());
    pickLea({7, 61003, 0});
    const auto& g = app().gGlobalParam;
    EXPECT_EQ(g.CountyID, 7);
    EXPECT_EQ(g.DistrictID, 61003);
    EXPECT_EQ(g.SchoolId, 0);
    EXPECT_EQ(g.SchoolName, "");
    EXPECT_EQ(g.DistrictType, "HIGH");
    EXPECT_EQ(g.DistrictName, "Coldwater Joint Union High School District");
    EXPECT_EQ(g.LocCountyID, 7);
    EXPECT_TRUE(w().dgForms->isEnabled());
    EXPECT_TRUE(w().cmdSelection[0]->isEnabled());
    EXPECT_TRUE(w().cmdSelection[1]->isEnabled());
    EXPECT_EQ(app().gSavedGridPositions[0], 3);
    // The entry-screen list belongs to the picked district.
    EXPECT_EQ(CLng(scalar("select count(*) from LEA_FORMS_STATUS where SCHOOL_DISTRICT_ID = 61003 and PERIOD_ID = 1")) > 0, true);
    // A unified district's type is cut to four characters in the district category.
    pickLea({7, 61004, 0});
    EXPECT_EQ(g.DistrictType, "UNIF");
}

TEST_F(MainWindowListsTest, SchoolOfAPickedCharterIsHandedOn) {
    logOnAs(1);
    open();
    w().mnuLEA_Charter_Attendance_Click();
    pickLea({7, 61004, 730008});
    const auto& g = app().gGlobalParam;
    EXPECT_EQ(g.DistrictID, 61004);
    EXPECT_EQ(g.SchoolId, 730008);
    EXPECT_EQ(g.SchoolName, "Dunmere Classical Charter");
    EXPECT_EQ(g.DistrictType, "UNIFIED");
}

TEST_F(MainWindowListsTest, FirstColumnTogglesTheLeaSelection) {
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    auto stored = [&](int district) {
        return textOf(scalar("select SELECTED from QEL_LEAS where SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = 0", {Value(district)}));
    };
    const int row = leaRowOf({7, 61002, 0});
    w().dgLEA->clickCell(row, 0);
    EXPECT_EQ(stored(61002), "Yes");
    EXPECT_EQ(w().dgLEA->currentText("SELECTED"), "Yes");
    w().dgLEA->clickCell(row, 0);
    EXPECT_EQ(stored(61002), "No");
    // Only "Yes" exactly becomes "No"; "YES" becomes "Yes".
    exec("update QEL_LEAS set SELECTED = 'YES' where SCHOOL_DISTRICT_ID = 61005 and SCHOOL_ID = 0");
    w().RefreshLEAs();
    w().dgLEA->clickCell(leaRowOf({7, 61005, 0}), 0);
    EXPECT_EQ(stored(61005), "Yes");
    // Another column changes nothing.
    w().dgLEA->clickCell(row, 5);
    EXPECT_EQ(stored(61002), "No");
}

TEST_F(MainWindowListsTest, MouseAndKeysWorkOnTheLeaList) {
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    auto& grid = *w().dgLEA;
    auto cellCenter = [&](int row, int column) { return grid.visualRect(grid.model()->index(row, column)).center(); };
    // A press on the record selector of row 2 makes Birchfield current and opens the entry screens.
    const QHeaderView& selector = *grid.verticalHeader();
    QTest::mouseClick(selector.viewport(), Qt::LeftButton, {}, QPoint(selector.width() / 2, selector.sectionViewportPosition(1) + 5));
    EXPECT_EQ(app().gGlobalParam.DistrictID, 61002);
    EXPECT_EQ(w().dgLEAColValue, -1);
    EXPECT_TRUE(w().dgForms->isEnabled());
    // A click in the first column toggles the flag of the row clicked.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(3, 0));
    EXPECT_EQ(textOf(scalar("select SELECTED from QEL_LEAS where SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0")), "Yes");
    EXPECT_EQ(app().gGlobalParam.DistrictID, 61004);
    // The whole row shows as selected: a click on any cell but the selection flag's makes its LEA
    // current and opens the entry screens, as the record selector does.
    w().dgForms->setEnabled(false);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 2));
    EXPECT_EQ(app().gGlobalParam.DistrictID, 61002);
    EXPECT_TRUE(w().dgForms->isEnabled());
    EXPECT_EQ(textOf(scalar("select SELECTED from QEL_LEAS where SCHOOL_DISTRICT_ID = 61002 and SCHOOL_ID = 0")), "No");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(3, 2));
    EXPECT_EQ(app().gGlobalParam.DistrictID, 61004);
    // The arrow keys move the current LEA.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(app().gGlobalParam.DistrictID, 61005);
    // A press below the rows keeps the row pressed before.
    w().dgLEA_MouseDown(-1, 2);
    EXPECT_EQ(w().dgLEARowValue, 3);
    EXPECT_EQ(w().dgLEAColValue, 2);
}

// With the keyboard alone: Tab and Shift+Tab go round the lists and the buttons, never caught in
// a list; Enter on an LEA turns the entry-screen list on, and Enter on a form opens its screen.
TEST_F(MainWindowListsTest, TheKeyboardAloneReachesTheListsAndTheButtons) {
    logOnAs(2);
    open();
    int launches = 0;
    setEntryScreenLauncher([&](MainWindow&) { ++launches; });
    QApplication::setActiveWindow(&w());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : ""; };
    auto press = [](int key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key));
    };
    ASSERT_EQ(focused(), "dgLEA");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    // The wait window came and went: a window manager gives the main window back the keyboard.
    QApplication::setActiveWindow(&w());
    ASSERT_EQ(focused(), "dgLEA");
    const int32_t district = app().gGlobalParam.DistrictID;
    EXPECT_NE(district, 0);
    EXPECT_TRUE(w().dgForms->isEnabled());

    // Round the window both ways: each stop once, back where it began.
    auto round = [&](int key) {
        std::vector<std::string> stops;
        for (int i = 0; i < 12 && (stops.empty() || stops.back() != "dgLEA"); ++i) {
            press(key);
            stops.push_back(focused());
        }
        return stops;
    };
    const std::vector<std::string> forward = round(Qt::Key_Tab);
    EXPECT_EQ(forward, (std::vector<std::string>{"cmdSelection_0", "cmdSelection_1", "dgForms", "dgLEA"}));
    std::vector<std::string> backward = round(Qt::Key_Backtab);
    std::reverse(backward.begin(), backward.end() - 1);
    EXPECT_EQ(backward, forward);

    // The entry-screen list: down to a form, Enter opens it; the current LEA stays.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "dgForms");
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(w().rsForm->absolutePosition(), 2);
    EXPECT_EQ(app().gGlobalParam.DistrictID, district);
}

TEST(MainWindowUtility, InArrayComparesWholeElementsWithoutCase) {
    EXPECT_TRUE(bInArray({"ab", "Cd"}, "CD"));
    EXPECT_FALSE(bInArray({"ab"}, "a"));
    EXPECT_FALSE(bInArray({}, ""));
}

TEST_F(MainWindowListsTest, SelectAllAndDeselectAllKeepTheCurrentLea) {
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    pickLea({7, 61004, 0});
    const auto before = app().gGlobalParam;
    w().cmdSelection[2]->click();
    EXPECT_EQ(CLng(scalar("select count(*) from QEL_LEAS where LEA_TYPE = 3 and COUNTY_ID = 7 and SELECTED = 'Yes'")), 5);
    EXPECT_EQ(w().rsDist->absolutePosition(), 4);
    EXPECT_EQ(w().dgLEA->currentRowIndex(), 3);
    EXPECT_EQ(app().gGlobalParam.DistrictID, before.DistrictID);
    w().cmdSelection[3]->click();
    EXPECT_EQ(CLng(scalar("select count(*) from QEL_LEAS where LEA_TYPE = 3 and COUNTY_ID = 7 and SELECTED = 'No'")), 5);
    EXPECT_EQ(w().rsDist->absolutePosition(), 4);
    EXPECT_TRUE(w().isEnabled());

    // The entry-screen buttons write the catalogue's flag and end on the first row.
    w().cmdSelection[0]->click();
    const auto forms = formNumbers();
    for (int32_t f : forms)
        EXPECT_EQ(textOf(scalar("select SELECTED from KVR_TOLV_FORMS where FORM_NO = ?", {Value(f)})), "Yes") << f;
    EXPECT_EQ(w().rsForm->absolutePosition(), 1);
    EXPECT_EQ(w().dgForms->currentText("SELECTED"), "Yes");
    EXPECT_FALSE(w().dgForms->columnShown("FORM_NAME"));  // the layout stays
    EXPECT_EQ(textOf(scalar("select SELECTED from KVR_TOLV_FORMS where FORM_NO = 26")), "No");  // not listed
    w().cmdSelection[1]->click();
    EXPECT_EQ(CLng(scalar("select count(*) from KVR_TOLV_FORMS where SELECTED = 'Yes'")), 0);
}

TEST_F(MainWindowListsTest, SelectedLeasAndProgramsAreHandedToTheCommands) {
    logOnAs(1);
    open();
    w().mnuLEA_Charter_Attendance_Click();
    // Nothing marked: the default LEA of the global context, after the walk.
    w().mintLEACount = 0;
    SelectionRows none = w().GetSelected();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], (std::vector<std::string>{"61005", "0", "", "", "7"}));
    EXPECT_EQ(w().mintLEACount, 1);
    EXPECT_TRUE(w().GetExportSelected().empty());

    exec("update QEL_LEAS set SELECTED = 'yes' where SCHOOL_ID in (730002, 730003)");
    w().RefreshLEAs();
    w().mintLEACount = 0;
    SelectionRows leas = w().GetSelected();
    ASSERT_EQ(leas.size(), 2u);
    EXPECT_EQ(leas[0], (std::vector<std::string>{"61001", "0730002", "Ashgrove Elementary School District", "Ashgrove Discovery Charter",
                                                 "7", "No", "4", "070101", ""}));
    EXPECT_EQ(leas[1][1], "0730003");
    EXPECT_EQ(w().mintLEACount, 2);
    // The walk leaves the list past its last row and the context on its last LEA.
    EXPECT_TRUE(w().rsDist->eof());
    EXPECT_EQ(app().gGlobalParam.SchoolId, 730024);

    exec("update KVR_TOLV_FORMS set SELECTED = 'Yes' where FORM_NO in (41, 50)");
    w().RefreshLEAs();
    SelectionRows programs = w().GetSelectedProgram();
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0], (std::vector<std::string>{"Attendance Charter School - Revenue Limit", "41", "ATT_CS_RL", "No", "4"}));
    EXPECT_EQ(w().mintProgramCount, 2);
}

TEST_F(MainWindowListsTest, SelectionCheckTellsWhatIsMissing) {
    logOnAs(2);
    open();
    EXPECT_FALSE(w().bSelectionMade(true, true));
    EXPECT_EQ(messages->last().text, "Select one or more LEA(s) and try again");
    exec("update QEL_LEAS set SELECTED = 'Yes' where SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0");
    w().RefreshLEAs();
    EXPECT_FALSE(w().bSelectionMade(true, true));
    EXPECT_EQ(messages->last().text, "Select one or more program(s) and try again");
    exec("update KVR_TOLV_FORMS set SELECTED = 'Yes' where FORM_NO = 21");
    w().RefreshLEAs();
    clearMessages();
    EXPECT_TRUE(w().bSelectionMade(true, true));
    EXPECT_TRUE(messages->log().empty());
    // Blank reports may go on with programs only.
    exec("update QEL_LEAS set SELECTED = 'No'");
    w().RefreshLEAs();
    w().menus().setChecked("mnuNew_BlankReports", true);
    w().mintBlankPrint = 0;
    EXPECT_TRUE(w().bSelectionMade(true, true));
    EXPECT_EQ(w().mintBlankPrint, 1);
}

// ---------------------------------------------------------------- corrected periods

TEST_F(MainWindowListsTest, CorrectedP2SwitchesPeriodAndKeepsTheLea) {
    logOnAs(1);
    open();
    w().mnuLEA_SD_Attendance_Click();
    pickLea({7, 61004, 0});
    exec("insert into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "PY_FORMS_CORRECTED, PY_REASON_CODE) values (2003, 2, 7, 61001, 0, 21, 'Yes', 1)");
    // The list is rebuilt in another order: the same LEA stays current, not the same position.
    exec("update QEL_LEAS set SCHOOL_DISTRICT_NAME = 'Zephyr Ridge Unified School District' where SCHOOL_DISTRICT_ID = 61001");
    w().mnu_PY_P2_Click();
    const auto& g = app().gGlobalParam;
    EXPECT_EQ(app().gPeriodSetting, "PY_P2");
    EXPECT_EQ(g.ReportPeriod, 2);
    EXPECT_EQ(g.PeriodText, "P-2");
    EXPECT_EQ(w().GParam.ReportPeriod, 1);  // the window's own copy keeps its period
    for (const char* item : {"mnuPeriod_P1", "mnuPeriod_P2", "mnuPeriod_Annual", "mnu_PY_Annual"}) EXPECT_FALSE(checked(item)) << item;
    EXPECT_TRUE(checked("mnu_PY_P2"));
    EXPECT_EQ(readSetting("Period"), "PY_P2");
    EXPECT_EQ(g.DistrictID, 61004);
    EXPECT_EQ(textOf(w().rsDist->value("DISTRICT_ID")), "61004");
    EXPECT_EQ(textOf(scalar("select PY_LEA_CORRECTED from QEL_LEAS where SCHOOL_DISTRICT_ID = 61001 and SCHOOL_ID = 0")), "Yes");
    EXPECT_TRUE(w().windowTitle().endsWith("P-2 Correction"));
    // The entry-screen list is the P-2 list of the same district, without forms 27 and 28.
    const auto forms = formNumbers();
    EXPECT_EQ(std::count(forms.begin(), forms.end(), 27), 0);
    EXPECT_EQ(CLng(scalar("select count(*) from LEA_FORMS_STATUS where SCHOOL_DISTRICT_ID = 61004 and PERIOD_ID = 2")) > 0, true);
    for (const char* item : {"mnuSelpaReports", "mnuCertSELPA", "mnuSELPACalc", "mnuBatchProcess"}) EXPECT_FALSE(shown(item));
}

TEST_F(MainWindowListsTest, CorrectedP2IsRefusedForSelpaAndTaxes) {
    for (const char* category : {"mnuSELPA_Click", "mnuTAX_SD_Click"}) {
        SCOPED_TRACE(category);
        logOnAs(1);
        open();
        if (std::string(category) == "mnuSELPA_Click") w().mnuSELPA_Click();
        else w().mnuTAX_SD_Click();
        const Keys keys = leaKeys();
        clearMessages();
        w().mnu_PY_P2_Click();
        ASSERT_EQ(messages->texts(), std::vector<std::string>{"Corrections not applicable for this Period"});
        EXPECT_EQ(messages->last().icon, MsgIcon::Information);
        EXPECT_EQ(app().gPeriodSetting, "1");
        EXPECT_EQ(app().gGlobalParam.ReportPeriod, 1);
        EXPECT_TRUE(checked("mnuPeriod_P1"));
        EXPECT_FALSE(checked("mnu_PY_P2"));
        EXPECT_EQ(leaKeys(), keys);
        delete window.data();
        settle();
    }
}

TEST_F(MainWindowListsTest, CorrectedAnnualSwitchesInTheTaxCategory) {
    logOnAs(1);
    open();
    w().mnuTAX_SD_Click();
    w().mnu_PY_Annual_Click();
    EXPECT_EQ(app().gPeriodSetting, "PY_ANNUAL");
    EXPECT_EQ(app().gGlobalParam.ReportPeriod, 3);
    EXPECT_TRUE(checked("mnu_PY_Annual"));
    EXPECT_TRUE(checked("mnuTAX_SD"));
    EXPECT_EQ(formNumbers(), std::vector<int32_t>({89, 29, 30}));  // by form name
    // Taxes and SELPA are refused in the corrected P-2 but not in the corrected Annual.
    clearMessages();
    w().mnuSELPA_Click();
    EXPECT_TRUE(messages->log().empty());
    EXPECT_TRUE(checked("mnuSELPA"));
}

// ---------------------------------------------------------------- LEA categories

TEST_F(MainWindowListsTest, CategorySwitchHoldsOneCheckMarkAndSetsTheMenus) {
    logOnAs(1);
    open();
    const char* categories[] = {"mnuLEA_COE_Attendance", "mnuLEA_COE_Revenue", "mnuLEA_SD_Attendance", "mnuLEA_SD_Revenue",
                                "mnuLEA_Charter_Attendance", "mnuTAX_SD", "mnuSELPA"};
    const int groups[] = {2, 2, 3, 3, 4, 7, 5};
    for (size_t i = 0; i < std::size(categories); ++i) {
        SCOPED_TRACE(categories[i]);
        w().choose(categories[i]);
        EXPECT_EQ(app().gGlobalParam.UserGroup, groups[i]);
        EXPECT_EQ(app().gGlobalParam.LogonUserGroup, 2);
        for (const char* other : categories) EXPECT_EQ(checked(other), std::string(other) == categories[i]) << other;
        EXPECT_FALSE(w().dgForms->isEnabled());
        EXPECT_TRUE(w().isEnabled());
        EXPECT_TRUE(enabled("mnuPeriod"));
        EXPECT_EQ(w().rsDist->absolutePosition(), 1);
    }
    w().mnuLEA_COE_Revenue_Click();
    EXPECT_EQ(w().checkedCategory(), "R");
    EXPECT_FALSE(formNumbers().empty());
    for (int32_t f : formNumbers())
        EXPECT_EQ(textOf(scalar("select CATEGORY || COE from KVR_TOLV_FORMS where FORM_NO = ?", {Value(f)})), "RY") << f;
}

TEST_F(MainWindowListsTest, EmptyCategoryDisablesTheListMenus) {
    logOnAs(13);  // county office of county 41, whose one charter school fills no form of its own
    exec("update QEL_LEAS set CS_BA_CHARTER_FILL_BY_DIST = -1 where SCHOOL_ID = 4130001");
    open();
    w().mnuLEA_Charter_Attendance_Click();
    EXPECT_TRUE(leaKeys().empty());
    for (const char* item : {"mnuPeriod", "mnuNew_Import", "mnuNew_Export", "mnuNew_Print", "mnuTools_ContactInfo"})
        EXPECT_FALSE(enabled(item)) << item;
    EXPECT_TRUE(formNumbers().empty());
    w().mnuLEA_COE_Attendance_Click();
    EXPECT_TRUE(enabled("mnuPeriod"));
}

// ---------------------------------------------------------------- calculation commands

TEST_F(MainWindowListsTest, CalculationCommandsNeedTheLogonCounty) {
    // A county office whose SELPA serves another county sees that county's LEAs in the SELPA list.
    exec("insert into CONTACTS (id, CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FISCAL_YEAR) "
         "values (90, 'Test Fenwarra Office', 2, 52, 10520, 0, 2003)");
    logOnAs(90);
    open();
    int batches = 0;
    mainWindowOpeners().batch = [&] { ++batches; };
    w().mnuSELPA_Click();
    pickLea({41, 63002, 0});
    clearMessages();
    w().mnuBatchProcess_Click();
    w().AB602_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>(2, "Keep your Highlighted County to Logon County and try again."));
    EXPECT_EQ(messages->last().icon, MsgIcon::Critical);
    EXPECT_EQ(batches, 0);
    // Back on an LEA of the logon county both commands pass.
    pickLea({52, 64001, 0});
    clearMessages();
    w().mnuBatchProcess_Click();
    w().AB602_Click();
    w().mnu_NPSLCIEstimate_Click();
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(batches, 1);
}

TEST_F(MainWindowListsTest, CalculateRevenueLimitSaysWhenItsWindowIsNotThere) {
    logOnAs(1);
    open();
    w().mnuBatchProcess_Click();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Calculate Revenue Limit is not yet available."});
}

// ---------------------------------------------------------------- what other windows read

TEST_F(MainWindowListsTest, BookkeepingReachesTheWindowThroughItsLinks) {
    logOnAs(1);
    open();
    w().mnuLEA_Charter_Attendance_Click();
    pickLea({7, 10074, 730007});
    auto& links = windowLinks();
    ASSERT_TRUE(links.mainLeaSchoolText);
    EXPECT_EQ(links.mainLeaSchoolText(), "0730007");
    EXPECT_TRUE(links.mainCharterAttendanceChecked());
    EXPECT_FALSE(links.mainCoeAttendanceChecked());
    // A closing screen has the list reloaded for its category.
    links.mainRefreshForms(std::nullopt, std::string("CA"));
    EXPECT_FALSE(formNumbers().empty());
    links.mainRefreshForms(41, std::nullopt);
    EXPECT_EQ(formNumbers(), std::vector<int32_t>{41});
    delete window.data();
    EXPECT_FALSE(windowLinks().mainLeaSchoolText);
}

TEST_F(MainWindowListsTest, ClickOnTheEntryScreenListReachesTheLauncher) {
    logOnAs(2);
    open();
    int launches = 0;
    setEntryScreenLauncher([&](MainWindow& m) {
        ++launches;
        EXPECT_EQ(m.dgFormsRowValue, 1);
        EXPECT_EQ(m.dgFormsColValue, -1);
    });
    w().dgForms->clickCell(1, -1);
    EXPECT_EQ(launches, 1);
    EXPECT_EQ(w().rsForm->absolutePosition(), 2);
}

}  // namespace
}  // namespace main_window_lists_test
