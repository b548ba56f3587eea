// Pages 2 to 4 of the district attendance screen through the real window, headless: which boxes
// a district may fill (grade span, ROC/P type, the directory's adult-education and apprentice
// flags), the focus running from page to page, and a save of figures typed on every page.
#include <set>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "screens/district/att_sd_pages.h"
#include "screens/framework/entry_page.h"
#include "support/demo_db.h"
#include "support/screen_fixture.h"

namespace att_sd_pages_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::kElementary;
using corvanta::testing::kUnified;

namespace {

using Columns = std::vector<std::string>;
using Open = std::set<std::string>;

constexpr DemoDistrict kHigh = corvanta::testing::kHighSchool;

// The boxes of each page, elementary lines top to bottom, then high school.
const Columns kPage2Elem = {"ELEM_REG_OCCU_ADA", "ELEM_ADULT_EDU_CONCURR", "ELEM_ADULT_EDU_NOT_CONCURR",
                            "ELEM_ADULT_STU_18TH_FULL_STUDY", "ELEM_ADULT_EDU_CORRECTIONAL", "ELEM_ADA_TOT"};
const Columns kPage2High = {"HIGH_REG_OCCU_ADA", "HIGH_ADULT_EDU_CONCURR", "HIGH_ADULT_EDU_NOT_CONCURR",
                            "HIGH_ADULT_STU_18TH_FULL_STUDY", "HIGH_ADULT_EDU_CORRECTIONAL", "HIGH_ADA_TOT"};
const Columns kPage3Elem = {"ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_GRADE7TO12", "ELEM_SUMMERSCHL_RISK_7TO9",
                            "ELEM_SUMMERSCHL_RISK_2TO6",     "ELEM_SUMMERSCHL_STAR_2TO6",  "ELEM_SUMMERSCHL_INT_K4",
                            "ELEM_SUMMERSCHL_GRADE7TO8_INT", "ELEM_SUMMERSCHL_HR_TOT"};
const Columns kPage3High = {"HIGH_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_RISK_7TO9",
                            "HIGH_SUMMERSCHL_RISK_2TO6",     "HIGH_SUMMERSCHL_STAR_2TO6",  "HIGH_SUMMERSCHL_INT_K4",
                            "HIGH_SUMMERSCHL_GRADE7TO8_INT", "HIGH_SUMMERSCHL_HR_TOT"};
const Columns kPage4Elem = {"ELEM_ADA_IND_STUDY",        "ELEM_ADA_CALWORK1",         "ELEM_ADA_CALWORK2",
                            "ELEM_APPRENTICE_HR",        "ELEM_CUM_ADA_TOT",          "ELEM_COMM_MAND_5TH_HR_ADA",
                            "ELEM_COMM_MAND_6TH_HR_ADA", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA",
                            "ELEM_COMM_AFTER_7TH_HR",    "ELEM_COMM_AFTER_8TH_HR"};
const Columns kPage4High = {"HIGH_ADA_IND_STUDY",        "HIGH_ADA_CALWORK1",         "HIGH_ADA_CALWORK2",
                            "HIGH_APPRENTICE_HR",        "HIGH_CUM_ADA_TOT",          "HIGH_COMM_MAND_5TH_HR_ADA",
                            "HIGH_COMM_MAND_6TH_HR_ADA", "HIGH_COMM_ALL_OTHR_5TH_HR_ADA", "HIGH_COMM_ALL_OTHR_6TH_HR_ADA",
                            "HIGH_COMM_AFTER_7TH_HR",    "HIGH_COMM_AFTER_8TH_HR"};

// Elementary names come first and high school names after, in one list. The page checks visit
// every name whatever its place, so the order only affects the order of failure messages.
Columns both(const Columns& elem, const Columns& high) {
    Columns all = elem;
    all.insert(all.end(), high.begin(), high.end());
    return all;
}

// Lines of a column list, 1-based, as a set; `except` leaves lines out.
Open lines(const Columns& column, int from, int to, std::set<int> except = {}) {
    // Both ends count, and the numbers in `except` are line numbers, not positions.
    // lines(kPage2High, 1, 5, {2, 3, 4}) gives HIGH_REG_OCCU_ADA and HIGH_ADULT_EDU_CORRECTIONAL.
    // `to` must not go past the column's size, because the index is not checked.
    Open out;
    for (int l = from; l <= to; ++l)
        if (!except.count(l)) out.insert(column[static_cast<size_t>(l - 1)]);
    return out;
}
// The result is a set, so a name that occurs in two parts is held once and the order of the parts
// does not matter.
Open unite(std::initializer_list<Open> parts) {
    Open out;
    for (const Open& p : parts) out.insert(p.begin(), p.end());
    return out;
}

// What each case does to the directory of the district (county 7, district 61004).
const char* const kNone = "";
// SCHOOL_ID 0 is the district's own row, and -1 is the flag's "yes". resetDirectory puts the flag
// back to 0 before the next case.
const char* const kAdultEdRow =
    "update QEL_LEAS set AdultEdCOEParticipation = -1 where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
    "SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0";
// The flag is set here too, but the row is no longer open. The page 2 case expects the same boxes
// as with no flag at all.
const char* const kAdultEdRowClosed =
    "update QEL_LEAS set AdultEdCOEParticipation = -1, STAT_TYPE = 'CLOSED' where FISCAL_YEAR = 2003 and "
    "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0";
// A new row for 2002 while the tests work in 2003. It carries both flags, so the page 2 and the
// page 4 cases can share it, and resetDirectory deletes it again before the next case inserts
// anything.
const char* const kAdultEdRowOtherYear =
    "insert into QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, STAT_TYPE, "
    "AdultEdCOEParticipation, ApprenticeProgram) values (2002, 7, 61004, 0, 3, 'OPEN', -1, -1)";
const char* const kAdultEdSchool =
    "update QEL_LEAS set AdultEdCOEParticipation = -1 where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
    "SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 761042";
const char* const kApprenticeRow =
    "update QEL_LEAS set ApprenticeProgram = -1 where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
    "SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0";
const char* const kApprenticeRowClosed =
    "update QEL_LEAS set ApprenticeProgram = -1, STAT_TYPE = 'CLOSED' where FISCAL_YEAR = 2003 and COUNTY_ID = 7 "
    "and SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0";
// This one is for district 61003. resetDirectory touches 61004 only, so the flags stay set for
// whatever follows in the same test; the one case that uses it comes last in its table.
const char* const kHighSchoolDistrictFlags =
    "update QEL_LEAS set AdultEdCOEParticipation = -1, ApprenticeProgram = -1 where FISCAL_YEAR = 2003 and "
    "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61003 and SCHOOL_ID = 0";
const char* const kApprenticeSchool =
    "update QEL_LEAS set ApprenticeProgram = -1 where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
    "SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 761042";

// One row of an enabling table. low and high are the ends of the grade span, with 0 for
// kindergarten, and `directory` is the SQL run after the reset. `open` names every box expected to
// be enabled; a box of the page missing from it is expected to be closed.
struct EnablingCase {
    const char* what;
    int16_t low, high;
    int32_t rocpType;
    const char* directory;
    Open open;
};

class AttSdPagesTest : public corvanta::testing::ScreenFixture {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the setting is already in place
    // when ScreenFixture::SetUp runs.
    AttSdPagesTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        db().executeScript(corvanta::testing::kSetAsideExportScenario);  // the screen makes its own rows
        // Tests start on the unified district. The enabling cases then overwrite only the grade
        // span and the ROC/P type, and the tour selects its own districts.
        selectDistrict(kUnified);
        ensureStatusRow(21);
        resetDirectory();
    }

