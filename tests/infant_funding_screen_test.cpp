// The infant funding screen of a SELPA administrative unit through its real window, headless:
// opened from the screen registry for the Brannoch County SELPA of the demo state, worked with
// keys and clicks on its four tabs and two bars, and checked on what it shows and on what lands in
// the database (the unit's row, its allocation and transfer rows, their keys, the form's
// certificate number and record count in the status row), with both engines loaded.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "core/form_keys.h"
#include "core/help_launcher.h"
#include "core/prior_year.h"
#include "core/tab_combo.h"
#include "core/text_box_limit.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/infant_pages.h"
#include "screens/selpa/infant_print_choice.h"
#include "screens/selpa/infant_rows.h"
#include "screens/selpa/infant_screen.h"
#include "screens/selpa/selpa_screens.h"
#include "support/cut_captions.h"
#include "support/screen_fixture.h"

namespace infant_funding_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::expectLabelPlaced;

namespace {

constexpr DemoDistrict kSelpa = corvanta::testing::kSelpaBrannoch;
constexpr int32_t kSelpaSchool = corvanta::testing::kSelpaBrannochSchool;
constexpr int kFormNo = 102;

class InfantFundingScreenTest : public corvanta::testing::ScreenFixture {
protected:
    // A save at P-1 or P-2 clears the later periods' check of the form on purpose: their rows are no
    // neighbours to keep here.
    InfantFundingScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours & ~corvanta::testing::kLaterPeriods; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerSelpaScreens();
        // P-1: the unit starts without infant funding rows of its own; the demo's are set aside.
        for (const char* table : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"})
            exec(std::string("delete from ") + table +
                 " where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and "
                 "SCHOOL_ID = 790001");
        exec("delete from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and COUNTY_ID = 7 and "
             "SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = 790001 and FORM_NO = 102");
        select(1);
    }
    void TearDown() override {
        setNewRecordDialog(nullptr);
        setInfantReportPrinter(nullptr);
        helpWindow().hide();
        app().gNewRecLeaDistrictID = 0;
        app().gNewRecLeaSchoolID = 0;
        app().gNewRecLea2DistrictID = 0;
        app().gNewRecLea2SchoolID = 0;
        app().gInfantFundingPage = 0;
        app().gInfantTransferType = 0;
        ScreenFixture::TearDown();
    }

    void select(int period) {
        selectDistrict(kSelpa, "InfantFunding", period);
        app().gGlobalParam.SchoolId = kSelpaSchool;
        ensureStatusRow(kFormNo, kSelpaSchool);
    }
    const GlobalParam& g() const { return app().gGlobalParam; }
    std::vector<Value> key() const { return infantKey(g()); }
    const std::string kKey =
        " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and PERIOD_ID = ? and SCHOOL_ID = ?";

