// The charter revenue-limit attendance screen through its real window, headless, on the demo
// state's Dunmere Classical Charter: opened with and without its row at P-2 and at the Annual
// report, typed, saved with the engine's totals, checked, cancelled, deleted, closed and printed;
// checked on what the screen shows and on what lands in ATT_CS_RL and the status rows.
#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QDir>
#include <cstdlib>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/charter/att_cs_rl_pages.h"
#include "screens/charter/att_cs_rl_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_services.h"
#include "support/charter_screen_fixture.h"
#include "support/cut_captions.h"

namespace att_cs_rl_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kUnified;

namespace {

constexpr int32_t kClassical = 730008;  // Dunmere Classical Charter, unified: demo rows at P-2 and Annual

const char* const kFirstYearQuestion =
    "Please respond to the question  Is this Charter School in its First Year of Operation?";

constexpr corvanta::testing::DemoCharter kClassicalOnRl{kUnified, kClassical, "Dunmere Classical Charter", "ATT_CS_RL",
                                                       "ATT_CS_RL", 41, 4};

class AttCsRlScreenTest : public corvanta::testing::CharterScreenFixture {
protected:
    AttCsRlScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    // The launcher's context for the charter in `period`; `withRow` false removes its row first.
    void select(int period, bool withRow = true) { selectCharter(kClassicalOnRl, period, withRow); }
    AttCsRlScreen& screenOf() { return dynamic_cast<AttCsRlScreen&>(screen()); }
    CharterStatusQuestions& questions() { return screenOf().questions(); }
    DaysOfOperationPage& days() { return *screenOf().daysPage(); }
    void showDaysPage() { showPage(2); }
};

TEST_F(AttCsRlScreenTest, OpensWithoutARowOnZerosAndAsksTheFirstYearQuestion) {
    struct Case {
        int period;
        bool ceased;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.period);
        select(c.period, false);
        EntryScreenForm& s = open("ATT_CS_RL");
        EXPECT_EQ(s.objectName(), "frmATT_CS_RL");
        EXPECT_EQ(s.size(), QSize(740, 493)) << "740 by 520 with its caption bar of 400 twips";
        EXPECT_TRUE(s.windowTitle().endsWith(" \\ Dunmere Unified School District \\ Dunmere Classical Charter"));
        EXPECT_EQ(app().gCaller, "ATT_CS_RL");
        ASSERT_EQ(s.pageCount(), 3);
        EXPECT_EQ(s.page(0)->objectName(), "ctlATT_CS_RL_11");
        EXPECT_EQ(s.page(1)->objectName(), "ctlATT_CS_RL_22");
        EXPECT_EQ(s.page(2)->objectName(), "ctlATT_CS_RL_33");
        EXPECT_EQ(s.config().pages[2].caption, "Days of Operation");
        EXPECT_EQ(s.config().pages[2].helpContext, 74);
        EXPECT_EQ(shown("NumberOfSchDayST"), "0");
        EXPECT_EQ(shown("G9to12ClassADA"), "0.00");
        EXPECT_FALSE(days().SingleTrack() || days().MultiTrack());
        EXPECT_EQ(days().SelectedTrack(), "");
        EXPECT_EQ(s.config().pages[0].caption, "Elementary and High School");
        EXPECT_EQ(s.config().pages[0].helpContext, 72);
        EXPECT_EQ(s.config().pages[1].helpContext, 73);
        EXPECT_TRUE(s.config().wideRowWrite);
        for (const char* b : {"cmdRecalculate", "cmdEditCheck", "cmdDelete", "cmdCancel", "cmdClose"})
            EXPECT_NE(s.button(b), nullptr) << b;
        EXPECT_EQ(s.button("cmdEditCheck")->text(), "Chec&k/Save");
        ASSERT_NE(s.action("mnuFile_ImportAscii"), nullptr);
        EXPECT_EQ(s.action("mnuFile_ExportAscii")->shortcut(), QKeySequence("Ctrl+T"));

        EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "0");
        EXPECT_EQ(shown("HIGH_ADA_TOT"), "0.00");
        EXPECT_EQ(shown("ELEM_SUMMERSCHL_GRADEK12_CORE"), "0");
        EXPECT_EQ(questions().Dater(), "__/__/____");
        EXPECT_FALSE(questions().OptionYes());
        EXPECT_FALSE(questions().OptionNo());
        EXPECT_TRUE(field("Dater")->isEnabled());
        EXPECT_EQ(questions().OptionDayYes(), c.ceased);
        EXPECT_EQ(questions().OptionDayNo(), !c.ceased);
        EXPECT_EQ(app().gCharterCeasedOperation, c.ceased);
        // The ceased answer is not asked at the Annual report; no reminder either.
        EXPECT_EQ(find<QWidget>("OpDayYes")->isEnabled(), !c.ceased);
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_FALSE(s.IsDirty());
        ASSERT_TRUE(closeScreen());
        EXPECT_TRUE(messages->texts().empty());  // clean: no question
    }
}

// Every box of the two pages: bound to a column of the form table, in its designed state and
// format, in the designed tab order (down the elementary column, then down the high-school column).
TEST_F(AttCsRlScreenTest, FieldTablesBindTheFormColumnsInTheirDesignedStatesAndOrder) {
    std::set<std::string> columns;
    auto info = db().query("select name from pragma_table_info('ATT_CS_RL')");
    for (; !info->eof(); info->moveNext()) columns.insert(QString::fromStdString(textOf(info->value("name"))).toUpper().toStdString());

    const std::set<std::string> closed = {
        // lines the column does not use
        "HIGH_REGSCHL_KINDER", "ADACLASSHK", "HIGH_REGSCHL_GRADE1TO3", "ADACLASSH1TO3", "HIGH_REGSCHL_GRADE4TO6",
        "ADACLASSH4TO6", "HIGH_REGSCHL_GRADE7TO8", "ADACLASSH7TO8", "ELEM_REGSCHL_GRADE9TO12", "ADACLASSE9TO12",
        "NRES_HIGH_KINDER", "ADANONRESCLASSHK", "NRES_HIGH_GRADE1TO3", "ADANONRESCLASSH1TO3", "NRES_HIGH_GRADE4TO6",
        "ADANONRESCLASSH4TO6", "NRES_HIGH_GRADE7TO8", "ADANONRESCLASSH7TO8", "NRES_ELEM_GRADE9TO12",
        "ADANONRESCLASSE9TO12", "HIGH_SUMMERSCHL_RET_2TO6", "HIGH_SUMMERSCHL_STAR_2TO6", "HIGH_SUMMERSCHL_INT_K4",
        "HIGH_SUMMERSCHL_7TO8_INT_PGM",
        // totals the engine fills, and hours no longer reported
        "ELEM_ADA_TOT", "HIGH_ADA_TOT", "CLASSTOTELEM", "CLASSTOTHIGH", "NRES_ELEM_ADA_TOT", "NRES_HIGH_ADA_TOT",
        "CLASSTOTNRELEM", "CLASSTOTNRHIGH", "ELEM_SUMMERSCHL_INT_K4", "ELEM_SUMMERSCHL_7TO8_INT_PGM",
        "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT"};
    const std::set<std::string> counts = {"ELEM_GRADE1TO12_CUM_ENROLL", "HIGH_GRADE1TO12_CUM_ENROLL",
                                          "NRES_ELEM_GRADE1TO12_ENROLL", "NRES_HIGH_GRADE1TO12_ENROLL"};
    struct PageCase {
        PageSpec spec;
        size_t boxes;
        int firstElemTab, firstHighTab;
    };
    for (const PageCase& p : {PageCase{attCsRlSectionAPage(), 100, 13, 63}, PageCase{attCsRlHoursPage(), 16, 18, 26}}) {
        SCOPED_TRACE(p.spec.className);
        std::vector<std::pair<int, int>> elem, high;  // (top, tab)
        size_t boxes = 0;
        for (const FieldSpec& f : p.spec.fields) {
            if (f.kind != FieldKind::Numeric) continue;
            ++boxes;
            const std::string column = QString::fromStdString(f.column()).toUpper().toStdString();
            EXPECT_TRUE(columns.count(column)) << f.name;
            EXPECT_EQ(f.enabled, !closed.count(column)) << f.name;
            const bool hours = p.spec.className == "ctlATT_CS_RL_2";
            EXPECT_EQ(f.format.pattern, hours || counts.count(column) ? "#,##0;(#,##0)" : "#,##0.00;(#,##0.00)") << f.name;
            (f.left < 8000 ? elem : high).push_back({f.top, f.tabIndex});
        }
        EXPECT_EQ(boxes, p.boxes);
        for (auto* column : {&elem, &high}) {
            std::sort(column->begin(), column->end());
            const int first = column == &elem ? p.firstElemTab : p.firstHighTab;
            for (size_t i = 0; i < column->size(); ++i) EXPECT_EQ((*column)[i].second, first + static_cast<int>(i));
        }
    }
    // The form's own spellings of the boxes.
    select(2);
    open("ATT_CS_RL");
    EXPECT_NE(find<QWidget>("txtADAClassEK"), nullptr);
    EXPECT_NE(find<QWidget>("txtExtYrNpNsNRElem"), nullptr);
    EXPECT_EQ(find<QWidget>("txtAdaClassEK"), nullptr);
}

