// The three necessary small school ADA screens through their real windows, headless: opened for
// Dunmere Unified of the demo state (a district flagged for the 2501 ADA limit), worked with clicks
// and typing, and checked on what they show and on what lands in the database (the school rows,
// their keys, the district's status row of the form, the notes).
#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/form_keys.h"
#include "core/help_launcher.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/district/small_school_page.h"
#include "screens/district/small_school_picker.h"
#include "screens/district/small_school_screen.h"
#include "screens/framework/navigator.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/click_in_text.h"
#include "support/demo_db.h"
#include "support/screen_fixture.h"
#include "support/user_dialogs_fixture.h"

namespace small_school_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kUnified;

namespace {

constexpr int32_t kDunmere = 61004;
// The database keeps these keys as plain integers, while the screen shows them padded to seven
// digits, so 761041 appears as "0761041". Each school belongs to one of the three forms. Some SQL
// below repeats the numbers as literals, so a changed key has to be changed there as well.
constexpr int32_t kRidgeElementary = 761041, kCanyonHigh = 761042, kValleyContinuation = 761043;

// The warning texts are compared whole with what the message box received, so the double spaces
// after full stops matter. The figures in the text are not the exact thresholds: the boundary
// cases further down show an ADA of 96.49 passing without a warning and 96.5 drawing one.
const char* const kTeachersWarning =
    "Warning - The Number of FTE Certificated Teachers should be greater than 0 and less than or equal to 4.  You may "
    "enter more than 4, however, it will not increase the overall funding amounts.";
const char* const kEmployeesWarning =
    "Warning - The Number of FTE Certificated Employees should be greater than 0 and less than or equal to 15.  You "
    "may enter more than 15, however, it will not increase the overall funding amounts.";
const char* const kElementaryAdaWarning =
    "Warning - Elementary School ADA should be greater than 0 and less than or equal to 96.  You may enter more than "
    "96, however, it will not increase the overall funding amounts.";
const char* const kHighAdaWarning =
    "Warning - High School ADA should be greater than 0 and less than or equal to 286.  You may enter more than 286, "
    "however, it will not increase the overall funding amounts.";
const char* const kContinuationAdaWarning =
    "Warning - High School Continuation Education ADA should be greater than 0 and less than or equal to 286.  You "
    "may enter more than 286, however, it will not increase the overall funding amounts.";
const char* const kClickAddNew = "Click Add New to add a new record";
// The second sentence also ends the two refusals about the attendance form, which is why the test
// of the Annual can search for that sentence alone to prove that no precondition stopped the
// check.
const char* const kAdaRefused =
    "Attendance School District ADA (Elementary + High) must be greater than 0 and less than 2501 to be eligible to "
    "complete this entry screen.\r\nCannot process edit check(s) now.";

using Texts = std::vector<std::string>;

// Shared ground for the tests: it opens a form for the district, drives the picker, reads rows
// back by their full key and replaces the printer and the error report with recorders. Nothing is
// printed or displayed by those two hooks while a test runs; their calls end up in the vectors at
// the bottom of the class.
class SmallSchoolFixture : public corvanta::testing::ScreenFixture {
protected:
    // Set in the constructor so that the choice is in place before SetUp and before a screen is
    // opened. With neighbours on, opening a screen puts copies of its rows under other keys, so a
    // query that forgets part of the key finds too many rows.
    SmallSchoolFixture() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        db().executeScript(corvanta::testing::kSetAsideExportScenario);  // the cases make their own rows
        // The setter hands back the printer it replaces, which is kept for TearDown. Each call
        // becomes one string of routine, district and caller, for instance "PrintNSHSADA 61004
        // FORM", so a test can compare the whole call at once.
        previousPrinter_ = setRoutinePrinter([this](const std::string& routine, int32_t district) {
            printed.push_back(routine + " " + std::to_string(district) + " " + app().gPrintCaller);
        });
        // The report is reduced to its number of rows, which is what the engine test compares:
        // three scripted errors give one entry of 3.
        previousViewer_ = setErrorReportViewer([this](const GlobalParam&, Recordset& rows) {
            reportRows.push_back(rows.recordCount());
        });
    }
    // Both recorders capture this fixture, so they have to be taken out before it is destroyed; a
    // later call through them would reach a dead object. The engine folder is put back because
    // scriptedEngine points it at the test engines.
    void TearDown() override {
        setRoutinePrinter(std::move(previousPrinter_));
        setErrorReportViewer(std::move(previousViewer_));
        setEngineFolder(CORVANTA_APP_DIR);
        helpWindow().hide();
        ScreenFixture::TearDown();
    }

    // The launcher's context for the form and Dunmere, with the form's status row, as the launcher leaves it.
    void select(const std::string& table, int period = 2) {
        setEngineFolder(CORVANTA_APP_DIR);  // the period's engines, not the scripted one
        // Period 1 is P-1, 2 is P-2 and 3 is the Annual. P-2 is the default because the demo state
        // has its small school rows there; tests that need an empty form ask for P-1.
        selectDistrict(kUnified, table, period);
        // This must follow selectDistrict, because the form number is read from the context that
        // call has just filled in.
        ensureStatusRow(app().gGlobalParam.FormNo);
    }
    // The cast is unchecked, so the table has to be one of the three small school forms. Opening
    // also resets the engine folder through select, so a test that wants the scripted engine has
    // to call scriptedEngine after this, on every pass of a loop.
    SmallSchoolScreen& openForm(const std::string& table, int period = 2) {
        select(table, period);
        return static_cast<SmallSchoolScreen&>(open(table));
    }
    // Looked up afresh on each call, so the helpers built on it follow the screen that is open now
    // when a loop closes one form and opens the next.
    SmallSchoolScreen& shown() { return static_cast<SmallSchoolScreen&>(screen()); }
    SmallSchoolPage& page() { return *shown().schoolPage(); }
    // The name must be that of a label on the page's canvas: the found pointer is used without a
    // test for null.
    QString label(const char* name) { return page().canvas()->findChild<QLabel*>(name)->text(); }
    // The text of the position box, such as "1 of 1". On an empty form it is " 0 of 0 ", with a
    // space at each end, and the tests compare it in that form.
    QString position() { return shown().navigator()->text(); }

    // Add New with the school chosen in the picker (0: the picker is cancelled); the picker's
    // messages are answered by the script.
    void addNew(int32_t school, int32_t duplicateSchool = 0) {
        // Inside this method the flag hides the shown() helper. It proves at the end that the
        // click really brought up the picker, since the checks inside the runner would be skipped
        // silently if it did not.
        bool shown = false;
        // The runner stands in for the picker's own run and is called from within the click on Add
        // New below. That is why it may capture local variables by reference, and why the previous
        // runner can be put back as soon as the click returns.
        PickerRunner previous = setPickerRunner([&](SmallSchoolPicker& w) {
            shown = true;
            w.show();
            auto* list = w.findChild<QComboBox*>("dcoSCHOOL");
            pickerCaption = w.findChild<QLabel*>("lblSchool")->text();
            EXPECT_EQ(w.windowTitle(), "Add New Record");
            // Cleared on each run, then filled in list order, so tests can check the order of the
            // schools as well as which ones are offered.
            pickerSchools.clear();
            for (int i = 0; i < list->count(); ++i) pickerSchools.push_back(list->itemData(i).toInt());
            // The choice that should be refused comes first. With -1, findData finds no entry and
            // returns -1, which leaves the list without a selection, the case of pressing the
            // button with nothing chosen. A school number selects a school that already has a row.
            if (duplicateSchool) {
                list->setCurrentIndex(list->findData(duplicateSchool));
                QTest::mouseClick(w.findChild<QPushButton*>("cmdAddNew"), Qt::LeftButton);
                // With nothing selected the picker must still be visible. For a school number, its
                // visibility must agree with CloseMode; the caller then checks the message and the
                // unchanged screen behind it.
                EXPECT_EQ(w.isVisible(), duplicateSchool < 0 ? true : !w.CloseMode()) << "a refused choice keeps it open";
            }
            // This runs after any refused attempt, so addNew(kRidgeElementary, -1) is refused once
            // and then accepted, while addNew(0, kCanyonHigh) is refused and then cancelled. A
            // school missing from the list leaves no selection here, and the visibility check
            // below fails.
            if (school) {
                list->setCurrentIndex(list->findData(school));
                QTest::mouseClick(w.findChild<QPushButton*>("cmdAddNew"), Qt::LeftButton);
            } else {
                QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            }
            EXPECT_FALSE(w.isVisible());
        });
        click("cmdAddNew");
        setPickerRunner(std::move(previous));
        EXPECT_TRUE(shown);
    }

