// The days of operation of the charter block grant screen: the shared days-of-operation page in a
// test host (its enabling table, its modes and the refusal of a track change), the section B
// page of the elementary and high school layout, and the screen itself headless: tracks loaded,
// refused and saved into their own columns, single-track days of a charter that ceased operation.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "engines/interface/convert.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/charter/days_of_operation_page.h"
#include "core/tab_combo.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_services.h"
#include "support/charter_screen_fixture.h"

namespace att_cs_bg_u_days_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kElementary;
using corvanta::testing::kUnified;

namespace {

constexpr int32_t kHillsideCharter = 730005;   // unified, no demo rows
constexpr int32_t kDiscoveryCharter = 730002;  // elementary (layout 43), no demo rows

const DaysOfOperationLayout kLayout{"ctlATT_CS_BG_U_3", "D", "ADA reported at P-2"};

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

// Left without a row, by Cancel of an Add New or by the delete of the last row, the screen names
// no record type; the delete also leaves nothing ceased, while Cancel keeps the answers given.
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