    InfantFundingScreen& openInfant() {
        messages->clear();
        return static_cast<InfantFundingScreen&>(open("InfantFunding"));
    }
    Value stored(const std::string& column) { return scalar("select " + column + " from InfantFunding" + kKey, key()); }
    int64_t count(const std::string& table) { return scalar("select count(*) from " + table + kKey, key()).longValue(); }
    Value status(const std::string& column, int period = 0) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = ? and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = 790001 and "
                                           "FORM_NO = 102",
                      {Value(period ? period : g().ReportPeriod)});
    }
    // The group key of one table's stored rows of the unit, as the certificate takes it.
    int32_t groupKey(const std::string& table) {
        auto rs = db().query("select * from " + table + kKey, key());
        return rs->recordCount() ? GetGroupCertKey(*rs, GetSortOrder(g(), table)) : 0;
    }
    int32_t expectedCertificate() {
        return combineInfantGroupKeys(groupKey(kInfantFunding), groupKey(kInfantAllocation), groupKey(kInfantTransfer));
    }
    // The stored rows of the table (of a further condition) carry the key of their own columns.
    void expectRowKeysSound(const std::string& table, const std::string& where = {}) {
        auto rs = db().query("select * from " + table + kKey + where, key());
        ASSERT_FALSE(rs->eof()) << table << where;
        for (; !rs->eof(); rs->moveNext()) {
            const Value stored = rs->value("CERT_KEY");
            SetCertKeysInRs(table, *rs, true);
            EXPECT_EQ(rs->value("CERT_KEY"), stored) << table;
        }
    }
    QString shown(const std::string& column) {
        auto* box = qobject_cast<QLineEdit*>(field(column));
        return box ? box->QLineEdit::text() : QString();
    }
    QComboBox* recipient() { return find<QComboBox>("txtInPmtType"); }
    void choose(QComboBox* c, const QString& item) {
        const int i = c->findText(item);
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Types into a box of one page (the unit's page and the allocation page share two names).
    void typeOn(EntryPage* page, const std::string& column, const QString& text) {
        QWidget* w = page->field(column);
        ASSERT_NE(w, nullptr) << column;
        ASSERT_TRUE(w->isEnabled()) << column;
        w->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
    }
    void chooseTab(int tab) {
        TabCombo* t = screen().ctlTabCombo1();
        while (t->TabNumber() != tab) t->NextControl();
    }
    void pressButton(const std::string& name) {
        QPushButton* b = screen().button(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The unit's row at P-2 as the demo holds it, with its rows of both kinds, once calculated:
    // nothing operated yet, so the allocated units differ and a justification is required.
    void selectDemoPeriod() {
        select(2);
        exec("update InfantFunding set InOpSDC1 = 0, InOpSDC2 = 0, InOpRs = 0, InOpDIS = 0, InOpTotal = 0, "
             "InPmtType = 'SELPA AU'" + kKey,
             key());
    }
    void openDemoPeriod() {
        selectDemoPeriod();
        openInfant();
    }
    // The Add New Record dialog answers with the ids it would hand over.
    void answerNewRecord(int32_t district, int32_t districtSchool, int32_t au = 0, int32_t auSchool = 0) {
        setNewRecordDialog([=](GlobalParam&) {
            app().gNewRecLeaDistrictID = district;
            app().gNewRecLeaSchoolID = districtSchool;
            app().gNewRecLea2DistrictID = au;
            app().gNewRecLea2SchoolID = auSchool;
        });
    }
};

TEST(InfantFundingCertificate, JoinsTheNonZeroGroupKeysAsDecimalText) {
    // 123, 0 and -45 give the text "123-45"; the checksum begins at the text's second character.
    EXPECT_EQ(combineInfantGroupKeys(123, 0, -45), 575777235);
    EXPECT_EQ(QString::number(575777235, 16).toUpper(), "2251A9D3");
    EXPECT_EQ(combineInfantGroupKeys(123, 0, -45), MyCRC32().GetCRC32("123-45"));
    EXPECT_EQ(combineInfantGroupKeys(0, 0, 0), 0);
    EXPECT_EQ(combineInfantGroupKeys(0, 7, 0), MyCRC32().GetCRC32("7"));
}

TEST_F(InfantFundingScreenTest, OpensOnTheEntitlementTabLockedUntilTheRowIsSaved) {
    EXPECT_TRUE(isScreenRegistered("INFANTFUNDING"));
    InfantFundingScreen& s = openInfant();
    EXPECT_EQ(s.objectName(), "frmInfantFunding");
    EXPECT_EQ(s.windowTitle(), "Infant Funding \\ FY 2003-04 \\ P-1 \\ Brannoch \\ Brannoch County SELPA");
    ASSERT_EQ(s.pageCount(), 4);
    const char* const captions[] = {"Infant Funding", "Allocation", "Transfer", "Programmatic Justification"};
    const char* const names[] = {"ctlInfantFunding_11", "ctlInfantFunding_22", "ctlInfantFunding_33", "ctlInfantFunding_44"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.page(i)->objectName(), names[i]);
    EXPECT_EQ(s.ctlTabCombo1()->cbotext(), captions[0]);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Infant Funding data must be saved before data entry into other tabs are allowed"});
    EXPECT_FALSE(s.ctlTabCombo1()->isEnabled() && s.ctlTabCombo1()->findChild<QWidget*>()->isEnabled());
    EXPECT_TRUE(s.button("cmdRecalculate")->isVisible());
    EXPECT_FALSE(s.picFormheader2()->isVisible());
    EXPECT_FALSE(find<QWidget>("FrameTransfer")->isVisible());

    // The eight boxes the calculation or the allocation fills are shown only; the rest are open.
    for (const char* c : {"InAllocSDC1", "InAllocSDC2", "InAllocRs", "InAllocDIS", "InAllocTotal", "InOpSDC1",
                          "InOpSDC2", "InOpTotal"}) {
        EXPECT_FALSE(field(c)->isEnabled()) << c;
        EXPECT_EQ(field(c)->property("Tag").toString(), "high;disabled") << c;
    }
    for (const char* c : {"InOpRs", "InOpDIS", "InSeSDC1", "InSeSDC2", "InNSeSDC1", "InNSeSDC2", "InDTSCert", "InDTSClass"})
        EXPECT_TRUE(field(c)->isEnabled()) << c;
    EXPECT_EQ(field("InAllocDIS")->toolTip(), "Designated Instruction & Services:");
    EXPECT_EQ(field("InNSeSDC2")->toolTip(), "Special Day Classes 2:");
    ASSERT_NE(recipient(), nullptr);
    EXPECT_EQ(recipient()->count(), 2);
    EXPECT_EQ(recipient()->itemText(0), "SELPA AU");
    EXPECT_EQ(recipient()->itemText(1), "Districts");
    EXPECT_EQ(recipient()->currentIndex(), -1);

    // Tab goes round the open boxes of the page and never leaves it.
    const std::vector<std::string> order = {"InSeSDC1", "InSeSDC2", "InNSeSDC1", "InNSeSDC2", "InOpRs",
                                            "InOpDIS",  "InDTSCert", "InDTSClass", "InPmtType", "InSeSDC1"};
    field(order.front())->setFocus();
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName().toStdString(), "txt" + order[i]);
    }
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(count(kInfantFunding), 0);
}

TEST_F(InfantFundingScreenTest, AUnitWithItsOwnParametersOpensWithTheRegionSums) {
    // The region's rows, in place of the demo's: 2.5 and 1.5, 1 and Null, 0.5 and Null, Null and Null.
    exec("delete from LeaSelpaParams where FISCAL_YEAR = 2003 and substr(SELPA_AUREGION, 1, 2) = '07'");
    exec("insert into LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID, SELPA_AUREGION, "
         "InAllocSDC1, InAllocSDC2, InAllocRs) values (2003, 7, 61001, 0, '0701', 2.5, 1, 0.5), "
         "(2003, 7, 61004, 0, '0701', 1.5, NULL, NULL)");
    struct Case {
        const char* what;
        bool ownRow;
        const char* sdc1;
        const char* sdc2;
        const char* rs;
        const char* dis;
        const char* total;
    };
    for (const Case& c : {Case{"no parameters of its own", false, "0", "0", "0", "0", "0"},
                          Case{"its own parameters", true, "4", "1", "0.5", "0", "5.5"}}) {
        SCOPED_TRACE(c.what);
        if (c.ownRow)
            exec("insert into LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID, SELPA_AUREGION, "
                 "COUNTY_ID) values (2003, 7, 10074, 790001, '0701', 7)");
        InfantFundingScreen& s = openInfant();
        EXPECT_EQ(field("InAllocSDC1")->property("text").toString(), c.sdc1);
        EXPECT_EQ(field("InAllocSDC2")->property("text").toString(), c.sdc2);
        EXPECT_EQ(field("InAllocRs")->property("text").toString(), c.rs);
        EXPECT_EQ(field("InAllocDIS")->property("text").toString(), c.dis);
        EXPECT_EQ(field("InAllocTotal")->property("text").toString(), c.total);
        if (c.ownRow) {
            EXPECT_EQ(shown("InAllocSDC1"), "4.00");
            EXPECT_EQ(shown("InAllocTotal"), "5.50");
            EXPECT_EQ(shown("InAllocDIS"), "0.00");
        }
        // Shown, not stored, and no change of the user's.
        EXPECT_FALSE(s.IsDirty());
        EXPECT_EQ(count(kInfantFunding), 0);
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(InfantFundingScreenTest, SaveWithoutAPaymentRecipientWritesNothing) {
    InfantFundingScreen& s = openInfant();
    typeInto("InSeSDC1", "2");
    ASSERT_TRUE(s.IsDirty());
    pressButton("cmdRecalculate");
    EXPECT_EQ(messages->texts().back(), "Please select the payment recipient");
    EXPECT_EQ(count(kInfantFunding), 0);
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.isEnabled());
    // Closing with the edit: Yes tries the save, which is refused: the window stays open.
    messages->answer(answer::Yes);
    s.close();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(count(kInfantFunding), 0);
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
}

TEST_F(InfantFundingScreenTest, TheFirstSaveStoresTheCalculatedRowAndOpensTheOtherTabs) {
    InfantFundingScreen& s = openInfant();
    typeInto("InSeSDC1", "2");
    typeInto("InNSeSDC1", "1.5");
    typeInto("InOpRs", "1");
    choose(recipient(), "Districts");
    ASSERT_TRUE(s.IsDirty());
    messages->clear();
    pressButton("cmdRecalculate");
    // Operated units now differ from the (empty) allocation: the justification is asked for.
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Please complete the programmatic justification for redistribution of units"});
    ASSERT_EQ(count(kInfantFunding), 1);
    EXPECT_EQ(stored("InPmtType"), Value(std::string("Districts")));
    EXPECT_EQ(CDbl(stored("InOpSDC1")), 3.5);  // severe plus non-severe, by the calculation
    EXPECT_EQ(shown("InOpSDC1"), "3.50");
    expectRowKeysSound(kInfantFunding);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
    EXPECT_NE(expectedCertificate(), 0);
    EXPECT_EQ(CLng(status("NUM_RECORD")), 1);
    EXPECT_TRUE(s.Tab4CheckPassed());
    EXPECT_FALSE(s.IsDirty());
    // The other tabs can be chosen now; the justification page is open for entry.
    chooseTab(4);
    EXPECT_TRUE(s.justificationPage()->isEnabled());
    EXPECT_TRUE(s.button("cmdRecalculate")->isEnabled());
}

TEST_F(InfantFundingScreenTest, CertificateAndRecordCountCoverAllThreeTablesOfBothTransferTypes) {
    // The demo row at P-2: two allocations and a transfer of each type.
    openDemoPeriod();
    auto& s = static_cast<InfantFundingScreen&>(screen());
    ASSERT_EQ(count(kInfantAllocation), 2);
    ASSERT_EQ(count(kInfantTransfer), 2);
    choose(recipient(), "SELPA AU");
    pressButton("cmdRecalculate");
    EXPECT_EQ(CLng(status("NUM_RECORD")), 5);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
    EXPECT_EQ(s.GParam().CertKey, expectedCertificate());

    // Two allocations and no transfer: three records.
    ASSERT_TRUE(closeScreen());
    exec("delete from InfantFundingTransfer" + kKey, key());
    openInfant();
    choose(recipient(), "SELPA AU");
    pressButton("cmdRecalculate");
    EXPECT_EQ(CLng(status("NUM_RECORD")), 3);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")),
              combineInfantGroupKeys(groupKey(kInfantFunding), groupKey(kInfantAllocation), 0));
}

TEST_F(InfantFundingScreenTest, ASaveClearsTheEditChecksOfTheLaterPeriodsThatHaveARecordCount) {
    // P-2 and Annual checked with errors; at P-2 a record count, at Annual none.
    for (int period : {2, 3}) {
        exec("insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
             "FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) values (2003, ?, 7, 10074, 790001, 102, 0, 'No')",
             {Value(period)});
        exec("update LEA_FORMS_STATUS set NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = '2004-01-05 10:00:00', "
             "NUM_RECORD = ? where FISCAL_YEAR = 2003 and PERIOD_ID = ? and SCHOOL_DISTRICT_ID = 10074 and FORM_NO = 102",
             {period == 2 ? Value(int32_t{5}) : Value(), Value(period)});
    }
    openInfant();
    choose(recipient(), "SELPA AU");
    pressButton("cmdRecalculate");
    ASSERT_EQ(count(kInfantFunding), 1);
    EXPECT_EQ(CLng(status("NUM_ERROR", 2)), 0);
    EXPECT_EQ(CLng(status("NUM_WARNING", 2)), 0);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 2).isNull());
    // A Null record count is left alone.
    EXPECT_EQ(CLng(status("NUM_ERROR", 3)), 2);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE", 3).isNull());
}

