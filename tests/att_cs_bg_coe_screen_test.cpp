// The county-office charter block grant screen through its real window, headless, on the demo
// state's Brannoch Harbor Charter (a charter of the Brannoch county office): opened with and
// without its row, typed, saved with the engine's totals, checked, cancelled, deleted with its ADA
// allocation, printed, and its days of operation by track; checked on what the screen shows and on
// what lands in ATTCSBGCOE, ATTCSBGCOEADA and the status rows.
#include <set>

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <cstdlib>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/charter/att_cs_bg_coe_pages.h"
#include "screens/charter/att_cs_bg_coe_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/framework/screen_services.h"
#include "support/charter_screen_fixture.h"
#include "support/cut_captions.h"

namespace att_cs_bg_coe_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

constexpr corvanta::testing::DemoDistrict kCountyOffice = corvanta::testing::kCountyOfficeUnified;
constexpr int32_t kHarbor = 730021;  // Brannoch Harbor Charter: rows at P-2 and Annual, with allocation rows

const char* const kFirstYearQuestion =
    "Please respond to the question  Is this Charter School in its First Year of Operation?";
const char* const kRange = "Date Range should be between July 1st and June 30th of the current fiscal year.";

constexpr corvanta::testing::DemoCharter kHarborOnCoe{kCountyOffice, kHarbor, "Brannoch Harbor Charter", "ATTCSBGCOE",
                                                     "ATTCSBGCOE", 49, 2};

class AttCsBgCoeScreenTest : public corvanta::testing::CharterScreenFixture {
protected:
    AttCsBgCoeScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        CharterScreenFixture::SetUp();
        previousAllocation_ = setAdaAllocationWindow([this] {
            ++allocationOpened_;
            app().gGlobalParam.SchoolId = 1;  // the allocation window may move the context
        });
    }
    void TearDown() override {
        CharterScreenFixture::TearDown();
        setAdaAllocationWindow(previousAllocation_);
        app().gCoeBlockGrantPrint = false;
    }
    void formPrinted() override { printingFlag_ = app().gCoeBlockGrantPrint; }

    // The launcher's context for the charter in `period`; `withRow` false removes its row first.
    void select(int period, bool withRow = true) { selectCharter(kHarborOnCoe, period, withRow); }
    AttCsBgCoeScreen& screenOf() { return dynamic_cast<AttCsBgCoeScreen&>(screen()); }
    CharterStatusQuestions& questions() { return screenOf().questions(); }
    DaysOfOperationPage& days() { return *screenOf().daysPage(); }

    bool printingFlag_ = false;
    int allocationOpened_ = 0;
    AdaAllocationWindow previousAllocation_;
};

TEST_F(AttCsBgCoeScreenTest, OpensWithoutARowOnZerosWithItsPagesBarAndAnswers) {
    struct Case {
        int period;
        bool ceased;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.period);
        select(c.period, false);
        EntryScreenForm& s = open("ATTCSBGCOE");
        EXPECT_EQ(s.objectName(), "frmAttCsBgCoe");
        EXPECT_TRUE(s.windowTitle().endsWith(" \\ Brannoch County Office of Education \\ Brannoch Harbor Charter"));
        EXPECT_EQ(app().gCaller, "ATTCSBGCOE");
        ASSERT_EQ(s.pageCount(), 3);
        const char* names[] = {"ctlAttCsBgCoe_11", "ctlAttCsBgCoe_22", "ctlAttCsBgCoe_33"};
        const char* captions[] = {"Elementary and High School", "Supplemental Instructional Hours", "Days of Operation"};
        const int help[] = {39, 41, 36};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.page(i)->objectName(), names[i]);
            EXPECT_EQ(s.config().pages[static_cast<size_t>(i)].caption, captions[i]);
            EXPECT_EQ(s.config().pages[static_cast<size_t>(i)].helpContext, help[i]);
        }
        EXPECT_EQ(s.button("cmdADA")->text(), "&ADA Allocation");
        for (const char* b : {"cmdRecalculate", "cmdEditCheck", "cmdDelete", "cmdCancel", "cmdClose"})
            EXPECT_NE(s.button(b), nullptr) << b;

        EXPECT_EQ(value("KindergartenElementary"), "0");
        EXPECT_EQ(shown("ADATotalshigh"), "0.00");
        EXPECT_EQ(find<QWidget>("Unused11")->property("text").toString(), "0");
        EXPECT_EQ(questions().Dater(), "__/__/____");
        EXPECT_FALSE(questions().OptionYes());
        EXPECT_FALSE(questions().OptionNo());
        EXPECT_EQ(questions().OptionDayYes(), c.ceased);
        EXPECT_EQ(questions().OptionDayNo(), !c.ceased);
        EXPECT_EQ(app().gCharterCeasedOperation, c.ceased);
        EXPECT_EQ(find<QWidget>("OpDayYes")->isEnabled(), !c.ceased);
        EXPECT_FALSE(days().SingleTrack());
        EXPECT_FALSE(days().MultiTrack());
        EXPECT_EQ(days().NumberOfSchDayST(), 0);
        EXPECT_FALSE(screenOf().IsRecordLoaded());
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_FALSE(s.IsDirty());

        // Nothing stored: no allocation, nothing to delete, nothing to print.
        click("cmdADA");
        click("cmdDelete");
        s.action("mnuFile_Print")->trigger();
        EXPECT_EQ(messages->texts(),
                  (std::vector<std::string>{"Attendance Charter School Block Grant COE data must be saved before access "
                                            "to ADA allocation is allowed.",
                                            "No record(s) to delete", "No records to print"}));
        EXPECT_EQ(allocationOpened_, 0);
        messages->clear();
        ASSERT_TRUE(closeScreen());
    }
}

