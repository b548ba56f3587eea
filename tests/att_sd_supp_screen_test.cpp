// The two residence screens side by side, and the district attendance supplement through its real
// window, headless: what each form takes from its table (captions, help, tooltips, modules, bar,
// menus), Add New ended by Cancel, the grade span of a row, the engine's totals and the edit
// check's findings with their residence, and the printed form.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/help_launcher.h"
#include "core/tab_combo.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/district/residence_screen.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/access_keys.h"
#include "support/screen_fixture.h"
#include "support/user_dialogs_fixture.h"

namespace att_sd_supp_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::kUnified;

namespace {

constexpr DemoDistrict kKestrel = corvanta::testing::kKestrelUnified;

// Runs a residence screen without its modal steps: the new-record dialog is replaced by a function
// that answers with chosen_, and the printer by one that records form names in printed_. Both
// functions capture this, so neither may stay installed once the fixture is gone. A test calls
// select() first, then open(), because stored() and rows() depend on the table that select()
// names.
class ResidenceScreenFixture : public corvanta::testing::ScreenFixture {
protected:
    // Set in the constructor, which googletest runs before SetUp, so the value is already there
    // when the base class prepares the test.
    ResidenceScreenFixture() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        // The setter returns the function it replaces, which is kept for TearDown. The scripted
        // dialog reads chosen_ at the moment it is called, so the pair must be in place before Add
        // New is triggered.
        previousDialog_ = setNewRecordDialog([this](GlobalParam&) {
            app().gNewRecKey1 = chosen_.first;
            app().gNewRecKey2 = chosen_.second;
        });
        previousPrinter_ = setFormPrinter([this](GlobalParam&, const std::string& form, bool) { printed_.push_back(form); });
    }
    // The base teardown runs while the scripted dialog and printer are still installed, so
    // anything it triggers meets them and not the real ones. The global keys are zeroed afterwards
    // because they belong to the application and would otherwise carry a residence into the next
    // test.
    void TearDown() override {
        ScreenFixture::TearDown();
        setNewRecordDialog(previousDialog_);
        setFormPrinter(previousPrinter_);
        // Also covers a test that a failed ASSERT ended early: its viewer holds a reference to a
        // local variable that no longer exists.
        setErrorReportViewer(nullptr);
        helpWindow().hide();
        app().gNewRecKey1 = app().gNewRecKey2 = 0;
        app().gResCountyID = app().gResSchoolDistrictID = 0;
    }

    // Puts the district and form in context, sees to the form's status row and remembers the form
    // name, which is also the name of its table. Call it before open() and before stored() or
    // rows().
    void select(const DemoDistrict& d, const std::string& form, int32_t formNo) {
        selectDistrict(d, form, 2);
        ensureStatusRow(formNo);
        table_ = form;
    }
    const GlobalParam& g() const { return app().gGlobalParam; }
    QString position() { return screen().navigator()->findChild<QLineEdit*>("Text2")->text(); }
    // Text as the box displays it, with its formatting (5 reads as 5.00), whereas stored() gives
    // the value in the table. The cast is unchecked, so the column must belong to a line edit.
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    // Reads one column of the row for a residence district under the selected county and district.
    // Year 2003, period 2 and school 0 are fixed here, so it only fits rows of that context. The
    // column and table names are spliced into the SQL; the ids are bound.
    Value stored(int32_t resDistrict, const std::string& column) {
        return scalar("select " + column + " from " + table_ +
                          " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = 2003 and PERIOD_ID = 2 "
                          "and SCHOOL_ID = 0 and RES_SCHOOL_DISTRICT_ID = ?",
                      {Value(g().CountyID), Value(g().DistrictID), Value(resDistrict)});
    }
    int64_t rows() {
        return contextRows(table_);
    }
    // The pair is set before the click because the dialog function reads it during the click. It
    // is cleared afterwards, so a dialog opened unexpectedly later answers 0 and 0 and not the
    // previous residence.
    void addNew(int32_t county, int32_t district) {
        chosen_ = {county, district};
        click("cmdAddNew");
        chosen_ = {0, 0};
    }
    // The index counts from 1, unlike page(), which counts from 0. An index that the tab control
    // never reaches would keep this loop running.
    void showPage(int index) {
        while (screen().ctlTabCombo1()->CurrentIndex() != index) screen().ctlTabCombo1()->NextControl();
    }
    // Types the entries, each on the page that holds its field.
    void fill(const std::vector<std::pair<std::string, const char*>>& entries) {
        for (const auto& [column, text] : entries) {
            // Turns pages until the field is visible, at most pageCount() times, so a field that
            // stays hidden cannot hang the test. Entries are quickest when listed page by page.
            for (int i = 0; i < screen().pageCount() && !field(column)->isVisible(); ++i)
                screen().ctlTabCombo1()->NextControl();
            typeInto(column, text);
        }
    }

