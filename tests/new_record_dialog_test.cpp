// The Add New Record dialog through its real window: the set-up of every form number, the chained
// lists, the checks and their messages, the existence query per form and the keys handed back.
#include <algorithm>
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QAbstractItemView>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/message_service.h"
#include "core/twips.h"
#include "dialogs/bound_combo.h"
#include "dialogs/new_record_dialog.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/modal_watcher.h"
#include "support/user_dialogs_fixture.h"
#include "support/whole_texts.h"
#include "support/window_system.h"

namespace new_record_dialog_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// A residence-keyed table with every key column the existence queries name.
constexpr char kProbe[] = "NewRecProbe";

class NewRecordTest : public UserDialogsFixture {
protected:
    void SetUp() override {
        UserDialogsFixture::SetUp();
        db().executeScript(
            "CREATE TABLE NewRecProbe (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
            "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, RES_COUNTY_ID INTEGER, RES_SCHOOL_DISTRICT_ID INTEGER, "
            "TYPE INTEGER, FORM_NO INTEGER, TaxType INTEGER, ROP INTEGER, ROP_DISTRICT INTEGER);"
            "CREATE TABLE IF NOT EXISTS InfantFundingAllocation (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER "
            "NOT NULL, COUNTY_ID INTEGER NOT NULL, SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, "
            "SelpaAUDist INTEGER NOT NULL, SelpaAUDistSchoolId INTEGER NOT NULL);"
            "CREATE TABLE IF NOT EXISTS InfantFundingTransfer (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT "
            "NULL, COUNTY_ID INTEGER NOT NULL, SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, "
            "SelpaAU INTEGER NOT NULL, SelpaAuSchoolId INTEGER NOT NULL, SelpaDist INTEGER NOT NULL, "
            "SelpaDistSchoolId INTEGER NOT NULL, TrType SMALLINT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS taxcoe (county_id INTEGER, loc_county_id INTEGER, county_name TEXT);"
            "CREATE TABLE IF NOT EXISTS taxcoe1 (county_id INTEGER, loc_county_id INTEGER, county_name TEXT);"
            "INSERT INTO taxcoe VALUES (7, 19, 'Corrisande'), (7, 41, 'Eldmoor');"
            "INSERT INTO taxcoe1 VALUES (52, 7, 'Fenwarra');");
        // Dunmere Unified, P-2, a district user.
        GlobalParam& g = app().gGlobalParam;
        g.CountyID = 7;
        g.DistrictID = 61004;
        g.SchoolId = 0;
        g.CountyName = "Brannoch";
        g.DistrictName = "Dunmere Unified School District";
        g.DistrictType = "UNIFIED";
        g.ReportPeriod = 2;
        g.UserGroup = 3;
        g.RocpId = 70801;
        app().gNewRecTable = kProbe;
    }

    // The calling screen's protocol: keys to 0, its context handed in, the dialog shown.
    std::unique_ptr<NewRecordWindow> open(int32_t formNo) {
        app().gGlobalParam.FormNo = formNo;
        screen = app().gGlobalParam;
        app().gNewRecKey1 = 0;
        app().gNewRecKey2 = 0;
        auto w = std::make_unique<NewRecordWindow>();
        w->GParam = &screen;
        w->show();
        return w;
    }
    void add(NewRecordWindow& w) { QTest::mouseClick(control<QPushButton>(&w, "cmdAddNew"), Qt::LeftButton); }
    BoundCombo* first(NewRecordWindow& w) { return control<BoundCombo>(&w, "dcoRES_COUNTY_ID"); }
    BoundCombo* second(NewRecordWindow& w) { return control<BoundCombo>(&w, "dcoRES_SCHOOL_DISTRICT_ID"); }
    BoundCombo* third(NewRecordWindow& w) { return control<BoundCombo>(&w, "dcoSCHOOL"); }

    void probeRow(int32_t school, int32_t resCounty, int32_t resDistrict, int32_t type = 0, int32_t formNo = 0,
                  int32_t rop = 0, int32_t ropDistrict = 0) {
        exec("INSERT INTO NewRecProbe VALUES (2003, 2, 7, 61004, ?, ?, ?, ?, ?, 0, ?, ?)",
             {Value(school), Value(resCounty), Value(resDistrict), Value(type), Value(formNo), Value(rop),
              Value(ropDistrict)});
    }

    GlobalParam screen;  // the calling screen's own context
};

struct SetUpCase {
    std::string label;
    int32_t form;
    std::function<void()> arrange;
    std::string title = "Add New Record";
    bool firstShown = true;
    bool firstEnabled = true;
    std::string firstCaption = "County of Residence ";
    std::string firstText;
    std::string secondCaption = "District of Residence ";
    bool secondEnabled = true;
    std::string secondText;
    bool thirdShown = false;
    std::vector<std::string> firstItems;   // checked when not empty
    std::vector<std::string> secondItems;  // checked when not empty
    std::string taxWord;                   // Label6, form 29 only
};