    // The district's directory rows with neither flag and open.
    void resetDirectory() {
        // Removes the row that kAdultEdRowOtherYear inserts; left in place, it would still be
        // there for the cases that follow.
        exec("delete from QEL_LEAS where FISCAL_YEAR = 2002 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004");
        // Neither the year nor SCHOOL_ID is restricted, so the rows of the district's schools are
        // cleared as well. That is what undoes kAdultEdSchool and kApprenticeSchool.
        exec("update QEL_LEAS set AdultEdCOEParticipation = 0, ApprenticeProgram = 0, STAT_TYPE = 'OPEN' where "
             "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004");
    }

    // Reads the table directly, past the screen. The key is fixed to district 61004, 2003, period
    // 2, whichever district is selected, and the column name goes into the SQL as it stands.
    Value stored(const std::string& column) {
        return scalar("select " + column + " from ATT_SD where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = 2 and SCHOOL_ID = 0");
    }
    // The qualified call takes the text QLineEdit itself displays, with its formatting, such as
    // "3.50". The "text" property that other checks read gives the plain figure, such as "2.5", so
    // the two are not interchangeable. The box must exist, because the cast result is not tested.
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }

    // Opens the screen for each case and checks every box of the page: open exactly when the case
    // says so, grey when closed, its designed tooltip kept.
    void checkEnabling(const std::vector<EnablingCase>& cases, const Columns& columns, const PageSpec& designed) {
        for (const EnablingCase& c : cases) {
            SCOPED_TRACE(c.what);
            // Every case starts from the same directory, so the order of the rows in a table does
            // not affect their results.
            resetDirectory();
            if (*c.directory) exec(c.directory);
            // Span and type are set before open(), because the boxes are checked straight after it
            // with nothing in between to lay the page out again.
            app().gGlobalParam.GradeEditLow = c.low;
            app().gGlobalParam.GradeEditHigh = c.high;
            app().gGlobalParam.RocpType = c.rocpType;
            open();
            for (const std::string& column : columns) {
                QWidget* f = field(column);
                // A failed ASSERT returns from checkEnabling only, skipping the remaining boxes
                // and cases, and so protects the pointer used below.
                ASSERT_NE(f, nullptr) << column;
                // Compared both ways: a box that is open without being listed fails just like a
                // listed one that is closed.
                EXPECT_EQ(f->isEnabled(), c.open.count(column) > 0) << column;
                // Two conditions are compared with each other, so the test also fails when an
                // enabled box is still grey from an earlier state.
                EXPECT_EQ(f->palette().color(QPalette::Base) == QColor(192, 192, 192), !f->isEnabled()) << column;
                // The page's design names its boxes "txt" plus the column. Finding the entry that
                // way gives the tooltip the box was designed with, which enabling or closing must
                // not replace.
                for (const FieldSpec& spec : designed.fields)
                    if (spec.name == "txt" + column) EXPECT_EQ(f->toolTip().toStdString(), spec.toolTip) << column;
            }
            // Each case needs a newly opened screen, so the last one has to close without being
            // held up.
            ASSERT_TRUE(closeScreen());
        }
    }

    // Sends a real mouse click to the middle of the tab, so the page changes the way it does for a
    // user. The index counts from 0, unlike CurrentIndex, which counts from 1. The ASSERT leaves
    // this helper only, which is why the caller checks visiblePage() afterwards.
    void clickTab(int index) {
        auto* bar = screen().ctlTabCombo1()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // isVisible() is true only if the parents are shown too, so this finds the page actually on
    // screen, or null when none is.
    EntryPage* visiblePage() {
        for (int i = 0; i < screen().pageCount(); ++i)
            if (screen().page(i)->isVisible()) return screen().page(i);
        return nullptr;
    }
};