    // Form name and table name in one, set by select().
    std::string table_;
    std::pair<int32_t, int32_t> chosen_{0, 0};
    // Form names in the order they were sent to the printer; nothing empties the list within a
    // test.
    std::vector<std::string> printed_;
    NewRecordDialog previousDialog_;
    FormPrinter previousPrinter_;
};

class ResidenceScreensTest : public ResidenceScreenFixture {};

// One table for both forms: what each takes from its own description, and the same Add New, Cancel
// and Save road through the shared screen.
TEST_F(ResidenceScreensTest, EachFormTakesItsOwnTableAndSharesTheAddCancelSaveRoad) {
    // What is expected of one form. The array members are indexed by page from 0, and
    // editedResidence is the residence district of the row on show when the window opens.
    struct Form {
        const char* form;
        int32_t formNo;
        const DemoDistrict* district;
        const char* window;
        const char* module;
        const char* pageModules[2];
        int32_t help[2];
        const char* regularHeading;
        const char* a8ToolTip;
        const char* a16Caption;
        int countyTop;  // pixels
        const char* countyToolTip;
        int saveLeft;  // pixels within the bar
        // Whether the form has the ASCII import and export items at all; where they exist they
        // must be hidden.
        bool asciiItems;
        const char* b1Caption;
        int32_t editedResidence;
    };
    // The two forms differ in small ways that are easy to lose when sharing code: a colon after
    // Home and Hospital, a label 8 or 4 pixels from the top, a county tooltip on one form only.
    const Form forms[] = {
        {"ATT_SD_BS", 22, &kKestrel, "frmATT_SD_BS", "ATT_SD_BS", {"ctlATT_SD_BS_1", "ctlATT_SD_BS_2"}, {47, 48},
         "Regular Elementary and High School ADA", "Home and Hospital:",
         "Extended Year Prog - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 8, "", 268, false,
         "Regional Occupational Centers/Progs ADA (Divisor 85/135/175)", 63001},
        {"ATT_SD_SUPP", 25, &kUnified, "frmATT_SD_SUPP", "ATT_SD_SUPP", {"ctlATT_SD_SUPP_1", "ctlATT_SD_SUPP_2"},
         {34, 50}, "Regular Elementary and High School (ADA)", "Home and Hospital",
         "Extended Year Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 4, "County of Residence:",
         292, true, "Regional Occupational Centers & Programs (Divisor 85/135/175)", 61001},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.form);
        select(*f.district, f.form, f.formNo);
        EntryScreenForm& s = open(f.form);
        EXPECT_EQ(s.objectName(), f.window);
        EXPECT_EQ(s.config().module, f.module);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(s.page(i)->spec().className, f.pageModules[i]);
            EXPECT_EQ(s.config().pages[static_cast<size_t>(i)].helpContext, f.help[i]);
        }
        EXPECT_EQ(s.config().pages[0].caption, "Regular ADA");
        EXPECT_EQ(s.config().pages[1].caption, "ROC/P, Adult and Other ADA");
        // Several labels share one object name, so they are fetched as a list and the first is
        // compared. The ASSERT keeps front() from being called on an empty list.
        const auto headings = s.page(0)->findChildren<QLabel*>("lblFieldsH");
        ASSERT_FALSE(headings.isEmpty());
        EXPECT_EQ(headings.front()->text().toStdString(), f.regularHeading);
        EXPECT_EQ(field("ELEM_REGSCHL_HOME")->toolTip().toStdString(), f.a8ToolTip);
        EXPECT_EQ(field("HIGH_REGSCHL_HOME")->toolTip().toStdString(), f.a8ToolTip);
        EXPECT_EQ(field("ELEM_REGSCHL_KINDER")->toolTip(), "Kindergarten:");
        // The captions share the name lblFields too, so the test asks only that one of them
        // carries the expected text, wherever it stands on the page.
        bool a16 = false;
        for (QLabel* l : s.page(0)->findChildren<QLabel*>("lblFields")) a16 = a16 || l->text().toStdString() == f.a16Caption;
        EXPECT_TRUE(a16);
        bool b1 = false;
        for (QLabel* l : s.page(1)->findChildren<QLabel*>("lblFields")) b1 = b1 || l->text().toStdString() == f.b1Caption;
        EXPECT_TRUE(b1);
        EXPECT_EQ(find<QLabel>("lblResCounty")->y(), f.countyTop);
        EXPECT_EQ(find<QLabel>("lblResCounty")->toolTip().toStdString(), f.countyToolTip);
        // The button named cmdRecalculate is the one that saves, as the steps below show.
        EXPECT_EQ(s.button("cmdRecalculate")->x(), f.saveLeft);
        for (const char* item : {"mnuSep0", "mnuFile_ImportAscii", "mnuFile_ExportAscii"}) {
            // A null action means the form has no such item, so the visibility check is made only
            // when there is one.
            QAction* a = s.action(item);
            EXPECT_EQ(a != nullptr, f.asciiItems) << item;
            if (a) EXPECT_FALSE(a->isVisible()) << item;
        }
        if (f.asciiItems) {
            EXPECT_EQ(s.action("mnuFile_ExportAscii")->text(), "Expor&t ASCII");
            EXPECT_EQ(s.action("mnuFile_ImportAscii")->shortcut(), QKeySequence("Ctrl+I"));
            // The hidden items stand before the File menu's separators.
            const auto items = s.findChild<QMenu*>("mnuFile")->actions();
            EXPECT_EQ(items.indexOf(s.action("mnuFile_ExportAscii")), 4);
        }

        // Add New, then Cancel: the row that was on show comes back and the addition is over, so
        // an edit and Save update that row and add none.
        const int64_t before = rows();
        // Cancel needs an existing row to return to.
        ASSERT_GE(before, 1);
        const QString shownBefore = label("LBLRESSCHOOLDISTID");
        addNew(7, 61002);
        ASSERT_TRUE(s.IsNewRecord());
        EXPECT_EQ(label("LBLRESSCHOOLDISTID"), "61002");
        EXPECT_EQ(s.GParam().ReschdistId, 61002) << "the new row's residence, whatever the activation";
        click("cmdCancel");
        EXPECT_FALSE(s.IsNewRecord());
        EXPECT_EQ(label("LBLRESSCHOOLDISTID"), shownBefore);
        // Ties the row on screen to the one stored() reads below. If the window opened on another
        // residence, the edit would go to one row and the check would read another.
        ASSERT_EQ(shownBefore.toInt(), f.editedResidence);
        typeInto("ELEM_REGSCHL_OPP", "2.5");
        click("cmdRecalculate");
        // If the addition had survived Cancel, Save would have inserted a row and the count would
        // be before + 1.
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(stored(f.editedResidence, "ELEM_REGSCHL_OPP"), Value(2.5));
        EXPECT_EQ(position().toStdString(), "1 of " + std::to_string(before));

        // Help follows the page on show.
        for (int pageShown : {1, 2}) {
            // The page must be turned before Help is triggered. For ATT_SD_SUPP, page 2 takes
            // help[1], 50, so the file shown must end in context_50.html.
            showPage(pageShown);
            s.action("mnuHelp_Help")->trigger();
            EXPECT_TRUE(helpWindow().currentFile().endsWith(
                QStringLiteral("context_%1.html").arg(f.help[pageShown - 1])))
                << helpWindow().currentFile().toStdString();
        }
        ASSERT_TRUE(closeScreen());
    }
}