TEST_F(NewRecordTest, SetUpFollowsTheFormNumber) {
    const std::vector<std::string> counties = {"Brannoch", "Corrisande", "Eldmoor", "Fenwarra"};
    const std::vector<std::string> rocpDistricts = {"Brannoch County Office of Education",
                                                    "Coldwater Joint Union High School District",
                                                    "Dunmere Unified School District", "Elmstead Unified School District"};
    const std::vector<SetUpCase> cases = {
        {.label = "residence", .form = 21, .firstItems = counties},
        {.label = "district supplement in the county", .form = 23, .firstText = "Brannoch",
         .secondItems = {"Ashgrove Elementary School District", "Birchfield Elementary School District",
                         "Coldwater Joint Union High School District", "Dunmere Unified School District",
                         "Elmstead Unified School District"}},
        {.label = "county-office participants", .form = 26, .title = "Add New record for each participating district",
         .firstEnabled = false, .firstText = "Brannoch"},
        {.label = "form 7", .form = 7, .firstEnabled = false, .firstText = "Brannoch"},
        {.label = "taxes disbursed", .form = 29, .firstItems = {"Corrisande", "Eldmoor"}, .taxWord = "disbursed to :"},
        {.label = "taxes received", .form = 29, .arrange = [] { app().gGlobalParam.ReportPeriod = 3; },
         .firstItems = {"Fenwarra"}, .taxWord = "received from :"},
        {.label = "county-office taxes", .form = 30, .firstEnabled = false, .firstText = "Brannoch",
         .secondItems = {"Ashgrove Elementary School District", "Birchfield Elementary School District",
                         "Brannoch County Office of Education", "Coldwater Joint Union High School District",
                         "Dunmere Unified School District", "Elmstead Unified School District"}},
        {.label = "ROC/P of a district user", .form = 94, .firstEnabled = false, .firstCaption = "ROC/P",
         .firstText = "Brannoch Regional Occupational Program", .secondCaption = "School District",
         .secondItems = rocpDistricts},
        {.label = "ROC/P of a charter user", .form = 94, .arrange = [] { app().gGlobalParam.UserGroup = 4; },
         .firstCaption = "ROC/P", .secondCaption = "School District"},
        {.label = "small ROC/P school of a district user", .form = 95, .firstEnabled = false, .firstCaption = "ROC/P",
         .firstText = "Brannoch Regional Occupational Program", .secondCaption = "School District",
         .secondEnabled = false, .secondText = "Dunmere Unified School District", .thirdShown = true},
        {.label = "county-office community school", .form = 88,
         .arrange = [] { app().gGlobalParam.CountyID = 19; }, .firstShown = false, .secondCaption = "SELPA",
         .secondItems = {"Corrisande County Office SELPA", "Harrow Bay Regional SELPA"}},
        {.label = "infant allocation", .form = 102, .arrange = [] { app().gInfantFundingPage = 1; },
         .firstShown = false, .secondCaption = "Select SELPA district",
         .secondItems = {"Fairhaven Elementary School District"}},
        {.label = "infant transfer in", .form = 102,
         .arrange = [] { app().gInfantFundingPage = 2; app().gInfantTransferType = 1; },
         .firstCaption = "Select sending SELPA AU", .secondCaption = "Select Transferring in SELPA district",
         .firstItems = {"Brannoch County SELPA", "Corrisande County Office SELPA", "Fenwarra-Eldmoor Joint SELPA"}},
        {.label = "infant transfer out", .form = 102,
         .arrange = [] { app().gInfantFundingPage = 2; app().gInfantTransferType = 2; },
         .firstCaption = "Select receiving SELPA AU", .secondCaption = "Select Transferring out SELPA district"},
    };
    setLeaSelpaRegionSource([] { return std::string("1901"); });
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();  // a fresh context per case
        setLeaSelpaRegionSource([] { return std::string("1901"); });
        if (c.arrange) c.arrange();
        auto w = open(c.form);
        EXPECT_EQ(w->windowTitle().toStdString(), c.title);
        EXPECT_EQ(first(*w)->isVisible(), c.firstShown);
        EXPECT_EQ(control<QLabel>(w.get(), "Label2")->isVisible(), c.firstShown);
        if (c.firstShown) {
            EXPECT_EQ(first(*w)->isEnabled(), c.firstEnabled);
            EXPECT_EQ(text(control<QLabel>(w.get(), "Label2")), c.firstCaption);
            EXPECT_EQ(first(*w)->text().toStdString(), c.firstText);
        }
        EXPECT_EQ(text(control<QLabel>(w.get(), "Label1")), c.secondCaption);
        EXPECT_EQ(second(*w)->isEnabled(), c.secondEnabled);
        EXPECT_EQ(second(*w)->text().toStdString(), c.secondText);
        EXPECT_EQ(third(*w)->isVisible(), c.thirdShown);
        EXPECT_EQ(control<QLabel>(w.get(), "Label3")->isVisible(), c.thirdShown);
        if (!c.firstItems.empty()) EXPECT_EQ(items(first(*w)), c.firstItems);
        if (!c.secondItems.empty()) EXPECT_EQ(items(second(*w)), c.secondItems);
        EXPECT_EQ(control<QLabel>(w.get(), "Label5")->isVisible(), !c.taxWord.empty());
        if (!c.taxWord.empty()) {
            EXPECT_EQ(text(control<QLabel>(w.get(), "Label5")), "Report amount of taxes being ");
            EXPECT_EQ(text(control<QLabel>(w.get(), "Label6")), c.taxWord);
            EXPECT_TRUE(control<QLabel>(w.get(), "Label6")->font().bold());
        }
        EXPECT_FALSE(control<QWidget>(w.get(), "Combo1")->isVisible());
        EXPECT_TRUE(messages->log().empty());
        if (c.form == 95) snapshot(*w, "new-record-95");
        w.reset();
        TearDown();
    }
    SetUp();
}