TEST_F(InfantFundingScreenTest, AJustificationGoesWhenEveryUnitIsOperatedAsAllocated) {
    // The demo row at P-2 carries a justification; once every pair is equal it is emptied.
    select(2);
    exec("update InfantFunding set InAllocSDC1 = 0, InAllocSDC2 = 0, InAllocRs = 0, InAllocDIS = 0" + kKey, key());
    InfantFundingScreen& s = openInfant();
    choose(recipient(), "SELPA AU");
    pressButton("cmdRecalculate");
    EXPECT_FALSE(s.Tab4CheckPassed());
    EXPECT_EQ(stored("Justification"), Value(std::string()));
    expectRowKeysSound(kInfantFunding);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
    EXPECT_EQ(s.justificationPage()->Justification(), "");
    // The justification tab is closed, and its bar with it.
    chooseTab(4);
    EXPECT_FALSE(s.justificationPage()->isEnabled());
    EXPECT_FALSE(s.button("cmdRecalculate")->isEnabled());
    EXPECT_FALSE(s.button("cmdDelete")->isEnabled());
}

TEST_F(InfantFundingScreenTest, TheJustificationTakesLinesUpTo255StoredCharacters) {
    selectDemoPeriod();
    InfantFundingScreen& s = openInfant();
    ASSERT_TRUE(s.Tab4CheckPassed());
    chooseTab(4);
    QPlainTextEdit* box = s.justificationPage()->box()->editor();
    ASSERT_TRUE(s.justificationPage()->isEnabled());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "Two classes");
    QTest::keyClick(box, Qt::Key_Return);  // a new line, not a move or a save
    QTest::keyClicks(box, "moved");
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(s.justificationPage()->Justification(), "Two classes\r\nmoved");
    // 11 + 2 + 5 = 18 stored characters: 237 more fit, the 238th is refused.
    QTest::keyClicks(box, QString(240, 'x'));
    EXPECT_EQ(s.justificationPage()->Justification().size(), 255);
    pressButton("cmdRecalculate");
    EXPECT_EQ(CStr(stored("Justification")).substr(0, 20), "Two classes\r\nmoved" + std::string("xx"));
    EXPECT_EQ(CStr(stored("Justification")).size(), 255u);
}

