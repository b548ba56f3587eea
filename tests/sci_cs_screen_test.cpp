// The county-program charter screen through its real window, headless, on the demo state's
// Brannoch Juvenile Court Charter (a charter run by the Brannoch county office): its four pages
// from their field tables, page 4's enabling by period, ceased answer, days and track, the save of
// the SCICS row with the engine's C-8 totals and of the SCICSTRACK rows by their rules, the
// refusals, track switching, cancel, delete and print; checked on what the window shows and on what
// lands in SCICS, SCICSTRACK and the status row.
#include <cstdlib>
#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/charter/days_of_operation_page.h"
#include "screens/county/county_screens.h"
#include "screens/county/sci_cs_pages.h"
#include "screens/county/sci_cs_screen.h"
#include "screens/framework/screen_services.h"
#include "support/cut_captions.h"
#include "support/screen_fixture.h"

namespace sci_cs_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

constexpr corvanta::testing::DemoDistrict kCountyOffice = corvanta::testing::kCountyOfficeUnified;
constexpr int32_t kCharter = 730007;  // Brannoch Juvenile Court Charter

const char* const kFirstYearQuestion =
    "Please respond to the question  Is this Charter School in its First Year of Operation?";

class SciCsScreenTest : public corvanta::testing::ScreenFixture {
protected:
    SciCsScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerCountyScreens();
        previousRoutine_ = setRoutinePrinter([this](const std::string& routine, int32_t district) {
            printed_.push_back(routine + " " + std::to_string(district));
        });
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        setRoutinePrinter(previousRoutine_);
        app().gCharterCeasedOperation = false;
        app().gTrackChangeBlocked = false;
    }

    // The launcher's context for the charter in `period`, with none of its rows of that period.
    void select(int period) {
        selectDistrict(kCountyOffice, "SCICS", period);
        app().gGlobalParam.SchoolId = kCharter;
        app().gGlobalParam.SchoolName = "Brannoch Juvenile Court Charter";
        app().gGlobalParam.UserGroup = 2;
        for (const char* table : {"SCICS", "SCICSTRACK"})
            exec(std::string("delete from ") + table + kContextWhere, contextKey());
        exec("delete from LEA_FORMS_STATUS" + kContextWhere + " and FORM_NO = 55", contextKey());
        ensureStatusRow(55, kCharter);
    }
    // A stored row of the charter in the context's period with the cells given.
    void storeRow(const std::vector<std::pair<std::string, Value>>& cells) {
        exec("insert into SCICS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, OptionDay, "
             "CHECKSBEAppWa) values (2003, ?, 7, 10074, ?, '__/__/____', 0, 0)",
             {Value(app().gGlobalParam.ReportPeriod), Value(kCharter)});
        for (const auto& [column, value] : cells)
            exec("update SCICS set " + column + " = ?" + kContextWhere, keyAfter({value}));
    }
    void storeTrack(int track, const std::vector<std::pair<std::string, Value>>& cells) {
        exec("insert into SCICSTRACK (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TrackNumber) "
             "values (2003, ?, 7, 10074, ?, ?)",
             {Value(app().gGlobalParam.ReportPeriod), Value(kCharter), Value(int32_t{track})});
        for (const auto& [column, value] : cells)
            exec("update SCICSTRACK set " + column + " = ?" + kContextWhere + " and TrackNumber = ?",
                 keyAfter({value}, {Value(int32_t{track})}));
    }
    // The context's key with the values of a statement's SET before it and of its further
    // conditions after it.
    std::vector<Value> keyAfter(std::vector<Value> before, const std::vector<Value>& after = {}) {
        const std::vector<Value> key = contextKey();
        before.insert(before.end(), key.begin(), key.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    }
    Value stored(const std::string& column) {
        return scalar("select " + column + " from SCICS" + kContextWhere, contextKey());
    }
    Value storedTrack(int track, const std::string& column) {
        return scalar("select " + column + " from SCICSTRACK" + kContextWhere + " and TrackNumber = ?",
                      keyAfter({}, {Value(int32_t{track})}));
    }
    std::set<int> trackRows() {
        std::set<int> rows;
        auto rs = db().query("select TrackNumber from SCICSTRACK" + kContextWhere, contextKey());
        for (; !rs->eof(); rs->moveNext()) rows.insert(CLng(rs->value("TrackNumber")));
        return rows;
    }
    Value status(const std::string& column) {
        return contextStatus(55, column);
    }

    SciCsScreen& screenOf() { return dynamic_cast<SciCsScreen&>(screen()); }
    CharterStatusQuestions& questions() { return screenOf().questions(); }
    DaysOfOperationPage& days() { return *screenOf().daysPage(); }
    QString value(const std::string& column) { return field(column)->property("text").toString(); }
    QString shown(QWidget* box) { return static_cast<QLineEdit*>(box)->QLineEdit::text(); }
    void clickOption(const char* name) {
        auto* b = find<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    void showPage(int index) {
        for (int i = 0; i < screen().pageCount() && !screen().page(index)->isVisible(); ++i)
            screen().ctlTabCombo1()->NextControl();
    }
    QComboBox* trackList() { return find<QComboBox>("cboTrack"); }
    void chooseTrack(const char* track) {
        // As the user picks it from the list.
        trackList()->setCurrentIndex(trackList()->findText(track));
        emit trackList()->activated(trackList()->currentIndex());
    }
    // The first-year question answered No, as the user clicks it.
    void answerNotFirstYear() { clickOption("Opt2"); }

    std::vector<std::string> printed_;
    RoutinePrinter previousRoutine_;
};

// ------------------------------------------------------------------ the pages

// Field rows of the four pages in the real window: column, display format, Tag, designed state and
// tab position; every bound box names a column of its table.
TEST_F(SciCsScreenTest, FieldRowsShowTheirColumnFormatTagStateAndTabPosition) {
    select(2);
    EntryScreenForm& s = open("SCICS");
    ASSERT_EQ(s.pageCount(), 4);
    const char* names[] = {"ctlSciCs_11", "ctlSciCs_22", "ctlSciCs_33", "ctlSciCs_44"};
    const char* captions[] = {"Elementary and High School", "ROC/P, Adults and CalWORKS",
                              "Supplemental Instructional Hours and Other", "Days of Operation"};
    const int help[] = {190, 191, 192, 501};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.page(i)->objectName(), names[i]);
        EXPECT_EQ(s.config().pages[static_cast<size_t>(i)].caption, captions[i]);
        EXPECT_EQ(s.config().pages[static_cast<size_t>(i)].helpContext, help[i]);
    }

    struct Row {
        int page;
        const char* box;
        const char* format;
        const char* tag;
        bool enabled;
        int tab;
    };
    const char* const ada = "#,##0.00; (#,##0.00)";
    const Row rows[] = {
        {0, "txtCountySchoolTuitionFundElementary", ada, "elem", true, 12},
        {0, "txtClassCountySchoolTuitionFundElementary", ada, "elem", true, 13},
        {0, "txtSpecializedSchoolsElementary", ada, "elem;disabled", false, 26},
        {0, "txtClassTechAGNationalResourceElementary", ada, "elem;disabled", false, 29},
        {0, "txtSpecializedSchoolsHigh", ada, "high", true, 60},
        {0, "txtTh8hourADAElementary", "#,##0", "elem", true, 45},
        {0, "txtCountySchoolTuitionFundHigh", ada, "high", true, 46},
        {0, "txtClassTh6hourADAHigh2", ada, "high", true, 77},
        {0, "txtTh8hourADAHigh", "#,##0", "high", true, 79},
        {1, "txtROCPElementary", ada, "elem;disabled", false, 11},
        {1, "txtROCPHigh", ada, "high", true, 23},
        {1, "txtClassADAIncludedAdultsHigh", ada, "high", true, 34},
        {2, "txtGradesKto12CoreInstructionElementary", "#,##0", "elem", true, 12},
        {2, "txtELEM_SUMMERSCHL_RET_2TO6", "#,##0;(#,##0)", "P2", true, 15},
        {2, "txtGradesK4IntensiveReadingElementary", "#,##0", "high", false, 17},
        {2, "txtELEM_SUMMERSCHL_7TO8_INT_PGM", "#,##0;(#,##0)", "elem", false, 18},
        {2, "ST5", "#,##0", "high", false, 36},
        {2, "ST6", "#,##0;(#,##0)", "disabled;high", false, 46},
        {2, "txtHIGH_SUPPL_INS_HR_TOT", "#,##0;(#,##0)", "high", false, 47},
        {2, "txtApprenticeHoursPursuantElementary", "#,##0", "elem;disabled", false, 20},
        {2, "txtApprenticeHoursPursuantHigh", "#,##0", "high", true, 24},
        {3, "txtNumberOfSchDayST", "#,##0", "AS", true, 2},
        {3, "txtNumberOfSchDayMT", "#,##0", "AM", true, 6},
        {3, "txtCtySchlTutFund", ada, "AM", true, 7},
        {3, "txtClassJuvHallsHomes", ada, "A", true, 10},
        {3, "txtClassSpecializedSchool", ada, "AM", true, 22},
        {3, "txtClassCalWorksAdults", ada, "AM", true, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        const PageSpec& spec = s.page(r.page)->spec();
        const FieldSpec* f = nullptr;
        for (const FieldSpec& candidate : spec.fields)
            if (candidate.name == r.box) f = &candidate;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->format.pattern, r.format);
        EXPECT_EQ(f->tag, r.tag);
        EXPECT_EQ(f->enabled, r.enabled);
        EXPECT_EQ(f->tabIndex, r.tab);
        QWidget* w = s.page(r.page)->findChild<QWidget*>(r.box);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->property("Tag").toString().toStdString(), r.tag);
        // Pages 1 to 3 keep their designed states on opening; page 4 is closed at P-2 without a
        // ceased answer.
        if (r.page < 3) EXPECT_EQ(w->isEnabled(), r.enabled);
        else EXPECT_FALSE(w->isEnabled());
    }
    // The placeholders show 0 and are bound to no column; lines and D-3 to D-46 are
    // whole; every bound box names a column of its table.
    for (const char* st : {"ST1", "ST3", "ST5", "ST6"}) EXPECT_EQ(find<QWidget>(st)->property("text").toString(), "0");
    auto columnsOf = [&](const char* table) {
        std::set<std::string> columns;
        auto info = db().query(std::string("select name from pragma_table_info('") + table + "')");
        for (; !info->eof(); info->moveNext())
            columns.insert(QString::fromStdString(textOf(info->value("name"))).toUpper().toStdString());
        return columns;
    };
    const std::set<std::string> scics = columnsOf("SCICS"), tracks = columnsOf("SCICSTRACK");
    const int expectedBoxes[] = {69, 24, 14, 46};
    for (int i = 0; i < 4; ++i) {
        int bound = 0;
        for (const FieldSpec& f : s.page(i)->spec().fields) {
            if (f.name.rfind("txt", 0) != 0) continue;
            ++bound;
            const std::string column = QString::fromStdString(f.column()).toUpper().toStdString();
            EXPECT_TRUE((i < 3 ? scics : tracks).count(column)) << f.name;
        }
        EXPECT_EQ(bound, expectedBoxes[i]) << names[i];
    }
    ASSERT_TRUE(closeScreen());
}