// The property-tax form's direction line: "Report amount of taxes being " whole at the form's
// place, the direction word after it, at the form's place unless the text runs past that.
// Each kind of the dialog at the desktop's font, 9 to 14 pt and 18 pt (where a caption grows into
// the column of the box above it): its captions, the longer ones its set-up gives (a SELPA
// transfer's, the tax direction) included, show whole, each box after its caption and clear of the
// captions below it, and the window holds them.
TEST_F(NewRecordTest, EveryKindShowsItsCaptionsWholeAtEveryDesktopFontSize) {
    struct Kind {
        const char* label;
        int32_t form;
        std::function<void()> arrange;
    };
    const Kind kinds[] = {
        {"residence", 21, {}},
        {"taxes received", 29, [] { app().gGlobalParam.ReportPeriod = 3; }},
        {"small ROC/P school", 95, {}},
        {"county-office community school", 88, [] { app().gGlobalParam.CountyID = 19; }},
        {"infant transfer in", 102, [] { app().gInfantFundingPage = 2; app().gInfantTransferType = 1; }},
        {"infant transfer out", 102, [] { app().gInfantFundingPage = 2; app().gInfantTransferType = 2; }},
    };
    for (const int points : {9, 10, 11, 12, 13, 14, 18}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.label) + " at " + std::to_string(points) + " pt");
            SetUp();
            setLeaSelpaRegionSource([] { return std::string("1901"); });
            if (k.arrange) k.arrange();
            DesktopFontSize desktop(points);
            auto w = open(k.form);
            EXPECT_EQ(textsNotWhole(*w), std::vector<std::string>{});
            std::string picture = k.label;
            std::replace(picture.begin(), picture.end(), '/', '-');  // "ROC/P" names no folder
            if (points >= 14) snapshot(*w, "new-record-" + picture + "-" + std::to_string(points) + "pt");
            w.reset();
            TearDown();
        }
    }
    SetUp();
}

TEST_F(NewRecordTest, TheTaxDirectionShowsItsWholeText) {
    for (const int period : {2, 3}) {
        SCOPED_TRACE(period);
        SetUp();
        app().gGlobalParam.ReportPeriod = period;
        auto w = open(29);
        const QLabel* text = control<QLabel>(w.get(), "Label5");
        const QLabel* word = control<QLabel>(w.get(), "Label6");
        EXPECT_EQ(text->pos(), QPoint(twips(945), twips(720)));
        EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()));
        EXPECT_EQ(word->y(), twips(720));
        // At its place, or after the whole text with the form's pixel between them.
        EXPECT_EQ(word->x(), std::max(twips(3360), text->geometry().right() + 2));
        EXPECT_GE(word->width(), word->fontMetrics().horizontalAdvance(word->text()));
        // Its text inside the window, which keeps the form's width: the rest of the word's place,
        // empty, may run under the edge.
        EXPECT_LE(word->x() + word->fontMetrics().horizontalAdvance(word->text()), w->width() - 1);
        EXPECT_EQ(w->width(), twips(8400));
        // The county row at the form's place: the text above it keeps clear of it within its own
        // place, which the form lets reach into the row.
        EXPECT_EQ(control<QWidget>(w.get(), "dcoRES_COUNTY_ID")->y(), twips(960));
        snapshot(*w, "new-record-29-" + std::to_string(period));
        w.reset();
        TearDown();
    }
    SetUp();
}

// What the user types into a pick box scrolls inside it, key by key, as in any text box: the box
// and the window keep their size, also once the focus leaves the box, and the box holds every
// key typed, its cursor in view.
TEST_F(NewRecordTest, WhatTheUserTypesScrollsInsideTheBoxAndTheWindowKeepsItsSize) {
    const QString typed = QString("Ashgrove Elementary School District of the Northern Valley and the Coast ").repeated(2).left(100);
    ASSERT_EQ(typed.size(), 100);
    for (const bool districtBox : {false, true}) {
        SCOPED_TRACE(districtBox ? "district box" : "county box");
        SetUp();
        DesktopFontSize desktop(14);
        auto w = open(21);
        if (districtBox) pick(first(*w), "Brannoch");
        QApplication::processEvents();
        BoundCombo* box = districtBox ? second(*w) : first(*w);
        const QSize window = w->size(), boxSize = box->size();
        // The dialog has the keys back from the list just chosen from (the offscreen platform gives
        // them back to no window when a list closes), and the user clicks into the box.
        w->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); })) << "the dialog never took the keys";
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(box->lineEdit()->hasFocus()) << "the box does not have the keys: nothing is typed into it";
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(box->lineEdit(), typed.at(i).toLatin1());
            QApplication::processEvents();
            ASSERT_EQ(w->size(), window) << "after " << i + 1 << " keys";
            ASSERT_EQ(box->size(), boxSize) << "after " << i + 1 << " keys";
        }
        EXPECT_EQ(box->text(), typed);
        const QRect cursor = box->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_TRUE(cursor.left() >= 0 && cursor.left() < box->lineEdit()->width())
            << "the cursor scrolled out of view: " << text(cursor) << " in " << text(box->lineEdit()->rect());
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(box->lineEdit()->hasFocus());
        EXPECT_EQ(w->size(), window) << "the focus left the box";
        EXPECT_EQ(box->text(), typed);
        EXPECT_TRUE(messages->log().empty());
        snapshot(*w, std::string("new-record-typed-") + (districtBox ? "district" : "county") + "-14pt");
        w.reset();
        TearDown();
    }
    SetUp();
}