// Every numeric box of pages 1 and 2: bound to a column of the form table (the crossed names
// included) or an unbound grey placeholder, in its designed state; eight hours boxes take entry.
TEST_F(AttCsBgCoeScreenTest, FieldTablesBindTheFormColumnsInTheirDesignedStates) {
    std::set<std::string> columns;
    auto info = db().query("select name from pragma_table_info('ATTCSBGCOE')");
    for (; !info->eof(); info->moveNext())
        columns.insert(QString::fromStdString(textOf(info->value("name"))).toUpper().toStdString());
    const PageSpec a = attCsBgCoeSectionAPage();
    int entered = 0, placeholders = 0;
    std::map<std::string, const FieldSpec*> byName;
    for (const FieldSpec& f : a.fields) {
        if (f.kind != FieldKind::Numeric) continue;
        byName[f.name] = &f;
        if (f.name.rfind("Unused", 0) == 0) {
            ++placeholders;
            EXPECT_FALSE(f.enabled) << f.name;
            continue;
        }
        EXPECT_TRUE(columns.count(QString::fromStdString(f.column()).toUpper().toStdString())) << f.name;
        entered += f.enabled;
    }
    EXPECT_EQ(placeholders, 30);
    EXPECT_EQ(entered, 40);
    // A-3 Elementary and A-9 High School carry the other column's name.
    EXPECT_TRUE(byName.at("txtGrades1to3High")->enabled);
    EXPECT_LT(byName.at("txtGrades1to3High")->left, 8000);
    EXPECT_TRUE(byName.at("txtGrades9to12Elementary")->enabled);
    EXPECT_GT(byName.at("txtGrades9to12Elementary")->left, 8000);
    EXPECT_FALSE(byName.at("txtADATotalsElementary")->enabled);
    EXPECT_EQ(byName.at("txtKindergartenElementary")->format.pattern, "#,##0.00; (#,##0.00)");
    EXPECT_EQ(byName.at("txtKinder2")->format.pattern, "#,##0.00;(#,##0.00)");
    EXPECT_EQ(byName.at("txtKindergartenElementary")->tabIndex, 2);
    EXPECT_EQ(byName.at("txtKinder2")->tabIndex, 10);
    EXPECT_EQ(byName.at("txtClassG7to84")->tabIndex, 33);
    EXPECT_EQ(byName.at("txtClassG9to124")->tabIndex, 41);

    std::vector<std::string> open;
    for (const FieldSpec& f : attCsBgCoeHoursPage().fields) {
        EXPECT_TRUE(columns.count(QString::fromStdString(f.column()).toUpper().toStdString())) << f.name;
        if (f.enabled) open.push_back(f.column());
    }
    EXPECT_EQ(open, (std::vector<std::string>{"GradesK12CoreInstructionElementary", "GradesK12CoreInstructionHigh",
                                              "Grades7to12RemedialInstructionElementary",
                                              "Grades7to12RemedialInstructionHigh", "Grades7to9PupilsRetainedElementary",
                                              "Grades7to9PupilsRetainedHigh", "ELEM_SUMMERSCHL_RET_2TO6",
                                              "ELEM_SUMMERSCHL_STAR_2TO6"}));
}