// The tooltips of the non-resident special day class and E.C. 56366 lines, on their boxes and
// captions: the A-36 High School box and caption end in a colon, the others give the caption.
TEST_F(AttCsRlScreenTest, TheNonResidentSpecialEducationLinesGiveTheirTooltips) {
    const QString sdc = "Total Special Education - Special Day Class";
    const QString nps = "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]";
    struct Tip {
        const char* control;  // a box, or the caption of that text
        QString tip;
    };
    const Tip tips[] = {
        {"txtTotSpEdSDCHigh", sdc + ":"},
        {"txtClassTotSpEdSDCElem", "Classroom-based ADA included in line A-36"},
        {"txtClassTotSpEdSDCHigh", "Classroom-based ADA included in line A-36"},
        {"txtTotSpEdNPNS56366Elem", nps},
        {"txtTotSpEdNPNS56366High", nps},
        {"txtClassTotSpEdNPNS56366Elem", "Classroom-based ADA included in line A-38"},
        {"txtClassTotSpEdNPNS56366High", "Classroom-based ADA included in line A-38"},
    };
    select(2);
    EntryScreenForm& s = open("ATT_CS_RL");
    for (const Tip& t : tips) EXPECT_EQ(find<QWidget>(t.control)->toolTip().toStdString(), t.tip.toStdString()) << t.control;
    struct Caption {
        int top;
        QString text, tip;
    };
    const Caption captions[] = {
        {16560, sdc, sdc + ":"},
        {16980, "Classroom-based ADA included in line A-36", "Classroom-based ADA included in line A-36"},
        {17400, nps, nps},
        {17820, "Classroom-based ADA included in line A-38", "Classroom-based ADA included in line A-38"},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.top);
        QLabel* caption = nullptr;
        for (QLabel* l : s.page(0)->canvas()->findChildren<QLabel*>("lblFields"))
            if (l->text() == c.text && l->y() == twips(c.top)) caption = l;
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->toolTip().toStdString(), c.tip.toStdString());
    }
}