// A long name the user chooses from a list widens its box and the window only within the screen's
// available width (here 1,024 pixels at 14 pt): the window moves left as far as it must to stay on
// the screen; a name longer than the screen has room for leaves the box the room there is, its
// beginning shown and the whole name in the box's tool tip. A shorter name chosen after it gives
// the box back its size.
TEST_F(NewRecordTest, AChosenLongNameWidensTheWindowOnlyWithinTheScreen) {
    OffscreenScreenWidth narrower(1024);
    struct Case {
        const char* what;
        bool districtBox;
        QString name;
        bool whole;  // the screen has room for the whole name
    };
    const Case cases[] = {
        {"a 60-character county", false, "Mammoth Meadows, Windward Mesa and Woodmont Marsh Wilderness", true},
        {"a 100-character district", true,
         "Northern Valley Joint Unified School District of the Islands, the Coasts and the Long Lake Countries", false},
    };
    ASSERT_EQ(cases[0].name.size(), 60);
    ASSERT_EQ(cases[1].name.size(), 100);
    const auto copyRow = [&](const std::string& where, const std::string& set) {
        db().executeScript("CREATE TEMP TABLE LongName AS SELECT * FROM QEL_LEAS WHERE " + where + "; UPDATE LongName SET " + set +
                           "; INSERT INTO QEL_LEAS SELECT * FROM LongName; DROP TABLE LongName;");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.districtBox)
            copyRow("SCHOOL_DISTRICT_ID = 61002 AND SCHOOL_ID = 0",
                    "SCHOOL_DISTRICT_ID = 61099, SCHOOL_DISTRICT_NAME = '" + c.name.toStdString() + "'");
        else
            copyRow("COUNTY_ID = 7 AND LEA_TYPE = 2", "COUNTY_ID = 99, COUNTY_NAME = '" + c.name.toStdString() + "'");
        DesktopFontSize desktop(14);
        auto w = open(21);
        QApplication::processEvents();
        const QRect area = w->screen()->availableGeometry();
        ASSERT_EQ(area.width(), 1024);
        if (c.districtBox) pick(first(*w), "Brannoch");
        BoundCombo* box = c.districtBox ? second(*w) : first(*w);
        const QSize designBox = box->size();
        const QRect opened = w->frameGeometry();
        // Where it stood, the window would leave the screen for the whole name.
        ASSERT_GT(opened.left() + box->x() + box->fontMetrics().horizontalAdvance(c.name), area.right()) << "nothing is tried";
        pick(box, c.name.toStdString());
        QApplication::processEvents();
        // The box widened, and the window stands on the screen (a window manager moves and frames
        // it a while after it asked).
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->width() > designBox.width() && area.contains(w->frameGeometry()); }))
            << "the box " << box->width() << " wide, the window at " << text(w->frameGeometry()) << " on " << text(area);
        EXPECT_EQ(w->frameGeometry().top(), opened.top());
        EXPECT_EQ(box->text(), c.name);
        EXPECT_EQ(box->lineEdit()->cursorPosition(), 0) << "the name shows its end, not its beginning";
        if (c.whole) {
            EXPECT_GE(box->lineEdit()->contentsRect().width(), box->fontMetrics().horizontalAdvance(c.name));
            EXPECT_EQ(box->toolTip(), "");
        } else {
            EXPECT_GE(w->frameGeometry().width(), area.width() - 2) << "the box keeps none of the room there is";
            EXPECT_EQ(box->toolTip(), c.name);
        }
        // Every other text whole (the cut name is the box's own, in its tool tip).
        std::vector<std::string> notWhole = textsNotWhole(*w);
        if (!c.whole)
            std::erase_if(notWhole, [&](const std::string& t) { return t.rfind(box->objectName().toStdString() + " ", 0) == 0; });
        EXPECT_EQ(notWhole, std::vector<std::string>{});
        snapshot(*w, std::string("new-record-long-") + (c.districtBox ? "district" : "county") + "-14pt-1024");
        // A name that fits the box's own place: the box at its size again, no tool tip.
        pick(box, c.districtBox ? "Ashgrove Elementary School District" : "Brannoch");
        QApplication::processEvents();
        EXPECT_EQ(box->size(), designBox);
        EXPECT_EQ(box->toolTip(), "");
        EXPECT_TRUE(area.contains(w->frameGeometry())) << text(w->frameGeometry());
        w.reset();
        TearDown();
    }
    SetUp();
}

// The tool tip of a box that cuts a chosen long name follows what the user makes of the name: edited
// but still cut, it holds the edited name; edited down to what the box shows whole, it is gone,
// with no layout in between (the box keeps its size while the user types).
TEST_F(NewRecordTest, TheToolTipFollowsWhatTheBoxHolds) {
    OffscreenScreenWidth narrower(1024);
    const QString name = "Northern Valley Joint Unified School District of the Islands, the Coasts and the Long Lake Countries";
    const QString shortName = "Northern Valley Joint Unified School District";
    db().executeScript("CREATE TEMP TABLE LongName AS SELECT * FROM QEL_LEAS WHERE SCHOOL_DISTRICT_ID = 61002 AND SCHOOL_ID = 0; "
                       "UPDATE LongName SET SCHOOL_DISTRICT_ID = 61099, SCHOOL_DISTRICT_NAME = '" + name.toStdString() +
                       "'; INSERT INTO QEL_LEAS SELECT * FROM LongName; DROP TABLE LongName;");
    DesktopFontSize desktop(14);
    auto w = open(21);
    pick(first(*w), "Brannoch");
    BoundCombo* box = second(*w);
    pick(box, name.toStdString());
    // (Once the box has widened as far as the screen lets it: the tip comes as soon as the box cuts the name.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->width() >= box->maximumWidth() && box->toolTip() == name; }))
        << "the cut name is not in the tool tip of the widened box";
    const QSize boxSize = box->size();
    w->windowHandle()->requestActivate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); })) << "the dialog never took the keys";
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(box->lineEdit()->hasFocus());
    QTest::keyClick(box->lineEdit(), Qt::Key_End);

    // Ten characters off its end: still more than the box shows.
    for (int i = 0; i < 10; ++i) QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QApplication::processEvents();
    ASSERT_EQ(box->text().toStdString(), name.left(name.size() - 10).toStdString());
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->lineEdit()->width()) << "nothing is cut any more";
    EXPECT_EQ(box->toolTip().toStdString(), box->text().toStdString());

    // Down to a name the box shows whole.
    while (box->text().size() > shortName.size()) QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QApplication::processEvents();
    ASSERT_EQ(box->text().toStdString(), shortName.toStdString());
    EXPECT_EQ(box->toolTip().toStdString(), "") << "the tool tip still holds a name the box no longer has";
    EXPECT_EQ(box->size(), boxSize) << "the box changed its size as the user typed";
}