// The engine adds section A by column and the hours into the crossed B-7 columns when the row is
// saved; the row gets its key, the status row the form key, and a P-2 save withdraws the Annual check.
TEST_F(AttCsBgCoeScreenTest, SaveStoresTheRowWithTheEngineTotalsKeysAndStatus) {
    select(2);
    storeRow({});
    setStatus(3, "NUM_RECORD = 1, NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = '2004-07-10 09:00:00'");
    EntryScreenForm& s = open("ATTCSBGCOE");
    EXPECT_TRUE(questions().OptionNo());
    EXPECT_TRUE(screenOf().IsRecordLoaded());
    for (const auto& [column, text] : std::vector<std::pair<std::string, const char*>>{
             {"KindergartenElementary", "10.5"}, {"Grades1to3High", "22.25"}, {"Grades4to6Elementary", "15"},
             {"Grades7to8Elementary", "8"}, {"Kinder2", "0.5"}, {"G1to32", "1.25"}, {"Grades9to12Elementary", "30.75"},
             {"G9to122", "0.25"}})
        typeInto(column, text);
    showPage(1);
    for (const auto& [column, text] : std::vector<std::pair<std::string, const char*>>{
             {"GradesK12CoreInstructionElementary", "120"}, {"Grades7to12RemedialInstructionElementary", "40"},
             {"Grades7to9PupilsRetainedElementary", "10"}, {"ELEM_SUMMERSCHL_RET_2TO6", "6"},
             {"ELEM_SUMMERSCHL_STAR_2TO6", "4"}, {"GradesK12CoreInstructionHigh", "50"},
             {"Grades7to12RemedialInstructionHigh", "25"}, {"Grades7to9PupilsRetainedHigh", "5"}})
        typeInto(column, text);
    EXPECT_TRUE(s.IsDirty());
    click("cmdRecalculate");

    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored("ADATotalsElementary"), Value(57.5));
    EXPECT_EQ(stored("ADATotalshigh"), Value(31.0));
    EXPECT_EQ(stored("TotalSupplementalInstructionalHoursHigh"), Value(int32_t{180}));
    EXPECT_EQ(stored("TotalSupplementalInstructionalHoursElementary"), Value(int32_t{80}));
    EXPECT_EQ(shown("TotalSupplementalInstructionalHoursHigh"), "180");
    EXPECT_EQ(shown("ADATotalsElementary"), "57.50");
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{0}));
    EXPECT_EQ(stored("NumberOfSchDayST"), Value(int32_t{0}));
    EXPECT_EQ(stored("CKADA"), Value(0.0));
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    // The form key covers the two allocation rows of the charter.
    EXPECT_EQ(status(2, "NUM_RECORD"), Value(int32_t{3}));
    EXPECT_EQ(status(2, "CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_FALSE(status(2, "LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(status(3, "NUM_ERROR"), Value(int32_t{0}));
    EXPECT_EQ(status(3, "NUM_WARNING"), Value(int32_t{0}));
    EXPECT_TRUE(status(3, "LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(s.IsDirty());
}

// The date instruction commenced, first year Yes in 2003: a real date inside the fiscal year
// passes; the empty mask and a date outside the year get the range message; a date that does not
// exist is invalid. A refused save writes nothing and keeps the typing.
TEST_F(AttCsBgCoeScreenTest, TheFirstYearDateIsCheckedBeforeAnythingIsWritten) {
    struct Case {
        const char* typed;
        const char* message;  // none: saved
    };
    const Case cases[] = {{"06302004", nullptr},   {"02292004", nullptr},          {"", kRange},
                          {"06302003", kRange},    {"02292003", "Invalid date provided"},
                          {"13012004", "Invalid date provided"}, {"07012004", kRange},
                          // A year typed with two or three digits is no year of the fiscal year's dates.
                          {"020904", "Invalid date provided"},   {"1205200", "Invalid date provided"},
                          {"07012003", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        select(2, false);
        EntryScreenForm& s = open("ATTCSBGCOE");
        click("cmdRecalculate");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{kFirstYearQuestion});
        messages->clear();
        clickOption("Opt1");
        if (*c.typed) typeDate(c.typed);
        typeInto("KindergartenElementary", "4");
        click("cmdRecalculate");
        if (c.message) {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(rows(), 0);
            EXPECT_TRUE(s.IsDirty());
            EXPECT_EQ(value("KindergartenElementary"), "4");
        } else {
            EXPECT_TRUE(messages->texts().empty());
            EXPECT_EQ(rows(), 1);
            EXPECT_EQ(stored("Dater").str().substr(0, 2), std::string(c.typed).substr(0, 2));
        }
        messages->clear();
        messages->answer(answer::No);  // the closing question of a refused save
        closeScreen();
        messages->clear();
    }
}

// A ceased charter at P-2 reports its days: the reminder, then the save refuses until a track mode
// is chosen and days are given; the single-track days and OptionDay land in the row.
TEST_F(AttCsBgCoeScreenTest, ACeasedCharterMustReportItsDaysOfOperation) {
    select(2);
    storeRow({{"Dater", Value("__/__/____")}});
    open("ATTCSBGCOE");
    EXPECT_FALSE(find<QWidget>("Option1")->isEnabled());
    clickOption("OpDayYes");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"If you select Yes, days of operation must be reported."});
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_TRUE(find<QWidget>("Option1")->isEnabled());
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a track"});
    messages->clear();
    showPage(2);
    clickOption("Option1");
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Days of Operation must be reported"});
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{0}));
    messages->clear();
    typeInto("NumberOfSchDayST", "150");
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{1}));
    EXPECT_EQ(stored("NumberOfSchDayST"), Value(int32_t{150}));
    EXPECT_EQ(stored("ANumberOfSchDayMT"), Value(int32_t{0}));
}