    // One column of one school's row. Only the period and the school are bound; table and column
    // are pasted into the SQL, so they must be literals from the tests. The period condition keeps
    // out the neighbours' copies in other periods.
    Value row(const std::string& table, int32_t school, const std::string& column, int period = 2) {
        return scalar("select " + column + " from " + table +
                          " where FISCAL_YEAR = 2003 and PERIOD_ID = ? and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 "
                          "and SCHOOL_ID = ?",
                      {Value(period), Value(school)});
    }
    // Counts the district's rows in one period over all its schools, so a result of 1 after a save
    // shows both that the row exists and that no second one was added beside it.
    int64_t rows(const std::string& table, int period = 2) {
        return scalar("select count(*) from " + table +
                          " where FISCAL_YEAR = 2003 and PERIOD_ID = ? and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004",
                      {Value(period)})
            .longValue();
    }
    // The form's status belongs to the district, hence SCHOOL_ID = 0. The column text may be an
    // expression: "LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE" yields 1 when the dates agree, and
    // null when either is missing. The form numbers used are 111 for elementary, 112 for high, 110
    // for continuation and 21 for district attendance.
    Value status(const std::string& column, int32_t formNo, int period = 2) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = ? and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0 and FORM_NO = ?",
                      {Value(period), Value(formNo)});
    }
    // Every row saved at P-1 carries the key of its own columns (the demo rows carry none).
    void expectRowKeysSound(const std::string& table) {
        // An empty result would pass without a single comparison, so the callers check first that
        // the row they saved is there.
        auto rs = db().query("select * from " + table + " where PERIOD_ID = 1");
        for (; !rs->eof(); rs->moveNext()) {
            // The stored key has to be read before the next call, which writes the recomputed key
            // into the same field of the recordset. Equal values then mean that the save computed
            // the key from the columns it stored.
            const Value stored = rs->value("CERT_KEY");
            SetCertKeysInRs(table, *rs, true);
            EXPECT_EQ(rs->value("CERT_KEY"), stored) << textOf(rs->value("SCHOOL_ID"));
        }
    }

    // Dunmere's district attendance form at P-2: the two ADA totals, and its status row passed.
    void attendance(double elementary, double high) {
        // Removing the old row first lets a test call this again with other totals, as the loops
        // do.
        exec("delete from ATT_SD where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004");
        // Each total goes into a single column, kindergarten for elementary and grades 9 to 12 for
        // high, and the other ADA columns are zero. The sums the screen works out are therefore
        // exactly the two arguments: 1000 and 1501 give 2501.
        exec("insert into ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER, "
             "ELEM_REGSCHL_GRADE1TO3, ELEM_REGSCHL_GRADE4TO6, ELEM_REGSCHL_GRADE7TO8, ELEM_REGSCHL_OPP, ELEM_REGSCHL_HOME, "
             "ELEM_SP_EDU_SP_DAY_CLASS, ELEM_EXT_YEAR_SP_EDU_DAY_CLASS, HIGH_REGSCHL_GRADE9TO12, HIGH_REGSCHL_OPP, "
             "HIGH_REGSCHL_HOME, HIGH_SP_EDU_SP_DAY_CLASS, HIGH_EXT_YEAR_SP_EDU_DAY_CLASS) "
             "values (2003, 2, 7, 61004, 0, ?, 0, 0, 0, 0, 0, 0, 0, ?, 0, 0, 0, 0)",
             {Value(elementary), Value(high)});
        // Passed is expressed by no errors and a check date equal to the modified date; the two
        // warnings do not stand in the way. Replacing an existing row also undoes an earlier
        // change to its dates.
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
             "FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, PY_REASON_CODE, "
             "PY_FORMS_CORRECTED) values (2003, 2, 7, 61004, 0, 21, 1, 0, 2, '2004-04-10 10:00:00', "
             "'2004-04-10 10:00:00', 0, 'No')");
    }
    // The validation engine answers the rows of TEST_ERROR_ROWS.
    void scriptedEngine() {
        // The table may already exist when a loop comes through again. Its rows are kept in that
        // case, so a test that adds errors has to empty it first.
        exec(R"(CREATE TABLE IF NOT EXISTS TEST_ERROR_ROWS (FiscalYear INTEGER, PeriodID INTEGER, CountyID INTEGER,
            SchoolDistrictID INTEGER, School_ID INTEGER, Table_Name TEXT(30), FieldName TEXT(255),
            Where_Clause TEXT(255), Error_Check TEXT(70), Form_No INTEGER, Line_Name TEXT(50), Error_Msg TEXT(255),
            Error_Type TEXT(10), Where_Clause_Description TEXT(255), Res_County_ID INTEGER,
            Res_School_District_ID INTEGER, Line_Name2 TEXT(50), Caption TEXT(512), Column_No TEXT(10),
            Caption2 TEXT(255)))");
        // Folder and class name go together: the name chosen on the next line is looked for among
        // the engines of this folder. A later openForm changes the folder back.
        setEngineFolder(CORVANTA_TEST_ENGINE_DIR);
        gValidateProgID() = "ScriptedValidate.clsValidate";
    }
    // Successive calls differ in the field name alone; school, table, clause and message stay the
    // same. That likeness is what the test of the error count relies on. The row says form 111
    // whichever form is being checked.
    void engineError(const char* field) {
        exec("insert into TEST_ERROR_ROWS (FiscalYear, PeriodID, CountyID, SchoolDistrictID, School_ID, Table_Name, "
             "FieldName, Where_Clause, Error_Check, Form_No, Line_Name, Error_Msg, Error_Type) values (2003, 2, 7, "
             "61004, 761041, 'T', ?, 'w', '.', 111, 'A-1', 'm', 'E')",
             {Value(field)});
    }

    // What the recorders and the picker runner saw. The first two grow over the whole test, so a
    // loop that compares them has to clear them on each pass; the picker's two are overwritten by
    // each addNew.
    std::vector<std::string> printed;
    std::vector<int> reportRows;
    QString pickerCaption;
    std::vector<int> pickerSchools;

private:
    // The handlers that were active before this test, held only so that TearDown can move them
    // back.
    RoutinePrinter previousPrinter_;
    ErrorReportViewer previousViewer_;
};

class SmallSchoolScreenTest : public SmallSchoolFixture {};

