// The necessary small school funding model window through its real window, headless: the lists
// of a district's schools by funding model, the moves, and what the update writes (FundingModel,
// the rows' keys and the certificate numbers of forms 111 and 112).
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/form_keys.h"
#include "engines/interface/convert.h"
#include "screens/district/small_school_model_window.h"
#include "support/screen_fixture.h"

namespace funding_model_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::kElementary;

namespace {

// This school gets only an elementary row, so its list text ends at the name, "Willow Bend", while
// the split school's two items add "Elementary School" or "High School".
constexpr int kOtherSchool = 1234567;

class FundingModelFixture : public corvanta::testing::ScreenFixture {
protected:
    FundingModelFixture() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void TearDown() override {
        // The window goes first, while everything the base fixture set up for it still exists.
        window_.reset();
        ScreenFixture::TearDown();
    }

    // Ashgrove with the split school (elementary and high-school rows) and one more small school,
    // all funded as necessary small schools, in the period given.
    void addSchools(int period) {
        // QEL_LEAS rows carry no period, so "or ignore" lets a school that is already there stand.
        for (int school : {kSplitSchool, kOtherSchool})
            exec("insert or ignore into QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, "
                 "CHARTER_ID, STAT_TYPE, COUNTY_NAME, SCHOOL_DISTRICT_NAME, SCHOOL_NAME) values (2003, 7, 61001, ?, 4, "
                 "'N', 'OPEN', 'Brannoch', 'Ashgrove Elementary School District', ?)",
                 {Value(school), Value(std::string(school == kSplitSchool ? "Ridge Top" : "Willow Bend"))});
        // Model 0 puts a school in lstNSSSchools. An update writes 1 for the items in
        // lstRevSchools, so a moved school shows as a change from 0 to 1.
        for (int school : {kSplitSchool, kOtherSchool})
            exec("insert into BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                 "FundingModel) values (2003, ?, 7, 61001, ?, 0)",
                 {Value(period), Value(school)});
        // The high-school table gets a row for the split school only, which gives it a second item
        // that can move on its own.
        exec("insert into BRL_SD_NSHS_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
             "FundingModel) values (2003, ?, 7, 61001, ?, 0)",
             {Value(period), Value(kSplitSchool)});
        // The status rows sit under SCHOOL_ID 0, where certificate() looks them up. The insert
        // names no CERTIFICATE_NUMBER, so a number found later comes from an update.
        for (int form : {111, 112})
            exec("insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                 "SCHOOL_ID, FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) values (2003, ?, 7, 61001, 0, ?, 0, 'No')",
                 {Value(period), Value(form)});
    }
    // The window as a district user of Ashgrove opens it.
    FundingModelWindow& openAsDistrict(int period = 2) {
        // The order matters: the district is selected, then the user group set, and only then is
        // the context copied, so that the window and the later key calculation work with group 3.
        selectDistrict(kElementary, "BRL_SD_NSES_ADA", period);
        app().gGlobalParam.LogonUserGroup = 3;
        context_ = app().gGlobalParam;
        // A test may call this twice; the assignment destroys the window opened before.
        window_ = std::make_unique<FundingModelWindow>();
        window_->setGlobeParam(context_);
        window_->load();
        window_->show();
        return *window_;
    }
    QListWidget* list(const char* name) { return window_->findChild<QListWidget*>(name); }
    void press(const char* name) { QTest::mouseClick(window_->findChild<QAbstractButton*>(name), Qt::LeftButton); }
    // Selects the items whose text contains `part`.
    void select(QListWidget* l, const QString& part) {
        // Items that do not match are deselected, so nothing is left over from an earlier call.
        // "2730133" picks both Ridge Top items, "High School" just one of them.
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(l->item(i)->text().contains(part));
    }
    // The table name is joined into the text because SQL cannot bind one as a parameter; school
    // and period are bound in that order.
    Value model(const char* table, int school, int period = 2) {
        return scalar(std::string("select FundingModel from ") + table +
                          " where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61001 and FISCAL_YEAR = 2003 and SCHOOL_ID = ? and "
                          "PERIOD_ID = ?",
                      {Value(school), Value(period)});
    }
    Value certificate(int form, int period = 2) {
        return scalar("select CERTIFICATE_NUMBER from LEA_FORMS_STATUS where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61001 and "
                      "FISCAL_YEAR = 2003 and PERIOD_ID = ? and SCHOOL_ID = 0 and FORM_NO = ?",
                      {Value(period), Value(form)});
    }

    // Kept after opening because the certificate check needs the same context for its sort order.
    GlobalParam context_;
    std::unique_ptr<FundingModelWindow> window_;
};