// A pick list, opened with a click on its arrow, is as wide as its longest name, so that every
// name reads whole before it is chosen (at 12 and 14 pt on a 1,024-pixel screen the design width
// cuts "Coldwater Joint Union High School District"); a name longer than the screen has room for
// opens the list as wide as the screen, on it.
TEST_F(NewRecordTest, AnOpenListShowsItsLongestNameWholeWithinTheScreen) {
    OffscreenScreenWidth narrower(1024);
    const std::string longName = "Northern Valley Joint Unified School District of the Islands, the Coasts, the Long Lake "
                                 "Countries, the High Meadows and the Windward Mesa of the Far Northern Plains";
    struct Case {
        int points;
        bool districtBox;
        bool tooLong;  // the list holds a name wider than the screen
    };
    for (const Case c : {Case{12, true, false}, Case{14, true, false}, Case{14, false, false}, Case{14, true, true}}) {
        SCOPED_TRACE(std::to_string(c.points) + " pt, " + (c.districtBox ? "district" : "county") + " list" +
                     (c.tooLong ? ", a name wider than the screen" : ""));
        SetUp();
        if (c.tooLong)
            db().executeScript("CREATE TEMP TABLE LongName AS SELECT * FROM QEL_LEAS WHERE SCHOOL_DISTRICT_ID = 61002 AND "
                               "SCHOOL_ID = 0; UPDATE LongName SET SCHOOL_DISTRICT_ID = 61099, SCHOOL_DISTRICT_NAME = '" +
                               longName + "'; INSERT INTO QEL_LEAS SELECT * FROM LongName; DROP TABLE LongName;");
        DesktopFontSize desktop(c.points);
        auto w = open(21);
        QApplication::processEvents();
        const QRect area = w->screen()->availableGeometry();
        ASSERT_EQ(area.width(), 1024);
        if (c.districtBox) pick(first(*w), "Brannoch");
        BoundCombo* box = c.districtBox ? second(*w) : first(*w);
        QAbstractItemView* list = box->view();
        QWidget* open = list->window();
        ASSERT_FALSE(open->isVisible());
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
        ASSERT_TRUE(open->isVisible()) << "the list did not open";
        // Where the list was put (the offscreen platform then moves a window that touches the
        // screen's left edge 2 px to the right, as if it had a frame).
        const QRect put = open->frameGeometry();
        QApplication::processEvents();
        QString longest;
        for (int row = 0; row < box->count(); ++row)
            if (list->fontMetrics().horizontalAdvance(box->itemText(row)) > list->fontMetrics().horizontalAdvance(longest))
                longest = box->itemText(row);
        if (c.districtBox && !c.tooLong) ASSERT_EQ(longest, "Coldwater Joint Union High School District");
        const int need = list->sizeHintForColumn(0);  // what the list's widest row needs, its margins too
        ASSERT_GE(need, list->fontMetrics().horizontalAdvance(longest));
        EXPECT_TRUE(area.contains(put)) << "the list at " << text(put) << " on " << text(area);
        if (c.tooLong) {
            ASSERT_GT(need, area.width()) << "the name fits the screen: nothing is tried";
            EXPECT_EQ(put.width(), area.width()) << "the list keeps less than the screen's room";
        } else {
            EXPECT_GE(list->viewport()->width(), need)
                << "\"" << longest.toStdString() << "\" cut: the list " << list->viewport()->width() << " wide, the name needs " << need;
        }
        EXPECT_GE(open->width(), box->width()) << "the list narrower than its box";
        snapshot(*open, std::string("new-record-open-") + (c.districtBox ? "district" : "county") + "-list-" +
                            std::to_string(c.points) + "pt" + (c.tooLong ? "-long" : ""));
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !open->isVisible(); }));
        w.reset();
        TearDown();
    }
    SetUp();
}

// For a user with two screens, the laptop's and a narrower one of 1,024 pixels to its right, with
// the dialog on the narrower one: an open list stands on its box's screen, beside the box, as wide
// as its longest name within that screen (a name longer than the screen has room for: as wide as the screen).
TEST_F(NewRecordTest, AnOpenListOpensOnItsBoxsScreen) {
    const QRect laptop(0, 0, 1366, 768), right(1366, 0, 1024, 768);
    struct TwoScreens {
        TwoScreens(const QRect& a, const QRect& b) {
            useOffscreenScreens({a, b});
            QApplication::processEvents();
        }
        ~TwoScreens() {
            useOffscreenScreens({QRect(0, 0, 1366, 768)});
            QApplication::processEvents();
        }
    } screens(laptop, right);
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    const std::string longName = "Northern Valley Joint Unified School District of the Islands, the Coasts, the Long Lake "
                                 "Countries, the High Meadows and the Windward Mesa of the Far Northern Plains";
    struct Case {
        int points;
        bool longName;  // the list holds a name wider than the narrower screen
    };
    int wider = 0;
    for (const Case c : {Case{12, false}, Case{14, false}, Case{18, false}, Case{18, true}}) {
        SCOPED_TRACE(std::to_string(c.points) + " pt" + (c.longName ? ", a name wider than the screen" : ""));
        SetUp();
        if (c.longName)
            db().executeScript("CREATE TEMP TABLE LongName AS SELECT * FROM QEL_LEAS WHERE SCHOOL_DISTRICT_ID = 61002 AND "
                               "SCHOOL_ID = 0; UPDATE LongName SET SCHOOL_DISTRICT_ID = 61099, SCHOOL_DISTRICT_NAME = '" +
                               longName + "'; INSERT INTO QEL_LEAS SELECT * FROM LongName; DROP TABLE LongName;");
        DesktopFontSize desktop(c.points);
        app().gGlobalParam.FormNo = 21;
        screen = app().gGlobalParam;
        auto w = std::make_unique<NewRecordWindow>();
        w->GParam = &screen;
        w->move(right.left() + 40, 120);
        w->show();
        QApplication::processEvents();
        ASSERT_TRUE(right.contains(w->frameGeometry())) << "the dialog at " << text(w->frameGeometry());
        pick(first(*w), "Brannoch");
        BoundCombo* box = second(*w);
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        QAbstractItemView* list = box->view();
        QWidget* open = list->window();
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = true;
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
        ASSERT_TRUE(open->isVisible()) << "the list did not open";
        const QRect put = open->frameGeometry();
        const int need = list->sizeHintForColumn(0) + open->width() - list->viewport()->width();
        EXPECT_TRUE(right.contains(put)) << "the list at " << text(put) << ", its box at " << text(boxOnScreen);
        EXPECT_LE(put.left(), boxOnScreen.left()) << "the list not under its box";
        EXPECT_GT(put.right(), boxOnScreen.left()) << "the list not under its box";
        if (need > right.width()) {
            ++wider;
            EXPECT_EQ(put.width(), right.width()) << "the list keeps less than its screen's room";
        } else {
            EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << "the longest name cut";
        }
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !open->isVisible(); }));
        w.reset();
        TearDown();
    }
    EXPECT_GT(wider, 0) << "every list fitted its screen: the narrow screen's edge was never tried";
    SetUp();
}

