// The days of operation of the charter block grant screen: the shared days-of-operation page in a
// test host (its enabling table, its modes and the refusal of a track change), the section B
// page of the elementary and high school layout, and the screen itself headless: tracks loaded,
// refused and saved into their own columns, single-track days of a charter that ceased operation.
#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/charter/days_of_operation_page.h"
#include "core/tab_combo.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/charter_screen_fixture.h"
#include "support/cut_captions.h"

namespace att_cs_bg_u_days_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kElementary;
using corvanta::testing::kUnified;

namespace {

constexpr int32_t kHillsideCharter = 730005;   // unified, no demo rows
constexpr int32_t kDiscoveryCharter = 730002;  // elementary (layout 43), no demo rows

const DaysOfOperationLayout kLayout = blockGrantDaysLayout();

// The page alone, as a host would hold it, with the globals it reads set by each case.
class DaysOfOperationPageTest : public corvanta::testing::CharterScreenFixture {
protected:
    DaysOfOperationPageTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    template <class W = QWidget> W* child(DaysOfOperationPage& p, const char* name) {
        return p.findChild<W*>(name);
    }
};

TEST_F(DaysOfOperationPageTest, EnablingFollowsTypePeriodCeasedAnswerDaysAndTrack) {
    struct Case {
        int16_t type;
        int32_t period;
        bool ceased;
        double days;
        const char* track;
        bool modes, waiver, list, single, multiSet;
    };
    const Case cases[] = {
        {2, 3, false, 120, "", true, false, false, true, false},
        {2, 3, false, 0, "Track B", true, true, true, true, true},
        {2, 3, false, 0, "", true, false, false, false, false},
        {2, 1, true, 120, "", true, true, false, true, false},
        {2, 1, true, 0, "Track B", true, true, true, false, true},
        {2, 1, true, 0, "", true, true, false, false, false},
        {2, 2, false, 0, "Track B", false, false, false, false, false},
        {2, 2, false, 120, "", false, false, false, false, false},
        {1, 2, false, 0, "Track B", false, false, false, false, false},
        {11, 2, true, 0, "", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", period " << c.period << ", ceased " << c.ceased
                                        << ", days " << c.days << ", " << c.track);
        QWidget host;
        auto* page = new DaysOfOperationPage(kLayout, &host);
        app().gCurrentRecordType = c.type;
        app().gCharterCeasedOperation = c.ceased;
        app().gGlobalParam.ReportPeriod = c.period;
        GlobalParam context;
        context.ReportPeriod = c.period;
        page->setValue("NumberOfSchDayST", c.days);
        page->setSelectedTrack(c.track);
        page->SetLEAType(context);
        // What the user can reach: a control inside a closed frame cannot be used.
        EXPECT_EQ(child(*page, "Option1")->isEnabled(), c.modes);
        EXPECT_EQ(child(*page, "Option2")->isEnabled(), c.modes);
        EXPECT_EQ(child(*page, "CHECKSBEAppWa")->isEnabled(), c.waiver);
        EXPECT_EQ(child(*page, "cboTrack")->isEnabled(), c.list);
        EXPECT_EQ(child(*page, "txtNumberOfSchDayST")->isEnabled(), c.single);
        for (const char* name : kTrackValues)
            EXPECT_EQ(page->field(name)->isEnabled(), c.multiSet) << name;
        EXPECT_EQ(page->SelectedTrack(), QString(c.track));
    }
}

// Tab order of the block grant's page: the waiver and the options follow the end sentinel. Past
// the last open box the end is reached (the host turns the page only for a row whose mode is
// chosen); from there the next Tab comes to the options.
TEST_F(DaysOfOperationPageTest, TheOptionsFollowTheEndOfThePage) {
    QWidget host;
    auto* page = new DaysOfOperationPage(kLayout, &host);
    app().gCurrentRecordType = 2;
    app().gCharterCeasedOperation = false;
    app().gGlobalParam.ReportPeriod = 3;
    GlobalParam context;
    context.ReportPeriod = 3;
    page->setValue("NumberOfSchDayST", 120);
    page->SetLEAType(context);
    host.resize(740, 480);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    int ends = 0;
    QObject::connect(page, &EntryPage::OnReachEnd, [&] { ++ends; });
    page->field("NumberOfSchDayST")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), page->endSentinel());
    EXPECT_EQ(ends, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), child(*page, "Option1"));
}