// Page 4's enabling: one predicate over the period, the ceased answer, the single-track days and
// the chosen track.
TEST_F(SciCsScreenTest, DaysPageEnablingFollowsPeriodCeasedAnswerDaysAndTrack) {
    struct Case {
        int period;
        bool ceased;
        const char* days;
        const char* track;
        bool options, waiver, list, d1, d2, program;
    };
    const Case cases[] = {
        {2, true, "0", "Track B", true, true, true, false, true, true},
        {1, false, "180", "", false, false, false, true, false, false},
        {3, true, "180", "", true, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "period " << c.period << " days " << c.days << " " << c.track);
        select(c.period);
        storeRow({{"OptionDay", Value(int32_t{c.ceased ? 1 : 0})}});
        open("SCICS");
        DaysOfOperationPage& d = days();
        app().gCharterCeasedOperation = c.ceased;
        d.setValue("NumberOfSchDayST", QString(c.days).toDouble());
        if (*c.track) {
            d.setMultiTrack(true);
            d.setSelectedTrack(c.track);
        }
        d.SetLEAType(screen().GParam());
        EXPECT_EQ(find<QWidget>("Option1")->isEnabled(), c.options);
        EXPECT_EQ(find<QWidget>("Option2")->isEnabled(), c.options);
        EXPECT_EQ(find<QWidget>("CHECKSBEAppWa")->isEnabled(), c.waiver);
        EXPECT_EQ(trackList()->isEnabled(), c.list);
        EXPECT_EQ(field("NumberOfSchDayST")->isEnabled(), c.d1);
        EXPECT_EQ(field("NumberOfSchDayMT")->isEnabled(), c.d2);
        for (const char* column : kSciCsProgramColumns) EXPECT_EQ(field(column)->isEnabled(), c.program) << column;
        // Not ceased at P-1: D-1 is open but keeps the grey of a closed box.
        if (!c.ceased && c.period != 3) {
            EXPECT_EQ(field("NumberOfSchDayST")->palette().color(QPalette::Base), QColor(192, 192, 192));
        }
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

// ------------------------------------------------------------------ opening and tracks

TEST_F(SciCsScreenTest, ANewRecordOpensOnZerosWithTheAnswersOfItsPeriod) {
    for (const int period : {2, 3}) {
        SCOPED_TRACE(period);
        select(period);
        EntryScreenForm& s = open("SCICS");
        EXPECT_EQ(s.objectName(), "frmSciCs");
        EXPECT_TRUE(s.windowTitle().endsWith(" \\ Brannoch County Office of Education \\ Brannoch Juvenile Court Charter"));
        EXPECT_EQ(value("CountySchoolTuitionFundElementary"), "0");
        EXPECT_EQ(questions().Dater(), "__/__/____");
        EXPECT_FALSE(questions().OptionYes());
        EXPECT_FALSE(questions().OptionNo());
        EXPECT_EQ(questions().OptionDayYes(), period == 3);
        EXPECT_EQ(questions().OptionDayNo(), period != 3);
        EXPECT_EQ(app().gCharterCeasedOperation, period == 3);
        // At the Annual report the ceased answers are closed without grey.
        EXPECT_EQ(find<QWidget>("OpDayYes")->isEnabled(), period != 3);
        EXPECT_FALSE(days().SingleTrack());
        EXPECT_FALSE(days().MultiTrack());
        EXPECT_EQ(days().SBEAppWa(), 0);
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_FALSE(s.IsDirty());
        // Nothing stored: nothing to delete, nothing to print.
        click("cmdDelete");
        s.action("mnuFile_Print")->trigger();
        EXPECT_EQ(messages->texts(), (std::vector<std::string>{"No record(s) to delete", "No records to print"}));
        EXPECT_TRUE(printed_.empty());
        messages->clear();
        ASSERT_TRUE(closeScreen());
    }
}

// An Annual multi-track charter (tracks A and C): it opens on track A with the waiver; track C
// shows its own values and a track without a row zeros; a change while edited is refused and the
// list shows the track on show again.
TEST_F(SciCsScreenTest, TracksLoadTheirRowsAndAChangeIsRefusedWhileEdited) {
    select(3);
    storeRow({{"OptionDay", Value(int32_t{1})}, {"CHECKSBEAppWa", Value(int32_t{2})}, {"Dater", Value("09/02/2003")}});
    storeTrack(1, {{"NumberOfSchDayMT", Value(int32_t{163})}, {"CtySchlTutFund", Value(21.5)}});
    storeTrack(3, {{"NumberOfSchDayMT", Value(int32_t{170})}, {"CtySchlTutFund", Value(8.25)},
                   {"ClassSpecializedSchool", Value(1.5)}, {"ClassCalWorksAdults", Value::null()}});
    EntryScreenForm& s = open("SCICS");
    EXPECT_TRUE(questions().OptionYes());
    EXPECT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().SelectedTrack(), "Track A");
    EXPECT_EQ(screenOf().CurrentTrack(), "Track A");
    EXPECT_EQ(days().SBEAppWa(), 1);
    EXPECT_EQ(days().NumberOfSchDayMT(), 163);
    EXPECT_EQ(days().value("CtySchlTutFund"), 21.5);
    EXPECT_TRUE(field("CtySchlTutFund")->isEnabled());
    EXPECT_FALSE(s.IsDirty());

    chooseTrack("Track C");
    EXPECT_EQ(days().NumberOfSchDayMT(), 170);
    EXPECT_EQ(days().value("ClassSpecializedSchool"), 1.5);
    EXPECT_EQ(value("ClassCalWorksAdults"), "0") << "a Null track value shows 0";
    chooseTrack("Track B");
    EXPECT_EQ(days().NumberOfSchDayMT(), 0);
    EXPECT_EQ(screenOf().CurrentTrack(), "Track B");
    chooseTrack("Track C");
    EXPECT_FALSE(s.IsDirty());

    showPage(3);
    typeInto("CtySchlTutFund", "9");
    EXPECT_TRUE(s.IsDirty());
    chooseTrack("Track A");
    EXPECT_EQ(days().SelectedTrack(), "Track C");
    EXPECT_EQ(days().value("CtySchlTutFund"), 9);
    EXPECT_TRUE(app().gTrackChangeBlocked);
    EXPECT_TRUE(messages->texts().empty());
    click("cmdCancel");
    EXPECT_FALSE(app().gTrackChangeBlocked);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(days().value("CtySchlTutFund"), 8.25);
    chooseTrack("Track A");
    EXPECT_EQ(days().value("CtySchlTutFund"), 21.5);
}

// ------------------------------------------------------------------ save

// The track rows after a save, by the ceased answer and page 4: single track row 0 only; multi
// track the chosen track's row, row 0 deleted; not ceased none, OptionDay 0.
TEST_F(SciCsScreenTest, SaveKeepsTheTrackRowsOfItsRules) {
    select(2);
    storeRow({{"OptionDay", Value(int32_t{1})}});
    storeTrack(0, {{"NumberOfSchDayST", Value(int32_t{180})}});
    EntryScreenForm& s = open("SCICS");
    EXPECT_TRUE(days().SingleTrack());
    EXPECT_EQ(days().NumberOfSchDayST(), 180);
    EXPECT_TRUE(questions().OptionDayYes());
    answerNotFirstYear();
    showPage(3);
    clickOption("Option2");
    EXPECT_EQ(days().NumberOfSchDayST(), 0);
    chooseTrack("Track B");
    typeInto("NumberOfSchDayMT", "175");
    typeInto("ClassSpecializedSchool", "2.5");
    find<QCheckBox>("CHECKSBEAppWa")->click();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(trackRows(), std::set<int>{2});
    EXPECT_EQ(storedTrack(2, "NumberOfSchDayMT"), Value(175.0));
    EXPECT_EQ(storedTrack(2, "ClassSpecializedSchool"), Value(2.5));
    EXPECT_EQ(storedTrack(2, "CtySchlTutFund"), Value(0.0));
    EXPECT_FALSE(storedTrack(2, "CERT_KEY").isNull());
    EXPECT_EQ(stored("CHECKSBEAppWa"), Value(int32_t{1}));
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{1}));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_NE(s.GParam().CertKey, 0);
    EXPECT_FALSE(s.IsDirty());

    // Single track again: row 0 holds the days, the tracks go, the waiver stays as stored.
    clickOption("Option1");
    typeInto("NumberOfSchDayST", "178");
    click("cmdRecalculate");
    EXPECT_EQ(trackRows(), std::set<int>{0});
    EXPECT_EQ(storedTrack(0, "NumberOfSchDayST"), Value(178.0));
    EXPECT_EQ(stored("CHECKSBEAppWa"), Value(int32_t{1}));

    // Not ceased: no track rows at all.
    showPage(0);
    clickOption("OpDayNo");
    EXPECT_FALSE(days().SingleTrack());
    EXPECT_EQ(days().NumberOfSchDayST(), 0);
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(trackRows().empty());
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{0}));
}