class AttSdSuppScreenTest : public ResidenceScreenFixture {};

TEST_F(AttSdSuppScreenTest, AfterAddRecordTypingGoesIntoTheNewRecordsFirstBox) {
    // Starting from page 2 shows that Add New turns back to page 1, since the focus must land in a
    // box there.
    for (int fromPage : {1, 2}) {  // the new record begins on the first page either way
        SCOPED_TRACE(fromPage);
        select(kUnified, "ATT_SD_SUPP", 25);
        // The residence must not have a row yet when it is added. On the second pass this also
        // removes the row that the first pass saved.
        exec("delete from ATT_SD_SUPP" + kContextWhere + " and RES_SCHOOL_DISTRICT_ID = 63002", contextKey());
        EntryScreenForm& s = open("ATT_SD_SUPP");
        showPage(fromPage);
        addNew(41, 63002);
        ASSERT_TRUE(s.IsNewRecord());
        EXPECT_EQ(focusName(), "txtELEM_REGSCHL_KINDER");
        // Typed where the cursor is; Enter moves on and leaves the screen open.
        QTest::keyClicks(QApplication::focusWidget(), "5");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_NE(focusName(), "txtELEM_REGSCHL_KINDER");
        EXPECT_TRUE(s.isVisible());
        // Leaving the box formats the typed 5 with two decimals.
        EXPECT_EQ(shown("ELEM_REGSCHL_KINDER").toStdString(), "5.00");
        corvanta::testing::snapshot(s, "att-sd-supp-added-from-page-" + std::to_string(fromPage));
        click("cmdRecalculate");
        EXPECT_EQ(stored(63002, "ELEM_REGSCHL_KINDER"), Value(5.0));
        ASSERT_TRUE(closeScreen());
    }
}