TEST_F(DaysOfOperationPageTest, ModesTracksAndTheRefusalOfATrackChange) {
    QWidget host;
    DaysOfOperationPage page(kLayout, &host);
    int single = 0, multi = 0, changes = 0, waivers = 0;
    bool refuse = false;
    QString shownTrack;
    QObject::connect(&page, &DaysOfOperationPage::SingleTrackCheck, [&] { ++single; });
    QObject::connect(&page, &DaysOfOperationPage::MultiTrackCheck, [&] { ++multi; });
    QObject::connect(&page, &DaysOfOperationPage::SBEChecked, [&] { ++waivers; });
    QObject::connect(&page, &DaysOfOperationPage::MultiTrackClicked, [&] {
        ++changes;
        if (refuse) {
            app().gTrackChangeBlocked = true;
            page.setSelectedTrack(shownTrack);
        } else {
            shownTrack = page.SelectedTrack();
        }
    });
    // Line numbers and the three-digit days box.
    EXPECT_EQ(page.findChildren<QWidget*>("txtKADA").size(), 1);
    auto* days = page.findChild<QLineEdit*>("txtNumberOfSchDayST");
    days->setFocus();
    QTest::keyClick(days, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(days, "1234");
    EXPECT_EQ(page.NumberOfSchDayST(), 123);

    page.setMultiTrack(true);
    EXPECT_EQ(multi, 1);
    EXPECT_FALSE(page.field("NumberOfSchDayST")->isEnabled());
    EXPECT_FALSE(page.field("KADA")->isEnabled());  // no track yet
    page.setSelectedTrack("Track B");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(page.field("KADA")->isEnabled());
    // An ADA box takes seven digits before the decimal point and two after it.
    auto* ada = page.findChild<QLineEdit*>("txtKADA");
    ada->setFocus();
    QTest::keyClick(ada, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ada, "12345678.125");
    EXPECT_EQ(page.fieldValue("KADA"), 1234567.12);
    // The host refuses: the list goes back to the track shown.
    refuse = true;
    page.setSelectedTrack("Track C");
    EXPECT_EQ(page.SelectedTrack(), "Track B");
    EXPECT_TRUE(app().gTrackChangeBlocked);
    // The flag left by that refusal does not undo a change the host now accepts.
    refuse = false;
    page.setSelectedTrack("Track D");
    EXPECT_EQ(page.SelectedTrack(), "Track D");
    EXPECT_EQ(shownTrack, "Track D");
    EXPECT_FALSE(app().gTrackChangeBlocked);
    // The same track again: nothing happens.
    const int before = changes;
    page.setSelectedTrack("Track D");
    EXPECT_EQ(changes, before);
    page.setSelectedTrack("Track Z");  // names no item: not taken
    EXPECT_EQ(page.SelectedTrack(), "Track D");

    page.setSBEAppWa(1);
    EXPECT_EQ(waivers, 1);
    page.setSingleTrack(true);
    EXPECT_EQ(single, 1);
    EXPECT_FALSE(page.MultiTrack());
    EXPECT_EQ(page.SelectedTrack(), "");
    EXPECT_EQ(page.SBEAppWa(), 0);
    EXPECT_EQ(waivers, 2);
    EXPECT_TRUE(page.field("NumberOfSchDayST")->isEnabled());
    EXPECT_FALSE(page.field("cboTrack")->isEnabled());
    EXPECT_EQ(qobject_cast<QComboBox*>(page.field("cboTrack"))->count(), 5);
    EXPECT_EQ(trackLetter("Track E"), 'E');
    EXPECT_EQ(trackLetter("track e"), 0);
}

TEST_F(DaysOfOperationPageTest, TheElementaryAndHighSchoolSectionBLayoutBindsTwentyColumnsTenOpen) {
    QWidget host;
    EntryPage page(attCsBgEhsSectionBPage(), &host);
    int bound = 0, open = 0;
    for (QWidget* f : page.fields()) {
        if (!f->objectName().startsWith("txt")) continue;
        ++bound;
        if (f->isEnabled()) ++open;
    }
    EXPECT_EQ(bound, 20);
    EXPECT_EQ(open, 10);
    EXPECT_TRUE(page.field("ELEM_SP_ED_56836_4TO6")->isEnabled());  // bound without regard to case
    EXPECT_FALSE(page.field("HIGH_SP_ED_56836_4TO6")->isEnabled());
    EXPECT_TRUE(page.field("ClassB10High")->isEnabled());
    EXPECT_FALSE(page.field("ClassB10Elem")->isEnabled());
    EXPECT_EQ(page.field("HIGH_SP_ED_56836_1TO3")->toolTip(), "Grades 1 - 3::");
    EXPECT_EQ(page.field("HIGH_SP_ED_56836_7TO8")->toolTip(), "Grades 7 - 8::");
    EXPECT_EQ(page.field("ELEM_SP_ED_56836_9TO12")->toolTip(), "Grades 9 - 12::");
    EXPECT_EQ(page.field("HIGH_SP_ED_56836_9TO12")->toolTip(), "Grades 9 - 12:");
    auto* heading = page.findChild<QLabel*>("lblFieldsH");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), "Special Ed-Nonpublic, Nonsectarian Schools/ Licensed Children's Institutions ADA per "
                               "[E.C. 56836.16] included in Section A");
}

// ------------------------------------------------------------------ the screen

class AttCsBgUDaysTest : public corvanta::testing::CharterScreenFixture {
protected:
    AttCsBgUDaysTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void select(const corvanta::testing::DemoDistrict& d, int32_t school, int period) {
        selectCharter({d, school, nullptr, "ATT_CS_BG_U", "ATT_CS_BG_U", 45, 4}, period);
    }
    const GlobalParam& g() const { return app().gGlobalParam; }
    Value stored(const std::string& column, int type = 2) {
        return scalar("select " + column + " from ATT_CS_BG_U where SCHOOL_ID = ? and PERIOD_ID = ? and TYPE = ?",
                      {Value(g().SchoolId), Value(g().ReportPeriod), Value(type)});
    }
    AttCsBgUScreen& screenOf() { return dynamic_cast<AttCsBgUScreen&>(screen()); }
    DaysOfOperationPage& days() { return *screenOf().daysPage(); }
};

TEST_F(AttCsBgUDaysTest, AnnualTracksLoadRefuseWhileEditedAndSaveIntoTheirOwnColumns) {
    select(kUnified, kHillsideCharter, 3);
    // The P-2 form was saved; the Annual hours row reports track A, track B never saved.
    exec("insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, NUM_RECORD, PY_REASON_CODE, PY_FORMS_CORRECTED) values (2003, 2, 7, 61004, ?, 45, 1, 0, 'No')",
         {Value(kHillsideCharter)});
    exec("insert into ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, OptionDay, NumberOfSchDayST, CHECKSBEAppWa, AKADA, ANumberOfSchDayMT, "
         "CKADA, CKClassADA, CNumberOfSchDayMT) values (2003, 3, 7, 61004, ?, 7, 61004, 2, 45, 0, 0, 1, 3, 180, 0, 0, 0)",
         {Value(kHillsideCharter)});
    EntryScreenForm& s = open("ATT_CS_BG_U");
    ASSERT_EQ(app().gCurrentRecordType, 2);
    EXPECT_TRUE(app().gCharterCeasedOperation);  // the Annual report has ended the year
    EXPECT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().SelectedTrack(), "Track A");
    EXPECT_EQ(screenOf().CurrentTrack(), "Track A");
    EXPECT_EQ(days().value("KADA"), 3);
    EXPECT_EQ(days().NumberOfSchDayMT(), 180);
    EXPECT_EQ(days().SBEAppWa(), 1);
    EXPECT_TRUE(field("KADA")->isEnabled());
    EXPECT_FALSE(s.IsDirty());

    chooseTrack("Track C");
    EXPECT_EQ(screenOf().CurrentTrack(), "Track C");
    expectTrackChangeRefusedWhileTypedAndSavedApart(days(), [this](const std::string& c) { return stored(c); });
    EXPECT_EQ(days().NumberOfSchDayMT(), 180);
}