// A paste past the justification's 255 stored characters is cut to what fits, with the beep, as a
// key is (it was once refused whole without a sound); a letter outside the basic plane is one
// character; a key at the full box is no edit.
TEST_F(InfantFundingScreenTest, APastePastTheJustificationsRoomIsCutToItWithTheBeep) {
    selectDemoPeriod();
    InfantFundingScreen& s = openInfant();
    chooseTab(4);
    QPlainTextEdit* box = s.justificationPage()->box()->editor();
    ASSERT_TRUE(s.justificationPage()->isEnabled());
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "Two classes");
    QTest::keyClick(box, Qt::Key_Return);
    const QString bold = QString::fromUcs4(U"\U0001D400", 1);
    QSignalSpy beeps(lengthLimitOf(*box), &LengthLimit::cut);
    // 11 + 2 stored characters: 242 of the 300 pasted fit.
    QApplication::clipboard()->setText(bold.repeated(300));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::clipboard()->clear();
    EXPECT_EQ(box->toPlainText().toStdString(), ("Two classes\n" + bold.repeated(242)).toStdString());
    EXPECT_EQ(beeps.count(), 1);
    pressButton("cmdRecalculate");
    EXPECT_EQ(CStr(stored("Justification")), ("Two classes\r\n" + bold.repeated(242)).toStdString());
    EXPECT_FALSE(s.IsDirty());
    QTest::keyClick(box, Qt::Key_Z);
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(box->toPlainText().toStdString(), ("Two classes\n" + bold.repeated(242)).toStdString());
    EXPECT_FALSE(s.IsDirty()) << "a key the box cannot take changes nothing";
}