TEST_F(AttSdPagesTest, TheScreenHasItsFourPagesWithTheirLinesAndFormats) {
    EntryScreenForm& s = open();
    ASSERT_EQ(s.pageCount(), 4);
    // Object name and tab caption of each page in tab order; the position in this table is the
    // page index.
    const char* const kPages[][2] = {{"ctlATT_SD_11", "Regular Elementary and High School ADA"},
                                     {"ctlATT_SD_22", "ROC/P and Adult ADA"},
                                     {"ctlATT_SD_33", "Supplemental Instruction"},
                                     {"ctlATT_SD_44", "Other"}};
    auto* bar = s.ctlTabCombo1()->findChild<QTabBar*>();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.page(i)->objectName(), kPages[i][0]);
        EXPECT_EQ(bar->tabText(i), kPages[i][1]);
    }
    // Design sizes in twips, 1440 to the inch. Only the pages of index 1 to 3 are measured; they
    // share a width of 10800 and differ in height.
    struct Canvas { int page, height; };
    for (const Canvas& c : {Canvas{1, 4020}, Canvas{2, 5760}, Canvas{3, 7440}})
        EXPECT_EQ(s.page(c.page)->canvas()->size(), QSize(twips(10800), twips(c.height))) << c.page;

    // Every box is bound to a column of the form table, at its line's place.
    const Columns table = db().columns("ATT_SD");
    for (const Columns& page : {both(kPage2Elem, kPage2High), both(kPage3Elem, kPage3High), both(kPage4Elem, kPage4High)})
        for (const std::string& c : page) {
            ASSERT_NE(field(c), nullptr) << c;
            EXPECT_NE(std::find(table.begin(), table.end(), c), table.end()) << c;
        }
    // A sample of boxes from both columns: elementary boxes start at 6820 and high school boxes at
    // 8440. With a width of 1500 that leaves 120 twips between them. Expected values pass through
    // twips() so that both sides are rounded alike.
    struct Place { const char* column; int left, top; };
    for (const Place& p : {Place{"ELEM_REG_OCCU_ADA", 6820, 540}, Place{"HIGH_ADULT_EDU_CORRECTIONAL", 8440, 2940},
                           Place{"HIGH_SUMMERSCHL_HR_TOT", 8440, 4260}, Place{"ELEM_SUMMERSCHL_STAR_2TO6", 6820, 3000},
                           Place{"HIGH_APPRENTICE_HR", 8440, 2400}, Place{"ELEM_COMM_AFTER_8TH_HR", 6820, 6900}})
        EXPECT_EQ(field(p.column)->geometry(), QRect(twips(p.left), twips(p.top), twips(1500), twips(300))) << p.column;

    // Tooltips of the boxes and of their captions where the two differ.
    struct Tip { const char* column; const char* tip; };
    // The comparison is exact, so the double space in "Participating  in" and the blank before the
    // colon in "ADA Totals :" are part of the expected text.
    for (const Tip& t : {Tip{"HIGH_REG_OCCU_ADA", "Regional Occupational Centers/Progs ADA (Divisor 85/135/175):"},
                         Tip{"HIGH_ADULT_EDU_CONCURR", "Concurrently Enrolled Secondary Students"},
                         Tip{"ELEM_ADULT_STU_18TH_FULL_STUDY",
                             "Students 21 Years or Older and Students 19 or Older Not continuously Enrolled Since "
                             "Their 18th Birthday, Participating in Full-Time Independent Study:"},
                         Tip{"HIGH_ADA_TOT", "ADA Totals :"},
                         Tip{"ELEM_SUMMERSCHL_RISK_2TO6", "Grades 2 - 6 Pupils at Risk of Retention"},
                         Tip{"HIGH_SUMMERSCHL_STAR_2TO6",
                             "Grades 2 - 6 Low STAR Score (Report only hours served prior to January 1, 2003):"},
                         Tip{"ELEM_SUMMERSCHL_HR_TOT", "Total Supplemental Instructional Hours"},
                         Tip{"HIGH_ADA_IND_STUDY", "ADA for students on full-time independent study included in Section A:"},
                         Tip{"ELEM_ADA_CALWORK1", "ADA for Students Participating  in the CALWORKS Program Pursuant to "
                                                  "E.C. 33117.5 Included in B-1"},
                         Tip{"HIGH_COMM_AFTER_7TH_HR", "Pupil Hours for 7th Hour:"}})
        EXPECT_EQ(field(t.column)->toolTip(), t.tip) << t.column;
    // Finds a caption by its exact text on one page. The "(no label)" result makes a missing
    // caption fail visibly instead of looking like an empty tooltip.
    auto labelTip = [&](int page, const QString& text) {
        for (QLabel* l : s.page(page)->findChildren<QLabel*>())
            if (l->text() == text) return l->toolTip();
        return QString("(no label)");
    };
    // The caption's tip has no colon, while the box on the same line has "ADA Totals :", so one
    // cannot be copied from the other.
    EXPECT_EQ(labelTip(1, "ADA Totals"), "ADA Totals");
    EXPECT_EQ(labelTip(3, "ADA for students on full-time independent study included in Section A"),
              "ADA for students on full-time independent study included in Section A");
    EXPECT_EQ(labelTip(2, "Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/"
                          "Intersession"),
              "Supplemental Instructional Hours - Summer School / Before School/ After School/Saturday/Intersession");

    // ADA shows two decimals, hours and enrollment whole numbers.
    exec("insert into ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, HIGH_REG_OCCU_ADA, "
         "ELEM_SUMMERSCHL_GRADEK12_CORE, ELEM_ADA_IND_STUDY, HIGH_CUM_ADA_TOT, HIGH_COMM_AFTER_7TH_HR) values "
         "(2003, 2, 7, 61004, 0, 1234.5, 12500, -2.25, 1830, -40)");
    // The screen was opened before the row was inserted, so it is closed and opened again to load
    // the figures.
    ASSERT_TRUE(closeScreen());
    open();
    // Negative figures appear in parentheses: -2.25 becomes "(2.25)" and -40 becomes "(40)". The
    // last two columns are not in the insert and show a zero in their own format, "0" for hours
    // and "0.00" for ADA.
    struct Shown { const char* column; const char* text; };
    for (const Shown& x : {Shown{"HIGH_REG_OCCU_ADA", "1,234.50"}, Shown{"ELEM_SUMMERSCHL_GRADEK12_CORE", "12,500"},
                           Shown{"ELEM_ADA_IND_STUDY", "(2.25)"}, Shown{"HIGH_CUM_ADA_TOT", "1,830"},
                           Shown{"HIGH_COMM_AFTER_7TH_HR", "(40)"}, Shown{"HIGH_APPRENTICE_HR", "0"},
                           Shown{"HIGH_ADA_TOT", "0.00"}})
        EXPECT_EQ(shown(x.column), x.text) << x.column;
    // Formatting 1234.5 as "1,234.50" while loading must not count as an edit.
    EXPECT_FALSE(screen().IsDirty());
}