// A name the user types or pastes that is longer than its box scrolls inside the box, which keeps its
// size: its tool tip holds the whole name, at every font and screen width, and no tool tip once the
// box holds a name it shows whole.
TEST_F(NewRecordTest, ANameTypedOrPastedLongerThanItsBoxShowsWholeInItsToolTip) {
    const QString name = "Northern Valley Joint Unified School District of the Islands and Coasts";
    const QString shortName = "Northern Valley";
    ASSERT_EQ(name.size(), 71);
    struct Case {
        int points, screenWidth;
        bool pasted;
    };
    const Case cases[] = {{12, 1024, false}, {14, 1024, true}, {18, 1024, false},
                          {12, 1366, true},  {14, 1366, false}, {18, 1366, true}};
    OffscreenScreenWidth screenWidth(1366);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " pt on " + std::to_string(c.screenWidth) + " px, " +
                     (c.pasted ? "pasted" : "typed"));
        SetUp();
        screenWidth.set(c.screenWidth);
        DesktopFontSize desktop(c.points);
        auto w = open(21);
        pick(first(*w), "Brannoch");
        BoundCombo* box = second(*w);
        const QSize boxSize = box->size();
        EXPECT_EQ(box->toolTip(), "");
        w->windowHandle()->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); })) << "the dialog never took the keys";
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        ASSERT_TRUE(box->lineEdit()->hasFocus());
        auto enter = [&](const QString& entered) {
            box->lineEdit()->selectAll();
            if (c.pasted) {
                QApplication::clipboard()->setText(entered);
                QTest::keyClick(box->lineEdit(), Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
                QTest::keyClicks(box->lineEdit(), entered);
            }
            QApplication::processEvents();
            ASSERT_EQ(box->text(), entered);
        };
        enter(name);
        ASSERT_GT(box->fontMetrics().horizontalAdvance(name), box->lineEdit()->width()) << "the box shows the name whole";
        EXPECT_EQ(box->size(), boxSize) << "the box changed its size";
        EXPECT_EQ(box->toolTip().toStdString(), name.toStdString());
        enter(shortName);
        EXPECT_EQ(box->toolTip().toStdString(), "") << "a tool tip for a name the box shows whole";
        QApplication::clipboard()->clear();
        w.reset();
        TearDown();
    }
    SetUp();
}

TEST_F(NewRecordTest, ResidenceIsChosenCheckedAndHandedBack) {
    auto w = open(21);
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select County of Residence"});

    pick(first(*w), "Brannoch");
    EXPECT_EQ(items(second(*w)).size(), 5u);
    pick(second(*w), "Dunmere Unified School District");
    messages->clear();
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{
                                     "The residence school district can not be the same as the attendance school "
                                     "district. Please select a different district of residence"});

    // A row for Ashgrove exists already; Birchfield is free: the row of its district id under another
    // county of residence is no row of Birchfield.
    probeRow(0, 7, 61001);
    probeRow(0, 19, 61002);
    pick(second(*w), "Ashgrove Elementary School District");
    messages->clear();
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Record already exists for this selection"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(app().gNewRecKey1, 0);
    EXPECT_TRUE(w->isEnabled()) << "the dialog is enabled again after the query";

    pick(second(*w), "Birchfield Elementary School District");
    messages->clear();
    add(*w);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(app().gNewRecKey1, 7);
    EXPECT_EQ(app().gNewRecKey2, 61002);
    EXPECT_EQ(CLng(scalar("SELECT COUNT(*) FROM NewRecProbe")), 2) << "the dialog writes nothing";
}

TEST_F(NewRecordTest, ADistrictNameInOtherCapitalsIsNotTheSameDistrict) {
    auto w = open(21);
    pick(first(*w), "Brannoch");
    typeInto(second(*w)->lineEdit(), "dunmere unified school district");
    add(*w);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(app().gNewRecKey2, 61004);
}

TEST_F(NewRecordTest, DistrictListFollowsTheCounty) {
    auto w = open(21);
    // A district typed with no county is refused and cleared; clearing both says nothing.
    typeInto(second(*w)->lineEdit(), "A");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"County not selected"});
    EXPECT_EQ(second(*w)->text(), "");
    messages->clear();
    first(*w)->lineEdit()->clear();
    EXPECT_TRUE(messages->log().empty());

    pick(first(*w), "Brannoch");
    pick(second(*w), "Ashgrove Elementary School District");
    // The chosen name shows whole in its box, not cut in the middle.
    const QLineEdit* shownName = second(*w)->lineEdit();
    EXPECT_LE(shownName->fontMetrics().horizontalAdvance("Coldwater Joint Union High School District"),
              shownName->contentsRect().width());
    pick(first(*w), "Corrisande");
    EXPECT_EQ(second(*w)->text(), "") << "a new county clears the district";
    EXPECT_EQ(items(second(*w)),
              (std::vector<std::string>{"Fairhaven Elementary School District", "Glenmoor Union High School District",
                                        "Harrow Bay Unified School District", "Ivel Springs Unified School District"}));
}