class FundingModelWindowTest : public FundingModelFixture {};

TEST_F(FundingModelWindowTest, ADistrictUserSeesTheOwnSchoolsByModel) {
    addSchools(2);
    FundingModelWindow& w = openAsDistrict();
    auto* district = w.findChild<QComboBox*>("dcoDistrict");
    EXPECT_EQ(district->currentText(), "Ashgrove Elementary School District");
    EXPECT_FALSE(district->isEnabled());
    QStringList left, right;
    for (int i = 0; i < list("lstNSSSchools")->count(); ++i) left << list("lstNSSSchools")->item(i)->text();
    for (int i = 0; i < list("lstRevSchools")->count(); ++i) right << list("lstRevSchools")->item(i)->text();
    // The left list is checked item by item, whatever the order, but the right one must match as a
    // whole. Its one school is not from addSchools, and its number 761011 is shown padded to seven
    // digits, 0761011.
    EXPECT_TRUE(left.contains("61001    2730133    Ridge Top  Elementary School"));
    EXPECT_TRUE(left.contains("61001    2730133    Ridge Top  High School"));
    EXPECT_TRUE(left.contains("61001    1234567    Willow Bend"));
    EXPECT_EQ(right, QStringList{"61001    0761011    Ashgrove Upper Meadow Middle"});
    EXPECT_TRUE(w.findChild<QAbstractButton*>("cmdAddNew")->isEnabled());
    // Filling the lists in load() must not count as a change.
    EXPECT_FALSE(w.IsDirty());
}

TEST_F(FundingModelWindowTest, EachRowOfTheSplitSchoolFollowsTheListHoldingItsItem) {
    addSchools(2);
    openAsDistrict();
    select(list("lstNSSSchools"), "2730133");
    press("cmdRight");
    EXPECT_TRUE(window_->IsDirty());
    press("cmdAddNew");
    EXPECT_EQ(messages->last().text, "Record(s) saved");
    EXPECT_EQ(CLng(model("BRL_SD_NSES_ADA", kSplitSchool)), 1);
    EXPECT_EQ(CLng(model("BRL_SD_NSHS_ADA", kSplitSchool)), 1);
    // Willow Bend was not selected and keeps 0, while 761011 was on the right from the start and
    // keeps 1.
    EXPECT_EQ(CLng(model("BRL_SD_NSES_ADA", kOtherSchool)), 0);
    EXPECT_EQ(CLng(model("BRL_SD_NSES_ADA", 761011)), 1);

    // Every row carries its key, and each form's certificate number is the key of its rows,
    // written as a signed 32-bit number.
    for (const char* table : {"BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA"}) {
        SCOPED_TRACE(table);
        auto rs = db().query(std::string("select * from ") + table +
                             " where SCHOOL_DISTRICT_ID = 61001 and FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7");
        for (; !rs->eof(); rs->moveNext()) {
            // The stored key is read first, because SetCertKeysInRs works on this same recordset
            // and the field is then read again for the comparison.
            const Value stored = rs->value("CERT_KEY");
            SetCertKeysInRs(table, *rs, true);
            EXPECT_EQ(rs->value("CERT_KEY"), stored);
        }
        GlobalParam g = context_;
        const int32_t key = GetGroupCertKey(*rs, GetSortOrder(g, table));
        // Form 111 certifies the elementary rows and form 112 the high-school rows.
        EXPECT_EQ(CLng(certificate(std::string(table) == "BRL_SD_NSES_ADA" ? 111 : 112)), key);
    }

    // The split school's two parts may sit on different sides.
    select(list("lstRevSchools"), "High School");
    press("cmdLeft");
    press("cmdAddNew");
    EXPECT_EQ(CLng(model("BRL_SD_NSES_ADA", kSplitSchool)), 1);
    EXPECT_EQ(CLng(model("BRL_SD_NSHS_ADA", kSplitSchool)), 0);
}