// Add New answers Alt+A, as on the other screens, and no other command of the window shares it.
TEST_F(AttSdSuppScreenTest, AddNewAnswersItsAccessKey) {
    select(kUnified, "ATT_SD_SUPP", 25);
    exec("delete from ATT_SD_SUPP" + kContextWhere + " and RES_SCHOOL_DISTRICT_ID = 63002", contextKey());
    EntryScreenForm& s = open("ATT_SD_SUPP");
    EXPECT_EQ(s.button("cmdAddNew")->text(), "&Add New");
    // Qt treats a mnemonic shared by several widgets as ambiguous and does not simply press the
    // button, so Alt+A must have one taker.
    EXPECT_EQ(corvanta::testing::repeatedAccessKeys(s), std::vector<std::string>{});
    corvanta::testing::snapshot(s, "att-sd-supp-add-new-key");
    // Set by hand because addNew() would click. It has to stay until the wait below has ended, as
    // the dialog may be asked for only after keyClick returns.
    chosen_ = {41, 63002};
    // With no widget in focus, the key goes to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &s, Qt::Key_A, Qt::AltModifier);
    // A button's key presses it as a click does, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.IsNewRecord(); }, 2000));
    chosen_ = {0, 0};
    EXPECT_EQ(focusName(), "txtELEM_REGSCHL_KINDER");
    click("cmdCancel");
    ASSERT_TRUE(closeScreen());
}