TEST_F(AttSdPagesTest, RocpAndAdultPageFollowsTheSpanTheRocpTypeAndTheAdultEducationFlag) {
    const Open b1to5 = lines(kPage2High, 1, 5);
    checkEnabling(
        {
            {"elementary district", 0, 8, 0, kNone, {}},
            {"unified, ROC/P type 0, no participation", 0, 12, 0, kNone, b1to5},
            {"high school, ROC/P type 1", 9, 12, 1, kNone, lines(kPage2High, 2, 5)},
            {"high school, ROC/P type 5", 9, 12, 5, kNone, lines(kPage2High, 2, 5)},
            {"high school, ROC/P type 3", 9, 12, 3, kNone, b1to5},
            {"open participation row", 0, 12, 0, kAdultEdRow, lines(kPage2High, 1, 5, {2, 3, 4})},
            {"participation row not open", 0, 12, 0, kAdultEdRowClosed, b1to5},
            {"participation row of another year", 0, 12, 0, kAdultEdRowOtherYear, b1to5},
            {"participation of a school of the district", 0, 12, 0, kAdultEdSchool, lines(kPage2High, 1, 5, {2, 3, 4})},
            {"both rules", 9, 12, 5, kAdultEdRow, {"HIGH_ADULT_EDU_CORRECTIONAL"}},
            {"grade 9 alone", 9, 9, 0, kNone, b1to5},
            {"low above high", 5, 4, 0, kNone, {}},
            {"from -1 to 12", -1, 12, 0, kNone, b1to5},
            {"13 to 19: the 9 of 19 matches", 13, 19, 0, kNone, b1to5},
        },
        both(kPage2Elem, kPage2High), attSdRocpAdultPage());
}