// A-23 is what the engine adds when the row is saved: the regular, special-education and
// extended-year lines of each column, not the lines the column does not use.
TEST_F(AttCsRlScreenTest, SaveStoresTheRowWithTheEngineTotalsKeysAndStatus) {
    select(2);
    storeRow({{"SpDayElem", Value(0.5)}, {"ExtYrNpNS1Elem", Value(0.25)}, {"SpDayHigh", Value(1.0)},
              {"ExtYrNpNSHigh", Value(0.25)}, {"HIGH_REGSCHL_KINDER", Value(5.0)}});
    setStatus(3, "NUM_RECORD = 1, NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = '2004-07-10 09:00:00'");
    const Value checked = status(2, "LAST_EDIT_CHECK_DATE");
    EntryScreenForm& s = open("ATT_CS_RL");
    EXPECT_TRUE(questions().OptionNo());  // no date stored
    EXPECT_FALSE(field("Dater")->isEnabled());
    EXPECT_EQ(shown("HIGH_REGSCHL_KINDER"), "5.00");
    for (const auto& [column, text] : std::vector<std::pair<std::string, const char*>>{
             {"ELEM_REGSCHL_KINDER", "10"}, {"ELEM_REGSCHL_GRADE1TO3", "20.5"}, {"ELEM_REGSCHL_GRADE7TO8", "3.25"},
             {"ELEM_SP_ED_SP_DAY_CLASS", "1.5"}, {"ELEM_SP_ED_NONPUB_56836", "0.75"}, {"HIGH_REGSCHL_GRADE9TO12", "40"},
             {"HIGH_SP_ED_SP_DAY_CLASS", "2"}, {"HIGH_SP_ED_NONPUB_56366", "0.5"}, {"ELEM_GRADE1TO12_CUM_ENROLL", "120"}})
        typeInto(column, text);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(shown("ELEM_ADA_TOT"), "0.00");  // only a save totals
    click("cmdRecalculate");

    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored("ELEM_ADA_TOT"), Value(36.75));
    EXPECT_EQ(stored("HIGH_ADA_TOT"), Value(43.75));
    EXPECT_EQ(stored("ELEM_GRADE1TO12_CUM_ENROLL"), Value(int32_t{120}));
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{0}));
    EXPECT_EQ(stored("Dater"), Value("__/__/____"));
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    EXPECT_EQ(shown("ELEM_ADA_TOT"), "36.75");
    EXPECT_EQ(shown("HIGH_ADA_TOT"), "43.75");
    EXPECT_EQ(status(2, "NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status(2, "CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_FALSE(status(2, "LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(status(2, "LAST_EDIT_CHECK_DATE"), checked) << "a save is no check";
    // The Annual edit check was made on the earlier P-2 figures.
    EXPECT_EQ(status(3, "NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status(3, "NUM_WARNING"), Value(int32_t{0}));
    EXPECT_TRUE(status(3, "LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(rows(), 1);
}

// The non-resident totals of A-48 and the hours total B-9, each column summed by the engine
// when the row is saved; display lines keep what is stored and count.
TEST_F(AttCsRlScreenTest, SaveTotalsTheNonResidentLinesAndTheHours) {
    select(2);
    storeRow({{"ELEM_SUMMERSCHL_INT_K4", Value(int32_t{7})}, {"ELEM_SUMMERSCHL_7TO8_INT_PGM", Value(int32_t{2})}});
    open("ATT_CS_RL");
    for (const auto& [column, text] : std::vector<std::pair<std::string, const char*>>{
             {"NRES_ELEM_KINDER", "4"}, {"NRES_ELEM_GRADE1TO3", "6.5"}, {"NRES_ELEM_GRADE7TO8", "2.25"},
             {"TotSpEdSDCElem", "1"}, {"TotSpEdNPNS56836Elem", "0.5"}, {"ExtYrNpNsNRElem", "0.75"},
             {"NRES_HIGH_GRADE9TO12", "12"}, {"TotSpEdSDCHigh", "0.5"}, {"TotSpEdNPNS56836High", "0.25"},
             {"SpDayNRHigh", "1"}, {"ELEM_SUMMERSCHL_GRADEK12_CORE", "100"}, {"ELEM_SUMMERSCHL_GRADE7TO12", "20"},
             {"ELEM_SUMMERSCHL_RET_7TO9", "3"}, {"ELEM_SUMMERSCHL_RET_2TO6", "40"}, {"ELEM_SUMMERSCHL_STAR_2TO6", "5"},
             {"HIGH_SUMMERSCHL_GRADEK12_CORE", "60"}, {"HIGH_SUMMERSCHL_RET_7TO9", "9"}}) {
        if (!field(column)->isVisible()) screen().ctlTabCombo1()->NextControl();
        typeInto(column, text);
    }
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored("NRES_ELEM_ADA_TOT"), Value(15.0));
    EXPECT_EQ(stored("NRES_HIGH_ADA_TOT"), Value(13.75));
    EXPECT_EQ(stored("ELEM_SUPPL_INS_HR_TOT"), Value(int32_t{177}));
    EXPECT_EQ(stored("HIGH_SUPPL_INS_HR_TOT"), Value(int32_t{69}));
    EXPECT_EQ(shown("ELEM_SUPPL_INS_HR_TOT"), "177");
    EXPECT_EQ(shown("NRES_ELEM_ADA_TOT"), "15.00");
}

TEST_F(AttCsRlScreenTest, TheFirstSaveAsksTheFirstYearQuestionThenAddsTheRow) {
    select(2, false);
    EntryScreenForm& s = open("ATT_CS_RL");
    typeInto("ELEM_REGSCHL_KINDER", "4");
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{kFirstYearQuestion});
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "4");
    EXPECT_TRUE(status(2, "NUM_RECORD").isNull());

    messages->clear();
    clickOption("Opt2");
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(4.0));
    EXPECT_EQ(stored("ELEM_ADA_TOT"), Value(4.0));
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{0}));
    EXPECT_EQ(status(2, "NUM_RECORD"), Value(int32_t{1}));
}

// A write the database rejects is told, and nothing of the save stays: no row, no status, the
// typing still on the screen to be saved again.
TEST_F(AttCsRlScreenTest, ARejectedWriteIsToldAndNothingOfTheSaveStays) {
    select(2, false);
    exec("create trigger refuse_rows before insert on ATT_CS_RL begin select raise(abort, 'refused'); end");
    EntryScreenForm& s = open("ATT_CS_RL");
    clickOption("Opt2");
    typeInto("ELEM_REGSCHL_KINDER", "4");
    messages->answer(answer::Ignore);  // the error box
    click("cmdRecalculate");
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_NE(messages->texts().front().find("refused"), std::string::npos);
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(status(2, "NUM_RECORD").isNull());
    EXPECT_TRUE(status(2, "LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "4");

    exec("drop trigger refuse_rows");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(4.0));
}

TEST_F(AttCsRlScreenTest, TheDateInstructionCommencedIsStoredWithoutTheMaskOrRefused) {
    struct Case {
        const char* typed;
        const char* message;  // "" saves
        const char* stored;
    };
    const Case cases[] = {
        {"7/4/2003", "", "7/4/2003"},  // "/" jumps to the next part: "7_/4_/2003"
        {"09012003", "", "09/01/2003"},
        {"13012003", "Invalid date provided", nullptr},
        {"02302004", "Invalid date provided", nullptr},
        // A year typed with two or three digits is no year of the fiscal year's dates.
        {"020904", "Invalid date provided", nullptr},
        {"1205200", "Invalid date provided", nullptr},
        {"07012004", "Date Range should be between July 1st and June 30th of the current fiscal year.", nullptr},
        {"06302003", "Date Range should be between July 1st and June 30th of the current fiscal year.", nullptr},
        {"07012003", "", "07/01/2003"},
        {"06302004", "", "06/30/2004"},
        {"", "Date Range should be between July 1st and June 30th of the current fiscal year.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        select(2, false);
        EntryScreenForm& s = open("ATT_CS_RL");
        clickOption("Opt1");
        EXPECT_TRUE(field("Dater")->isEnabled());
        typeDate(c.typed);
        if (std::string(c.typed) == "7/4/2003") EXPECT_EQ(questions().Dater(), "7_/4_/2003");
        messages->clear();
        click("cmdRecalculate");
        if (*c.message) {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(rows(), 0);
            EXPECT_TRUE(s.IsDirty());
            messages->answer(answer::No);  // the closing question: the typing goes
            ASSERT_TRUE(closeScreen());
            continue;
        }
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_EQ(stored("Dater"), Value(c.stored));
        // Opened again, the stored date answers the first-year question.
        ASSERT_TRUE(closeScreen());
        open("ATT_CS_RL");
        EXPECT_TRUE(questions().OptionYes());
        EXPECT_TRUE(field("Dater")->isEnabled());
        ASSERT_TRUE(closeScreen());
    }
    EXPECT_EQ(tidiedDater("__/__/____"), "__/__/____");
    EXPECT_EQ(tidiedDater("12/_5/2003"), "12/5/2003");
}

TEST_F(AttCsRlScreenTest, TheCeasedAnswerIsStoredAndRemindsOfTheDaysOfOperationOnlyWithoutARow) {
    select(2, false);
    EntryScreenForm& s = open("ATT_CS_RL");
    clickOption("OpDayYes");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"If you select Yes, days of operation must be reported."});
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_TRUE(s.IsDirty());
    clickOption("Opt2");
    showDaysPage();
    clickOption("Option1");
    typeInto("NumberOfSchDayST", "150");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{1}));

    // With a row the answer changes without a reminder.
    showPage(0);
    clickOption("OpDayNo");
    EXPECT_FALSE(app().gCharterCeasedOperation);
    clickOption("OpDayYes");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(app().gCharterCeasedOperation);

    // Opened again, the answer follows the row; at the Annual report it is always Yes.
    screen_->hide();
    screen_.reset();
    select(2);
    storeRow({{"OptionDay", Value(int32_t{1})}});
    open("ATT_CS_RL");
    EXPECT_TRUE(questions().OptionDayYes());
    EXPECT_TRUE(app().gCharterCeasedOperation);
    screen_->hide();
    screen_.reset();
    select(3);
    storeRow({{"OptionDay", Value(int32_t{0})}});
    open("ATT_CS_RL");
    EXPECT_TRUE(questions().OptionDayYes());
    EXPECT_FALSE(find<QWidget>("OpDayNo")->isEnabled());
    EXPECT_TRUE(app().gCharterCeasedOperation);
}