// An Annual multi-track row opens on track A (even when only track C has days); a track change
// while edited is refused and ends there; saved, the shown track's values go to its own columns.
TEST_F(AttCsBgCoeScreenTest, AnnualTracksLoadRefuseWhileEditedAndSaveIntoTheirOwnColumns) {
    select(3);
    setStatus(2, "NUM_RECORD = 3, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-05-02 10:00:00', "
                 "LAST_MODIFIED_DATE = '2004-05-01 10:00:00'");
    storeRow({{"OptionDay", Value(int32_t{1})}, {"CHECKSBEAppWa", Value(int32_t{2})}, {"CNumberOfSchDayMT", Value(int32_t{90})},
              {"CKADA", Value(4.5)}, {"ANumberOfSchDayMT", Value(int32_t{0})}});
    EntryScreenForm& s = open("ATTCSBGCOE");
    EXPECT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().SelectedTrack(), "Track A");
    EXPECT_EQ(screenOf().LoadedTrack(), "Track A");
    EXPECT_EQ(days().SBEAppWa(), 1);
    EXPECT_EQ(days().NumberOfSchDayMT(), 0);  // track A: Nulls show as 0
    EXPECT_FALSE(s.IsDirty());

    chooseTrack("Track C");
    EXPECT_EQ(days().NumberOfSchDayMT(), 90);
    EXPECT_EQ(days().value("KADA"), 4.5);
    showPage(2);
    typeInto("KADA", "5.25");
    EXPECT_TRUE(s.IsDirty());
    chooseTrack("Track B");
    EXPECT_EQ(days().SelectedTrack(), "Track C");
    EXPECT_EQ(screenOf().LoadedTrack(), "Track C");
    EXPECT_EQ(days().value("KADA"), 5.25);
    EXPECT_FALSE(app().gTrackChangeBlocked);  // the refusal ended with the change it refused

    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored("CKADA"), Value(5.25));
    EXPECT_EQ(stored("CNumberOfSchDayMT"), Value(int32_t{90}));
    EXPECT_EQ(stored("AKADA"), Value(0.0));  // a Null track column becomes 0
    EXPECT_EQ(stored("CHECKSBEAppWa"), Value(int32_t{1}));
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{1}));
}