TEST_F(FundingModelWindowTest, AtAnnualADistrictWithoutMigrantsWorksOnItsSecondPeriodRows) {
    addSchools(2);
    openAsDistrict(3);
    EXPECT_FALSE(window_->UseCurrentPeriod());
    // The three items are Willow Bend and the two halves of Ridge Top, whose rows addSchools wrote
    // for period 2 although the window is opened for period 3.
    EXPECT_EQ(list("lstNSSSchools")->count(), 3);
    press("cmdLeftAll");
    press("cmdAddNew");
    EXPECT_EQ(CLng(model("BRL_SD_NSES_ADA", 761011, 2)), 0);
    EXPECT_FALSE(certificate(111, 2).isNull());
}

TEST_F(FundingModelWindowTest, CloseAsksOnlyAfterAMove) {
    addSchools(2);
    openAsDistrict();
    press("cmdCancel");
    EXPECT_TRUE(messages->texts().empty());
    openAsDistrict();
    press("cmdRightAll");
    // The answer has to be waiting before the click, since the question comes up while press() is
    // still running.
    messages->answer(answer::No);
    press("cmdCancel");
    EXPECT_EQ(messages->last().text, "Do you want to save the data?");
    // After No the move is dropped, and the row keeps the 0 it was inserted with.
    EXPECT_EQ(CLng(model("BRL_SD_NSES_ADA", kOtherSchool)), 0);
}

// The district box shows each district's whole name, for the district user (the own name, in a box
// that cannot be changed) and for a county office (every district of the county, each in turn), its
// caption before it and the whole window on the screen.
TEST_F(FundingModelWindowTest, TheDistrictBoxHoldsItsName) {
    for (int group : {3, 2}) {
        SCOPED_TRACE(group);
        selectDistrict(kElementary, "BRL_SD_NSES_ADA", 2);
        app().gGlobalParam.LogonUserGroup = group;
        context_ = app().gGlobalParam;
        window_ = std::make_unique<FundingModelWindow>();
        window_->setGlobeParam(context_);
        window_->load();
        window_->show();
        auto* box = window_->findChild<QComboBox*>("dcoDistrict");
        auto* caption = window_->findChild<QLabel*>("Label3");
        ASSERT_GT(box->count(), 0);
        // With a single district the county round would prove nothing about switching between
        // names.
        if (group == 2) ASSERT_GT(box->count(), 1);
        // Group 3 measures just the current entry and leaves by the break; group 2 starts at 0 and
        // selects each entry before measuring it.
        for (int i = group == 3 ? box->currentIndex() : 0; i < box->count(); ++i) {
            if (group == 2) box->setCurrentIndex(i);
            // QComboBox keeps its own initStyleOption protected, so the option is filled by hand.
            // The edit field rectangle is the room left for text beside the arrow and frame.
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.currentText = box->currentText();
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
                << "cut: " << box->currentText().toStdString();
            if (group == 3) break;
        }
        EXPECT_TRUE(window_->rect().contains(box->geometry()));
        EXPECT_LT(caption->geometry().right(), box->x());
        EXPECT_GE(caption->x(), 0);
        // frameGeometry includes the title bar and borders, so those must fit on the screen too.
        EXPECT_TRUE(window_->screen()->availableGeometry().contains(window_->frameGeometry()));
        window_.reset();
    }
}

// In SQLite raise(abort) undoes only the statement that failed. The form 111 rows written earlier
// go back to 0 only if the whole update is rolled back as one transaction.
TEST_F(FundingModelWindowTest, AnUpdateThatFailsWritesNothing) {
    addSchools(2);
    openAsDistrict();
    // The second form's certificate number cannot be written: the first form's rows stay too.
    exec("create temp trigger no_112 before update on LEA_FORMS_STATUS when new.FORM_NO = 112 "
         "begin select raise(abort, 'locked'); end");
    // Every school is moved to the right, so any write that survived would show as a 1 for Willow
    // Bend.
    press("cmdRightAll");
    messages->answer(answer::Ignore);
    press("cmdAddNew");
    EXPECT_NE(messages->last().text, "Record(s) saved");
    EXPECT_EQ(CLng(model("BRL_SD_NSES_ADA", kOtherSchool)), 0);
    EXPECT_TRUE(certificate(111).isNull());
    // The trigger would otherwise go on stopping updates of form 112 on this connection.
    exec("drop trigger no_112");
}

}  // namespace

}  // namespace funding_model_screen_test