TEST_F(AttCsBgUDaysTest, AnnualTracksNeedTheSecondPeriodFormSaved) {
    select(kUnified, kHillsideCharter, 3);
    exec("insert into ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, OptionDay, NumberOfSchDayST, BNumberOfSchDayMT) "
         "values (2003, 3, 7, 61004, ?, 7, 61004, 2, 45, 0, 0, 170)",
         {Value(kHillsideCharter)});
    EntryScreenForm& s = open("ATT_CS_BG_U");
    ASSERT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().NumberOfSchDayMT(), 0);  // track A comes first, also when only B has days
    typeInto("KADA", "2");
    messages->clear();
    click("cmdRecalculate");
    // A charter reports its days (the Annual report counts as ceased): first the days are asked for.
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Days of Operation must be reported"});
    typeInto("NumberOfSchDayMT", "170");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Data not available for second period. No data should be reported in the "
                                       "tracks.\r\nCannot Save Record(s) now."});
    EXPECT_TRUE(stored("AKADA").isNull());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(days().value("KADA"), 2);

    // Single track needs no second-period figures, but a mode must be chosen at the Annual report.
    clickOption("Option1");
    EXPECT_EQ(days().value("KADA"), 0);
    typeInto("NumberOfSchDayST", "181");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 181);
    EXPECT_EQ(CLng(stored("BNumberOfSchDayMT")), 0);
}

TEST_F(AttCsBgUDaysTest, ACharterThatCeasedReportsItsSingleTrackDays) {
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    addNew(2);
    clickOption("Opt2");
    EXPECT_FALSE(find<QWidget>("Option1")->isEnabled());  // not ceased: no days at P-2
    messages->clear();
    clickOption("OpDayYes");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"If you select Yes, days of operation must be reported."});
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_TRUE(find<QWidget>("Option1")->isEnabled());

    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a track"});
    clickOption("Option1");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Days of Operation must be reported"});
    ASSERT_TRUE(s.IsNewRecord());

    typeInto("NumberOfSchDayST", "120");
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 120);
    EXPECT_EQ(CLng(stored("OptionDay")), 1);
    EXPECT_EQ(CLng(stored("FORM_NO")), 43);
    int nonZero = 0;
    for (const char* t : {"A", "B", "C", "D", "E"})
        for (const char* v : kTrackValues) nonZero += CDbl(stored(std::string(t) + v)) != 0 ? 1 : 0;
    EXPECT_EQ(nonZero, 0);

    // Shown again, the row is single track with its days.
    ASSERT_TRUE(closeScreen());
    open("ATT_CS_BG_U");
    EXPECT_TRUE(days().SingleTrack());
    EXPECT_EQ(days().NumberOfSchDayST(), 120);
    EXPECT_TRUE(find<QRadioButton>("OpDayYes")->isChecked());

    // Answering No clears the page and the row's days in memory; the save stores it so.
    clickOption("OpDayNo");
    EXPECT_EQ(days().NumberOfSchDayST(), 0);
    EXPECT_FALSE(days().SingleTrack());
    EXPECT_EQ(CLng(screenOf().FormRecordset()->value("NumberOfSchDayST")), 0);
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 120);
    click("cmdRecalculate");
    EXPECT_EQ(CLng(stored("NumberOfSchDayST")), 0);
    EXPECT_EQ(CLng(stored("OptionDay")), 0);
}

TEST_F(AttCsBgUDaysTest, ANewMultiTrackRowTakesItsFirstTrackBeforeItIsSaved) {
    // The charter saved its P-2 form; its Annual report starts empty.
    select(kElementary, kDiscoveryCharter, 3);
    storeCeasedBlockGrantForm();
    EntryScreenForm& s = open("ATT_CS_BG_U");
    addNew(2);
    ASSERT_TRUE(s.IsDirty());
    clickOption("Opt2");
    clickOption("Option2");
    EXPECT_FALSE(field("KADA")->isEnabled());  // no track yet
    chooseTrack("Track B");
    EXPECT_EQ(days().SelectedTrack(), "Track B");
    EXPECT_TRUE(field("KADA")->isEnabled());
    typeInto("NumberOfSchDayMT", "170");
    typeInto("KADA", "2");
    // Another track now would take the typed figures with it: refused.
    chooseTrack("Track C");
    EXPECT_EQ(days().SelectedTrack(), "Track B");
    EXPECT_EQ(days().value("KADA"), 2);
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
    EXPECT_EQ(CLng(stored("BNumberOfSchDayMT")), 170);
    EXPECT_EQ(stored("BKADA"), Value(2.0));
    EXPECT_EQ(CLng(stored("ANumberOfSchDayMT")), 0);
    EXPECT_EQ(CLng(stored("FORM_NO")), 43);
}