TEST_F(NewRecordTest, ATypedNameThatMatchesNoRowFailsTheQuery) {
    auto w = open(21);
    pick(first(*w), "Brannoch");
    typeInto(second(*w)->lineEdit(), "   ");
    messages->answer(answer::Ignore);
    add(*w);
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_EQ(messages->last().title, "Exception");
    EXPECT_EQ(app().gNewRecKey2, 0);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(NewRecordTest, CharterBlockGrantChoosesOnlyTheType) {
    struct Case { std::string districtType; std::vector<std::string> types; bool unified, elemHigh; };
    for (const Case& c : std::vector<Case>{
             {"UNIFIED", {kTypeResident, kTypeNonResident, kTypeHoursDays}, true, false},
             {"ELEMENTARY", {kTypeElemHigh, kTypeHoursDays}, false, true},
             {"HIGH", {kTypeElemHigh, kTypeHoursDays}, false, true},
             {"Unified", {}, false, false}}) {
        SCOPED_TRACE(c.districtType);
        app().gGlobalParam.DistrictType = c.districtType;
        auto w = open(45);
        EXPECT_EQ(items(control<QComboBox>(w.get(), "Combo1")), c.types);
        EXPECT_EQ(control<QRadioButton>(w.get(), "Option2")->isChecked(), c.unified);
        EXPECT_EQ(control<QRadioButton>(w.get(), "Option1")->isChecked(), c.elemHigh);
        EXPECT_FALSE(first(*w)->isVisible());
        EXPECT_FALSE(second(*w)->isVisible());
        EXPECT_EQ(first(*w)->text(), "Brannoch");
        EXPECT_EQ(second(*w)->text(), "Dunmere Unified School District");
        if (c.districtType == "UNIFIED") snapshot(*w, "new-record-45");
    }

    app().gGlobalParam.DistrictType = "UNIFIED";
    app().gGlobalParam.SchoolId = 730003;
    app().gCurrentRecordType = 2;
    auto w = open(45);
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a Type"});
    EXPECT_EQ(app().gCurrentRecordType, 2) << "no type chosen leaves it";

    // The non-resident type is looked for with type 11 and the unified layout 45.
    probeRow(730003, 7, 61004, 11, 45);
    pick(control<QComboBox>(w.get(), "Combo1"), kTypeNonResident);
    messages->clear();
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Record already exists for this selection"});
    EXPECT_EQ(app().gCurrentRecordType, 11);

    pick(control<QComboBox>(w.get(), "Combo1"), kTypeResident);
    messages->clear();
    add(*w);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(app().gCurrentRecordType, 1);
    EXPECT_EQ(app().gNewRecKey1, 7);
    EXPECT_EQ(app().gNewRecKey2, 61004);

    // An elementary charter's rows carry layout 43: a type-1 row of layout 45 is another row.
    app().gGlobalParam.DistrictType = "ELEMENTARY";
    probeRow(730003, 7, 61004, 1, 45);
    auto elementary = open(45);
    pick(control<QComboBox>(elementary.get(), "Combo1"), kTypeElemHigh);
    messages->clear();
    add(*elementary);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(app().gNewRecKey1, 7);
}

// With no window manager, the input falls to the root window when a modal window closes, and the
// window left would take no keyboard until it is clicked: the modal window left on top asks for
// it, as the keys went to the window that closed. An entry screen's Add New Record closed with
// Escape, then its "Click Add New to add a new record" answered: each time the screen asks, and a
// figure typed goes to it, also where the keys would go to the main window under the pointer.
// None asks while the user is in another program or the keys go to another program's window
// under the pointer, nor where a window manager runs (it gives the input itself).
TEST_F(NewRecordTest, WithNoWindowManagerTheScreenTakesTheKeyboardBackAfterTheDialogAndItsBox) {
    installInputWithoutWindowManager();
    MessageBackend* script = MessageService::setBackend(nullptr);  // the program's own box
    using On = InputFocus::On;
    struct Case {
        const char* what;
        InputFocus focus;  // where the input is once a window has closed
        bool asks;
    };
    const Case cases[] = {
        {"no window manager, the input fallen to the root window", {On::NoWindow, false}, true},
        {"no window manager, the user in another program", {On::OtherProgram, false}, false},
        {"no window manager, the keys going to the main window under the pointer", {On::ThisProgram, false, true}, true},
        {"no window manager, the keys going to another program's window under the pointer",
         {On::OtherProgram, false, true}, false},
        {"a window manager", {On::WindowManager, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen opens with the input, and its windows close with the input where the case has it.
        InputFocusStandIn focus({On::ThisProgram, c.focus.windowManager});
        QDialog host;  // the entry screen, modal over the main window
        host.setWindowTitle("Attendance Charter School - Block Grant");
        auto* figure = new QLineEdit(&host);
        QTimer::singleShot(0, &host, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &host; }, 1000));
            focus.set(c.focus);
            WindowRequests requests;
            ModalWatcher watcher([&](QWidget* modal) {
                // The user answers the window that has the keys.
                if (c.asks) EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == modal; }, 1000));
                if (qobject_cast<NewRecordWindow*>(modal)) QTest::keyClick(modal, Qt::Key_Escape);
                else if (auto* box = qobject_cast<QMessageBox*>(modal)) box->buttons().value(0)->click();
            });
            // Each window closes, and the program's work after it runs: the host's turn to ask.
            const auto closed = [&](int requestsSoFar) {
                leaveNoWindowActive();
                QTest::qWait(10);
                EXPECT_EQ(requests.count(WindowRequest::Input, &host), c.asks ? requestsSoFar : 0);
                if (!c.asks) EXPECT_EQ(requests.count(WindowRequest::Input), 0) << "nor the dialog and the box as they open";
            };
            app().gGlobalParam.FormNo = 45;
            screen = app().gGlobalParam;
            NewRecordWindow dialog(&host);
            dialog.GParam = &screen;
            dialog.exec();
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << "Escape closes it";
            closed(1);
            MessageService::information("Click Add New to add a new record");
            closed(2);
            if (c.asks) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &host; }, 1000));
                figure->setFocus();
                QTest::keyClicks(QApplication::focusWidget(), "77");
                EXPECT_EQ(figure->text(), "77");
            }
            host.accept();
        });
        host.exec();
    }
    MessageService::setBackend(script);
}