TEST_F(AttCsRlScreenTest, CheckSaveAtTheAnnualReportNeedsTheSecondPeriodChecked) {
    struct Case {
        const char* p2;
        bool checks;
    };
    const Case cases[] = {
        // modified a second after its check: not passed since
        {"NUM_RECORD = 1, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-06-01 09:00:00', "
         "LAST_MODIFIED_DATE = '2004-06-01 09:00:01'", false},
        {"NUM_RECORD = 1, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-06-01 09:00:01', "
         "LAST_MODIFIED_DATE = '2004-06-01 09:00:00'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p2);
        select(3);
        storeRow({{"NumberOfSchDayST", Value(180.0)}});
        setStatus(2, c.p2);
        setStatus(3, "NUM_ERROR = 4, LAST_EDIT_CHECK_DATE = null");
        open("ATT_CS_RL");
        typeInto("ELEM_REGSCHL_KINDER", "12");
        messages->clear();
        click("cmdEditCheck");
        EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(12.0));  // saved either way
        EXPECT_FALSE(status(3, "LAST_MODIFIED_DATE").isNull());
        if (!c.checks) {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"Prior period has not passed the edit check "
                                                                  "process.\r\nCannot process edit check(s) now."});
            EXPECT_EQ(status(3, "NUM_ERROR"), Value(int32_t{0}));
            EXPECT_TRUE(status(3, "LAST_EDIT_CHECK_DATE").isNull());
        } else {
            EXPECT_FALSE(status(3, "LAST_EDIT_CHECK_DATE").isNull());
        }
        screen_->hide();
        screen_.reset();
    }
}

TEST_F(AttCsRlScreenTest, CancelShowsTheRowAsStored) {
    select(2);
    storeRow({{"ELEM_REGSCHL_KINDER", Value(7.5)}, {"Dater", Value("8/15/2003")}});
    EntryScreenForm& s = open("ATT_CS_RL");
    EXPECT_TRUE(questions().OptionYes());
    EXPECT_EQ(questions().Dater(), "08/15/2003");
    typeInto("ELEM_REGSCHL_KINDER", "9");
    clickOption("Opt2");
    EXPECT_EQ(questions().Dater(), "__/__/____");
    clickOption("OpDayYes");
    click("cmdCancel");
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "7.5");
    EXPECT_TRUE(questions().OptionYes());
    EXPECT_EQ(questions().Dater(), "08/15/2003");
    EXPECT_TRUE(field("Dater")->isEnabled());
    EXPECT_TRUE(questions().OptionDayYes());  // the ceased answer stays as the user left it
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(7.5));
}

TEST_F(AttCsRlScreenTest, DeleteTakesTheRowItsStatusAndNotesTogether) {
    select(2);
    storeRow({{"ELEM_REGSCHL_KINDER", Value(7.5)}});
    setStatus(2, "NUM_RECORD = 1, NUM_ERROR = 0, CERTIFICATE_NUMBER = 99, LAST_MODIFIED_DATE = '2004-06-01 09:00:00', "
                 "PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 2");
    setStatus(3, "NUM_RECORD = 1, NUM_ERROR = 3");
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME) "
         "values (2003, 2, 7, 61004, ?, 'ATT_CS_RL')",
         {Value(kClassical)});
    EntryScreenForm& s = open("ATT_CS_RL");
    clickOption("OpDayYes");

    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you really want to delete?"});
    EXPECT_EQ(rows(), 1);

    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(status(2, "NUM_RECORD").isNull());
    EXPECT_TRUE(status(2, "CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(status(2, "LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(status(2, "PY_FORMS_CORRECTED"), Value("No"));
    EXPECT_EQ(status(2, "PY_REASON_CODE"), Value(int32_t{0}));
    EXPECT_EQ(status(3, "NUM_ERROR"), Value(int32_t{3}));  // the Annual row stays
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where SCHOOL_ID = ?", {Value(kClassical)}).longValue(), 0);
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "0");
    EXPECT_TRUE(questions().OptionNo());
    EXPECT_EQ(questions().Dater(), "__/__/____");
    EXPECT_TRUE(questions().OptionDayNo());
    EXPECT_FALSE(app().gCharterCeasedOperation);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_TRUE(s.isEnabled());

    messages->clear();
    click("cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No record(s) to delete"});
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
    EXPECT_TRUE(printed_.empty());

    // At the Annual report a charter without a row has ended its year: the answer is Yes.
    screen_->hide();
    screen_.reset();
    select(3);
    open("ATT_CS_RL");
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(questions().OptionDayYes());
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_TRUE(questions().OptionNo());
}

TEST_F(AttCsRlScreenTest, ADeleteThatFailsTakesNothing) {
    select(3);
    storeRow({{"ELEM_REGSCHL_KINDER", Value(7.5)}});
    setStatus(3, "NUM_RECORD = 1, CERTIFICATE_NUMBER = 99");
    exec("create trigger keep_notes before delete on TOLV_FORM_NOTES begin select raise(abort, 'notes are kept'); end");
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME) "
         "values (2003, 3, 7, 61004, ?, 'ATT_CS_RL')",
         {Value(kClassical)});
    open("ATT_CS_RL");
    messages->answer(answer::Yes);
    messages->answer(answer::Ignore);  // the error box
    click("cmdDelete");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(status(3, "CERTIFICATE_NUMBER"), Value(int32_t{99}));
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "7.5");
}

TEST_F(AttCsRlScreenTest, ClosingAsksToSaveAndARefusedSaveKeepsTheWindowOpen) {
    select(2, false);
    EntryScreenForm& s = open("ATT_CS_RL");
    typeInto("ELEM_REGSCHL_KINDER", "3");
    messages->answer(answer::Yes);
    click("cmdClose");
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Do you want to save the data?", kFirstYearQuestion}));
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(s.isEnabled());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(rows(), 0);

    messages->clear();
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
    EXPECT_EQ(rows(), 0);
}