// Line C-8: the engine's totals of the stored hours, shown on page 3 after the save; the columns
// the page shows closed or not at all keep what is stored.
TEST_F(SciCsScreenTest, SaveShowsTheEngineTotalsOfSectionC) {
    select(2);
    storeRow({{"GradesK4IntensiveReadingElementary", Value(int32_t{3})},
              {"ELEM_SUMMERSCHL_7TO8_INT_PGM", Value(int32_t{2})},
              {"GradesK4IntensiveReadingHigh", Value(int32_t{50})}});
    open("SCICS");
    answerNotFirstYear();
    showPage(2);
    for (const auto& [column, text] : std::vector<std::pair<std::string, const char*>>{
             {"GradesKto12CoreInstructionElementary", "120"}, {"Grades712RemedialInstructionElementary", "40"},
             {"ELEM_SUMMERSCHL_RET_7TO9", "15"}, {"ELEM_SUMMERSCHL_RET_2TO6", "10"}, {"ELEM_SUMMERSCHL_STAR_2TO6", "5"},
             {"GradesKto12CoreInstructionHigh", "60"}, {"Grades712RemedialInstructionHigh", "25"},
             {"HIGH_SUMMERSCHL_RET_7TO9", "8"}, {"ApprenticeHoursPursuantHigh", "400"}})
        typeInto(column, text);
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(stored("ELEM_SUPPL_INS_HR_TOT"), Value(int32_t{195}));
    EXPECT_EQ(stored("HIGH_SUPPL_INS_HR_TOT"), Value(int32_t{93}));
    EXPECT_EQ(shown(field("ELEM_SUPPL_INS_HR_TOT")), "195");
    EXPECT_EQ(shown(field("HIGH_SUPPL_INS_HR_TOT")), "93");
    EXPECT_EQ(find<QWidget>("ST5")->property("text").toString(), "0");
    EXPECT_EQ(stored("GradesK4IntensiveReadingHigh"), Value(int32_t{50}));
    EXPECT_EQ(stored("ApprenticeHoursPursuantHigh"), Value(int32_t{400}));
    EXPECT_EQ(stored("OptionDay"), Value(int32_t{0}));
    EXPECT_FALSE(stored("CERT_KEY").isNull());
}