// Section A and the days page where the form puts them: the status answers, the columns' own left
// edges by block, the line numbers of the later blocks, the block headings and line A-42; the days
// page's lines C-1 to C-12 and its canvas.
TEST_F(AttCsBgCoeScreenTest, PagesStandWhereTheFormPutsThem) {
    using corvanta::testing::PlacedControl;
    const std::vector<PlacedControl> sectionA = {
        {"OpDayYes", nullptr, 8445, 120, 735, 195},
        {"OpDayNo", nullptr, 9240, 120, 615, 195},
        {"Opt1", nullptr, 8440, 480, 735, 195},
        {"Opt2", nullptr, 9240, 480, 615, 195},
        {"lblFields1", "A", 7980, 720, 135, 195},
        {"txtDater", nullptr, 8445, 720, 1500, 300},
        {"txtKindergartenElementary", nullptr, 6825, 1440, 1500, 300},
        {"txtKindergartenHigh", nullptr, 8445, 1440, 1500, 300},
        {"txtGrades9to12High", nullptr, 6840, 4800, 1500, 300},
        {"txtGrades9to12Elementary", nullptr, 8445, 4800, 1500, 300},
        {"lblFields", "Extended Year Special Education Special Day Class (Divisor 175 Days)", 120, 5760, 6075, 195},
        {"lblFields1", "A-11", 6045, 6240, 600, 300},
        {"txtKinder2", nullptr, 6765, 6240, 1500, 300},
        {"Unused11", nullptr, 8385, 6240, 1500, 300},
        {"txtClassG4to62", nullptr, 6765, 8340, 1500, 300},
        {"lblFields1", "A-17", 6150, 8760, 600, 300},
        {"txtG7to82", nullptr, 6780, 8760, 1500, 300},
        {"Unused17", nullptr, 8400, 8760, 1500, 300},
        {"Unused19", nullptr, 6780, 9600, 1500, 300},
        {"txtG9to122", nullptr, 8400, 9600, 1500, 300},
        {"txtClassG9to122", nullptr, 8400, 10020, 1500, 300},
        {"lblFields",
         "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56366 (a)(7)] (Divisor 175 Days)", 120,
         10440, 6075, 435},
        {"lblFields1", "A-21", 6150, 10920, 600, 300},
        {"txtKinder3", nullptr, 6780, 10920, 1500, 300},
        {"Unused21", nullptr, 8460, 10920, 1500, 300},
        {"txtG9to123", nullptr, 8460, 14280, 1500, 300},
        {"lblFields",
         "Extended Year Special Education, Nonpublic, Nonsectarian Schools [E.C. 56836.16] (Divisor 175 Days)", 120,
         15120, 6075, 435},
        {"txtClassG7to84", nullptr, 6780, 18780, 1500, 300},
        {"lblFields1", "A-40", 6150, 19620, 600, 300},
        {"txtClassG9to124", nullptr, 8460, 19620, 1500, 300},
        {"txtADATotalsElementary", nullptr, 6780, 20160, 1500, 300},
        {"txtADATotalshigh", nullptr, 8445, 20160, 1500, 300},
        {"lblFields", "Classroom-based ADA totals", 120, 20730, 1995, 195},
        {"lblFields1", "A-42", 6060, 20730, 600, 300},
        {"txtClassTotElem", nullptr, 6765, 20730, 1500, 300},
        {"txtClassTotHigh", nullptr, 8460, 20730, 1500, 300},
    };
    const std::vector<PlacedControl> days = {
        {"picChild", nullptr, 0, 0, 10560, 7080},
        {"lblFields1", "C-1", 7920, 480, 420, 195},
        {"txtNumberOfSchDayST", nullptr, 8445, 480, 1500, 300},
        {"lblFields1", "C-2", 7920, 2160, 420, 195},
        {"txtNumberOfSchDayMT", nullptr, 8445, 2160, 1500, 300},
        {"lblFields1", "C-3", 7920, 2880, 420, 195},
        {"lblFields", "Classroom-based", 240, 3270, 6300, 300},
        {"lblFields1", "C-4", 7920, 3270, 420, 195},
        {"txtKClassADA", nullptr, 8445, 3270, 1500, 300},
        {"txtG7to8ClassADA", nullptr, 8445, 5610, 1500, 300},
        {"lblFields", "Grades 9 - 12", 240, 6000, 6300, 300},
        {"lblFields1", "C-11", 7920, 6000, 420, 195},
        {"txtG9to12ADA", nullptr, 8445, 6000, 1500, 300},
        {"lblFields", "Classroom-based", 240, 6360, 6300, 300},
        {"lblFields1", "C-12", 7920, 6360, 420, 195},
        {"txtG9to12ClassADA", nullptr, 8445, 6360, 1500, 300},
    };
    select(2);
    EntryScreenForm& s = open("ATTCSBGCOE");
    corvanta::testing::expectControlsPlaced(s.page(0), sectionA);
    EXPECT_EQ(corvanta::testing::cutCaptions(s.page(0)), std::vector<std::string>{});
    corvanta::testing::expectControlsPlaced(s.page(2), days);
}