// Page 1, the days page and the button bar where the form puts them: the captions only as large
// as the form makes them (grown to their text where that would cut it), the extended-year lines'
// narrower, lower line numbers, the boxes that stand apart from their columns, and the bar's own
// places of Save, Check/Save and Delete.
TEST_F(AttCsRlScreenTest, PagesAndBarStandWhereTheFormPutsThem) {
    using corvanta::testing::PlacedControl;
    const char* const nps56366 = "Extended Year Program, Special Eucation, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]";
    const char* const nps56366NR = "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C.56366 (a)(7)]";
    const char* const nps56836 = "Extended Year Program, Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16]";
    const std::vector<PlacedControl> sectionA = {
        // the status answers and the date's mark
        {"OpDayNo", nullptr, 9305, 120, 615, 195},
        {"Opt2", nullptr, 9300, 360, 615, 195},
        {"lblFields1", "A", 8040, 600, 135, 195},
        {"txtDater", nullptr, 8445, 600, 1500, 300},
        // resident lines
        {"txtADAClassE9to12", nullptr, 6840, 4980, 1500, 300},
        {"txtADAClassH9to12", nullptr, 8460, 4980, 1500, 300},
        {"lblFields", "Classroom-based ADA included in line A-11", 180, 5820, 3045, 195},
        {"lblFields1", "A-12", 6105, 5820, 600, 300},
        {"lblFields", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)]", 180, 6240, 5800, 300},
        {"txtELEM_SP_ED_NONPUB_56366", nullptr, 6840, 6240, 1500, 300},
        {"txtHIGH_SP_ED_NONPUB_56366", nullptr, 8445, 6240, 1500, 300},
        {"lblFields", "Classroom-based ADA included in line A-13", 180, 6660, 3045, 195},
        {"lblFields", "Classroom-based ADA included in line A-15", 180, 7440, 3045, 195},
        {"lblFieldsH", "Extended Year ADA (Divisor 175)", 180, 7755, 2835, 195},
        {"lblFields", "Extended Year Special Education - Special Day Class", 180, 8160, 3795, 195},
        {"lblFields1", "A-17", 6195, 8160, 420, 195},
        {"txtSpDayElem", nullptr, 6825, 8160, 1500, 300},
        {"lblFields", "Classroom-based  ADA included in line A-17", 180, 8580, 3090, 195},
        {"lblFields1", "A-18", 6195, 8580, 420, 195},
        {"lblFields", nps56366, 180, 9000, 5715, 435},
        {"lblFields1", "A-19", 6195, 9000, 420, 195},
        {"lblFields", "Classroom-based ADA included in line A-19", 180, 9540, 3045, 195},
        {"lblFields1", "A-20", 6195, 9540, 420, 195},
        {"lblFields", nps56836, 180, 9960, 4905, 435},
        {"lblFields1", "A-21", 6195, 9960, 420, 195},
        {"lblFields", "Classroom-based ADA included in line A-21", 180, 10500, 3045, 195},
        {"lblFields1", "A-22", 6195, 10500, 420, 195},
        {"lblFields", "Classroom-based ADA Totals", 180, 11280, 2055, 195},
        {"lblFields1", "A-24", 6195, 11280, 420, 195},
        {"lblFields", "Grade 1-12 Cumulative Enrollment Related to the ADA Reported in Section A", 180, 11580, 5800, 435},
        {"lblFields1", "A-25", 6105, 11640, 600, 300},
        // non-resident lines
        {"lblFieldsH", "Regular Elementary and High School - Non-Resident", 180, 12000, 4470, 195},
        {"lblFields", "Total Kindergarten ", 180, 12240, 1350, 195},
        {"lblFields", "Classroom-based ADA included in line A-26", 180, 12660, 3045, 195},
        {"lblFields", "Total Grades 1 - 3 ", 180, 13080, 1320, 195},
        {"lblFields", "Classroom-based ADA included in line A-28", 180, 13500, 3045, 195},
        {"txtAdaNonResClassE1to3", nullptr, 6840, 13500, 1500, 300},
        {"txtAdaNonResClassH1to3", nullptr, 8445, 13500, 1500, 300},
        {"lblFields", "Total Grades 4 - 6 ", 180, 13920, 1320, 195},
        {"lblFields", "Classroom-based ADA included in line A-30", 180, 14340, 3045, 195},
        {"lblFields", "Total Grades 7 and 8", 180, 14760, 1500, 195},
        {"lblFields", "Classroom-based ADA included in line A-32", 180, 15180, 3045, 195},
        {"lblFields", "Total Grades 9 - 12 ", 180, 15600, 1410, 195},
        {"lblFields", "Classroom-based ADA included in line A-34", 180, 16020, 3045, 195},
        {"lblFields1", "A-34", 6105, 15600, 600, 300},
        {"lblFields", "Total Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]", 180, 18240, 4830, 195},
        {"lblFields1", "A-40", 6105, 18240, 600, 300},
        {"lblFields", "Classroom-based ADA included in line A-40", 180, 18600, 3045, 195},
        {"lblFields", "Extended Year Special Education - Special Day Class", 180, 19320, 3795, 195},
        {"lblFields1", "A-42", 6195, 19320, 420, 195},
        {"lblFields", "Classroom-based  ADA included in line A-42", 180, 19740, 3090, 195},
        {"lblFields1", "A-43", 6195, 19740, 420, 195},
        {"lblFields", nps56366NR, 180, 20160, 5715, 435},
        {"lblFields1", "A-44", 6195, 20160, 420, 195},
        {"lblFields", "Classroom-based ADA included in line A-44", 180, 20700, 3045, 195},
        {"lblFields1", "A-45", 6195, 20700, 420, 195},
        {"txtClassExtYrNpNsNRElem", nullptr, 6840, 20700, 1500, 300},
        {"txtClassExtYrNpNsNRHigh", nullptr, 8445, 20700, 1500, 300},
        {"lblFields", nps56836, 180, 21120, 4905, 435},
        {"lblFields1", "A-46", 6195, 21120, 420, 195},
        {"lblFields", "Classroom-based ADA included in line A-46", 180, 21660, 3045, 195},
        {"lblFields1", "A-47", 6195, 21660, 420, 195},
        {"lblFields1", "A-48", 6105, 22080, 600, 300},
    };
    const std::vector<PlacedControl> days = {
        {"picChild", nullptr, 0, 0, 10560, 7080},
        {"lblFields1", "C-1", 7920, 480, 420, 195},
        {"txtNumberOfSchDayST", nullptr, 8445, 480, 1500, 300},
        {"lblFields1", "C-2", 7920, 2160, 420, 195},
        {"txtNumberOfSchDayMT", nullptr, 8445, 2160, 1500, 300},
        {"lblFields", "Kindergarten", 240, 2880, 6300, 195},
        {"txtKADA", nullptr, 8445, 2880, 1500, 300},
        {"lblFields", "Classroom-based", 240, 3270, 6300, 195},
        {"lblFields1", "C-4", 7920, 3270, 420, 195},
        {"txtKClassADA", nullptr, 8445, 3270, 1500, 300},
        {"lblFields", "Grades 1 - 3", 240, 3660, 6300, 195},
        {"txtG1to3ClassADA", nullptr, 8445, 4050, 1500, 300},
        {"lblFields", "Grades 7 -  8", 240, 5220, 6300, 195},
        {"lblFields", "Grades 9 - 12", 240, 6000, 6300, 195},
        {"lblFields1", "C-11", 7920, 6000, 420, 195},
        {"txtG9to12ADA", nullptr, 8445, 6000, 1500, 300},
        {"lblFields", "Classroom-based", 240, 6390, 6300, 195},
        {"lblFields1", "C-12", 7920, 6390, 420, 195},
        {"txtG9to12ClassADA", nullptr, 8445, 6390, 1500, 300},
    };
    const std::vector<PlacedControl> bar = {
        {"cmdRecalculate", nullptr, 2325, 60, 1152, 312}, {"cmdEditCheck", nullptr, 3600, 60, 1152, 312},
        {"cmdDelete", nullptr, 4860, 60, 1152, 312},      {"cmdCancel", nullptr, 6120, 60, 1152, 312},
        {"cmdClose", nullptr, 7380, 60, 1152, 312},
    };
    select(2);
    EntryScreenForm& s = open("ATT_CS_RL");
    corvanta::testing::expectControlsPlaced(s.page(0), sectionA);
    EXPECT_EQ(corvanta::testing::cutCaptions(s.page(0)), std::vector<std::string>{});
    corvanta::testing::expectControlsPlaced(s.page(2), days);
    corvanta::testing::expectControlsPlaced(&s, bar);
}