TEST_F(AttSdPagesTest, SupplementalPageFollowsTheSpanAlone) {
    const Open e1to5 = lines(kPage3Elem, 1, 5), h1to3 = lines(kPage3High, 1, 3);
    checkEnabling(
        {
            {"K to 8", 0, 8, 0, kNone, e1to5},
            {"9 to 12", 9, 12, 0, kNone, h1to3},
            {"K to 12, ROC/P type and flags do not matter", 0, 12, 5, kAdultEdRow, unite({e1to5, h1to3})},
            {"7 to 12", 7, 12, 0, kNone, unite({lines(kPage3Elem, 1, 3), h1to3})},
            {"K to 6", 0, 6, 0, kNone, lines(kPage3Elem, 1, 5, {2})},
            {"10 to 12", 10, 12, 0, kNone, lines(kPage3High, 1, 2)},
            {"low above high", 5, 4, 0, kNone, {}},
            {"13 alone: its 3 matches", 13, 13, 0, kNone, lines(kPage3Elem, 1, 5, {2})},
        },
        both(kPage3Elem, kPage3High), attSdSupplementalPage());
}

TEST_F(AttSdPagesTest, OtherPageFollowsTheSpanTheRocpTypeAndTheApprenticeProgram) {
    const Open elem = lines(kPage4Elem, 1, 11, {2, 3, 4}), high = lines(kPage4High, 1, 11);
    checkEnabling(
        {
            {"K to 8, whatever the rules say", 0, 8, 5, kApprenticeRow, elem},
            {"9 to 12 with an apprentice program", 9, 12, 0, kApprenticeRow, high},
            {"9 to 12, ROC/P type 1, no apprentice program", 9, 12, 1, kNone, lines(kPage4High, 1, 11, {2, 4})},
            {"K to 12, ROC/P type 5, no apprentice program", 0, 12, 5, kNone,
             unite({elem, lines(kPage4High, 1, 11, {2, 4})})},
            {"7 and 8", 7, 8, 0, kApprenticeRow, elem},
            {"low above high", 5, 4, 0, kApprenticeRow, {}},
            {"apprentice row not open", 9, 12, 0, kApprenticeRowClosed, lines(kPage4High, 1, 11, {4})},
            {"apprentice row of another year", 9, 12, 0, kAdultEdRowOtherYear, lines(kPage4High, 1, 11, {4})},
            {"only a school of the district runs one", 9, 12, 0, kApprenticeSchool, lines(kPage4High, 1, 11, {4})},
        },
        both(kPage4Elem, kPage4High), attSdOtherPage());
}

TEST_F(AttSdPagesTest, EveryLayoutAsksTheDirectoryAgainAndKeepsTheLoadedValues) {
    // The apprentice box opens only with this flag, so it is set before the screen opens to give
    // the test a box that can close later.
    exec(kApprenticeRow);
    exec("insert into ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, HIGH_APPRENTICE_HR, "
         "HIGH_ADULT_EDU_CONCURR) values (2003, 2, 7, 61004, 0, 75, 3.5)");
    open();
    EXPECT_TRUE(field("HIGH_APPRENTICE_HR")->isEnabled());
    EXPECT_TRUE(field("HIGH_ADULT_EDU_CONCURR")->isEnabled());

    // The directory changes while the screen is open: the next resize shows it.
    resetDirectory();
    // The two boxes close for opposite reasons: the reset takes away the apprentice flag that
    // opened one, and this statement sets the participation flag that closes the other.
    exec(kAdultEdRow);
    screen().resize(700, 480);
    // Lets Qt deliver pending events, so that the layout caused by the resize has run before the
    // boxes are checked.
    QApplication::processEvents();
    EXPECT_FALSE(field("HIGH_APPRENTICE_HR")->isEnabled());
    EXPECT_FALSE(field("HIGH_ADULT_EDU_CONCURR")->isEnabled());
    // Closing a box leaves its value on show, and nothing counts as changed.
    EXPECT_EQ(field("HIGH_APPRENTICE_HR")->property("text").toString(), "75");
    EXPECT_EQ(shown("HIGH_ADULT_EDU_CONCURR"), "3.50");
    EXPECT_FALSE(screen().IsDirty());
    EXPECT_TRUE(messages->texts().empty());
}