TEST_F(InfantFundingScreenTest, AllocationRowsAreAddedSavedMovedAndDeletedFromTheSecondBar) {
    openDemoPeriod();
    InfantFundingScreen& s = static_cast<InfantFundingScreen&>(screen());
    chooseTab(2);
    EXPECT_FALSE(s.button("cmdRecalculate")->isVisible());
    ASSERT_TRUE(s.picFormheader2()->isVisible());
    EXPECT_EQ(app().gInfantFundingPage, 1);
    EXPECT_EQ(s.navigator2()->text(), "1 of 2");
    EXPECT_EQ(find<QLabel>("lblDistrictID")->text(), "61001");
    EXPECT_EQ(find<QLabel>("lblDistrictName")->text(), "Ashgrove Elementary School District");
    EXPECT_EQ(field("P1AllocSDC1Se")->property("text").toString(), "2");
    EXPECT_FALSE(s.navigator2()->cmdMovePrevious()->isEnabled());
    QTest::mouseClick(s.navigator2()->cmdMoveNext(), Qt::LeftButton);
    EXPECT_EQ(s.navigator2()->text(), "2 of 2");
    EXPECT_EQ(find<QLabel>("lblDistrictID")->text(), "61004");

    // A change locks the moves, Add New, Delete and the tab row until it is saved.
    typeOn(s.allocationPage(), "P2AllocDISOp", "3.25");
    // A P-1 box takes at most seven digits before the decimal point and two after it.
    typeOn(s.allocationPage(), "P1AllocDISOp", "12345678.125");
    EXPECT_EQ(field("P1AllocDISOp")->property("text").toString(), "1234567.12");
    EXPECT_TRUE(s.IsDirty());
    EXPECT_FALSE(s.navigator2()->cmdMovePrevious()->isEnabled());
    EXPECT_FALSE(s.button("cmdAddNew2")->isEnabled());
    pressButton("cmdRecalculate2");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(CDbl(scalar("select P2AllocDISOp from InfantFundingAllocation" + kKey + " and SelpaAUDist = 61004", key())),
              3.25);
    EXPECT_EQ(CDbl(scalar("select P1AllocDISOp from InfantFundingAllocation" + kKey + " and SelpaAUDist = 61004", key())),
              1234567.12);
    expectRowKeysSound(kInfantAllocation, " and SelpaAUDist = 61004");
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
    EXPECT_EQ(CLng(status("NUM_RECORD")), 5);

    // A new member district through the Add New Record dialog.
    answerNewRecord(61003, 0);
    pressButton("cmdAddNew2");
    EXPECT_TRUE(s.IsChildNew());
    EXPECT_EQ(s.navigator2()->text(), "3 of 3");
    EXPECT_EQ(find<QLabel>("lblDistrictID")->text(), "61003");
    EXPECT_EQ(find<QLabel>("lblDistrictName")->text(), "Coldwater Joint Union High School District");
    typeOn(s.allocationPage(), "P1AllocSDC1Se", "1");
    typeOn(s.allocationPage(), "InDTSCert", "0.5");
    pressButton("cmdRecalculate2");
    EXPECT_FALSE(s.IsChildNew());
    ASSERT_EQ(count(kInfantAllocation), 3);
    EXPECT_EQ(CDbl(scalar("select InDTSCert from InfantFundingAllocation" + kKey + " and SelpaAUDist = 61003", key())),
              0.5);
    expectRowKeysSound(kInfantAllocation, " and SelpaAUDist = 61003");
    EXPECT_EQ(CLng(status("NUM_RECORD")), 6);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());

    // The dialog closed with Cancel changes nothing.
    answerNewRecord(0, 0);
    pressButton("cmdAddNew2");
    EXPECT_FALSE(s.IsChildNew());
    EXPECT_FALSE(s.IsDirty());

    // Delete takes the row on show and shows the first remaining one.
    messages->answer(answer::Yes);
    pressButton("cmdDelete2");
    EXPECT_EQ(count(kInfantAllocation), 2);
    EXPECT_EQ(s.navigator2()->text(), "1 of 2");
    EXPECT_EQ(CLng(status("NUM_RECORD")), 5);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
}

TEST_F(InfantFundingScreenTest, TheTransferTabShowsTheRowsOfTheChosenType) {
    openDemoPeriod();
    InfantFundingScreen& s = static_cast<InfantFundingScreen&>(screen());
    chooseTab(3);
    EXPECT_TRUE(find<QWidget>("FrameTransfer")->isVisible());
    EXPECT_FALSE(s.transferPage()->isEnabled());
    for (const char* b : {"cmdAddNew2", "cmdDelete2", "cmdRecalculate2", "cmdEditCheck2", "cmdCancel2"})
        EXPECT_FALSE(s.button(b)->isEnabled()) << b;

    struct Case {
        const char* type;
        const char* auCaption;
        const char* au;
        const char* auName;
    };
    for (const Case& c : {Case{"Out", "Receiving SELPA AU", "62003", "Harrow Bay Regional SELPA"},
                          Case{"In", "Sending SELPA AU", "10520", "Fenwarra-Eldmoor Joint SELPA"}}) {
        SCOPED_TRACE(c.type);
        choose(s.cboTranType(), c.type);
        EXPECT_EQ(s.navigator2()->text(), "1 of 1");
        EXPECT_EQ(find<QLabel>("lblAU")->text(), c.auCaption);
        EXPECT_EQ(find<QLabel>("lblAUID")->text(), c.au);
        EXPECT_EQ(find<QLabel>("lblAUName")->text(), c.auName);
        EXPECT_TRUE(s.transferPage()->isEnabled());
    }

    // A new transfer in: the partner's and the district's names are stored as shown.
    answerNewRecord(61001, 0, 62003, 1990001);
    pressButton("cmdAddNew2");
    EXPECT_EQ(s.navigator2()->text(), "2 of 2");
    typeInto("TrSDC1", "0.75");
    pressButton("cmdRecalculate2");
    ASSERT_EQ(count(kInfantTransfer), 3);
    auto row = db().query("select * from InfantFundingTransfer" + kKey + " and SelpaAU = 62003 and TrType = 1", key());
    ASSERT_FALSE(row->eof());
    EXPECT_EQ(CStr(row->value("SelpaAuName")), "Harrow Bay Regional SELPA");
    EXPECT_EQ(CStr(row->value("SelpaDistrictName")), "Ashgrove Elementary School District");
    EXPECT_EQ(CDbl(row->value("TrSDC1")), 0.75);
    expectRowKeysSound(kInfantTransfer, " and SelpaAU = 62003 and TrType = 1");
    EXPECT_EQ(CLng(status("NUM_RECORD")), 6);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());

    // A delete keeps showing the rows of the type.
    messages->answer(answer::Yes);
    pressButton("cmdDelete2");
    EXPECT_EQ(count(kInfantTransfer), 2);
    EXPECT_EQ(s.navigator2()->text(), "1 of 1");
    EXPECT_EQ(find<QLabel>("lblFieldsHE")->text(), "Transfer in Units");
}