TEST_F(AttCsBgUDaysTest, AnElementaryCharterShowsItsCeasedTrackBRow) {
    select(kElementary, kDiscoveryCharter, 2);
    storeCeasedBlockGrantForm();
    EntryScreenForm& s = open("ATT_CS_BG_U");
    ASSERT_EQ(s.FormRecordset()->recordCount(), 2);
    for (int i = 0; i < 2 && app().gCurrentRecordType != 2; ++i) click("cmdMoveNext");
    ASSERT_EQ(app().gCurrentRecordType, 2);
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().SelectedTrack(), "Track A");
    EXPECT_EQ(days().NumberOfSchDayMT(), 0);
    chooseTrack("Track B");
    EXPECT_EQ(days().NumberOfSchDayMT(), 175);
    EXPECT_EQ(days().value("G1to3ClassADA"), 28);
    EXPECT_TRUE(field("KADA")->isEnabled());
    EXPECT_EQ(CLng(s.FormRecordset()->value("FORM_NO")), 43);
}

// Cancel drops what was typed into the boxes of the row on show, not what the user answered: the
// first-year and the ceased answers stay as clicked (and with them whether the charter ceased),
// and a multi-track row stays on the track the page shows, with that track's stored figures.
TEST_F(AttCsBgUDaysTest, CancelKeepsTheChartersAnswersAndTheTrackOnShow) {
    select(kElementary, kDiscoveryCharter, 2);
    storeCeasedBlockGrantForm();
    EntryScreenForm& s = open("ATT_CS_BG_U");
    click("cmdMoveNext");
    ASSERT_EQ(app().gCurrentRecordType, 2);
    ASSERT_TRUE(find<QRadioButton>("OpDayYes")->isChecked());
    ASSERT_TRUE(find<QRadioButton>("Opt2")->isChecked());

    chooseTrack("Track B");
    typeInto("KADA", "99");
    ASSERT_TRUE(s.IsDirty());
    click("cmdCancel");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_TRUE(days().MultiTrack());
    EXPECT_EQ(days().SelectedTrack(), "Track B");
    EXPECT_EQ(screenOf().CurrentTrack(), "Track B");
    EXPECT_EQ(days().value("KADA"), 12.5) << "track B's stored figure";
    EXPECT_EQ(days().NumberOfSchDayMT(), 175);
    EXPECT_EQ(app().gCurrentRecordType, 2);
    EXPECT_EQ(screenOf().Label1()->text(),
              "Block Grant Elementary/High    -    Supplemental Instructional Hours and Days of Operation");

    // The answers clicked stay; the No gave up the row's days, and the row on show stays without them.
    clickOption("Opt1");
    clickOption("OpDayNo");
    ASSERT_FALSE(app().gCharterCeasedOperation);
    messages->clear();
    click("cmdCancel");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_TRUE(find<QRadioButton>("Opt1")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("OpDayNo")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("OpDayYes")->isChecked());
    EXPECT_FALSE(app().gCharterCeasedOperation);
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(app().gCurrentRecordType, 2);
    EXPECT_EQ(s.navigator()->text(), "2 of 2");
    EXPECT_EQ(days().NumberOfSchDayMT(), 0);
    EXPECT_EQ(days().value("KADA"), 0);
    EXPECT_EQ(CLng(stored("BNumberOfSchDayMT")), 175) << "nothing is written";

    // Cancel of an Add New: the answers on show were the new row's, so the row comes back whole,
    // with its own answers and days.
    addNew(1);
    ASSERT_TRUE(s.IsNewRecord());
    click("cmdCancel");
    EXPECT_EQ(app().gCurrentRecordType, 2);
    EXPECT_EQ(s.navigator()->text(), "2 of 2");
    EXPECT_TRUE(find<QRadioButton>("OpDayYes")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("Opt2")->isChecked());
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_TRUE(days().MultiTrack());
    chooseTrack("Track B");
    EXPECT_EQ(days().NumberOfSchDayMT(), 175);
}

// A new hours row saved is a stored row: an answer clicked on it afterwards is the user's, and a
// Cancel then keeps it on show, as on any stored row, while the figure typed goes back to the one
// stored. Nothing is written.
TEST_F(AttCsBgUDaysTest, CancelOfANewRowOnceSavedKeepsTheAnswerClickedSinceTheSave) {
    struct Case {
        const char* name;
        const char* clicked;  // clicked after the save; the row was saved with No to both questions
        bool firstYear, ceased;
        std::vector<std::string> said;  // on the click
    };
    const Case cases[] = {
        {"the first-year answer turned to Yes", "Opt1", true, false, {}},
        {"the ceased answer turned to Yes", "OpDayYes", false, true,
         {"If you select Yes, days of operation must be reported."}},
    };
    select(kElementary, kDiscoveryCharter, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().gCharterCeasedOperation = false;
        EntryScreenForm& s = open("ATT_CS_BG_U");
        addNew(2);
        clickOption("Opt2");
        clickOption("OpDayNo");
        typeInto("ELEM_SUMMERSCHL_GRADEK12_CORE", "120");
        messages->clear();
        click("cmdRecalculate");
        ASSERT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
        ASSERT_EQ(rows(), 1);
        ASSERT_FALSE(s.IsNewRecord());

        clickOption(c.clicked);
        EXPECT_EQ(messages->texts(), c.said);
        typeInto("ELEM_SUMMERSCHL_GRADEK12_CORE", "999");
        ASSERT_TRUE(s.IsDirty());
        messages->clear();
        click("cmdCancel");
        EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());

        EXPECT_EQ(find<QRadioButton>("Opt1")->isChecked(), c.firstYear);
        EXPECT_EQ(find<QRadioButton>("Opt2")->isChecked(), !c.firstYear);
        EXPECT_EQ(find<QRadioButton>("OpDayYes")->isChecked(), c.ceased);
        EXPECT_EQ(find<QRadioButton>("OpDayNo")->isChecked(), !c.ceased);
        EXPECT_EQ(app().gCharterCeasedOperation, c.ceased);
        EXPECT_EQ(shown("ELEM_SUMMERSCHL_GRADEK12_CORE"), "120") << "the figure as stored";
        EXPECT_FALSE(s.IsDirty());
        EXPECT_FALSE(s.IsNewRecord());
        EXPECT_EQ(s.navigator()->text(), "1 of 1");

        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(CLng(stored("ELEM_SUMMERSCHL_GRADEK12_CORE")), 120);
        EXPECT_EQ(stored("Dater"), Value(std::string("__/__/____")));
        EXPECT_EQ(CLng(stored("OptionDay")), 0);

        ASSERT_TRUE(closeScreen());
        exec("delete from ATT_CS_BG_U where SCHOOL_ID = ?", {Value(kDiscoveryCharter)});
    }
}