// Runs the three forms through the same checks: reminder, window and page names, school, bar
// geometry, number formats, tool tips and help page. Each pass closes its screen and clears the
// messages, so the next one starts as a first opening.
TEST_F(SmallSchoolScreenTest, EachFormOpensOnItsSchoolWithItsFieldsAndHelp) {
    struct Field {
        const char* column;
        const char* format;
        const char* toolTip;
    };
    struct Case {
        const char* table;
        const char* window;
        const char* pageInstance;
        const char* heading;
        const char* reminder;
        const char* school;
        const char* schoolName;
        std::vector<Field> numbers;
        int help;
        int barWidth;
    };
    // The staff and ADA boxes differ between the forms in column name, format and tool tip,
    // although the screens share their classes. The tool tip of the elementary ADA box has two
    // spaces, and the comparison is exact.
    const Case cases[] = {
        {"BRL_SD_NSES_ADA", "frmBRL_SD_NSES_ADA", "ctlBRL_SD_NSES_ADA_11", "Necessary Small Elementary School [E.C. 42280]",
         "you must revalidate Necessary Small Elementary School - ADA", "0761041", "Dunmere Ridge Elementary",
         {{"NumberOfTeacher", "0", "Number of FTE Certificated Teachers:"}, {"ELEM_ADA_GRADEK8", "#0.00", "Elementary  ADA:"}},
         56, 8775},
        {"BRL_SD_NSHS_ADA", "frmBRL_SD_NSHS_ADA", "ctlBRL_SD_NSHS_ADA_11", "Necessary Small High School [E.C. 42280]",
         "you must revalidate Necessary Small High School - ADA", "0761042", "Dunmere Canyon High",
         {{"NumberOfTeacher", "#0", "Number of FTE Certificated Employees:"},
          {"HIGH_ADA_GRADE9TO12", "#,##0.00", "High School ADA:"}},
         57, 8895},
        {"BRL_SD_NSCHS_ADA", "frmBRL_SD_NSCHS_ADA", "ctlBRL_SD_NSCHS_ADA_11", "New Necessary Small Continuation High School",
         "you must revalidate New Necessary Small Continuation High School - ADA", "0761043",
         "Dunmere Valley Continuation High",
         {{"NumberOfTeacher", "#,##0; (#,##0)", "Number of FTE Certificated Employees:"},
          {"HIGH_ADA", "#,##0.00; (#,##0.00)", "High School Continuation Education ADA:"}},
         55, 9015},
    };
    // The bar's buttons, the same on the three screens (twips inside the bar).
    struct Button {
        const char* name;
        const char* caption;
        int left, top, width, height;
    };
    const Button bar[] = {
        {"cmdAddNew", "&Add New", 2205, 60, 735, 255},       {"cmdDelete", "&Delete", 2925, 60, 735, 255},
        {"cmdRecalculate", "&Save", 3840, 60, 1152, 312},    {"cmdEditCheck", "Chec&k/Save", 5040, 60, 1152, 312},
        {"cmdCancel", "&Cancel", 6240, 60, 1152, 312},       {"cmdClose", "Clos&e", 7500, 60, 1152, 312},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_TRUE(isScreenRegistered(c.table));
        SmallSchoolScreen& s = openForm(c.table);
        // Exactly one message is expected at this point. A form without rows would add the request
        // to use Add New, so this also confirms that the demo row was found.
        EXPECT_EQ(messages->texts(), Texts{std::string("If you change the Attendance School District data, \r\n") + c.reminder});
        EXPECT_EQ(s.objectName(), c.window);
        ASSERT_EQ(s.pageCount(), 1);
        EXPECT_EQ(s.page(0)->objectName(), c.pageInstance);
        EXPECT_EQ(s.ctlTabCombo1()->cbotext(), "Regular ADA");
        EXPECT_EQ(label("Label1"), c.heading);
        EXPECT_EQ(label("lblSchoolId"), c.school);
        EXPECT_EQ(label("lblSchoolName"), c.schoolName);
        EXPECT_EQ(position(), "1 of 1");
        EXPECT_FALSE(s.IsDirty());
        auto* header = s.findChild<QWidget*>("picFormheader");
        ASSERT_NE(header, nullptr);
        // The three bars have different widths but the same buttons at the same offsets, so the
        // width is part of each case while the button table is shared.
        EXPECT_EQ(header->width(), twips(c.barWidth));
        // Both sides are whole pixels and the division drops a half, so the screen has to centre
        // the bar with the same rounding.
        EXPECT_EQ(header->x(), (header->parentWidget()->width() - header->width()) / 2) << "centred";
        for (const Button& b : bar) {
            QPushButton* button = s.button(b.name);
            ASSERT_NE(button, nullptr) << b.name;
            EXPECT_EQ(button->text(), b.caption);
            // The expected rectangle is converted from twips by the helper the program uses, so
            // the comparison is in whole pixels and holds whatever the scale is.
            EXPECT_EQ(button->geometry(), twipsRect(b.left, b.top, b.width, b.height)) << b.name;
        }
        // The move buttons and the position box on the same line, at the bar's left.
        const Button moves[] = {{"cmdMoveFirst", "", 0, 60, 375, 255},     {"cmdMovePrevious", "", 360, 60, 375, 255},
                                {"Text2", "", 720, 60, 795, 285},         {"cmdMoveNext", "", 1485, 60, 375, 255},
                                {"cmdMoveLast", "", 1845, 60, 375, 255}};
        // The move buttons lie inside the navigator, whose own position is added below to get
        // coordinates inside the bar. That sum can be compared with the table only if navigator
        // and buttons share a parent, so this is asserted first.
        ASSERT_EQ(s.navigator()->parentWidget(), s.button("cmdAddNew")->parentWidget());
        for (const Button& b : moves) {
            auto* w = s.navigator()->findChild<QWidget*>(b.name);
            ASSERT_NE(w, nullptr) << b.name;
            EXPECT_EQ(w->geometry().translated(s.navigator()->pos()), twipsRect(b.left, b.top, b.width, b.height))
                << b.name;
        }
        // The picture goes to the folder named in the environment when one is set, and otherwise
        // to the test's own directory.
        const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
        EXPECT_TRUE(s.grab().save(folder + "/" + c.table + ".png"));
        for (const Field& f : c.numbers) {
            auto* box = qobject_cast<NumericBox*>(field(f.column));
            ASSERT_NE(box, nullptr) << f.column;
            EXPECT_EQ(box->displayFormat(), f.format) << f.column;
            EXPECT_EQ(box->toolTip(), f.toolTip) << f.column;
        }
        // F1 is sent to the screen itself, and the help window reports which page it opened. It is
        // hidden again afterwards so that it does not stay over the next form.
        QTest::keyClick(&s, Qt::Key_F1);
        EXPECT_TRUE(helpWindow().currentFile().endsWith(QString("context_%1.html").arg(c.help)))
            << helpWindow().currentFile().toStdString();
        helpWindow().hide();
        ASSERT_TRUE(closeScreen());
        // If closing left the flag set, the following pass would open without its reminder and
        // fail on the message list above.
        EXPECT_FALSE(app().gRevalidateWarningShown) << "the next opening reminds again";
        messages->clear();
    }
}

TEST_F(SmallSchoolScreenTest, TheContinuationPageShowsTheStoredApprovalDate) {
    // The text property gives the plain figure and not the formatted display: the ADA reads "45.6"
    // although the box has a format with two decimals. Other tests read figures in the same way.
    openForm("BRL_SD_NSCHS_ADA");
    EXPECT_EQ(field("DATERAPPROVED")->property("text").toString(), "08/16/1999");
    EXPECT_EQ(field("DATERAPPROVED")->property("Tag").toString(), "Z");
    EXPECT_EQ(field("NumberOfTeacher")->property("text").toString(), "3");
    EXPECT_EQ(field("HIGH_ADA")->property("text").toString(), "45.6");
}

// Reached by Tab, the date box selects its whole text; a "/" typed at once moves to the day, which
// the next digits then take, and a second "/" moves on to the year.
TEST_F(SmallSchoolScreenTest, ASlashTypedAsTheDateTakesTheFocusMovesToTheDay) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSCHS_ADA");
    auto* date = qobject_cast<QLineEdit*>(field("DATERAPPROVED"));
    ASSERT_NE(date, nullptr);
    // The date box comes just before the staff box in the tab order, so stepping back from there
    // reaches it by keyboard, which is the way in that this test is about.
    field("NumberOfTeacher")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), "txtDATERAPPROVED");
    ASSERT_EQ(date->selectedText(), "08/16/1999");
    QTest::keyClick(date, Qt::Key_Slash);
    // In "08/16/1999" the characters before position 3 are "08/", so the cursor now stands on the
    // first digit of the day.
    EXPECT_EQ(date->cursorPosition(), 3);
    EXPECT_FALSE(date->hasSelectedText());
    EXPECT_FALSE(s.IsDirty()) << "the slash changed nothing";
    QTest::keyClicks(date, "20/2");
    // The digits overwrite in place: 20 replaces the day 16, the slash moves on to the year, and
    // the 2 replaces only the first digit of 1999. The result is 08/20/2999, which is enough to
    // show where each key went.
    EXPECT_EQ(date->property("text").toString().toStdString(), "08/20/2999");
    EXPECT_TRUE(s.IsDirty());
}