// The first box of each run down section A shows the page from its top: the date, clicked while
// the page is scrolled a little; the kindergarten box, clicked so; the first High School box,
// reached by Tab from the foot of the Elementary column.
TEST_F(AttCsBgCoeScreenTest, TheFirstBoxOfEachRunShowsThePageFromItsTop) {
    select(2);
    storeRow({{"Dater", Value("09/02/2003")}});
    EntryScreenForm& s = open("ATTCSBGCOE");
    corvanta::testing::expectShowsPageTop(s.page(0), {
                                                         {"txtDater", "txtG7to8ClassRoomADAElem", 300},
                                                         {"txtKindergartenElementary", "txtG7to8ClassRoomADAElem", 300},
                                                         {"txtGrades9to12Elementary", "txtClassG7to84", 0},
                                                     });
}

// The days page's Tab order runs down its twelve boxes in line order, then past the page's end;
// the options, the track list and the waiver come after the end.
TEST_F(AttCsBgCoeScreenTest, TabRunsDownTheDaysBoxesInLineOrderToThePagesEnd) {
    select(3);
    setStatus(2, "NUM_RECORD = 3, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-05-02 10:00:00', "
                 "LAST_MODIFIED_DATE = '2004-05-01 10:00:00'");
    storeRow({{"OptionDay", Value(int32_t{1})}, {"NumberOfSchDayST", Value(0.0)}, {"ANumberOfSchDayMT", Value(int32_t{90})}});
    open("ATTCSBGCOE");
    showPage(2);
    ASSERT_EQ(days().SelectedTrack(), "Track A");
    field("NumberOfSchDayST")->setFocus(Qt::TabFocusReason);
    std::vector<std::string> walked;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    const std::vector<std::string> boxes = {
        "txtNumberOfSchDayMT", "txtKADA",         "txtKClassADA",     "txtG1to3ADA",  "txtG1to3ClassADA",
        "txtG4to6ADA",         "txtG4to6ClassADA", "txtG7to8ADA",     "txtG7to8ClassADA", "txtG9to12ADA",
        "txtG9to12ClassADA"};
    EXPECT_EQ(std::vector<std::string>(walked.begin(), walked.begin() + 11), boxes);
    for (const char* after : {"Option1", "Option2", "cboTrack", "CHECKSBEAppWa"}) EXPECT_NE(walked.back(), after);
    EXPECT_FALSE(screen().page(2)->isAncestorOf(QApplication::focusWidget()));
}

// The screen's pages as a user sees them, each page's whole canvas to a PNG, when a folder is
// named for it.
// Pictures for a person to look at, no test: disabled, run only where asked (the README's Tests).
TEST_F(AttCsBgCoeScreenTest, DISABLED_RendersEachPageWhenAskedTo) {
    const char* folder = std::getenv("CORVANTA_RENDER_DIR");
    ASSERT_NE(folder, nullptr) << "CORVANTA_RENDER_DIR names no folder for the pictures";
    select(3);
    storeRow({{"OptionDay", Value(int32_t{1})}, {"NumberOfSchDayST", Value(0.0)}, {"ANumberOfSchDayMT", Value(int32_t{90})}});
    EntryScreenForm& s = open("ATTCSBGCOE");
    for (int i = 0; i < s.pageCount(); ++i) {
        showPage(i);
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.grab().save(QDir(folder).filePath(QString("coe_window%1.png").arg(i + 1))));
        EXPECT_TRUE(s.page(i)->canvas()->grab().save(QDir(folder).filePath(QString("coe_canvas%1.png").arg(i + 1))));
    }
}