// Left without a row, by Cancel of an Add New or by the delete of the last row, the screen names
// no record type; the delete also leaves nothing ceased, while Cancel keeps the answers given.
// The days page where the form puts it: its canvas, the mode controls and their captions, and
// lines D-1 to D-12, each box with its line number beside it and its caption at the left (D-1's
// under "Single Track"; the classroom-based kindergarten box 15 twips right of the others, its
// number and caption a little below its top, as the last caption is).
TEST_F(AttCsBgUDaysTest, TheDaysPageStandsWhereTheFormPutsIt) {
    using corvanta::testing::PlacedControl;
    const std::vector<PlacedControl> head = {
        {"picChild", nullptr, 0, 0, 10560, 6960},
        {"Option1", nullptr, 240, 240, 255, 255},
        {"lblFields1", "Single Track", 540, 240, 1110, 195},
        {"Option2", nullptr, 240, 1080, 255, 255},
        {"lblFields1", "Multi Track", 600, 1080, 990, 195},
        {"CHECKSBEAppWa", nullptr, 7920, 1200, 255, 255},
        {"Label2", "SBE Approved Waiver", 8400, 1200, 2175, 255},
        {"Label1", "Select Track", 240, 1560, 1695, 255},
        {"cboTrack", nullptr, 8445, 1560, 1500, 315},
        {"lblFields", "ADA reported at P-2", 240, 2640, 1725, 195},
    };
    struct Line {
        const char* number;
        const char* box;
        int top, boxLeft, numberTop;
        const char* caption;
        int captionLeft, captionTop;
    };
    const char* const days = "Number of school days from July 1 through June 30";
    const Line lines[] = {
        {"D-1", "txtNumberOfSchDayST", 480, 8445, 480, days, 300, 540},
        {"D-2", "txtNumberOfSchDayMT", 2160, 8445, 2160, days, 240, 2160},
        {"D-3", "txtKADA", 2880, 8445, 2880, "Kindergarten", 240, 2880},
        {"D-4", "txtKClassADA", 3240, 8460, 3270, "Classroom-based", 240, 3270},
        {"D-5", "txtG1to3ADA", 3660, 8445, 3660, "Grades 1 - 3", 240, 3660},
        {"D-6", "txtG1to3ClassADA", 4050, 8445, 4050, "Classroom-based", 240, 4050},
        {"D-7", "txtG4to6ADA", 4440, 8445, 4440, "Grades 4 - 6", 240, 4440},
        {"D-8", "txtG4to6ClassADA", 4830, 8445, 4830, "Classroom-based", 240, 4830},
        {"D-9", "txtG7to8ADA", 5220, 8445, 5220, "Grades 7 -  8", 240, 5220},
        {"D-10", "txtG7to8ClassADA", 5610, 8445, 5610, "Classroom-based", 240, 5610},
        {"D-11", "txtG9to12ADA", 6120, 8445, 6120, "Grades 9 - 12", 240, 6120},
        {"D-12", "txtG9to12ClassADA", 6480, 8445, 6480, "Classroom-based", 240, 6510},
    };
    std::vector<PlacedControl> placed = head;
    for (const Line& l : lines) {
        placed.push_back({l.box, nullptr, l.boxLeft, l.top, 1500, 300});
        placed.push_back({"lblFields1", l.number, 7905, l.numberTop, 420, 195});
    }
    select(kUnified, kHillsideCharter, 3);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    showPage(3);
    corvanta::testing::expectControlsPlaced(s.page(3), placed);
    // The form gives the captions their places alone; each shows whole.
    for (const Line& l : lines) {
        SCOPED_TRACE(l.number);
        const QLabel* caption = nullptr;
        for (const QLabel* c : s.page(3)->canvas()->findChildren<QLabel*>("lblFields"))
            if (c->text() == QString::fromUtf8(l.caption) && c->y() == twips(l.captionTop)) caption = c;
        ASSERT_NE(caption, nullptr) << "no caption at " << l.captionTop;
        EXPECT_EQ(caption->x(), twips(l.captionLeft));
        EXPECT_TRUE(corvanta::testing::textWhole(caption));
    }
    EXPECT_EQ(corvanta::testing::cutCaptions(s.page(3)), std::vector<std::string>{});
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR");
    if (!folder.isEmpty()) EXPECT_TRUE(s.page(3)->canvas()->grab().save(folder + "/bg_days_canvas.png"));
}

TEST_F(AttCsBgUDaysTest, AScreenLeftWithoutARowNamesNoRecordType) {
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    addNew(2);
    ASSERT_EQ(screenOf().Label1()->text(),
              "Block Grant Elementary/High    -    Supplemental Instructional Hours and Days of Operation");
    clickOption("OpDayYes");
    ASSERT_TRUE(app().gCharterCeasedOperation);
    messages->clear();
    click("cmdCancel");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(screenOf().Label1()->text(), "");
    EXPECT_TRUE(find<QRadioButton>("OpDayYes")->isChecked());
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_FALSE(s.page(0)->isEnabled());

    // The delete of the last row: the ceased hours row goes after the resident row.
    ASSERT_TRUE(closeScreen());
    app().gCharterCeasedOperation = false;
    storeCeasedBlockGrantForm();
    open("ATT_CS_BG_U");
    ASSERT_EQ(app().gCurrentRecordType, 1);
    messages->answer(answer::Yes);
    click("cmdDelete");
    ASSERT_EQ(app().gCurrentRecordType, 2);
    ASSERT_TRUE(find<QRadioButton>("OpDayYes")->isChecked());
    ASSERT_TRUE(app().gCharterCeasedOperation);
    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(messages->texts().back(), "Click Add New to add a new record");
    EXPECT_EQ(screenOf().Label1()->text(), "");
    EXPECT_FALSE(app().gCharterCeasedOperation);
    EXPECT_TRUE(find<QRadioButton>("OpDayNo")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("OpDayYes")->isChecked());
    EXPECT_EQ(app().gCurrentRecordType, 2) << "the deleted row's type stays until Add New";
}