TEST_F(NewRecordTest, SmallRocpSchoolNeedsTheSchool) {
    auto w = open(95);
    EXPECT_EQ(items(third(*w)), (std::vector<std::string>{"Dunmere Canyon High", "Dunmere Valley Continuation High"}));
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a small high school"});

    // The existence query keys the chosen school.
    probeRow(761042, 0, 0, 0, 0, 70801, 61004);
    pick(third(*w), "Dunmere Canyon High");
    messages->clear();
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Record already exists for this selection"});
    pick(third(*w), "Dunmere Valley Continuation High");
    messages->clear();
    add(*w);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(app().gNewRecKey1, 70801);
    EXPECT_EQ(app().gNewRecKey2, 61004);
    EXPECT_EQ(gNewRecSchoolID(), 761043);
}

TEST_F(NewRecordTest, RocpMessagesNameTheRocp) {
    app().gGlobalParam.UserGroup = 4;  // no ROC/P list for a charter user
    auto w = open(94);
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a ROC/P"});
}

TEST_F(NewRecordTest, SelpaUnitsHandBackTheUnitsDistrictAndSchool) {
    // In this county form 89 lists only the units with a county-level id (beginning with 10).
    struct Case { int32_t form; std::string unit; int32_t district, school; };
    for (const Case& c : std::vector<Case>{{88, "Harrow Bay Regional SELPA", 62003, 1990001},
                                           {89, "Corrisande County Office SELPA", 10199, 1990002}}) {
        SCOPED_TRACE(c.form);
        app().gGlobalParam.CountyID = 19;
        auto w = open(c.form);
        add(*w);
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{c.form == 88 ? "Please select a SELPA" : "Please select a SELPA AU"});
        messages->clear();
        pick(second(*w), c.unit);
        add(*w);
        EXPECT_TRUE(messages->log().empty());
        EXPECT_EQ(app().gNewRecKey2, c.district);
        EXPECT_EQ(gNewRecSchoolID(), c.school) << "school ids above 32767 are kept";
        // The community school screen of form 88 needs a first key: the unit's county.
        EXPECT_EQ(app().gNewRecKey1, c.form == 88 ? 19 : 0);
    }
    // A unit whose row exists is refused: the query keys the unit's school and district.
    exec("INSERT INTO NewRecProbe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "RES_SCHOOL_DISTRICT_ID) VALUES (2003, 2, 19, 61004, 1990002, 10199)");
    auto w = open(88);
    pick(second(*w), "Corrisande County Office SELPA");
    messages->clear();
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Record already exists for this selection"});
}

TEST_F(NewRecordTest, InfantFundingAllocationAndTransfer) {
    setLeaSelpaRegionSource([] { return std::string("1901"); });
    app().gInfantFundingPage = 1;
    auto w = open(102);
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a SELPA district"});
    exec("INSERT INTO InfantFundingAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "SelpaAUDist, SelpaAUDistSchoolId) VALUES (2003, 2, 7, 61004, 0, 62001, 0)");
    pick(second(*w), "Fairhaven Elementary School District");
    messages->clear();
    add(*w);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Record already exists for this selection"});
    exec("DELETE FROM InfantFundingAllocation");
    messages->clear();
    add(*w);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(app().gNewRecLeaDistrictID, 62001);
    EXPECT_EQ(app().gNewRecLeaSchoolID, 0);

    app().gInfantFundingPage = 2;
    app().gInfantTransferType = 1;
    auto transfer = open(102);
    messages->clear();
    add(*transfer);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a SELPA AU"});
    pick(first(*transfer), "Brannoch County SELPA");
    messages->clear();
    add(*transfer);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Please select a SELPA district"});
    pick(second(*transfer), "Glenmoor Union High School District");
    messages->clear();
    add(*transfer);
    EXPECT_TRUE(messages->log().empty());
    EXPECT_EQ(app().gNewRecLea2DistrictID, 10074) << "the unit";
    EXPECT_EQ(app().gNewRecLea2SchoolID, 790001);
    EXPECT_EQ(app().gNewRecLeaDistrictID, 62002) << "the district";
}

TEST_F(NewRecordTest, CancelClearsOnlyTheTwoKeys) {
    app().gCurrentRecordType = 11;
    gNewRecSchoolID() = 5;
    auto w = open(21);
    app().gNewRecKey1 = 3;
    app().gNewRecKey2 = 4;
    QTest::mouseClick(control<QPushButton>(w.get(), "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(app().gNewRecKey1, 0);
    EXPECT_EQ(app().gNewRecKey2, 0);
    EXPECT_EQ(app().gCurrentRecordType, 11);
    EXPECT_EQ(gNewRecSchoolID(), 5);
}

TEST_F(NewRecordTest, ResidenceProperties) {
    NewRecordWindow w;
    w.setRES_COUNTY_ID(Value(int32_t{19}));
    w.setRES_SCHOOL_DISTRICT_ID(Value("62004"));
    EXPECT_EQ(w.RES_COUNTY_ID(), 19);
    EXPECT_EQ(app().gResSchoolDistrictID, 62004);
    w.setRES_COUNTY_ID(Value("not a number"));  // ignored
    EXPECT_EQ(w.RES_COUNTY_ID(), 19);
}

}  // namespace

}  // namespace new_record_dialog_test