// A click that brings the focus to the approval date from another box selects it whole, as Tab
// does, so that the date typed after it, with its slashes or without, is the date the save checks
// and stores.
TEST_F(SmallSchoolScreenTest, AnApprovalDateTypedAfterAClickIsTheDateStored) {
    openForm("BRL_SD_NSCHS_ADA");
    auto* date = qobject_cast<QLineEdit*>(field("DATERAPPROVED"));
    ASSERT_NE(date, nullptr);
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"09152003", "09/15/2003", "9/15/2003"},
        {"10/01/2003", "10/01/2003", "10/1/2003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::mouseClick(field("NumberOfTeacher"), Qt::LeftButton);  // the date had the focus as the screen opened
        // The click lands before the fourth character, in the middle of the date. Had the box
        // merely put the cursor there, the typed digits would start inside the day and the result
        // would differ from the expected date.
        corvanta::testing::clickBefore(*date, 4);
        QTest::keyClicks(date, c.typed);
        EXPECT_EQ(date->property("text").toString().toStdString(), c.shown);
        messages->clear();
        click("cmdRecalculate");
        // The streamed part is evaluated only when the expectation fails, that is, when there is
        // at least one message, so taking the first element is sound here.
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        // The stored date reads back without leading zeros, so 09/15/2003 in the box becomes
        // 9/15/2003.
        EXPECT_EQ(textOf(row("BRL_SD_NSCHS_ADA", kValleyContinuation, "DaterApproved")), c.stored);
    }
}

// Feeds the page school numbers directly, without the database row, to check padding and name
// lookup apart. 1234 becomes "0001234", eight digits stay as they are, and empty or Null gives an
// empty label, not zeros. A number without a name in the directory still shows its digits.
TEST_F(SmallSchoolScreenTest, TheSchoolShowsInSevenDigitsWithItsDirectoryName) {
    struct Case {
        const char* what;
        Value school;
        const char* id;
        const char* name;
    };
    const Case cases[] = {
        {"a number the directory lacks", Value(int32_t{1234}), "0001234", ""},
        {"a text of digits", Value(std::string("761042")), "0761042", "Dunmere Canyon High"},
        {"a charter school", Value(int32_t{730003}), "0730003", ""},
        {"eight digits", Value(int32_t{12345678}), "12345678", ""},
        {"the empty text", Value(std::string()), "", ""},
        {"Null", Value::null(), "", ""},
    };
    openForm("BRL_SD_NSES_ADA");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page().setSCHOOL_ID(c.school);
        EXPECT_EQ(page().SCHOOL_ID(), c.id);
        EXPECT_EQ(label("lblSchoolName"), c.name);
    }
}

// P-1 has no rows for this form, so the screen opens empty. The test follows it from there through
// a cancelled picker, a refused confirmation and an accepted school.
TEST_F(SmallSchoolScreenTest, AnEmptyScreenAsksForAddNewAndThePickerOffersTheDistrictsSchools) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA", 1);
    EXPECT_EQ(messages->texts(), (Texts{"If you change the Attendance School District data, \r\nyou must revalidate "
                                        "Necessary Small Elementary School - ADA",
                                        kClickAddNew}));
    // The edit mode already says AddNew on the empty screen, yet there is no new record until the
    // picker returns a school, as the check after the cancelled picker shows. Code that needs to
    // know of a pending record has to ask IsNewRecord.
    EXPECT_EQ(s.EditMode(), "AddNew");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());
    for (const char* b : {"cmdDelete", "cmdRecalculate", "cmdEditCheck", "cmdCancel"}) EXPECT_FALSE(s.button(b)->isEnabled()) << b;

    // Cancelled picker: nothing changes, the empty screen asks again.
    messages->clear();
    addNew(0);
    EXPECT_EQ(pickerCaption, "Small Elementary School");
    EXPECT_EQ(pickerSchools, std::vector<int>{kRidgeElementary});
    EXPECT_EQ(messages->texts(), Texts{kClickAddNew});
    EXPECT_FALSE(s.IsNewRecord());

    // "&Add Record" without a school is refused, then the school is taken.
    messages->clear();
    // The single message expected below belongs to the refused attempt; the accepted one that
    // follows adds none. The page then opens for typing and counts as changed before a key is
    // pressed.
    addNew(kRidgeElementary, -1);
    EXPECT_EQ(messages->texts(), Texts{"Please select an elementary school"});
    EXPECT_TRUE(s.IsNewRecord());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.page(0)->isEnabled());
    EXPECT_EQ(label("lblSchoolId"), "0761041");
    EXPECT_EQ(label("lblSchoolName"), "Dunmere Ridge Elementary");
    // The pending record is counted in the position although nothing has been stored yet.
    EXPECT_EQ(position(), "1 of 1");
    for (const char* b : {"cmdAddNew", "cmdDelete"}) EXPECT_FALSE(s.button(b)->isEnabled()) << b;
    for (const char* b : {"cmdRecalculate", "cmdEditCheck", "cmdCancel"}) EXPECT_TRUE(s.button(b)->isEnabled()) << b;
    EXPECT_EQ(field("NumberOfTeacher")->property("text").toString(), "0");
}

TEST_F(SmallSchoolScreenTest, ThePickerOffersEverySchoolAndRefusesOneWithARowOnConfirmation) {
    // A second small elementary school of the district; the demo has rows for each form's one
    // school at P-2 and none at P-1.
    exec("insert into QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, CHARTER_ID, STAT_TYPE, "
         "SCHOOL_NAME, DISTRICT_TYPE, SCHL_TYPE, EXCEPTION_SD_SCH_2501) values (2003, 7, 61004, 761044, 4, 'N', 'OPEN', "
         "'Dunmere Pine Elementary', 'UNIFIED', 'ELEMENTARY', -1)");
    // A withRow of 0 means that the form has no row in that period, so the pass only lists the
    // schools and cancels.
    struct Case { const char* table; int period; std::vector<int> offered; int32_t withRow; };
    // P-1 first: opening a P-2 screen puts copies of its rows into the other periods (the fixture's
    // neighbours, which catch a screen reading beyond its own).
    for (const Case& c : std::vector<Case>{{"BRL_SD_NSES_ADA", 1, {761044, kRidgeElementary}, 0},  // by name
                                           {"BRL_SD_NSHS_ADA", 1, {kCanyonHigh}, 0},
                                           {"BRL_SD_NSCHS_ADA", 1, {kValleyContinuation}, 0},
                                           {"BRL_SD_NSES_ADA", 2, {761044, kRidgeElementary}, kRidgeElementary},
                                           {"BRL_SD_NSHS_ADA", 2, {kCanyonHigh}, kCanyonHigh},
                                           {"BRL_SD_NSCHS_ADA", 2, {kValleyContinuation}, kValleyContinuation}}) {
        SCOPED_TRACE(std::string(c.table) + " P-" + std::to_string(c.period));
        SmallSchoolScreen& s = openForm(c.table, c.period);
        if (!c.withRow) {
            addNew(0);
            EXPECT_EQ(pickerSchools, c.offered);
        } else {
            // The school with a row is listed; confirming it is refused, the picker stays open,
            // and the host keeps the row it showed.
            const QString shownBefore = label("lblSchoolId"), positionBefore = position();
            messages->clear();
            addNew(0, c.withRow);
            EXPECT_EQ(pickerSchools, c.offered);
            EXPECT_EQ(messages->texts(), Texts{"Record already exists for this selection"});
            EXPECT_FALSE(s.IsNewRecord());
            EXPECT_EQ(label("lblSchoolId"), shownBefore);
            EXPECT_EQ(position(), positionBefore);
            EXPECT_EQ(rows(c.table), 1);
        }
        // Prepares the reply in case the close asks about saving, so that the next form can open
        // without anything being stored.
        messages->answer(answer::No);
        ASSERT_TRUE(closeScreen());
    }
}