// The headers of the allocation and transfer pages and the transfer page's lines, where and as
// the form gives them; a caption the form's width would cut shows whole.
TEST_F(InfantFundingScreenTest, TheAllocationAndTransferPagesShowTheirLabelsWholeWhereTheFormPutsThem) {
    openDemoPeriod();
    InfantFundingScreen& s = static_cast<InfantFundingScreen&>(screen());
    struct Header {
        const char* name;
        const char* caption;
        const char* tip;
    };
    for (const Header& h : {Header{"Label1", "P1 Allocated Units", "Allocated Units:"},
                            Header{"Label2", "P1 Operated Units", "Operated Units:"},
                            Header{"Label4", "P2 Allocated Units", "Allocated Units:"},
                            Header{"Label3", "P2 Operated Units", "Operated Units:"}}) {
        QLabel* l = s.allocationPage()->canvas()->findChild<QLabel*>(h.name);
        ASSERT_NE(l, nullptr) << h.name;
        EXPECT_EQ(l->text(), h.caption);
        EXPECT_EQ(l->toolTip(), h.tip);
    }

    struct Placed {
        const char* name;
        const char* text;  // as shown once the type "Out" is chosen
        int left, top, width;
    };
    const Placed labels[] = {
        {"lblAU", "Receiving SELPA AU", 240, 360, 915},
        {"lblAUID", "62003", 5040, 360, 1125},
        {"lblAUName", "Harrow Bay Regional SELPA", 6360, 360, 1395},
        {"lblDist", "Transferring out SELPA District", 240, 720, 1260},
        {"lblDistrictId", "62003", 5040, 720, 1215},
        {"lblDistrictName", "Harrow Bay Unified School District", 6360, 720, 1470},
        {"lblFieldsHE", "Transfer out Units", 7695, 1305, 1440},
        {"lblFields", "Special Day Class (1 Aide)", 180, 1620, 1860},
        {"lblFields", "Special Day Class (2 Aides)", 180, 2040, 1935},
        {"lblFields", "Resource Specialist Programs (1 Aide)", 180, 2460, 2700},
        {"lblFields", "Designated Instruction & Services", 180, 2940, 2385},
        {"lblFields1", "C-1", 7095, 1620, 300},
        {"lblFields1", "C-2", 7095, 2040, 300},
        {"lblFields1", "C-3", 7095, 2460, 300},
        {"lblFields1", "C-4", 7095, 2880, 300},
    };
    QWidget* canvas = s.transferPage()->canvas();
    auto label = [&](const Placed& p) -> QLabel* {
        for (QLabel* l : canvas->findChildren<QLabel*>(p.name))
            if ((std::string(p.name) != "lblFields" && std::string(p.name) != "lblFields1") || l->text() == p.text)
                return l;
        return nullptr;
    };
    // As designed before a type is chosen: the type's captions hold their design texts.
    chooseTab(3);
    for (const Placed& p : labels) {
        SCOPED_TRACE(p.text);
        QLabel* l = label(p);
        ASSERT_NE(l, nullptr);
        expectLabelPlaced(l, p.left, p.top, p.width, 195);
    }
    EXPECT_EQ(find<QLabel>("lblAU")->text(), "SELPA AU");
    EXPECT_EQ(find<QLabel>("lblDist")->text(), "SELPA District");
    // The type's captions and the looked-up names grow to their texts where they stand.
    choose(s.cboTranType(), "Out");
    for (const Placed& p : labels) {
        SCOPED_TRACE(p.text);
        QLabel* l = label(p);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text().toStdString(), p.text);
        expectLabelPlaced(l, p.left, p.top, p.width, 195);
    }
    choose(s.cboTranType(), "In");
    for (const char* name : {"lblAU", "lblAUName", "lblDist", "lblDistrictName", "lblFieldsHE"})
        EXPECT_TRUE(corvanta::testing::textWhole(find<QLabel>(name))) << name;
    EXPECT_EQ(find<QLabel>("lblDist")->text(), "Transferring in SELPA District");
}