TEST_F(AttSdSuppScreenTest, DunmereBrowsesItsResidenceRowsWithTheirSpansAndNames) {
    select(kUnified, "ATT_SD_SUPP", 25);
    EntryScreenForm& s = open("ATT_SD_SUPP");
    EXPECT_EQ(position(), "1 of 2");
    EXPECT_EQ(label("LBLRESCOUNTYID"), "07");
    EXPECT_EQ(label("LBLRESSCHOOLDISTNAME"), "Ashgrove Elementary School District");
    EXPECT_EQ(s.GParam().ResDistName, "Ashgrove Elementary School District");
    EXPECT_EQ(s.GParam().ResCountyName, "Brannoch");
    EXPECT_EQ(shown("ELEM_REGSCHL_GRADE1TO3"), "9.25");

    // The Coldwater row: its 9-12 span opens the high-school lines of page 2 and closes the
    // elementary enrollment.
    click("cmdMoveNext");
    EXPECT_EQ(position(), "2 of 2");
    EXPECT_EQ(s.GParam().ResDistName, "Coldwater Joint Union High School District");
    for (const char* column : {"HIGH_REG_OCCU_ADA", "HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR",
                               "HIGH_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_EDU_CORRECTIONAL", "HIGH_GRADE1TO12_CUM_ADA"})
        EXPECT_TRUE(field(column)->isEnabled()) << column;
    // Both total boxes are closed, even the high-school one in a 9 to 12 district, because the
    // totals are calculated and not typed.
    for (const char* column : {"ELEM_GRADE1TO12_CUM_ADA", "ELEM_REG_OCCU_ADA", "ELEM_ADA_TOT", "HIGH_ADA_TOT",
                               "ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER"})
        EXPECT_FALSE(field(column)->isEnabled()) << column;
    EXPECT_EQ(shown("HIGH_ADA_TOT"), "20.50");
    // The cumulative enrollment shows as a whole number, the ADA total with two decimals.
    EXPECT_EQ(shown("HIGH_GRADE1TO12_CUM_ADA"), "20");

    // A new row of Elmstead, grades 7 to 12: the elementary enrollment opens with grades 7 and 8.
    addNew(7, 61005);
    ASSERT_TRUE(s.IsNewRecord());
    // Coldwater, with grades 9 to 12, had this box closed; grades 7 and 8 are enough to open it,
    // while the grade 4 to 6 box stays closed.
    EXPECT_TRUE(field("ELEM_GRADE1TO12_CUM_ADA")->isEnabled());
    EXPECT_TRUE(field("ELEM_REGSCHL_GRADE7TO8")->isEnabled());
    EXPECT_FALSE(field("ELEM_REGSCHL_GRADE4TO6")->isEnabled());
    click("cmdCancel");

    // The demo's status row and note: printing takes the saved form.
    EXPECT_EQ(contextRows("TOLV_FORM_NOTES", " and FORM_NAME = 'ATT_SD_SUPP'"), 1);
    // Emptied so that the check after printing sees only messages that printing raised.
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(printed_, std::vector<std::string>{"ATT_SD_SUPP"});
}