// With the columns renamed, the query for each flag fails. The pages are built directly from their
// specs and SetLEAType is called by hand, without the whole screen, so each report can be counted
// for one page.
TEST_F(AttSdPagesTest, ADirectoryThatCannotBeReadClosesTheBoxesItGovernsAfterTheReport) {
    exec("alter table QEL_LEAS rename column AdultEdCOEParticipation to AdultEdOld");
    exec("alter table QEL_LEAS rename column ApprenticeProgram to ApprenticeOld");
    // The span is passed in through g, but the ROC/P type is set on the application's parameters.
    // Type 0 keeps its rule from closing further boxes, so the failed query alone accounts for the
    // closed ones.
    app().gGlobalParam.RocpType = 0;
    GlobalParam g;
    g.GradeEditLow = 9;
    g.GradeEditHigh = 12;
    struct Case {
        PageSpec spec;
        Open closed;
    };
    for (const Case& c : {Case{attSdRocpAdultPage(), lines(kPage2High, 2, 4)},
                          Case{attSdOtherPage(), {"HIGH_APPRENTICE_HR"}}}) {
        SCOPED_TRACE(c.spec.className);
        EntryPage page(c.spec);
        // Messages of the previous page would otherwise add to the count of exactly one below.
        messages->clear();
        // The answer is queued before the call, because the report comes up inside SetLEAType and
        // needs its reply there.
        messages->answer(answer::Ignore);
        page.SetLEAType(g);
        ASSERT_EQ(messages->texts().size(), 1u);
        EXPECT_EQ(messages->last().title, "Exception");
        EXPECT_NE(messages->last().text.find("Source: " + c.spec.className), std::string::npos);
        EXPECT_NE(messages->last().text.find("Procedure: SetLEAType"), std::string::npos);
        // Elementary boxes and the high school total are closed for a 9 to 12 district in any case
        // and prove nothing, so they are passed over. rfind with position 0 tests for the prefix.
        // The remaining boxes must be open unless the flag governs them, so the failure may not
        // spread to the other lines.
        for (const FieldSpec& f : c.spec.fields) {
            if (f.name.rfind("txtHIGH_", 0) != 0 || f.name == "txtHIGH_ADA_TOT") continue;
            EXPECT_EQ(page.field(f.column())->isEnabled(), !c.closed.count(f.column())) << f.name;
        }
    }
}