// The justification page: its heading and box where the form puts them, the heading whole.
TEST_F(InfantFundingScreenTest, TheJustificationPageShowsItsHeadingWholeWhereTheFormPutsIt) {
    openDemoPeriod();
    InfantFundingScreen& s = static_cast<InfantFundingScreen&>(screen());
    chooseTab(4);
    QWidget* canvas = s.justificationPage()->canvas();
    EXPECT_EQ(canvas->size(), QSize(twips(8640), twips(3840)));
    QLabel* heading = canvas->findChild<QLabel*>("lblFields");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), "Justification for Redistribution of Units");
    EXPECT_EQ(heading->toolTip(), "Justification for Redistribution of Units:");
    expectLabelPlaced(heading, 180, 300, 3270, 195);
    EXPECT_LE(heading->fontMetrics().height(), heading->height());
    QLabel* empty = canvas->findChild<QLabel*>("lblFields2");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "");
    EXPECT_EQ(empty->geometry(), twipsRect(6700, 540, 120, 300));
    QWidget* box = canvas->findChild<QWidget*>("txtJustification");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), twipsRect(120, 720, 8055, 1155));
}

TEST_F(InfantFundingScreenTest, DeleteOnTheFirstTabTakesTheWholeFormAndResetsItsStatus) {
    openDemoPeriod();
    InfantFundingScreen& s = static_cast<InfantFundingScreen&>(screen());
    exec("insert into TOLV_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, School_ID, Form_Name, "
         "FORM_NOTE) values (2003, 2, 7, 10074, 790001, 'InfantFunding', 'a note')");
    messages->answer(answer::No);
    pressButton("cmdDelete");
    EXPECT_EQ(count(kInfantFunding), 1);
    messages->clear();
    messages->answer(answer::Yes);
    pressButton("cmdDelete");
    EXPECT_EQ(messages->log().front().text,
              "This will delete all other infant funding data, if available.\r\nDo you really want to delete?");
    EXPECT_EQ(messages->texts().back(), "Infant Funding data must be saved before data entry into other tabs are allowed");
    EXPECT_EQ(count(kInfantFunding), 0);
    EXPECT_EQ(count(kInfantAllocation), 0);
    EXPECT_EQ(count(kInfantTransfer), 0);
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where School_District_ID = 10074 and Form_Name = "
                     "'InfantFunding' and Period_ID = 2")
                  .longValue(),
              0);
    EXPECT_FALSE(s.IsDirty());
    messages->clear();
    pressButton("cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No record(s) to delete"});
}

TEST_F(InfantFundingScreenTest, DeleteOnTheJustificationTabEmptiesTheJustificationAlone) {
    openDemoPeriod();
    InfantFundingScreen& s = static_cast<InfantFundingScreen&>(screen());
    chooseTab(4);
    messages->answer(answer::Yes);
    pressButton("cmdDelete");
    EXPECT_EQ(count(kInfantFunding), 1);
    EXPECT_EQ(stored("Justification"), Value(std::string()));
    expectRowKeysSound(kInfantFunding);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
    EXPECT_EQ(s.justificationPage()->Justification(), "");
    messages->clear();
    pressButton("cmdDelete");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Nothing to delete"});
}

TEST_F(InfantFundingScreenTest, PrintRefusesUnsavedChangesAndOffersTheThreeReports) {
    openDemoPeriod();
    std::vector<InfantReport> printed;
    setInfantReportPrinter([&](InfantReport r, const GlobalParam& context) {
        printed.push_back(r);
        EXPECT_EQ(context.SchoolId, kSelpaSchool);
    });
    typeInto("InOpRs", "9");
    QTest::keyClick(&screen(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(messages->texts().back(), "Current record not saved and cannot be printed");
    pressButton("cmdCancel");
    EXPECT_FALSE(screen().IsDirty());
    QTimer::singleShot(0, [&] {
        auto* d = qApp->findChild<InfantPrintChoice*>();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<InfantPrintChoice*>(w)) d = c;
        ASSERT_NE(d, nullptr);
        d->cmdView_Click();
        EXPECT_EQ(messages->texts().back(), "Please select report type");
        d->findChild<QRadioButton*>("optTransfer")->setChecked(true);
        d->cmdView_Click();
        d->reject();
    });
    QTest::keyClick(&screen(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, std::vector<InfantReport>{InfantReport::Transfer});
}

TEST_F(InfantFundingScreenTest, AFailedChildSaveOrDeleteLeavesEverythingAsItWas) {
    openDemoPeriod();
    auto& s = static_cast<InfantFundingScreen&>(screen());
    const Value certificate = status("CERTIFICATE_NUMBER");
    exec("create trigger refuse_status before update on LEA_FORMS_STATUS when new.FORM_NO = 102 "
         "begin select raise(abort, 'status refused'); end");
    chooseTab(2);
    answerNewRecord(61003, 0);
    pressButton("cmdAddNew2");
    typeOn(s.allocationPage(), "P1AllocSDC1Se", "1");
    messages->answer(answer::Ignore).answer(answer::Ignore);
    messages->clear();
    pressButton("cmdRecalculate2");
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ(messages->last().title, "Exception");
    EXPECT_EQ(count(kInfantAllocation), 2);  // the row did not land without its status row
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), certificate);
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.IsChildNew());
    EXPECT_EQ(s.allocationPage()->field("P1AllocSDC1Se")->property("text").toString(), "1");
    EXPECT_TRUE(s.isEnabled());

    // A delete that cannot record itself deletes nothing.
    pressButton("cmdCancel2");
    messages->clear();
    messages->answer(answer::Yes).answer(answer::Ignore).answer(answer::Ignore);
    pressButton("cmdDelete2");
    EXPECT_EQ(messages->pendingAnswers(), 0u);
    EXPECT_EQ(messages->last().title, "Exception");
    EXPECT_EQ(count(kInfantAllocation), 2);
    EXPECT_EQ(s.navigator2()->text(), "1 of 2");
}