// The picker's list is filled when it opens, so it cannot know of a row stored later. The test
// inserts one while the window is up, and the refusal shows that the database is asked again when
// the choice is confirmed.
TEST_F(SmallSchoolScreenTest, ThePickerRefusesASchoolStoredSinceItsListWasFilled) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA", 1);
    PickerRunner previous = setPickerRunner([&](SmallSchoolPicker& w) {
        w.show();
        auto* list = w.findChild<QComboBox*>("dcoSCHOOL");
        list->setCurrentIndex(list->findData(kRidgeElementary));
        // A failing assertion leaves only this lambda, not the test; the click that started the
        // picker then simply returns.
        ASSERT_GE(list->currentIndex(), 0);
        corvanta::testing::snapshot(w, "small-school-picker");
        // Saved meanwhile (another window of the program, say).
        exec("insert into BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
             "NumberOfTeacher, ELEM_ADA_GRADEK8, FundingModel) values (2003, 1, 7, 61004, 761041, 1, 12.5, 1)");
        // Drops the reminder and the request for Add New from the opening, so that what is
        // compared next comes from the picker.
        messages->clear();
        QTest::mouseClick(w.findChild<QPushButton*>("cmdAddNew"), Qt::LeftButton);
        EXPECT_EQ(messages->texts(), Texts{"Record already exists for this selection"});
        EXPECT_TRUE(w.isVisible()) << "a refused choice keeps it open";
        QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    click("cmdAddNew");
    setPickerRunner(std::move(previous));
    EXPECT_FALSE(s.IsNewRecord());
}

TEST_F(SmallSchoolScreenTest, AfterAddRecordTypingGoesIntoTheNewRecordsFirstBox) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA", 1);
    addNew(kRidgeElementary);
    ASSERT_TRUE(s.IsNewRecord());
    // The focus has to come back from the picker to the page without a click. Typing below goes to
    // whichever widget has the focus, so a wrong one would lose the figures.
    EXPECT_EQ(QApplication::focusWidget(), field("NumberOfTeacher"));
    // Typed as the user does, where the cursor is; Enter moves on, it does not close the screen.
    QTest::keyClicks(QApplication::focusWidget(), "3");
    // Enter acts as a move to the next box here. If it pressed a button of the window instead, the
    // screen could close with the record unsaved, hence the visibility check after the second
    // figure.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), field("ELEM_ADA_GRADEK8"));
    QTest::keyClicks(QApplication::focusWidget(), "40");
    EXPECT_TRUE(s.isVisible());
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(row("BRL_SD_NSES_ADA", kRidgeElementary, "NumberOfTeacher", 1), Value(int32_t{3}));
    EXPECT_EQ(CDbl(row("BRL_SD_NSES_ADA", kRidgeElementary, "ELEM_ADA_GRADEK8", 1)), 40.0);
    corvanta::testing::snapshot(s, "small-school-added");
}

// Walks the edges of both ranges on each form. Warnings do not hold up the save: every case
// expects its ADA in the database and a screen without pending changes afterwards.
TEST_F(SmallSchoolScreenTest, StaffAndAdaOutsideTheFundedRangeWarnAndTheSaveGoesOn) {
    struct Case {
        const char* table;
        const char* adaColumn;
        double staff, ada;
        Texts warnings;
        int32_t school = 0;
    };
    // An ADA warns from half a unit above the figure in its message: 96.49 and 286.49 pass, 96.5
    // and 286.5 do not. Staff has no such margin, as 4.01 and 15.01 warn. Near zero the forms
    // differ: half a post warns on the elementary and continuation forms but not on the high
    // school form, and an ADA of 0.01 is enough on the continuation form.
    Case cases[] = {
        {"BRL_SD_NSES_ADA", "ELEM_ADA_GRADEK8", 4, 96.49, {}},
        {"BRL_SD_NSES_ADA", "ELEM_ADA_GRADEK8", 4.01, 50, {kTeachersWarning}},
        {"BRL_SD_NSES_ADA", "ELEM_ADA_GRADEK8", 0.5, 50, {kTeachersWarning}},
        {"BRL_SD_NSES_ADA", "ELEM_ADA_GRADEK8", 1, 96.5, {kElementaryAdaWarning}},
        {"BRL_SD_NSES_ADA", "ELEM_ADA_GRADEK8", 1, 0, {kElementaryAdaWarning}},
        {"BRL_SD_NSHS_ADA", "HIGH_ADA_GRADE9TO12", 0.5, 286.49, {}},
        {"BRL_SD_NSHS_ADA", "HIGH_ADA_GRADE9TO12", 15, 100, {}},
        {"BRL_SD_NSHS_ADA", "HIGH_ADA_GRADE9TO12", 15.01, 286.5, {kEmployeesWarning, kHighAdaWarning}},
        {"BRL_SD_NSHS_ADA", "HIGH_ADA_GRADE9TO12", 0, 100, {kEmployeesWarning}},
        {"BRL_SD_NSCHS_ADA", "HIGH_ADA", 0.5, 100, {kEmployeesWarning}},
        {"BRL_SD_NSCHS_ADA", "HIGH_ADA", 15, 286.49, {}},
        {"BRL_SD_NSCHS_ADA", "HIGH_ADA", 1, 286.5, {kContinuationAdaWarning}},
        {"BRL_SD_NSCHS_ADA", "HIGH_ADA", 15.01, 0.01, {kEmployeesWarning}},
    };
    // Tells the forms apart by letters of the table name, counted from 0. In BRL_SD_NSES_ADA
    // position 9 is E; in BRL_SD_NSHS_ADA it is H, with S at position 10; BRL_SD_NSCHS_ADA has C
    // and H there and falls through to the continuation school.
    for (Case& c : cases)
        c.school = c.table[9] == 'E' ? kRidgeElementary : c.table[10] == 'S' ? kCanyonHigh : kValleyContinuation;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.staff) + " " + std::to_string(c.ada));
        openForm(c.table);
        // Only the continuation form has this box; for the others field returns null and the line
        // does nothing. The demo date of 1999 lies outside fiscal year 2003, so the save would be
        // refused before the ranges could be tested.
        if (QWidget* date = field("DATERAPPROVED")) date->setProperty("text", "09/01/2003");
        // The page's properties: what a whole-number box cannot take from the keyboard.
        page().setFieldValue("NumberOfTeacher", c.staff);
        page().setFieldValue(c.adaColumn, c.ada);
        messages->clear();
        click("cmdRecalculate");
        EXPECT_EQ(messages->texts(), c.warnings);
        EXPECT_NEAR(CDbl(row(c.table, c.school, c.adaColumn)), c.ada, 1e-9);
        EXPECT_FALSE(shown().IsDirty());
        messages->answer(answer::No);
        ASSERT_TRUE(closeScreen());
    }
    // A stored row keeps its funding model.
    EXPECT_EQ(row("BRL_SD_NSES_ADA", kRidgeElementary, "FundingModel"), Value(int16_t{0}));
}

TEST_F(SmallSchoolScreenTest, ANewHighSchoolIsSavedWithItsKeysFundingModelAndStatusRow) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSHS_ADA", 1);
    addNew(kCanyonHigh);
    // Both figures are above their limits on purpose, 16 against 15 and 300 against 286, so the
    // first save has to show both warnings in this order and still store the record.
    typeInto("NumberOfTeacher", "16");
    typeInto("HIGH_ADA_GRADE9TO12", "300");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), (Texts{kEmployeesWarning, kHighAdaWarning}));

    EXPECT_EQ(rows("BRL_SD_NSHS_ADA", 1), 1);
    EXPECT_EQ(row("BRL_SD_NSHS_ADA", kCanyonHigh, "NumberOfTeacher", 1), Value(int32_t{16}));
    EXPECT_EQ(CDbl(row("BRL_SD_NSHS_ADA", kCanyonHigh, "HIGH_ADA_GRADE9TO12", 1)), 300.0);
    EXPECT_EQ(row("BRL_SD_NSHS_ADA", kCanyonHigh, "FundingModel", 1), Value(int16_t{1}));
    expectRowKeysSound("BRL_SD_NSHS_ADA");
    auto stored = db().query("select * from BRL_SD_NSHS_ADA where PERIOD_ID = 1 and SCHOOL_DISTRICT_ID = 61004");
    // The key of the form is computed over all its rows, in the form's sort order, and is
    // something other than the key inside each row. The same value has to appear in the screen's
    // context and as the certificate number of the status row.
    const int32_t formKey = GetGroupCertKey(*stored, GetSortOrder(s.GParam(), "BRL_SD_NSHS_ADA"));
    EXPECT_EQ(s.GParam().CertKey, formKey);
    EXPECT_EQ(status("CERTIFICATE_NUMBER", 112, 1), Value(formKey));
    EXPECT_EQ(status("NUM_RECORD", 112, 1), Value(int32_t{1}));
    EXPECT_FALSE(status("LAST_MODIFIED_DATE", 112, 1).isNull());
    // A plain save stamps the modified date and leaves the check date empty, which is how a form
    // that is saved but not checked can be recognised.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 112, 1).isNull());
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());
    EXPECT_TRUE(s.button("cmdDelete")->isEnabled());

    // A second save updates the same row.
    typeInto("NumberOfTeacher", "9");
    messages->clear();
    click("cmdRecalculate");
    // 9 is within the staff limit while the ADA is still 300, so one of the two warnings remains.
    EXPECT_EQ(messages->texts(), Texts{kHighAdaWarning});
    EXPECT_EQ(rows("BRL_SD_NSHS_ADA", 1), 1);
    EXPECT_EQ(row("BRL_SD_NSHS_ADA", kCanyonHigh, "NumberOfTeacher", 1), Value(int32_t{9}));
}