TEST_F(AttSdPagesTest, TabAndEnterRunThroughTheOpenBoxesOfEveryPageAndRoundAgain) {
    // The open boxes of each page, in their focus order, and the page each one is on.
    struct Stop {
        int page;
        std::string column;
    };
    // Flattens the pages into one list of stops, so the walk below is a single loop and each stop
    // still knows its page, counted from 0.
    auto tour = [](std::initializer_list<std::pair<int, Columns>> pages) {
        std::vector<Stop> out;
        for (const auto& [page, columns] : pages)
            for (const std::string& c : columns) out.push_back({page, c});
        return out;
    };
    // The order is the focus order and must be kept: the first 15 names are elementary and the
    // other 13 high school. The cases below cut the list at position 15.
    const Columns page1Unified = {
        "ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_REGSCHL_GRADE7TO8",
        "ELEM_REGSCHL_OPP", "ELEM_REGSCHL_HOME", "ELEM_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836Elem",
        "ELEM_SP_EDU_NONPUB_56366", "ELEM_SP_EDU_NONPUB_56836", "ELEM_COMM_DAYSCHL", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS",
        "ExtSpEdSNF56836Elem", "ELEM_EXT_YEAR_NONPUB_56366", "ELEM_EXT_YEAR_NONPUB_56836", "HIGH_REGSCHL_GRADE9TO12",
        "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP", "HIGH_REGSCHL_HOME", "HIGH_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836High",
        "HIGH_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56836", "HIGH_COMM_DAYSCHL", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS",
        "ExtSpEdSNF56836High", "HIGH_EXT_YEAR_NONPUB_56366", "HIGH_EXT_YEAR_NONPUB_56836"};
    const Columns page4Elem = {"ELEM_ADA_IND_STUDY",        "ELEM_CUM_ADA_TOT",          "ELEM_COMM_MAND_5TH_HR_ADA",
                               "ELEM_COMM_MAND_6TH_HR_ADA", "ELEM_COMM_ALL_OTHR_5TH_HR_ADA", "ELEM_COMM_ALL_OTHR_6TH_HR_ADA",
                               "ELEM_COMM_AFTER_7TH_HR",    "ELEM_COMM_AFTER_8TH_HR"};
    // Five elementary boxes and then three high school boxes; the cases cut this list at position
    // 5.
    const Columns page3Unified = {"ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_GRADE7TO12",
                                  "ELEM_SUMMERSCHL_RISK_7TO9",     "ELEM_SUMMERSCHL_RISK_2TO6",
                                  "ELEM_SUMMERSCHL_STAR_2TO6",     "HIGH_SUMMERSCHL_GRADEK12_CORE",
                                  "HIGH_SUMMERSCHL_GRADE7TO12",    "HIGH_SUMMERSCHL_RISK_7TO9"};
    Columns page4Unified = page4Elem;
    page4Unified.insert(page4Unified.end(), kPage4High.begin(), kPage4High.end());

    Columns page1High(page1Unified.begin() + 15, page1Unified.end());
    Columns page4High = kPage4High;
    page4High.erase(page4High.begin() + 1);  // D-2: ROC/P type 1

    // The first entry of `stops` is the box expected to have the focus as soon as the screen
    // opens, and also the one the focus returns to at the end.
    struct Case {
        const char* what;
        DemoDistrict district;
        int32_t rocpType;
        const char* directory;
        std::vector<Stop> stops;
        bool page2Empty;  // page 2 has no open box: it shows, the focus waits before its boxes
    };
    const Case cases[] = {
        {"unified", kUnified, 0, kApprenticeRow,
         tour({{0, page1Unified}, {1, Columns(kPage2High.begin(), kPage2High.end() - 1)}, {2, page3Unified},
               {3, page4Unified}}),
         false},
        {"elementary", kElementary, 0, kNone,
         tour({{0, Columns(page1Unified.begin(), page1Unified.begin() + 15)},
               {2, Columns(kPage3Elem.begin(), kPage3Elem.begin() + 5)},
               {3, page4Elem}}),
         true},
        {"high school, ROC/P type 1, adult education", kHigh, 1, kHighSchoolDistrictFlags,
         tour({{0, page1High},
               {1, {"HIGH_ADULT_EDU_CORRECTIONAL"}},
               {2, Columns(page3Unified.begin() + 5, page3Unified.end())},
               {3, page4High}}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetDirectory();
        if (*c.directory) exec(c.directory);
        selectDistrict(c.district);
        // Assigned after the district is selected, so the case's value stands whatever the
        // selection itself puts there.
        app().gGlobalParam.RocpType = c.rocpType;
        open();
        ASSERT_EQ(focusName().toStdString(), "txt" + c.stops.front().column);
        int keys = 0;
        // The counter goes up before the test, so presses 1, 3, 5 send Tab and 2, 4, 6 send
        // Return. Both keys are exercised over one walk.
        auto press = [&] {
            // Enter in a box moves on as Tab does.
            QTest::keyClick(QApplication::focusWidget(), ++keys % 2 ? Qt::Key_Tab : Qt::Key_Return);
        };
        // Stop 0 was checked when the screen opened, so the first key press has to reach stop 1.
        for (size_t i = 1; i < c.stops.size(); ++i) {
            const Stop& stop = c.stops[i];
            // True once at most, at the step from the last box of page 1 to the first of page 3,
            // where one extra key is needed.
            if (c.page2Empty && stop.page == 2 && c.stops[i - 1].page == 0) {
                // Past page 1 the empty page 2 comes on show, with no box to take the focus; the
                // next Tab passes it.
                press();
                EXPECT_EQ(visiblePage(), screen().page(1));
                // The combo counts from 1, so page index 1 is 2 here.
                EXPECT_EQ(screen().ctlTabCombo1()->CurrentIndex(), 2);
                EXPECT_EQ(QApplication::focusWidget(), screen().page(1)->entrySentinel());
                // Sent directly and not through press(), since Return is only known to act as Tab
                // in a box, and the focus is on the sentinel here.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else {
                press();
            }
            // An ASSERT, because one wrong stop would shift every later one and bury the first
            // failure.
            ASSERT_EQ(focusName().toStdString(), "txt" + stop.column) << "stop " << i;
            EXPECT_EQ(visiblePage(), screen().page(stop.page));
            EXPECT_EQ(screen().ctlTabCombo1()->CurrentIndex(), stop.page + 1);
            // The focused box is in view.
            QWidget* f = QApplication::focusWidget();
            QScrollArea* clip = screen().page(stop.page)->clipWindow();
            // The box's rectangle is moved into the coordinates of the scroll area's viewport.
            // Intersecting is enough, so a partly visible box passes.
            const QRect inClip(f->mapTo(clip->viewport(), QPoint(0, 0)), f->size());
            EXPECT_TRUE(clip->viewport()->rect().intersects(inClip)) << stop.column;
        }
        // Past the last box of page 4 the buttons come, and past the last of them the first page
        // again, at its first box.
        press();
        EXPECT_EQ(focusName().toStdString(), "cmdRecalculate");
        // The buttons belong to no page, so moving onto them leaves page 4 on show.
        EXPECT_EQ(visiblePage(), screen().page(3));
        while (focusName() != "cmdClose") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName().toStdString(), "txt" + c.stops.front().column);
        EXPECT_EQ(visiblePage(), screen().page(0));
        // Walking through every open box without typing must not mark the screen as changed.
        EXPECT_FALSE(screen().IsDirty());
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(AttSdPagesTest, FiguresTypedOnEveryPageAreSavedWithTheirTotals) {
    // An imported figure in a box the page keeps closed: shown, kept by the save, counted.
    exec("insert into ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_SUMMERSCHL_INT_K4) "
         "values (2003, 2, 7, 61004, 0, 15)");
    // Opens HIGH_APPRENTICE_HR, which the table below types into.
    exec(kApprenticeRow);
    EntryScreenForm& s = open();
    // `text` is what gets typed and `value` is what the table must hold. The text is compared
    // again after reopening with the unformatted content of the box, so it has no commas or
    // trailing zeros: "10.5", not "10.50".
    struct Typed {
        int page;
        const char* column;
        const char* text;
        double value;
    };
    // Each box must be open for a unified district with an apprentice program. Entries are grouped
    // by page, so each tab is clicked at most once.
    const Typed typed[] = {
        {0, "ELEM_REGSCHL_KINDER", "10.5", 10.5},
        {0, "HIGH_REGSCHL_GRADE9TO12", "300", 300},
        {1, "HIGH_REG_OCCU_ADA", "2.5", 2.5},
        {1, "HIGH_ADULT_EDU_CONCURR", "1.25", 1.25},
        {1, "HIGH_ADULT_EDU_CORRECTIONAL", "0.75", 0.75},
        {2, "ELEM_SUMMERSCHL_GRADEK12_CORE", "100", 100},
        {2, "ELEM_SUMMERSCHL_STAR_2TO6", "20", 20},
        {2, "HIGH_SUMMERSCHL_RISK_7TO9", "40", 40},
        {3, "ELEM_ADA_IND_STUDY", "3.5", 3.5},
        {3, "HIGH_APPRENTICE_HR", "120", 120},
        {3, "HIGH_CUM_ADA_TOT", "450", 450},
        {3, "ELEM_COMM_AFTER_8TH_HR", "6", 6},
    };
    for (const Typed& t : typed) {
        if (visiblePage() != s.page(t.page)) clickTab(t.page);
        // Stops the test before typing if the tab click did not bring up the page, since the keys
        // would then not reach a visible box.
        ASSERT_EQ(visiblePage(), s.page(t.page)) << t.column;
        typeInto(t.column, t.text);
    }
    EXPECT_TRUE(s.IsDirty());
    // The button calculates and saves in one step: afterwards the screen is no longer changed and
    // the table holds both the typed figures and the totals.
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_FALSE(s.IsDirty());

    for (const Typed& t : typed) EXPECT_EQ(stored(t.column), Value(t.value)) << t.column;
    EXPECT_EQ(stored("ELEM_SUMMERSCHL_INT_K4"), Value(15.0));
    EXPECT_EQ(stored("HIGH_ADA_CALWORK2"), Value(0.0));  // a box left alone stores the 0 it shows
    // The calculation's totals: A-lines plus, for high school, B-1 to B-5; hours of C-1 to C-7.
    EXPECT_EQ(stored("ELEM_ADA_TOT"), Value(10.5));
    // 300 from page 1 plus 2.5, 1.25 and 0.75 from page 2. The 450 typed in HIGH_CUM_ADA_TOT does
    // not enter it.
    EXPECT_EQ(stored("HIGH_ADA_TOT"), Value(304.5));
    // 100 and 20 typed, plus the imported 15 in the closed box.
    EXPECT_EQ(stored("ELEM_SUMMERSCHL_HR_TOT"), Value(135.0));
    EXPECT_EQ(stored("HIGH_SUMMERSCHL_HR_TOT"), Value(40.0));
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    // The pages show the totals the save brought back.
    EXPECT_EQ(shown("HIGH_ADA_TOT"), "304.50");
    EXPECT_EQ(shown("ELEM_SUMMERSCHL_HR_TOT"), "135");

    // Opened again, every page shows what was stored.
    ASSERT_TRUE(closeScreen());
    // A new load from the database, so the figures below cannot be left over from the typing.
    open();
    for (const Typed& t : typed)
        EXPECT_EQ(field(t.column)->property("text").toString().toStdString(), std::string(t.text)) << t.column;
}

}  // namespace

}  // namespace att_sd_pages_test