TEST_F(InfantFundingScreenTest, ClosingOnTheAllocationTabOffersToSaveTheRowOnShow) {
    openDemoPeriod();
    auto& s = static_cast<InfantFundingScreen&>(screen());
    chooseTab(2);
    typeOn(s.allocationPage(), "InDTSClass", "2");
    messages->clear();
    messages->answer(answer::Yes);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(messages->texts().front(), "Do you want to save the data?");
    EXPECT_EQ(CDbl(scalar("select InDTSClass from InfantFundingAllocation" + kKey + " and SelpaAUDist = 61001", key())),
              2.0);
    EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
    EXPECT_EQ(app().gInfantFundingPage, 0);
}

// In a prior-year correction period, a row of the allocation or transfer tab saved, then changed
// again, and the window closed with Yes: the reason for the first save comes before the save
// question, and once more after that save, before the window goes.
TEST_F(InfantFundingScreenTest, ClosingInACorrectionPeriodAsksTheReasonBeforeAndAfterTheSave) {
    struct Case {
        int tab;
        const char* column;
        const char* table;
    };
    for (const Case& c : {Case{2, "InDTSClass", kInfantAllocation}, Case{3, "TrSDC1", kInfantTransfer}}) {
        SCOPED_TRACE(c.tab);
        selectDemoPeriod();
        app().gPeriodSetting = "PY_P2";
        openInfant();
        auto& s = static_cast<InfantFundingScreen&>(screen());
        chooseTab(c.tab);
        if (c.tab == 3) choose(s.cboTranType(), "Out");
        EntryPage* page = c.tab == 2 ? static_cast<EntryPage*>(s.allocationPage()) : static_cast<EntryPage*>(s.transferPage());
        typeOn(page, c.column, "2");
        pressButton("cmdRecalculate2");
        ASSERT_FALSE(s.IsDirty());
        ASSERT_TRUE(app().gPriorYearMode);
        typeOn(page, c.column, "3");
        // Each time the reason is asked: how many boxes the close had shown by then.
        std::vector<size_t> askedAfter;
        setCorrectionReasonDialog([&] { askedAfter.push_back(messages->texts().size()); });
        messages->clear();
        messages->answer(answer::Yes);
        EXPECT_TRUE(closeScreen());
        setCorrectionReasonDialog(nullptr);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{"Do you want to save the data?"});
        EXPECT_EQ(askedAfter, (std::vector<size_t>{0, 1}));
        EXPECT_FALSE(app().gPriorYearMode);
        EXPECT_EQ(CLng(scalar(std::string("select count(*) from ") + c.table + kKey + " and " + c.column + " = 3", key())), 1);
        EXPECT_EQ(CLng(status("CERTIFICATE_NUMBER")), expectedCertificate());
    }
}

TEST_F(InfantFundingScreenTest, ATransferTypeWithoutRowsAsksForAddNew) {
    openDemoPeriod();
    exec("delete from InfantFundingTransfer" + kKey + " and TrType = 1", key());
    ASSERT_TRUE(closeScreen());
    auto& s = openInfant();
    chooseTab(3);
    messages->clear();
    choose(s.cboTranType(), "In");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_EQ(s.navigator2()->text(), " 0 of 0 ");
    EXPECT_TRUE(s.button("cmdAddNew2")->isEnabled());
    for (const char* b : {"cmdDelete2", "cmdRecalculate2", "cmdEditCheck2", "cmdCancel2"})
        EXPECT_FALSE(s.button(b)->isEnabled()) << b;
    EXPECT_FALSE(s.transferPage()->isEnabled());
    EXPECT_EQ(find<QLabel>("lblAU")->text(), "Sending SELPA AU");
    // The other type still has its row.
    choose(s.cboTranType(), "Out");
    EXPECT_EQ(s.navigator2()->text(), "1 of 1");
}

TEST_F(InfantFundingScreenTest, HelpFollowsTheTab) {
    openDemoPeriod();
    const int topics[] = {140, 139, 143, 141};
    for (int tab = 1; tab <= 4; ++tab) {
        SCOPED_TRACE(tab);
        chooseTab(tab);
        messages->clear();
        QTest::keyClick(&screen(), Qt::Key_F1);
        EXPECT_TRUE(helpWindow().currentFile().endsWith(QString("context_%1.html").arg(topics[tab - 1])))
            << helpWindow().currentFile().toStdString();
        helpWindow().hide();
    }
}

}  // namespace

}  // namespace infant_funding_screen_test