// The refusals, in their order; a refused save writes neither the rows nor the status row.
TEST_F(SciCsScreenTest, IncompleteEntriesAreRefusedWithTheirMessages) {
    struct Case {
        int period;
        bool ceased;
        const char* mode;  // "", "single", "multi"
        const char* days;
        const char* track;
        bool firstYearAnswered;
        const char* message;
        const char* firstYearDate = nullptr;  // answered Yes with this date typed
    };
    const char* const range = "Date Range should be between July 1st and June 30th of the current fiscal year.";
    const Case cases[] = {
        {3, true, "", "", "", true, "Please select a track"},
        {2, true, "", "", "", true, "Please select a track"},
        {2, true, "single", "0", "", true, "Days of Operation must be reported"},
        {2, true, "single", "-5", "", true, "Days of Operation must be reported"},  // put in as a property
        {2, false, "", "", "", false, kFirstYearQuestion},
        {2, false, "", "", "", false, range, "06302003"},
        {2, false, "", "", "", false, range, "07012004"},
        {2, false, "", "", "", false, "Invalid date provided", "02292003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        select(c.period);
        storeRow({{"OptionDay", Value(int32_t{c.ceased ? 1 : 0})}});
        EntryScreenForm& s = open("SCICS");
        if (c.firstYearAnswered) answerNotFirstYear();
        else questions().clearFirstYearAnswer();
        if (c.firstYearDate) {
            clickOption("Opt1");
            auto* date = static_cast<QLineEdit*>(field("Dater"));
            date->setFocus(Qt::MouseFocusReason);
            date->selectAll();
            QTest::keyClick(date, Qt::Key_Delete);
            date->setCursorPosition(0);
            QTest::keyClicks(date, c.firstYearDate);
        }
        typeInto("CountySchoolTuitionFundHigh", "7");
        if (std::string(c.mode) == "single") {
            showPage(3);
            clickOption("Option1");
            days().setValue("NumberOfSchDayST", QString(c.days).toDouble());
        }
        click("cmdRecalculate");
        EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(stored("CountySchoolTuitionFundHigh").isNull());
        EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
        EXPECT_TRUE(s.IsDirty());
        messages->clear();
        messages->answer(answer::No);
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

// Multi track with days but no track chosen has no row to hold them.
TEST_F(SciCsScreenTest, MultiTrackDaysWithoutATrackAreRefused) {
    select(3);
    storeRow({{"OptionDay", Value(int32_t{1})}});
    open("SCICS");
    answerNotFirstYear();
    showPage(3);
    clickOption("Option2");
    // The track's days box opens with a track only; a value put there another way is refused.
    days().setValue("NumberOfSchDayMT", 170);
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a track"});
    EXPECT_TRUE(trackRows().empty());
    messages->clear();
    messages->answer(answer::No);
}

// ------------------------------------------------------------------ delete, print, close

TEST_F(SciCsScreenTest, DeleteRemovesTheRowItsTracksStatusAndNotes) {
    select(3);
    storeRow({{"OptionDay", Value(int32_t{1})}});
    storeTrack(1, {{"NumberOfSchDayMT", Value(int32_t{163})}});
    storeTrack(3, {{"NumberOfSchDayMT", Value(int32_t{170})}});
    exec("update LEA_FORMS_STATUS set LAST_MODIFIED_DATE = '2004-07-01 10:00:00', NUM_RECORD = 1" + kContextWhere +
             " and FORM_NO = 55",
         contextKey());
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) values (2003, 3, 7, 10074, ?, 'SciCs', 'a note')",
         {Value(kCharter)});
    EntryScreenForm& s = open("SCICS");
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(printed_, std::vector<std::string>{"PrintSciCs 10074"});

    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(trackRows(), (std::set<int>{1, 3}));
    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you really want to delete?"});
    EXPECT_EQ(contextRows("SCICS"), 0);
    EXPECT_TRUE(trackRows().empty());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(contextRows("TOLV_FORM_NOTES", " and FORM_NAME = 'SciCs'"), 0);
    EXPECT_FALSE(days().SingleTrack());
    EXPECT_FALSE(days().MultiTrack());
    EXPECT_EQ(days().NumberOfSchDayMT(), 0);
    EXPECT_TRUE(questions().OptionDayNo());
    EXPECT_FALSE(s.IsDirty());
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
}

// After a delete the ceased answer is No in every period, the Annual report's too; the record the
// user then saves is stored as not ceased, without track rows.
TEST_F(SciCsScreenTest, ADeleteAnswersThatTheCharterDidNotCeaseInEveryPeriod) {
    for (const int period : {2, 3}) {
        SCOPED_TRACE(period);
        select(period);
        storeRow({{"OptionDay", Value(int32_t{1})}});
        storeTrack(0, {{"NumberOfSchDayST", Value(int32_t{175})}});
        EntryScreenForm& s = open("SCICS");
        ASSERT_TRUE(questions().OptionDayYes());
        messages->answer(answer::Yes);
        click("cmdDelete");
        ASSERT_EQ(contextRows("SCICS"), 0);
        EXPECT_TRUE(questions().OptionDayNo());
        EXPECT_FALSE(questions().OptionDayYes());
        EXPECT_FALSE(app().gCharterCeasedOperation);
        messages->clear();

        answerNotFirstYear();
        typeInto("CountySchoolTuitionFundHigh", "7");
        if (period == 3) {
            // The Annual report asks for a track whatever the answer.
            showPage(3);
            clickOption("Option1");
            typeInto("NumberOfSchDayST", "180");
        }
        click("cmdRecalculate");
        EXPECT_TRUE(messages->texts().empty()) << messages->texts().front();
        EXPECT_EQ(stored("CountySchoolTuitionFundHigh"), Value(7.0));
        EXPECT_EQ(stored("OptionDay"), Value(int32_t{0}));
        EXPECT_TRUE(trackRows().empty());
        EXPECT_FALSE(s.IsDirty());
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

// Printing waits for a save; closing with edits asks, and a refused save keeps the window open.
TEST_F(SciCsScreenTest, PrintWaitsForTheSaveAndCloseAsksToSave) {
    select(2);
    storeRow({});
    EntryScreenForm& s = open("SCICS");
    typeInto("CountySchoolTuitionFundHigh", "12abc");
    EXPECT_EQ(s.GParam().ReportPeriod, 2);
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Current record not saved and cannot be printed"});
    messages->clear();
    // Yes to the closing question: the save refuses (no first-year answer) and the window stays.
    questions().clearFirstYearAnswer();
    messages->answer(answer::Yes);
    EXPECT_FALSE(closeScreen());
    EXPECT_EQ(messages->texts(), (std::vector<std::string>{"Do you want to save the data?", kFirstYearQuestion}));
    messages->clear();
    answerNotFirstYear();
    click("cmdRecalculate");
    EXPECT_EQ(stored("CountySchoolTuitionFundHigh"), Value(12.0)) << "a box reads its leading number";
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(printed_, std::vector<std::string>{"PrintSciCs 10074"});
    ASSERT_TRUE(closeScreen());
}

// Every caption shows whole: the long apprentice hours caption of line C-9 takes two lines, and
// its label holds both.
TEST_F(SciCsScreenTest, EveryCaptionShowsWhole) {
    select(3);
    EntryScreenForm& s = open("SCICS");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        showPage(i);
        EXPECT_EQ(corvanta::testing::cutCaptions(s.page(i)), std::vector<std::string>{});
    }
}

// The headings and line numbers whose places the form gives apart from their pages' columns.
TEST_F(SciCsScreenTest, HeadingsAndLineNumbersStandWhereTheFormPutsThem) {
    struct Placed {
        int page;
        const char* name;
        const char* text;
        int left, top, width, height;  // width 0: the form gives none
    };
    const Placed labels[] = {
        {0, "lblFieldsHE", "Elementary", 6825, 1500, 1500, 336},
        {0, "lblFieldsHH", "High School", 8445, 1500, 1500, 336},
        {1, "lblFields1", "B-1", 6435, 540, 0, 0},
        {1, "lblFields1", "B-2", 6435, 1020, 0, 0},
        {1, "lblFields1", "B-3", 6435, 1755, 0, 0},
        {1, "lblFields1", "B-4", 6435, 2235, 0, 0},
        {1, "lblFields1", "B-5", 6435, 2715, 0, 0},
        {1, "lblFields1", "B-6", 6435, 3210, 0, 0},
        {1, "lblFields1", "B-7", 6435, 3690, 0, 0},
        {1, "lblFields1", "B-8", 6435, 4170, 0, 0},
        {1, "lblFields1", "B-9", 6435, 4905, 0, 0},
        {1, "lblFields1", "B-10", 6375, 5385, 420, 0},
        {1, "lblFields1", "B-11", 6375, 5865, 420, 0},
        {1, "lblFields1", "B-12", 6375, 6360, 420, 0},
        {2, "lblFields1", "C-1", 6255, 1140, 300, 195},
        {2, "lblFields1", "C-2", 6255, 1560, 300, 195},
        {2, "lblFields1", "C-3", 6255, 2040, 300, 195},
        {2, "lblFields1", "C-4", 6255, 2460, 300, 195},
        {2, "lblFields1", "C-5", 6255, 2940, 300, 195},
        {2, "lblFields1", "C-6", 6255, 3420, 300, 195},
        {2, "lblFields1", "C-7", 6255, 3840, 300, 195},
        {2, "lblFields1", "C-8", 6240, 4380, 300, 195},
        {2, "lblFields1", "C-9", 6255, 5220, 300, 195},
        {3, "lblFields1", "D-1", 7965, 480, 420, 195},
        {3, "lblFields1", "D-2", 7965, 2160, 420, 195},
        {3, "lblFields1", "D-3", 7920, 2880, 420, 195},
        {3, "lblFields1", "D-29", 7920, 14040, 420, 195},
        {3, "lblFields1", "D30", 7950, 14430, 360, 195},
        {3, "lblFields1", "D-31", 7920, 14880, 420, 195},
    };
    select(3);
    EntryScreenForm& s = open("SCICS");
    for (const Placed& p : labels) {
        SCOPED_TRACE(p.text);
        QLabel* l = nullptr;
        for (QLabel* c : s.page(p.page)->canvas()->findChildren<QLabel*>(p.name))
            if (c->text() == p.text) l = c;
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->pos(), QPoint(twips(p.left), twips(p.top)));
        if (p.width) EXPECT_EQ(l->width(), twips(p.width));
        if (p.height) EXPECT_EQ(l->height(), twips(p.height));
        EXPECT_TRUE(corvanta::testing::textWhole(l));
    }
    // Pictures to look at: the canvases whole.
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(s.page(i)->canvas()->grab().save(folder + QString("/scics_canvas%1.png").arg(i + 1)));
}

// The screen as a user sees it, each page to a PNG, when a folder is named for it.
// Pictures for a person to look at, no test: disabled, run only where asked (the README's Tests).
TEST_F(SciCsScreenTest, DISABLED_RendersEachPageWhenAskedTo) {
    const char* folder = std::getenv("CORVANTA_RENDER_DIR");
    ASSERT_NE(folder, nullptr) << "CORVANTA_RENDER_DIR names no folder for the pictures";
    select(3);
    storeRow({{"OptionDay", Value(int32_t{1})}, {"CountySchoolTuitionFundHigh", Value(12.5)}});
    storeTrack(1, {{"NumberOfSchDayMT", Value(int32_t{163})}, {"CtySchlTutFund", Value(21.5)}});
    EntryScreenForm& s = open("SCICS");
    for (int i = 0; i < 4; ++i) {
        showPage(i);
        QCoreApplication::processEvents();
        EXPECT_TRUE(s.grab().save(QDir(folder).filePath(QString("scics_page%1.png").arg(i + 1))));
    }
}

// ------------------------------------------------------------------ the ceased-operation reminder

// Answering Yes to "Did the charter school cease operation" reminds the user to report the days of
// operation on a new record or once the record is saved, before the Annual report only; a record
// opened from the database and not yet saved gets no reminder.
TEST_F(SciCsScreenTest, CeasedYesRemindsOfTheDaysOnANewOrSavedRecordBeforeTheAnnualReport) {
    const std::vector<std::string> reminder{"If you select Yes, days of operation must be reported."};
    struct Case {
        const char* name;
        int period;
        bool storedRow, saveFirst;
        bool reminded;
    };
    const Case cases[] = {
        {"new record at P-2", 2, false, false, true},
        {"stored record at P-2, not saved yet", 2, true, false, false},
        {"stored record at P-2 after a save", 2, true, true, true},
        {"new record at Annual", 3, false, false, false},
        {"stored record at Annual after a save", 3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.period);
        if (c.storedRow) storeRow({{"OptionDay", Value(int32_t{0})}});
        open("SCICS");
        if (c.saveFirst) {
            answerNotFirstYear();
            if (c.period != 3) {
                clickOption("OpDayNo");
            } else {  // the year is over: its days are reported
                showPage(3);
                clickOption("Option1");
                typeInto("NumberOfSchDayST", "180");
            }
            click("cmdRecalculate");
            ASSERT_TRUE(screenOf().IsSaved()) << ::testing::PrintToString(messages->texts());
        }
        messages->clear();
        if (c.period == 3) {
            // At the Annual report the answers are closed: only the program sets them.
            EXPECT_FALSE(find<QWidget>("OpDayYes")->isEnabled());
            questions().setOptionDayNo(true);
            questions().setOptionDayYes(true);
        } else {
            clickOption("OpDayYes");
        }
        EXPECT_TRUE(questions().OptionDayYes());
        EXPECT_TRUE(app().gCharterCeasedOperation);
        EXPECT_EQ(messages->texts(), c.reminded ? reminder : std::vector<std::string>{});
        messages->clear();
        messages->answer(answer::No);  // the closing question: the answer goes unsaved
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

// The status answers and the date follow the end sentinel in the tab order: the ceased answer, the
// first-year answer, the date, each answer group passed in one stop. Reached by click, Tab goes
// on over them; Tab from the last box turns to the next page, past them.
TEST_F(SciCsScreenTest, TabGoesFromTheCeasedAnswerToTheFirstYearAnswerAndTheDate) {
    select(2);
    storeRow({{"Dater", Value("9/2/2003")}});
    EntryScreenForm& s = open("SCICS");
    ASSERT_TRUE(questions().OptionYes());
    ASSERT_TRUE(field("Dater")->isEnabled());
    auto tab = [&](bool forward) {
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        return focusName().toStdString();
    };
    clickOption("OpDayNo");
    ASSERT_EQ(focusName(), "OpDayNo");
    std::vector<std::string> walked;
    for (bool forward : {true, true, false, false}) walked.push_back(tab(forward));
    EXPECT_EQ(walked, (std::vector<std::string>{"Opt1", "txtDater", "Opt1", "OpDayNo"}));
    // Walking over the answers answered nothing.
    EXPECT_TRUE(questions().OptionYes());
    EXPECT_TRUE(questions().OptionDayNo());
    EXPECT_EQ(questions().Dater(), "09/02/2003");

    field("Th8hourADAHigh")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tab(true), "txtROCPHigh");
    EXPECT_TRUE(s.page(1)->isVisible());
}

}  // namespace

// Line A-1 shows section A from its top (the questions and the column headings) whichever way its
// box takes the focus: clicked on a page scrolled a little, or reached by Tab from the foot of the
// Elementary column.
TEST_F(SciCsScreenTest, LineA1ShowsTheSectionFromItsTop) {
    select(2);
    EntryScreenForm& s = open("SCICS");
    corvanta::testing::expectShowsPageTop(
        s.page(0), {
                       {"txtCountySchoolTuitionFundElementary", "txtClassCountySchoolTuitionFundElementary", 300},
                       {"txtCountySchoolTuitionFundHigh", "txtTh8hourADAElementary", 0},
                   });
}

}  // namespace sci_cs_screen_test