// Rows of the unified charter stored with the figures of each case.
class AttCsBgURowsTest : public AttCsBgUDaysTest {
protected:
    // A row of the charter; every figure 0 and the date blank but `cells`.
    struct Row {
        int16_t type;
        int32_t residence;  // district of residence
        std::vector<std::pair<const char*, Value>> cells;
    };
    static constexpr const char* kWhere = " where FISCAL_YEAR = 2003 and PERIOD_ID = ? and COUNTY_ID = 7 and "
                                          "SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = ? and RES_SCHOOL_DISTRICT_ID = ? "
                                          "and TYPE = ?";
    std::vector<Value> keyOf(const Row& row) const {
        return {Value(g().ReportPeriod), Value(kHillsideCharter), Value(row.residence), Value(row.type)};
    }
    void store(const Row& row) {
        const std::vector<Value> key = keyOf(row);
        exec("insert into ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
             "RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO) values (2003, ?, 7, 61004, ?, 7, ?, ?, 45)",
             key);
        const std::vector<std::string> keys = {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID",
                                               "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "CERT_KEY"};
        for (const std::string& column : db().columns("ATT_CS_BG_U"))
            if (std::find(keys.begin(), keys.end(), column) == keys.end())
                exec("update ATT_CS_BG_U set " + column + " = " + (column == "Dater" ? "'__/__/____'" : "0") + kWhere,
                     key);
        for (const auto& [column, figure] : row.cells) {
            std::vector<Value> params = {figure};
            params.insert(params.end(), key.begin(), key.end());
            exec(std::string("update ATT_CS_BG_U set ") + column + " = ?" + kWhere, params);
        }
    }
    bool on(const Row& row) {
        Recordset& rs = *screen().FormRecordset();
        return CLng(rs.value("TYPE")) == row.type && CLng(rs.value("RES_SCHOOL_DISTRICT_ID")) == row.residence;
    }
    // A figure of the row as stored.
    double storedOf(const Row& row, const std::string& column) {
        return CDbl(scalar("select " + column + " from ATT_CS_BG_U" + kWhere, keyOf(row)));
    }
    // Tracks at the Annual report stand on the saved P-2 form.
    void storeSecondPeriodStatus() {
        exec("insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
             "SCHOOL_ID, FORM_NO, NUM_RECORD, PY_REASON_CODE, PY_FORMS_CORRECTED) values (2003, 2, 7, 61004, ?, 45, 1, "
             "0, 'No')",
             {Value(kHillsideCharter)});
    }
    const Value ceased{int32_t{1}};
};

// A delete of one of two rows of the unified charter: what the row left shows, and what a save
// of it then stores.
class AttCsBgUDeleteTest : public AttCsBgURowsTest {
protected:
    struct Case {
        const char* name;
        Row deleted, left;
        const char* trackBefore;  // chosen on the deleted row; "" none
        bool firstYearBefore;     // the first-year answer on show with the deleted row
        bool firstYear, ceased, single, multi;
        const char* track;
        double kada, schoolDays;  // the days page's KADA and NumberOfSchDayMT
        const char* typed;        // typed into the row left, then saved; null: no save
        std::vector<std::pair<const char*, double>> stored;  // of the row left, after the save
        const char* storedDater = nullptr;
    };
    // The case's two rows stored, the screen opened on the deleted one, Delete answered Yes.
    void run(const Case& c) {
        SCOPED_TRACE(c.name);
        app().gCharterCeasedOperation = false;
        store(c.deleted);
        store(c.left);
        EntryScreenForm& s = open("ATT_CS_BG_U");
        if (!on(c.deleted)) click("cmdMoveNext");
        ASSERT_TRUE(on(c.deleted));
        if (*c.trackBefore) chooseTrack(c.trackBefore);
        ASSERT_EQ(find<QRadioButton>("Opt1")->isChecked(), c.firstYearBefore);
        ASSERT_FALSE(s.IsDirty());
        messages->answer(answer::Yes);
        click("cmdDelete");
        ASSERT_EQ(rows(), 1);
        ASSERT_TRUE(on(c.left));

        EXPECT_EQ(find<QRadioButton>("Opt1")->isChecked(), c.firstYear);
        EXPECT_EQ(find<QRadioButton>("Opt2")->isChecked(), !c.firstYear);
        EXPECT_EQ(find<QRadioButton>("OpDayYes")->isChecked(), c.ceased);
        EXPECT_EQ(find<QRadioButton>("OpDayNo")->isChecked(), !c.ceased);
        EXPECT_EQ(app().gCharterCeasedOperation, c.ceased);
        EXPECT_EQ(days().SingleTrack(), c.single);
        EXPECT_EQ(days().MultiTrack(), c.multi);
        EXPECT_EQ(days().SelectedTrack(), QString(c.track));
        if (*c.track) EXPECT_EQ(screenOf().CurrentTrack(), QString(c.track));
        EXPECT_EQ(days().value("KADA"), c.kada);
        EXPECT_EQ(days().NumberOfSchDayMT(), c.schoolDays);
        if (c.single) EXPECT_EQ(days().NumberOfSchDayST(), 180);
        EXPECT_FALSE(s.IsDirty());

        if (c.typed) {
            typeInto(c.typed, "5");
            messages->clear();
            click("cmdRecalculate");
            EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
            EXPECT_FALSE(s.IsDirty());
            for (const auto& [column, figure] : c.stored) EXPECT_EQ(storedOf(c.left, column), figure) << column;
            if (c.storedDater)
                EXPECT_EQ(textOf(scalar(std::string("select Dater from ATT_CS_BG_U") + kWhere, keyOf(c.left))),
                          c.storedDater);
        }
        ASSERT_TRUE(closeScreen());
        exec("delete from ATT_CS_BG_U where SCHOOL_ID = ?", {Value(kHillsideCharter)});
    }
};

// The row left keeps the first-year answer on show; its ceased answer is Yes only for an hours row
// that ceased; a multi-track row stays on the track the page showed.
TEST_F(AttCsBgUDeleteTest, TheRowLeftShowsItsCeasedAnswerAndTheTrackOnShow) {
    select(kUnified, kHillsideCharter, 2);
    const Case cases[] = {
        {"the first-year hours row that ceased goes; the resident row left, its OptionDay 1, never ceased",
         {2, 61004, {{"OptionDay", ceased}, {"Dater", Value("09/01/2003")}, {"NumberOfSchDayST", Value(120.0)}}},
         {1, 61004, {{"OptionDay", ceased}, {"Kinder1", Value(4.0)}}},
         "", true, false, false, false, false, "", 0, 0, "Kinder1", {{"Kinder1", 5}, {"OptionDay", 0}}},
        {"the hours row left ceased with single-track days",
         {11, 61004, {}},
         {2, 61004, {{"OptionDay", ceased}, {"NumberOfSchDayST", Value(180.0)}}},
         "", false, false, true, true, false, "", 0, 0, nullptr, {}},
        {"the hours row left ceased with no days yet",
         {1, 61004, {}},
         {2, 61004, {{"OptionDay", ceased}}},
         "", false, false, true, false, true, "", 0, 0, nullptr, {}},
        {"an hours row on Track C goes; the other hours row stays on Track C",
         {2, 61004, {{"OptionDay", ceased}, {"ANumberOfSchDayMT", Value(100.0)}, {"CNumberOfSchDayMT", Value(170.0)},
                     {"CKADA", Value(3.0)}}},
         {2, 61005, {{"OptionDay", ceased}, {"ANumberOfSchDayMT", Value(180.0)}, {"AKADA", Value(1.0)},
                     {"CNumberOfSchDayMT", Value(175.0)}, {"CKADA", Value(7.5)}}},
         "Track C", false, false, true, false, true, "Track C", 7.5, 175, "ELEM_SUMMERSCHL_GRADEK12_CORE",
         {{"AKADA", 1}, {"ANumberOfSchDayMT", 180}, {"CKADA", 7.5}, {"CNumberOfSchDayMT", 175}, {"OptionDay", 1}}},
    };
    for (const Case& c : cases) run(c);
}

// The page showed no track (the row before was a resident row): the multi-track row left comes on
// track A, for with no track on show the save would clear every track of the row. The answer on
// show stays No over the row's date, which the save keeps.
TEST_F(AttCsBgUDeleteTest, AMultiTrackRowLeftWithNoTrackOnShowComesOnTrackA) {
    select(kUnified, kHillsideCharter, 3);
    storeSecondPeriodStatus();
    run({"a resident row goes; the Annual multi-track hours row is left",
         {1, 61004, {}},
         {2, 61004, {{"Dater", Value("09/01/2003")}, {"ANumberOfSchDayMT", Value(170.0)}, {"AKADA", Value(2.0)},
                     {"BNumberOfSchDayMT", Value(175.0)}, {"BKADA", Value(12.5)}}},
         "", false, false, false, false, true, "Track A", 2, 170, "ELEM_SUMMERSCHL_GRADEK12_CORE",
         {{"AKADA", 2}, {"ANumberOfSchDayMT", 170}, {"BKADA", 12.5}, {"BNumberOfSchDayMT", 175}, {"OptionDay", 0}},
         "09/01/2003"});
}

// Cancel on a multi-track hours row whose page the user left on no track (Single Track clicked,
// perhaps Multi Track again): the row comes back on track A with its stored figures, as when it
// came on show, and a save then keeps every track. On no track the page would show zeros, and the
// save would clear every track of the row.
TEST_F(AttCsBgURowsTest, CancelOnAMultiTrackRowLeftOnNoTrackShowsTrackA) {
    struct Case {
        const char* name;
        int32_t period;
        bool ceasedRow;                    // the row's OptionDay 1
        std::vector<const char*> clicked;  // the days page's options clicked before Cancel
    };
    const Case cases[] = {
        {"Annual, the row reached by a move, not ceased; Single Track", 3, false, {"Option1"}},
        {"Annual, not ceased; Single Track, then Multi Track", 3, false, {"Option1", "Option2"}},
        {"P-2, a charter that ceased; Single Track", 2, true, {"Option1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(kUnified, kHillsideCharter, c.period);
        if (c.period == 3) storeSecondPeriodStatus();
        app().gCharterCeasedOperation = false;
        const Row resident{1, 61004, {{"Kinder1", Value(4.0)}}};
        const Row hours{2, 61004,
                        {{"OptionDay", Value(int32_t{c.ceasedRow ? 1 : 0})}, {"ANumberOfSchDayMT", Value(170.0)},
                         {"AKADA", Value(2.0)}, {"BNumberOfSchDayMT", Value(175.0)}, {"BKADA", Value(12.5)},
                         {"CHECKSBEAppWa", Value(int32_t{1})}}};
        store(resident);
        store(hours);
        EntryScreenForm& s = open("ATT_CS_BG_U");
        // The hours row reached by a move, which takes its ceased answer from the row alone.
        if (on(hours)) click("cmdMoveNext");
        click(s.FormRecordset()->absolutePosition() == 1 ? "cmdMoveNext" : "cmdMovePrevious");
        ASSERT_TRUE(on(hours));
        ASSERT_EQ(app().gCharterCeasedOperation, c.ceasedRow);
        ASSERT_EQ(days().SelectedTrack(), "Track A");

        for (const char* option : c.clicked) clickOption(option);
        ASSERT_EQ(days().SelectedTrack(), "");
        ASSERT_TRUE(s.IsDirty());
        messages->clear();
        click("cmdCancel");
        EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
        EXPECT_FALSE(s.IsDirty());
        EXPECT_TRUE(days().MultiTrack());
        EXPECT_FALSE(days().SingleTrack());
        EXPECT_EQ(days().SelectedTrack(), "Track A");
        EXPECT_EQ(screenOf().CurrentTrack(), "Track A");
        EXPECT_EQ(days().value("KADA"), 2);
        EXPECT_EQ(days().NumberOfSchDayMT(), 170);
        EXPECT_EQ(days().NumberOfSchDayST(), 0);
        EXPECT_EQ(days().SBEAppWa(), 1);
        EXPECT_TRUE(field("KADA")->isEnabled());
        EXPECT_EQ(app().gCharterCeasedOperation, c.ceasedRow);

        // Another figure of the row typed and saved: the tracks stay as stored.
        typeInto("ELEM_SUMMERSCHL_GRADEK12_CORE", "5");
        messages->clear();
        click("cmdRecalculate");
        EXPECT_TRUE(messages->texts().empty()) << ::testing::PrintToString(messages->texts());
        EXPECT_FALSE(s.IsDirty());
        const std::pair<const char*, double> kept[] = {{"ELEM_SUMMERSCHL_GRADEK12_CORE", 5},
                                                       {"AKADA", 2},
                                                       {"ANumberOfSchDayMT", 170},
                                                       {"BKADA", 12.5},
                                                       {"BNumberOfSchDayMT", 175},
                                                       {"CHECKSBEAppWa", 1}};
        for (const auto& [column, figure] : kept) EXPECT_EQ(storedOf(hours, column), figure) << column;
        ASSERT_TRUE(closeScreen());
        exec("delete from ATT_CS_BG_U where SCHOOL_ID = ?", {Value(kHillsideCharter)});
    }
}

// A ceased hours row that reports no days yet: the screen opened on it chooses Multi Track for
// it; reached by a move it comes on show in no track mode, and the user chooses.
TEST_F(AttCsBgURowsTest, ACeasedHoursRowWithoutDaysIsMultiTrackOnlyWhenTheScreenOpensOnIt) {
    select(kUnified, kHillsideCharter, 2);
    const Row resident{1, 61004, {{"Kinder1", Value(4.0)}}};
    const Row hours{2, 61004, {{"OptionDay", Value(int32_t{1})}}};
    struct Case {
        const char* name;
        bool withResidentRow;  // the screen opens on the resident row, and a move reaches the hours row
        bool multi;
    };
    const Case cases[] = {
        {"the screen opens on the hours row", false, true},
        {"the hours row reached by Next", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().gCharterCeasedOperation = false;
        if (c.withResidentRow) store(resident);
        store(hours);
        EntryScreenForm& s = open("ATT_CS_BG_U");
        if (c.withResidentRow) {
            ASSERT_TRUE(on(resident));
            click("cmdMoveNext");
        }
        ASSERT_TRUE(on(hours));
        EXPECT_TRUE(find<QRadioButton>("OpDayYes")->isChecked());
        EXPECT_TRUE(app().gCharterCeasedOperation);
        EXPECT_EQ(days().MultiTrack(), c.multi);
        EXPECT_FALSE(days().SingleTrack());
        EXPECT_EQ(days().SelectedTrack(), "");
        EXPECT_EQ(days().NumberOfSchDayST(), 0);
        EXPECT_EQ(days().NumberOfSchDayMT(), 0);
        EXPECT_FALSE(s.IsDirty());
        ASSERT_TRUE(closeScreen());
        exec("delete from ATT_CS_BG_U where SCHOOL_ID = ?", {Value(kHillsideCharter)});
    }
}

TEST_F(AttCsBgUDaysTest, APageTurnsOnPastItsLastFieldOnlyForTheRowsThatEnterIt) {
    select(kElementary, kDiscoveryCharter, 2);
    storeCeasedBlockGrantForm();
    EntryScreenForm& s = open("ATT_CS_BG_U");
    // Reaching the end of page `name` on the row shown: does the tab row move on?
    auto turns = [&](const char* name) {
        const int16_t before = s.ctlTabCombo1()->TabNumber();
        emit s.page(name)->OnReachEnd();
        const bool moved = s.ctlTabCombo1()->TabNumber() != before;
        return moved;
    };
    ASSERT_EQ(app().gCurrentRecordType, 1);
    EXPECT_TRUE(turns("ctlATT_CS_BG_U_11"));
    EXPECT_FALSE(turns("ctlATT_CS_BG_U_22"));
    EXPECT_FALSE(turns("ctlATT_CS_BG_U_33"));

    click("cmdMoveNext");
    ASSERT_EQ(app().gCurrentRecordType, 2);
    EXPECT_FALSE(turns("ctlATT_CS_BG_U_11"));
    EXPECT_FALSE(turns("ctlAttCsBgU4"));
    EXPECT_TRUE(turns("ctlATT_CS_BG_U_22"));
    ASSERT_TRUE(days().MultiTrack());
    // Past the last page the keyboard goes on to the buttons, whatever the row.
    EXPECT_FALSE(turns("ctlATT_CS_BG_U_33"));
    ASSERT_NE(s.focusWidget(), nullptr);
    EXPECT_EQ(s.focusWidget()->objectName(), "cmdMoveFirst");
}

}  // namespace

}  // namespace att_cs_bg_u_days_screen_test