// Check/Save at the Annual report: the P-2 form must have passed its own check; P-2 data missing
// refuses a multi-track calendar. The save stands either way.
TEST_F(AttCsBgCoeScreenTest, AnnualCheckNeedsTheSecondPeriodChecked) {
    select(3);
    setStatus(2, "NUM_RECORD = 3, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-05-01 10:00:00', "
                 "LAST_MODIFIED_DATE = '2004-05-02 10:00:00'");
    open("ATTCSBGCOE");
    EXPECT_TRUE(days().SingleTrack());  // the demo row's 178 single-track days
    click("cmdEditCheck");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Prior period has not passed the edit check process.\r\n"
                                                          "Cannot process edit check(s) now."});
    EXPECT_EQ(status(3, "NUM_ERROR"), Value(int32_t{0}));
    EXPECT_TRUE(status(3, "LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(status(3, "LAST_MODIFIED_DATE").isNull());
    messages->clear();

    setStatus(2, "LAST_EDIT_CHECK_DATE = '2004-05-03 10:00:00'");
    click("cmdEditCheck");
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ(messages->texts().back().find("Prior period"), std::string::npos);
    EXPECT_FALSE(status(3, "LAST_EDIT_CHECK_DATE").isNull());
}

// Save and Check/Save end with the single-track refresh (a single-track choice without days sets
// itself up again, and the screen's single-track handler clears the track figures) and clear the
// refused-track flag. A Check/Save that the Annual report refuses for the prior period, either
// refusal, stops before both: the flag keeps its value. The save stands in every case. A P-2 save
// withdraws the Annual check, a row of another period that the fixture watches from the first
// opening on: each P-2 save is a test of its own.
struct SaveCase {
    const char* command;
    const char* priorStatus;  // the P-2 status row at the Annual report
    bool multiTrack;
    const char* refusal;      // the message of a refused check
};

class AttCsBgCoeSaveTest : public AttCsBgCoeScreenTest {
protected:
    void expectSaves(int period, const std::vector<SaveCase>& cases) {
        for (const SaveCase& c : cases) {
            SCOPED_TRACE(std::string(c.command) + (c.priorStatus ? std::string(", P-2: ") + c.priorStatus : "") +
                         (c.multiTrack ? ", multi track" : ""));
            select(period);
            if (c.priorStatus) setStatus(2, c.priorStatus);
            storeRow({{"NumberOfSchDayST", Value(0.0)}});
            open("ATTCSBGCOE");
            c.multiTrack ? days().setMultiTrack(true) : days().setSingleTrack(true);
            days().setValue("KADA", 2);
            days().setValue("NumberOfSchDayMT", 5);
            QSignalSpy setUps(&days(), &DaysOfOperationPage::SingleTrackCheck);
            typeInto("KindergartenElementary", "4");
            app().gTrackChangeBlocked = true;  // a change of track refused before the command
            messages->clear();
            click(c.command);
            EXPECT_EQ(stored("KindergartenElementary"), Value(4.0)) << ::testing::PrintToString(messages->texts());
            const bool refreshed = !c.refusal && !c.multiTrack;
            EXPECT_EQ(setUps.count(), refreshed ? 1 : 0);
            EXPECT_EQ(days().value("KADA"), refreshed ? 0 : 2);
            EXPECT_EQ(app().gTrackChangeBlocked, c.refusal != nullptr);
            if (c.refusal) EXPECT_EQ(messages->texts(), std::vector<std::string>{c.refusal});
            ASSERT_TRUE(closeScreen());
        }
    }
};

TEST_F(AttCsBgCoeSaveTest, SaveRefreshesTheSingleTrackChoiceAndClearsTheTrackFlag) {
    expectSaves(2, {{"cmdRecalculate", nullptr, false, nullptr}});
}

TEST_F(AttCsBgCoeSaveTest, CheckSaveAtP2RefreshesTheSingleTrackChoiceAndClearsTheTrackFlag) {
    expectSaves(2, {{"cmdEditCheck", nullptr, false, nullptr}});
}

TEST_F(AttCsBgCoeSaveTest, AnAnnualCheckRefusedForThePriorPeriodKeepsTheTrackFlag) {
    expectSaves(3, {
                       {"cmdEditCheck",
                        "NUM_RECORD = 1, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-05-03 10:00:00', "
                        "LAST_MODIFIED_DATE = '2004-05-02 10:00:00'",
                        false, nullptr},
                       {"cmdEditCheck", "NUM_RECORD = 1, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = null", false,
                        "Prior period has not passed the edit check process.\r\nCannot process edit check(s) now."},
                       {"cmdEditCheck", "NUM_RECORD = null", true,
                        "Data not available for second period. No data should be reported in the tracks.\r\n"
                        "Cannot process edit check(s) now."},
                   });
}

TEST_F(AttCsBgCoeScreenTest, CancelPutsTheStoredRowAndItsAnswersBack) {
    select(2);
    storeRow({{"Dater", Value("09/02/2003")}, {"KindergartenElementary", Value(12.5)}});
    EntryScreenForm& s = open("ATTCSBGCOE");
    EXPECT_TRUE(questions().OptionYes());
    EXPECT_TRUE(field("Dater")->isEnabled());
    typeInto("KindergartenElementary", "99");
    clickOption("Opt2");
    EXPECT_EQ(questions().Dater(), "__/__/____");
    click("cmdCancel");
    EXPECT_EQ(value("KindergartenElementary"), "12.5");
    EXPECT_TRUE(questions().OptionYes());
    EXPECT_EQ(questions().Dater(), "09/02/2003");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(stored("KindergartenElementary"), Value(12.5));
    ASSERT_TRUE(closeScreen());
    EXPECT_TRUE(messages->texts().empty());
}

// Delete takes the row, its allocation rows, the status row's figures and the form notes in one
// transaction; the screen stays open on a new record with its answers put back.
TEST_F(AttCsBgCoeScreenTest, DeleteTakesTheAllocationAfterItsOwnQuestion) {
    select(2);
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) values (2003, 2, 7, 10074, ?, 'AttCsBgCoe', 'note')",
         {Value(kHarbor)});
    setStatus(2, "NUM_RECORD = 3, LAST_MODIFIED_DATE = '2004-05-02 10:00:00'");
    open("ATTCSBGCOE");
    ASSERT_EQ(rows("ATTCSBGCOEADA"), 2);
    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"This will delete the ADA allocation.\r\nDo you really want to delete?"});
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(rows("ATTCSBGCOEADA"), 2);
    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(rows("ATTCSBGCOEADA"), 0);
    EXPECT_EQ(rows("TOLV_FORM_NOTES"), 0);
    EXPECT_TRUE(status(2, "NUM_RECORD").isNull());
    EXPECT_TRUE(status(2, "LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(questions().OptionNo());
    EXPECT_TRUE(questions().OptionDayNo());
    EXPECT_FALSE(app().gCharterCeasedOperation);
    EXPECT_EQ(value("KindergartenElementary"), "0");
    EXPECT_FALSE(screen().IsDirty());
    // The other period keeps its allocation.
    EXPECT_EQ(scalar("select count(*) from ATTCSBGCOEADA where FISCAL_YEAR = 2003 and PERIOD_ID = 3 and COUNTY_ID = 7 "
                     "and SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = ?",
                     {Value(kHarbor)})
                  .longValue(),
              2);
}

TEST_F(AttCsBgCoeScreenTest, AllocationAndPrintWorkOnTheStoredRow) {
    select(2);
    setStatus(2, "LAST_MODIFIED_DATE = '2004-05-02 10:00:00'");
    EntryScreenForm& s = open("ATTCSBGCOE");
    typeInto("KindergartenElementary", "19");
    // A stored row with edits: the allocation opens; the print waits for a save.
    click("cmdADA");
    EXPECT_EQ(allocationOpened_, 1);
    EXPECT_EQ(app().gGlobalParam.SchoolId, kHarbor);
    EXPECT_EQ(s.GParam().SchoolId, kHarbor);
    EXPECT_TRUE(s.IsDirty());
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Current record not saved and cannot be printed"});
    EXPECT_TRUE(printed_.empty());
    messages->clear();
    click("cmdCancel");
    s.action("mnuFile_Print")->trigger();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(printed_, std::vector<std::string>{"AttCsBgCoe"});
    EXPECT_TRUE(printingFlag_);
    EXPECT_FALSE(app().gCoeBlockGrantPrint);
}

}  // namespace

}  // namespace att_cs_bg_coe_screen_test