// Tab from the foot of the Elementary column to the High School box of A-9 shows the page from
// its top; a click on that box while the page is scrolled a little does the same. The box brings
// the page to its top first and then pages it from the view before: on a page whose clip window
// is lower than the box's top, the box given the focus while the page shows its head (the box
// below the view) shows the page one clip window down from its top.
TEST_F(AttCsRlScreenTest, TheFirstHighSchoolBoxShowsThePageFromItsTop) {
    select(2);
    EntryScreenForm& s = open("ATT_CS_RL");
    corvanta::testing::expectShowsPageTop(s.page(0), {
                                                         {"txtHIGH_REGSCHL_GRADE9TO12", "txtNRES_ELEM_GRADE1TO12_ENROLL", 0},
                                                         {"txtHIGH_REGSCHL_GRADE9TO12", "txtELEM_REGSCHL_KINDER", 600},
                                                     });

    EntryPage* page = s.page(0);
    auto* clip = page->findChild<QScrollArea*>("picParent");
    page->resize(page->width(), twips(4560) - 60);
    ASSERT_LT(clip->height(), twips(4560));
    QScrollBar* bar = clip->verticalScrollBar();
    field("ELEM_REGSCHL_KINDER")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(bar->value(), 0);
    QWidget* box = field("HIGH_REGSCHL_GRADE9TO12");
    box->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(bar->value(), std::min(clip->height(), bar->maximum()));
    EXPECT_GT(bar->maximum(), clip->height());
}

// The days page's Tab order: C-1, the track list, C-2 to C-12, then past the page's end; the mode
// options and the waiver come after the end and are not reached from the boxes.
TEST_F(AttCsRlScreenTest, TabRunsDownTheDaysPageToItsEndBeforeTheOptions) {
    select(3);
    storeRow({{"NumberOfSchDayST", Value(0.0)}, {"ANumberOfSchDayMT", Value(180.0)}});
    EntryScreenForm& s = open("ATT_CS_RL");
    showDaysPage();
    field("NumberOfSchDayST")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> walked;
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    const std::vector<std::string> expected = {
        "cboTrack",         "txtNumberOfSchDayMT", "txtKADA",          "txtKClassADA",      "txtG1to3ADA",
        "txtG1to3ClassADA", "txtG4to6ADA",         "txtG4to6ClassADA", "txtG7to8ADA",       "txtG7to8ClassADA",
        "txtG9to12ADA",     "txtG9to12ClassADA",   "cmdRecalculate"};
    EXPECT_EQ(walked, expected);
    (void)s;
}

// The screen's pages as a user sees them, each page's whole canvas to a PNG, when a folder is
// named for it.
// Pictures for a person to look at, no test: disabled, run only where asked (the README's Tests).
TEST_F(AttCsRlScreenTest, DISABLED_RendersEachPageWhenAskedTo) {
    const char* folder = std::getenv("CORVANTA_RENDER_DIR");
    ASSERT_NE(folder, nullptr) << "CORVANTA_RENDER_DIR names no folder for the pictures";
    select(3);
    storeRow({{"NumberOfSchDayST", Value(0.0)}, {"ANumberOfSchDayMT", Value(180.0)}});
    EntryScreenForm& s = open("ATT_CS_RL");
    for (int i = 0; i < s.pageCount(); ++i) {
        showPage(i);
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.grab().save(QDir(folder).filePath(QString("rl_window%1.png").arg(i + 1))));
        EXPECT_TRUE(s.page(i)->canvas()->grab().save(QDir(folder).filePath(QString("rl_canvas%1.png").arg(i + 1))));
    }
}

// Page 3 "Days of Operation": lines C-1 to C-12, each box the single-track column or, with a track's
// letter before it, that track's column; tab order C-1, the track list, C-2 to C-12.
TEST_F(AttCsRlScreenTest, TheDaysPageHoldsLinesC1ToC12OverTheTrackColumns) {
    std::set<std::string> columns;
    auto info = db().query("select name from pragma_table_info('ATT_CS_RL')");
    for (; !info->eof(); info->moveNext()) columns.insert(QString::fromStdString(textOf(info->value("name"))).toUpper().toStdString());
    const PageSpec spec = daysOfOperationPageSpec(revenueLimitDaysLayout());
    struct Line {
        const char* box;
        const char* line;
        const char* format;
    };
    const Line lines[] = {
        {"txtNumberOfSchDayST", "C-1", "#,##0"},     {"cboTrack", nullptr, nullptr},
        {"txtNumberOfSchDayMT", "C-2", "#,##0"},     {"txtKADA", "C-3", "#,##0.00; (#,##0.00)"},
        {"txtKClassADA", "C-4", "#,##0.00; (#,##0.00)"}, {"txtG1to3ADA", "C-5", "#,##0.00; (#,##0.00)"},
        {"txtG1to3ClassADA", "C-6", "#,##0.00; (#,##0.00)"}, {"txtG4to6ADA", "C-7", "#,##0.00; (#,##0.00)"},
        {"txtG4to6ClassADA", "C-8", "#,##0.00; (#,##0.00)"}, {"txtG7to8ADA", "C-9", "#,##0.00; (#,##0.00)"},
        {"txtG7to8ClassADA", "C-10", "#,##0.00; (#,##0.00)"}, {"txtG9to12ADA", "C-11", "#,##0.00; (#,##0.00)"},
        {"txtG9to12ClassADA", "C-12", "#,##0.00; (#,##0.00)"},
    };
    int lastTab = -1;
    for (const Line& l : lines) {
        SCOPED_TRACE(l.box);
        const FieldSpec* f = nullptr;
        for (const FieldSpec& candidate : spec.fields)
            if (candidate.name == l.box) f = &candidate;
        ASSERT_NE(f, nullptr);
        EXPECT_GT(f->tabIndex, lastTab);
        lastTab = f->tabIndex;
        if (!l.line) continue;
        const std::string name = std::string(l.box).substr(3);
        const std::string column = name == "NumberOfSchDayST" ? name : "A" + name;
        EXPECT_TRUE(columns.count(QString::fromStdString(column).toUpper().toStdString()));
        EXPECT_TRUE(columns.count(QString::fromStdString("E" + name).toUpper().toStdString()) || name == "NumberOfSchDayST");
        EXPECT_EQ(f->format.pattern, l.format);
        bool labelled = false;
        for (const LabelSpec& label : spec.labels)
            labelled = labelled || (label.text == l.line && std::abs(label.top - f->top) <= 60);
        EXPECT_TRUE(labelled);
    }
    // Tab from C-12 reaches the page's end before the mode options and the waiver.
    for (const char* name : {"Option1", "Option2", "CHECKSBEAppWa"})
        for (const FieldSpec& f : spec.fields)
            if (f.name == name) EXPECT_GT(f.tabIndex, lastTab) << name;
    select(3);
    open("ATT_CS_RL");
    EXPECT_EQ(trackList()->count(), 5);
    EXPECT_EQ(trackList()->itemText(4), "Track E");
}