TEST_F(SmallSchoolScreenTest, TheContinuationSchoolNeedsAnApprovalDateInTheFiscalYear) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSCHS_ADA", 1);
    addNew(kValleyContinuation);
    typeInto("NumberOfTeacher", "3");
    typeInto("HIGH_ADA", "45");
    EXPECT_EQ(field("DATERAPPROVED")->property("text").toString(), "__/__/____");
    struct Case {
        const char* typed;  // empty: the box as Add New left it
        const char* message;
    };
    // The fiscal year 2003 runs from July 1, 2003 to June 30, 2004. February 30 and the unfinished
    // "0630" are not dates at all; the last three are real dates outside that span, two of them by
    // one day. The empty case has to stay first, because each later pass leaves its text in the
    // box.
    const Case refused[] = {
        {"", "Invalid date provided"},
        {"02302004", "Invalid date provided"},
        {"0630", "Invalid date provided"},
        {"07012004", "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"06301999", "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"06302003", "Date Range should be between July 1st and June 30th of the current fiscal year."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        if (*c.typed) typeInto("DATERAPPROVED", c.typed);
        messages->clear();
        click("cmdRecalculate");
        // The staff and ADA figures are within their ranges, so the date message stands alone. A
        // refused save must leave no trace: no row, no modified date, and the new record still
        // pending and open to correction.
        EXPECT_EQ(messages->texts(), Texts{c.message});
        EXPECT_EQ(rows("BRL_SD_NSCHS_ADA", 1), 0);
        EXPECT_TRUE(status("LAST_MODIFIED_DATE", 110, 1).isNull());
        EXPECT_TRUE(s.IsNewRecord());
        EXPECT_TRUE(s.IsDirty());
        EXPECT_TRUE(s.isEnabled());
    }
    // The last day of the fiscal year, so the upper end of the range is included.
    typeInto("DATERAPPROVED", "06302004");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(textOf(row("BRL_SD_NSCHS_ADA", kValleyContinuation, "DaterApproved", 1)), "6/30/2004");
    expectRowKeysSound("BRL_SD_NSCHS_ADA");
}

TEST_F(SmallSchoolScreenTest, ClosingWithARefusedDateKeepsTheWindowOpen) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSCHS_ADA");
    typeInto("DATERAPPROVED", "07012004");
    messages->clear();
    // Yes sends the close through the ordinary save. The refused date stops that save, and the
    // close has to stop with it, or the figures typed would be lost although the user asked to
    // keep them.
    messages->answer(answer::Yes);
    click("cmdClose");
    EXPECT_EQ(messages->texts(), (Texts{"Do you want to save the data?",
                                        "Date Range should be between July 1st and June 30th of the current fiscal year."}));
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.isEnabled());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(textOf(row("BRL_SD_NSCHS_ADA", kValleyContinuation, "DaterApproved")), "8/16/1999");
    // With No the typed date is dropped and the window may close, leaving the stored date from
    // 1999 untouched.
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(textOf(row("BRL_SD_NSCHS_ADA", kValleyContinuation, "DaterApproved")), "8/16/1999");
}

TEST_F(SmallSchoolScreenTest, CheckSaveHoldsAFlaggedDistrictsAdaBelow2501) {
    struct Case {
        const char* table;
        double elementary, high;
        bool passes;
    };
    // The two totals are added before the comparison: 1000 + 1500.5 = 2500.5 passes and 1000 +
    // 1501 = 2501 is refused, so the limit itself is already too much. A sum of 0 is refused as
    // well. The continuation form accepts the same 2501.
    const Case cases[] = {
        {"BRL_SD_NSES_ADA", 1000, 1500.5, true},
        {"BRL_SD_NSES_ADA", 1000, 1501, false},
        {"BRL_SD_NSHS_ADA", 0, 0, false},
        {"BRL_SD_NSCHS_ADA", 1000, 1501, true},  // no ADA limit on the continuation form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.elementary + c.high));
        attendance(c.elementary, c.high);
        SmallSchoolScreen& s = openForm(c.table);
        // Called after openForm, which selects the period's own engines. With no rows in its table
        // the scripted engine reports no errors, so the attendance total alone decides the
        // outcome.
        scriptedEngine();
        if (QWidget* date = field("DATERAPPROVED")) date->setProperty("text", "09/01/2003");
        const int32_t formNo = s.GParam().FormNo;
        // Without this the demo's check date could still be there after a refused check, and the
        // test could not tell a check that ran from one that did not.
        exec("update LEA_FORMS_STATUS set LAST_EDIT_CHECK_DATE = null where FISCAL_YEAR = 2003 and "
             "PERIOD_ID = 2 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and FORM_NO = ?",
             {Value(formNo)});
        messages->clear();
        click("cmdEditCheck");
        if (c.passes) {
            EXPECT_EQ(messages->texts(), Texts{"The data has passed the edit check process"});
            EXPECT_EQ(CLng(status("NUM_ERROR", formNo)), 0);
            EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE", formNo).longValue(), 1);
        } else {
            EXPECT_EQ(messages->texts(), Texts{kAdaRefused});
            // Saved, not checked.
            EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", formNo).isNull());
            // The refusal comes after the save: the certificate number already matches the key the
            // screen computed, while the check date is still empty.
            EXPECT_EQ(status("CERTIFICATE_NUMBER", formNo), Value(s.GParam().CertKey));
        }
        EXPECT_FALSE(s.IsDirty());
        EXPECT_TRUE(s.isEnabled());
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

// The check depends on another form, the district attendance. Both refusals are tried, no
// attendance row at all and a row changed since its check, and the first also proves that the
// typed figure was stored.
TEST_F(SmallSchoolScreenTest, CheckSaveNeedsAPassedDistrictAttendanceFormAndKeepsTheSave) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA");
    scriptedEngine();
    const Value before = status("LAST_EDIT_CHECK_DATE", 111);
    typeInto("NumberOfTeacher", "3");
    messages->clear();
    click("cmdEditCheck");
    EXPECT_EQ(messages->texts(), Texts{"No records in Attendance School District.\r\nCannot process edit check(s) now."});
    EXPECT_EQ(row("BRL_SD_NSES_ADA", kRidgeElementary, "NumberOfTeacher"), Value(int32_t{3}));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE", 111), before);
    EXPECT_EQ(status("CERTIFICATE_NUMBER", 111), Value(s.GParam().CertKey));

    // Checked once, then changed: not passed.
    attendance(500, 400);
    // Moves the modified date a day past the check date of April 10. The unequal dates alone make
    // the form count as not passed; its error count is still 0.
    exec("update LEA_FORMS_STATUS set LAST_MODIFIED_DATE = '2004-04-11 10:00:00' where FORM_NO = 21 and "
         "FISCAL_YEAR = 2003 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and PERIOD_ID = 2");
    messages->clear();
    click("cmdEditCheck");
    EXPECT_EQ(messages->texts(),
              Texts{"Attendance School District has not passed the edit check process.\r\nCannot process edit check(s) now."});
}

// Three error rows that differ only in their field go to each form. The report shows all three
// everywhere, but the status row counts them as 1 on the elementary and high school forms and as 3
// on the continuation form.
TEST_F(SmallSchoolScreenTest, EngineErrorsCountOnceOnTheElementaryAndHighFormsOnly) {
    struct Case {
        const char* table;
        int errors;
    };
    for (const Case& c : {Case{"BRL_SD_NSES_ADA", 1}, Case{"BRL_SD_NSHS_ADA", 1}, Case{"BRL_SD_NSCHS_ADA", 3}}) {
        SCOPED_TRACE(c.table);
        attendance(40, 100);
        SmallSchoolScreen& s = openForm(c.table);
        scriptedEngine();
        // Rows from the previous pass are still in the table, and the counts would grow to 6 and 9
        // without this.
        exec("delete from TEST_ERROR_ROWS");
        for (const char* f : {"F1", "F2", "F3"}) engineError(f);
        if (QWidget* date = field("DATERAPPROVED")) date->setProperty("text", "09/01/2003");
        reportRows.clear();
        click("cmdEditCheck");
        EXPECT_EQ(reportRows, std::vector<int>{3});
        EXPECT_EQ(CLng(status("NUM_ERROR", s.GParam().FormNo)), c.errors);
        // Errors do not stop the check from counting as carried out: the dates agree, and the
        // error count tells the outcome.
        EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE", s.GParam().FormNo).longValue(), 1);
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(SmallSchoolScreenTest, DeletingTheLastSchoolResetsTheStatusRowAndTheNotes) {
    // A note is planted so that its removal can be seen; without it the count of 0 at the end
    // would prove nothing.
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) values (2003, 2, 7, 61004, 0, 'BRL_SD_NSES_ADA', 'two teachers share the upper grades')");
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA");
    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(messages->texts(), (Texts{"Do you really want to delete?", kClickAddNew}));
    EXPECT_EQ(rows("BRL_SD_NSES_ADA"), 0);
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(label("lblSchoolId"), "");
    EXPECT_TRUE(status("CERTIFICATE_NUMBER", 111).isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE", 111).isNull());
    // Deleting the last school empties the key and the dates, but this column goes back to the
    // text "No", not to null.
    EXPECT_EQ(status("PY_FORMS_CORRECTED", 111), Value(std::string("No")));
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and "
                     "SCHOOL_DISTRICT_ID = 61004 and FORM_NAME = 'BRL_SD_NSES_ADA'")
                  .longValue(),
              0);

    // Nothing is left to save: the window closes without a question.
    messages->clear();
    EXPECT_TRUE(closeScreen());
    EXPECT_TRUE(messages->texts().empty());
}

// Goes through the three states in order: no record, a record not yet saved, and a saved one. The
// first two give a message each, and only the third reaches the printer.
TEST_F(SmallSchoolScreenTest, PrintNeedsASavedFormAndPrintsTheDistrictsSummary) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSHS_ADA", 1);
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), Texts{"No records to print"});

    addNew(kCanyonHigh);
    typeInto("NumberOfTeacher", "5");
    typeInto("HIGH_ADA_GRADE9TO12", "100");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), Texts{"Current record not saved and cannot be printed"});
    EXPECT_TRUE(printed.empty());

    click("cmdRecalculate");
    s.action("mnuFile_Print")->trigger();
    // The whole list is compared, so this also shows that the two refused attempts left no call
    // behind.
    EXPECT_EQ(printed, std::vector<std::string>{"PrintNSHSADA 61004 FORM"});
}