// One click on the edit check has to save the new row, total it, check it and report, with no Save
// beforehand. The typed figures give 5 + 12.5 + 10.25 + 4 + 1.5 = 33.25 elementary and 60.5 + 2 +
// 4.25 + 1 = 67.75 high school.
TEST_F(AttSdSuppScreenTest, CheckSaveTotalsTheRowAndReportsEachFindingWithItsResidence) {
    struct Case {
        const char* what;
        const char* elemEnrollment;
        const char* highEnrollment;
        // Listed in alphabetical order, because the log is read sorted by message.
        std::vector<std::string> messages;
    };
    const std::string elementary =
        "Elementary cumulative enrollment on line B-7 must be greater than or equal to the sum of the Elementary ADA "
        "on lines A-2 + A-3 + A-4";
    const std::string high = "High cumulative enrollment on line B-7 must be greater than or equal to line A-5";
    // The enrollments lie just either side of the limits. Grades 1 to 8 add up to 12.5 + 10.25 + 4
    // = 26.75, so 26 fails and 27 passes; kindergarten is not counted, or 27 would fail as well.
    // Grades 9 to 12 are 60.5, so 60 fails and 61 passes.
    const Case cases[] = {
        {"both below", "26", "60", {elementary, high}},
        {"both enough", "27", "61", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(kUnified, "ATT_SD_SUPP", 25);
        exec("delete from ATT_SD_SUPP" + kContextWhere + " and RES_SCHOOL_DISTRICT_ID = 63002", contextKey());
        // Minus one tells a viewer that never opened from one that opened with no rows.
        int reported = -1;
        // The viewer refers to a variable of this pass of the loop, so it is removed at the end of
        // the pass, before that variable goes out of scope.
        setErrorReportViewer([&](const GlobalParam&, Recordset& rows) { reported = rows.recordCount(); });
        open("ATT_SD_SUPP");
        // Kestrel Unified, grades K to 12: both columns open.
        addNew(41, 63002);
        fill({{"ELEM_REGSCHL_KINDER", "5"}, {"ELEM_REGSCHL_GRADE1TO3", "12.5"}, {"ELEM_REGSCHL_GRADE4TO6", "10.25"},
              {"ELEM_REGSCHL_GRADE7TO8", "4"}, {"ELEM_SP_EDU_SP_DAY_CLASS", "1.5"}, {"HIGH_REGSCHL_GRADE9TO12", "60.5"},
              {"HIGH_REGSCHL_CONT", "2"}, {"HIGH_REG_OCCU_ADA", "4.25"}, {"HIGH_ADULT_EDU_CONCURR", "1"},
              {"ELEM_GRADE1TO12_CUM_ADA", c.elemEnrollment}, {"HIGH_GRADE1TO12_CUM_ADA", c.highEnrollment}});
        messages->clear();
        click("cmdEditCheck");

        EXPECT_EQ(stored(63002, "ELEM_ADA_TOT"), Value(33.25));
        EXPECT_EQ(stored(63002, "HIGH_ADA_TOT"), Value(67.75));
        // Nobody types the county name; it comes with the chosen residence.
        EXPECT_EQ(stored(63002, "RES_COUNTY_NAME"), Value(std::string("Eldmoor")));
        EXPECT_EQ(shown("ELEM_ADA_TOT"), "33.25");
        // The two rows of the demo and the added one. Both cases expect 3 because each deletes the
        // 63002 row before it begins.
        EXPECT_EQ(rows(), 3);
        // The query has no filter, so it sees the whole log. The second case expects none, which
        // means the two findings of the first must be gone by then.
        const auto log = gAdoUtils().Conn().query("select ErrorMsg, ResCountyID, ResSchoolID from Error_Log order by ErrorMsg");
        std::vector<std::string> found;
        for (; !log->eof(); log->moveNext()) {
            found.push_back(textOf(log->value("ErrorMsg")));
            EXPECT_EQ(textOf(log->value("ResCountyID")), "41");
            EXPECT_EQ(textOf(log->value("ResSchoolID")), "63002");
        }
        EXPECT_EQ(found, c.messages);
        EXPECT_EQ(screen().GParam().NumError, static_cast<int16_t>(c.messages.size()));
        // A check without findings answers with a message; one with findings hands the viewer as
        // many rows as the log holds.
        if (c.messages.empty())
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data has passed the edit check process"});
        else
            EXPECT_EQ(reported, static_cast<int>(c.messages.size()));
        setErrorReportViewer(nullptr);
        ASSERT_TRUE(closeScreen());
    }
}

}  // namespace

}  // namespace att_sd_supp_screen_test