// What page 3 lets the user enter: the period, the ceased answer, the single-track days and the
// track choice decide it (the days-of-operation enabling table).
TEST_F(AttCsRlScreenTest, TheDaysPageOpensTheControlsOfItsEnablingTable) {
    const std::vector<std::string> sixteen = {"Option1", "Option2", "CHECKSBEAppWa", "cboTrack",
                                              "txtNumberOfSchDayST", "txtNumberOfSchDayMT", "txtKADA", "txtKClassADA",
                                              "txtG1to3ADA", "txtG1to3ClassADA", "txtG4to6ADA", "txtG4to6ClassADA",
                                              "txtG7to8ADA", "txtG7to8ClassADA", "txtG9to12ADA", "txtG9to12ClassADA"};
    struct Case {
        const char* what;
        int period;
        std::vector<std::pair<std::string, Value>> row;  // empty: no row
        std::set<std::string> enabled;
        bool grey;  // the boxes on the grey of display-only boxes
    };
    const std::set<std::string> allSixteen(sixteen.begin(), sixteen.end());
    const Case cases[] = {
        {"P-2, not ceased, single-track days", 2,
         {{"OptionDay", Value(int32_t{0})}, {"NumberOfSchDayST", Value(180.0)}}, {"txtNumberOfSchDayST"}, true},
        {"P-2, ceased, single-track days", 2,
         {{"OptionDay", Value(int32_t{1})}, {"NumberOfSchDayST", Value(120.0)}},
         {"Option1", "Option2", "CHECKSBEAppWa", "txtNumberOfSchDayST"}, false},
        {"Annual, a track shown", 3,
         {{"NumberOfSchDayST", Value(0.0)}, {"ANumberOfSchDayMT", Value(180.0)}}, allSixteen, false},
        {"Annual, no row", 3, {}, {"Option1", "Option2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.period, c.row.empty() ? false : true);
        if (!c.row.empty()) storeRow(c.row);
        open("ATT_CS_RL");
        for (const std::string& name : sixteen)
            EXPECT_EQ(find<QWidget>(name)->isEnabled(), c.enabled.count(name) == 1) << name;
        const QColor base = field("NumberOfSchDayST")->palette().color(QPalette::Base);
        EXPECT_EQ(base == QColor(192, 192, 192), c.grey);
        ASSERT_TRUE(closeScreen());
    }
}

// At the Annual report a multi-track charter shows Track A first; another track shows its own
// columns; a change away from unsaved typing is refused without a word; the save writes the shown
// track alone, keeps the others and turns their Nulls into 0.
TEST_F(AttCsRlScreenTest, AnnualTracksShowRefuseWhileEditedAndSaveIntoTheirOwnColumns) {
    select(3);
    setStatus(2, "NUM_RECORD = 1");
    storeRow({{"NumberOfSchDayST", Value(0.0)}, {"CHECKSBEAppWa", Value(int32_t{1})}, {"AKADA", Value(3.0)},
              {"ANumberOfSchDayMT", Value(180.0)}, {"CKADA", Value(0.0)}, {"CNumberOfSchDayMT", Value(0.0)}});
    EntryScreenForm& s = open("ATT_CS_RL");
    showDaysPage();
    EXPECT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().SelectedTrack(), "Track A");
    EXPECT_EQ(screenOf().CurrentTrack(), "Track A");
    EXPECT_EQ(shown("KADA"), "3.00");
    EXPECT_EQ(shown("NumberOfSchDayMT"), "180");
    EXPECT_EQ(days().SBEAppWa(), 1);
    EXPECT_FALSE(s.IsDirty());

    chooseTrack("Track C");
    EXPECT_EQ(screenOf().CurrentTrack(), "Track C");
    expectTrackChangeRefusedWhileTypedAndSavedApart(days(), [this](const std::string& c) { return stored(c); });
    EXPECT_EQ(CLng(stored("OptionDay")), 1);  // saved with the answers shown

    // Cancel shows the row as stored: typing on track A goes, Track A stays on show.
    typeInto("KADA", "9");
    click("cmdCancel");
    EXPECT_EQ(days().value("KADA"), 3);
    EXPECT_EQ(screenOf().CurrentTrack(), "Track A");
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(AttCsRlScreenTest, AnnualDaysNeedAModeAndTracksNeedTheSecondPeriodSaved) {
    select(3, false);
    setStatus(2, "NUM_RECORD = null");
    EntryScreenForm& s = open("ATT_CS_RL");
    clickOption("Opt2");
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a track"});
    EXPECT_EQ(rows(), 0);

    showDaysPage();
    clickOption("Option2");
    chooseTrack("Track B");  // a first track on a new row is taken
    EXPECT_EQ(screenOf().CurrentTrack(), "Track B");
    EXPECT_TRUE(field("KADA")->isEnabled());
    typeInto("KADA", "2");
    typeInto("NumberOfSchDayMT", "170");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Data not available for second period. No data should be reported in the "
                                       "tracks.\r\nCannot Save Record(s) now."});
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(days().value("KADA"), 2);  // the typing stays

    // Single track needs no second-period figures.
    clickOption("Option1");
    EXPECT_EQ(days().value("KADA"), 0);
    EXPECT_EQ(days().SelectedTrack(), "");
    typeInto("NumberOfSchDayST", "181");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 181);
    EXPECT_EQ(CLng(stored("BNumberOfSchDayMT")), 0);
    EXPECT_EQ(CDbl(stored("BKADA")), 0);
}

// A charter that ceased during the year reports its days at P-2; answering No again takes them
// back off the page and the row.
TEST_F(AttCsRlScreenTest, ACharterThatCeasedReportsItsDaysAtTheSecondPeriod) {
    select(2, false);
    EntryScreenForm& s = open("ATT_CS_RL");
    EXPECT_FALSE(find<QWidget>("Option1")->isEnabled());
    clickOption("OpDayYes");
    clickOption("Opt2");
    EXPECT_TRUE(find<QWidget>("Option1")->isEnabled());
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a track"});
    showDaysPage();
    clickOption("Option1");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Days of Operation must be reported"});
    typeInto("NumberOfSchDayST", "1205");  // three digits at most
    EXPECT_EQ(days().NumberOfSchDayST(), 120);
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 120);
    EXPECT_EQ(CDbl(stored("AKADA")), 0);
    EXPECT_EQ(CLng(stored("ENumberOfSchDayMT")), 0);
    EXPECT_EQ(CLng(stored("OptionDay")), 1);

    // Shown again: single track with its days.
    ASSERT_TRUE(closeScreen());
    open("ATT_CS_RL");
    EXPECT_TRUE(days().SingleTrack());
    EXPECT_EQ(days().NumberOfSchDayST(), 120);
    clickOption("OpDayNo");
    EXPECT_FALSE(days().SingleTrack() || days().MultiTrack());
    EXPECT_EQ(days().NumberOfSchDayST(), 0);
    EXPECT_FALSE(field("NumberOfSchDayST")->isEnabled());
    EXPECT_TRUE(screen().IsDirty());
    click("cmdRecalculate");
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 0);
    EXPECT_EQ(CLng(stored("OptionDay")), 0);
    (void)s;
}