TEST_F(SmallSchoolScreenTest, CancelEndsAPendingAddNew) {
    exec("insert into QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, CHARTER_ID, STAT_TYPE, "
         "SCHOOL_NAME, DISTRICT_TYPE, SCHL_TYPE, EXCEPTION_SD_SCH_2501) values (2003, 7, 61004, 761044, 4, 'N', 'OPEN', "
         "'Dunmere Pine Elementary', 'UNIFIED', 'ELEMENTARY', -1)");
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA");
    // The pending record comes after the stored one, hence "2 of 2" before anything is saved.
    addNew(761044);
    EXPECT_EQ(label("lblSchoolName"), "Dunmere Pine Elementary");
    EXPECT_EQ(position(), "2 of 2");
    click("cmdCancel");
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(label("lblSchoolId"), "0761041");
    EXPECT_EQ(field("ELEM_ADA_GRADEK8")->property("text").toString(), "30.25");
    EXPECT_EQ(position(), "1 of 1");

    // The stored school is saved in its own row: no new row for it.
    typeInto("NumberOfTeacher", "3");
    click("cmdRecalculate");
    // If the cancelled Add New were still in force, this save would insert a row. A count of 1 and
    // the figure 3 under the stored school show that it updated the record on screen.
    EXPECT_EQ(rows("BRL_SD_NSES_ADA"), 1);
    EXPECT_EQ(row("BRL_SD_NSES_ADA", kRidgeElementary, "NumberOfTeacher"), Value(int32_t{3}));
}

// With two records the move to the next one is possible at first. Typing has to switch it off,
// together with Add New and Delete, because leaving the record would abandon the figure; the save
// switches it on again.
TEST_F(SmallSchoolScreenTest, TypingLocksNavigationUntilSaveOrCancel) {
    exec("insert into BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NumberOfTeacher, "
         "ELEM_ADA_GRADEK8, FundingModel) values (2003, 2, 7, 61004, 761044, 1, 12.5, 1)");
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA");
    EXPECT_EQ(position(), "1 of 2");
    EXPECT_TRUE(s.navigator()->cmdMoveNext()->isEnabled());
    typeInto("ELEM_ADA_GRADEK8", "31");
    EXPECT_TRUE(s.IsDirty());
    EXPECT_FALSE(s.navigator()->cmdMoveNext()->isEnabled());
    EXPECT_FALSE(s.button("cmdAddNew")->isEnabled());
    EXPECT_FALSE(s.button("cmdDelete")->isEnabled());
    click("cmdRecalculate");
    EXPECT_TRUE(s.navigator()->cmdMoveNext()->isEnabled());
    QTest::mouseClick(s.navigator()->cmdMoveNext(), Qt::LeftButton);
    EXPECT_EQ(position(), "2 of 2");
    EXPECT_EQ(label("lblSchoolId"), "0761044");
    // The second record shows its own stored 12.5, and loading it into the boxes does not count as
    // a change.
    EXPECT_EQ(field("ELEM_ADA_GRADEK8")->property("text").toString(), "12.5");
    EXPECT_FALSE(s.IsDirty());
}