// A ceased charter's tracks at P-2: answering No takes them off the page at once and off the
// stored row with the next save.
TEST_F(AttCsRlScreenTest, AnsweringNoAtTheSecondPeriodClearsTheTracksOnTheNextSave) {
    select(2);
    storeRow({{"OptionDay", Value(int32_t{1})}, {"NumberOfSchDayST", Value(0.0)}, {"AKADA", Value(3.0)},
              {"ANumberOfSchDayMT", Value(180.0)}});
    EntryScreenForm& s = open("ATT_CS_RL");
    EXPECT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().value("KADA"), 3);
    clickOption("OpDayNo");
    EXPECT_FALSE(app().gCharterCeasedOperation);
    EXPECT_FALSE(days().SingleTrack() || days().MultiTrack());
    EXPECT_EQ(days().value("KADA"), 0);
    EXPECT_EQ(days().NumberOfSchDayMT(), 0);
    EXPECT_FALSE(field("KADA")->isEnabled());
    EXPECT_EQ(stored("AKADA"), Value(3.0));  // stored until the save
    EXPECT_TRUE(s.IsDirty());
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(CDbl(stored("AKADA")), 0);
    EXPECT_EQ(CLng(stored("ANumberOfSchDayMT")), 0);
    EXPECT_EQ(CLng(stored("OptionDay")), 0);
}

// Check/Save tells the edit check whether single track is chosen: single-track days beyond a
// year are then reported on C-1.
TEST_F(AttCsRlScreenTest, CheckSaveTellsTheEditCheckWhetherSingleTrackIsChosen) {
    select(3);
    setStatus(2, "NUM_RECORD = 1, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-06-01 09:00:01', "
                 "LAST_MODIFIED_DATE = '2004-06-01 09:00:00'");
    storeRow({{"NumberOfSchDayST", Value(181.0)}});
    exec("delete from Error_Log");
    open("ATT_CS_RL");
    ASSERT_TRUE(days().SingleTrack());
    showDaysPage();
    typeInto("NumberOfSchDayST", "400");
    messages->clear();
    click("cmdEditCheck");
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 400);
    EXPECT_GE(scalar("select count(*) from Error_Log where FieldName like 'NumberOfSchDay%'").longValue(), 1);
}

// Entering page 3 moves on into its fields only where the days are entered: at the Annual report,
// on a saved row whose mode is chosen.
TEST_F(AttCsRlScreenTest, EnteringTheDaysPageMovesOnOnlyWhereTheDaysAreEntered) {
    struct Case {
        int period;
        bool movesOn;
    };
    for (const Case c : {Case{3, true}, Case{2, false}}) {
        SCOPED_TRACE(c.period);
        select(c.period);
        open("ATT_CS_RL");
        showDaysPage();
        QWidget* sentinel = screen().page(2)->entrySentinel();
        sentinel->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (c.movesOn)
            EXPECT_EQ(QApplication::focusWidget(), field("NumberOfSchDayST"));
        else
            EXPECT_EQ(QApplication::focusWidget(), sentinel);
        ASSERT_TRUE(closeScreen());
    }
}

// Save and Check/Save end with the single-track refresh: a single-track choice without days sets
// itself up again, and the screen's single-track handler clears the track figures. No choice the
// user can make leaves single track without days at a save that goes through, so the page's own
// properties give that state here. A Check/Save refused by the prior period stops before it.
TEST_F(AttCsRlScreenTest, SaveAndCheckSaveRefreshASingleTrackChoiceWithoutDays) {
    struct Case {
        const char* command;
        int period;
        bool refreshed;
    };
    const Case cases[] = {{"cmdRecalculate", 2, true}, {"cmdEditCheck", 2, true}, {"cmdEditCheck", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " at period " + std::to_string(c.period));
        select(c.period);
        // At the Annual report the P-2 form was saved and never checked.
        if (c.period == 3) setStatus(2, "NUM_RECORD = 1, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = null");
        storeRow({{"OptionDay", Value(int32_t{0})}, {"NumberOfSchDayST", Value(0.0)}});
        open("ATT_CS_RL");
        days().setSingleTrack(true);
        days().setValue("KADA", 2);
        days().setValue("NumberOfSchDayMT", 5);  // days, for the ended year of the Annual report
        QSignalSpy setUps(&days(), &DaysOfOperationPage::SingleTrackCheck);
        typeInto("ELEM_REGSCHL_KINDER", "4");
        messages->clear();
        click(c.command);
        EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(4.0)) << ::testing::PrintToString(messages->texts());
        EXPECT_EQ(setUps.count(), c.refreshed ? 1 : 0);
        EXPECT_EQ(days().value("KADA"), c.refreshed ? 0 : 2);
        EXPECT_EQ(days().NumberOfSchDayMT(), c.refreshed ? 0 : 5);
        EXPECT_TRUE(days().SingleTrack());
        EXPECT_TRUE(field("NumberOfSchDayST")->isEnabled());
        EXPECT_FALSE(app().gTrackChangeBlocked);
        if (!c.refreshed)
            EXPECT_EQ(messages->texts(),
                      std::vector<std::string>{"Prior period has not passed the edit check process.\r\n"
                                               "Cannot process edit check(s) now."});
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(AttCsRlScreenTest, PrintPrintsTheStoredFormWhateverIsTyped) {
    select(2);
    storeRow({});
    setStatus(2, "LAST_MODIFIED_DATE = '2004-06-01 09:00:00'");
    EntryScreenForm& s = open("ATT_CS_RL");
    typeInto("ELEM_REGSCHL_KINDER", "4");  // not saved
    s.action("mnuFile_Print")->trigger();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(printed_, std::vector<std::string>{"ATT_CS_RL"});
}

}  // namespace

namespace {

// The demo's Dunmere Classical Charter: its P-2 form saved and checked, its Annual form saved. The
// Annual check finds the second period passed, and a save of the unchanged figures keeps the
// stored keys.
TEST_F(AttCsRlScreenTest, TheDemoCharterPassedTheSecondPeriodAndItsAnnualFormChecks) {
    select(3);
    ASSERT_EQ(rows(), 1);
    const Value rowKey = stored("CERT_KEY");
    const Value formKey = status(3, "CERTIFICATE_NUMBER");
    open("ATT_CS_RL");
    EXPECT_EQ(shown("ELEM_ADA_TOT"), "154.55");
    EXPECT_EQ(shown("HIGH_ADA_TOT"), "90.50");
    EXPECT_EQ(shown("NRES_ELEM_ADA_TOT"), "10.75");
    EXPECT_EQ(shown("ELEM_SUMMERSCHL_GRADEK12_CORE"), "2,400");
    EXPECT_TRUE(questions().OptionNo());
    EXPECT_TRUE(questions().OptionDayYes());
    click("cmdEditCheck");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data has passed the edit check process"});
    EXPECT_FALSE(status(3, "LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(stored("CERT_KEY"), rowKey);
    EXPECT_EQ(status(3, "CERTIFICATE_NUMBER"), formKey);
}

}  // namespace

}  // namespace att_cs_rl_screen_test