// The staff boxes take whole numbers: a fraction typed there shows as typed, and Save refuses it with
// one message naming the box, before the screen's own warnings and checks, storing nothing; mended,
// the figure is saved.
TEST_F(SmallSchoolScreenTest, AFractionOfStaffIsRefusedAndNothingIsSaved) {
    struct Case {
        const char* table;
        int32_t school;
        const char* typed;
        const char* caption;
    };
    const Case cases[] = {
        {"BRL_SD_NSHS_ADA", kCanyonHigh, "7.5", "Number of FTE Certificated Employees"},
        {"BRL_SD_NSES_ADA", kRidgeElementary, "0.5", "Number of FTE Certificated Teachers"},
        {"BRL_SD_NSCHS_ADA", kValleyContinuation, "2.25", "Number of FTE Certificated Employees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.typed);
        SmallSchoolScreen& s = openForm(c.table);
        // Gives the continuation form a date within the fiscal year, so that its date check cannot
        // be the reason for a refusal.
        if (QWidget* date = field("DATERAPPROVED")) date->setProperty("text", "09/01/2003");
        const Value before = row(c.table, c.school, "NumberOfTeacher");
        auto* box = qobject_cast<NumericBox*>(field("NumberOfTeacher"));
        ASSERT_NE(box, nullptr);
        messages->clear();
        typeInto("NumberOfTeacher", c.typed);
        EXPECT_EQ(box->text(), c.typed);
        click("cmdRecalculate");
        EXPECT_EQ(messages->texts(), Texts{std::string("The figure ") + c.typed + " in \"" + c.caption +
                                           "\" is not a whole number: the box takes whole numbers only. The data "
                                           "has not been saved."});
        EXPECT_EQ(row(c.table, c.school, "NumberOfTeacher"), before);
        EXPECT_TRUE(s.IsDirty());
        // The focus goes to the box named in the message, with the refused figure still in it for
        // correction. The base class text is read as well because it is the text on display, which
        // must not have been rounded or reformatted.
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->QLineEdit::text(), c.typed);

        typeInto("NumberOfTeacher", "7");
        messages->clear();
        click("cmdRecalculate");
        // 7 is above the elementary limit of 4 and brings that form's range warning, so the list
        // cannot be expected to be empty. What must be gone is the complaint about whole numbers.
        for (const std::string& told : messages->texts()) EXPECT_EQ(told.find("whole number"), std::string::npos) << told;
        EXPECT_EQ(row(c.table, c.school, "NumberOfTeacher"), Value(int32_t{7}));
        EXPECT_FALSE(s.IsDirty());
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

// The record bar from the keyboard, with the focus in a figure box: Alt with End, Home, Page Down
// and Page Up moves among the records; Alt+D asks the delete question.
TEST_F(SmallSchoolScreenTest, TheRecordBarAnswersItsKeys) {
    exec("insert into BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, NumberOfTeacher, "
         "ELEM_ADA_GRADEK8, FundingModel) values (2003, 2, 7, 61004, 761044, 1, 12.5, 1)");
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA");
    EXPECT_EQ(s.button("cmdAddNew")->text(), "&Add New");
    EXPECT_EQ(s.button("cmdDelete")->text(), "&Delete");
    struct Move { Qt::Key key; const char* position; };
    // The order makes every key change the position: 2, 1, 2, 1. Page Down after End, for
    // instance, would have nowhere to go and would show nothing.
    for (const Move& m : {Move{Qt::Key_End, "2 of 2"}, Move{Qt::Key_Home, "1 of 2"}, Move{Qt::Key_PageDown, "2 of 2"},
                          Move{Qt::Key_PageUp, "1 of 2"}}) {
        // The move may take the focus elsewhere, so each pass starts from a figure box again,
        // where the keys must reach the bar and not be used up by the box.
        field("ELEM_ADA_GRADEK8")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), m.key, Qt::AltModifier);
        // A button's key presses it as a click does, a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return position() == m.position; }, 2000))
            << QKeySequence(m.key).toString().toStdString() << ": " << position().toStdString();
    }
    messages->clear();
    messages->answer(answer::No);
    // No is the prepared answer, so the question is asked once and both rows remain.
    QTest::keyClick(&s, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages->log().empty(); }, 2000));
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(rows("BRL_SD_NSES_ADA"), 2);
}

// A close right after a save, before anything else happens, finds nothing left to save: no
// question, whichever way the save and the close are given. The access key presses its button a
// moment later; the close waits for that click instead of asking about the figure it stores.
TEST_F(SmallSchoolScreenTest, ACloseRightAfterASaveAsksNothing) {
    struct Way { const char* name; std::function<void(SmallSchoolScreen&)> take; };
    // Each way is a function on the open screen, so the loops below can pair every save with every
    // close, nine combinations in all.
    const std::vector<Way> saves{
        {"Save clicked", [this](SmallSchoolScreen&) { click("cmdRecalculate"); }},
        {"Alt+S", [](SmallSchoolScreen&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); }},
        {"Ctrl+S", [](SmallSchoolScreen&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
    };
    const std::vector<Way> closes{
        {"Ctrl+E", [](SmallSchoolScreen&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier); }},
        {"Escape", [](SmallSchoolScreen&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](SmallSchoolScreen& s) { s.close(); }},
    };
    // Every pass types a new figure, from 47.25 up to 55.25. It therefore differs from the stored
    // one and makes the screen dirty, and finding it in the database proves this pass's save.
    // Quarters are exact in binary, so the test for equality below is reliable, and the values
    // stay under 96 to avoid a warning.
    double figure = 46.25;
    for (const Way& save : saves)
        for (const Way& close : closes) {
            SCOPED_TRACE(std::string(save.name) + " then " + close.name);
            SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA");
            figure += 1;
            const QString typed = QString::number(figure, 'f', 2);
            typeInto("ELEM_ADA_GRADEK8", typed);
            ASSERT_TRUE(s.IsDirty());
            messages->clear();
            // Nothing is allowed to run between the two calls. With an access key the save is
            // still waiting for its button at this moment, and the close must not ask about it.
            save.take(s);
            close.take(s);
            // The pressed button's click, and the close after it, run.
            EXPECT_TRUE(QTest::qWaitFor([&] { return CDbl(row("BRL_SD_NSES_ADA", kRidgeElementary, "ELEM_ADA_GRADEK8")) == figure; }, 2000));
            // Leaves a little time after the save for a delayed close or a question that should
            // not come, before the messages are compared.
            QTest::qWait(50);
            EXPECT_EQ(messages->texts(), std::vector<std::string>{});
            // Escape never closes an entry screen; the other two do.
            const bool escape = std::string(close.name) == "Escape";
            EXPECT_EQ(s.isVisible(), escape);
            EXPECT_FALSE(s.IsDirty());
            if (s.isVisible()) ASSERT_TRUE(closeScreen());
        }
}

// A close while the mouse holds Save down, let go off the button: the press ends without a click,
// so the close runs then, as any close: it asks, and No closes without storing the figure typed.
TEST_F(SmallSchoolScreenTest, ACloseWhileSaveIsHeldRunsWhenTheMouseIsLetGoOffIt) {
    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA");
    const double before = CDbl(row("BRL_SD_NSES_ADA", kRidgeElementary, "ELEM_ADA_GRADEK8"));
    typeInto("ELEM_ADA_GRADEK8", "71.50");
    auto* save = s.findChild<QAbstractButton*>("cmdRecalculate");
    ASSERT_NE(save, nullptr);
    // Pressed but not released, so no click has happened and nothing is saved yet.
    QTest::mousePress(save, Qt::LeftButton);
    messages->clear();
    messages->answer(answer::No);
    QTest::keyClick(save, Qt::Key_E, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{}) << "nothing asked while Save is held";
    // The point lies outside the button, so the release completes no click. The waiting close then
    // goes ahead with the figure still unsaved, and asks its question.
    QTest::mouseRelease(save, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.isVisible(); }, 2000));
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
    EXPECT_EQ(CDbl(row("BRL_SD_NSES_ADA", kRidgeElementary, "ELEM_ADA_GRADEK8")), before);
}

// Uses the demo state as it stands, without a planted attendance row and with the period's own
// engines. The first half checks that the attendance form's keys are consistent, the second that
// the elementary form can be checked on that basis.
TEST_F(SmallSchoolScreenTest, TheDemoDistrictChecksItsSmallSchoolsAtTheAnnual) {
    // Dunmere at the Annual: its migrant population offers the screens, its attendance form has
    // passed, and its ADA (890.05 elementary, 619.55 high) lies within the limit.
    EXPECT_EQ(CLng(scalar("select MigrantPopulation from QEL_LEAS where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
                          "SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0")),
              -1);
    auto attendanceRow = db().query("select * from ATT_SD where FISCAL_YEAR = 2003 and PERIOD_ID = 3 and COUNTY_ID = 7 "
                                    "and SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0");
    ASSERT_FALSE(attendanceRow->eof());
    // Read before the recomputation writes over the field, as in expectRowKeysSound. The group key
    // of this single row must also match the certificate number of form 21.
    const Value stored = attendanceRow->value("CERT_KEY");
    SetCertKeysInRs("ATT_SD", *attendanceRow, true);
    EXPECT_EQ(attendanceRow->value("CERT_KEY"), stored);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER", 21, 3)), GetGroupCertKey(*attendanceRow, "Order by FISCAL_YEAR"));

    SmallSchoolScreen& s = openForm("BRL_SD_NSES_ADA", 3);
    EXPECT_EQ(label("lblSchoolName"), "Dunmere Ridge Elementary");
    messages->clear();
    click("cmdEditCheck");
    // 890.05 + 619.55 = 1509.60 is below 2501 and the attendance form has passed, so neither
    // precondition may refuse. Other messages from the engines are allowed; the check date, record
    // count and certificate number show that the check was completed.
    for (const std::string& text : messages->texts()) EXPECT_EQ(text.find("Cannot process edit check(s) now."), std::string::npos) << text;
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE", 111, 3).isNull());
    EXPECT_EQ(CLng(status("NUM_RECORD", 111, 3)), 1);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER", 111, 3)), s.GParam().CertKey);
}

}  // namespace

}  // namespace small_school_screen_test
