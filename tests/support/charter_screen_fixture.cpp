#include "support/charter_screen_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/tab_combo.h"
#include "engines/interface/convert.h"
#include "screens/charter/charter_screens.h"
#include "screens/charter/days_of_operation_page.h"

namespace corvanta::testing {

void CharterScreenFixture::SetUp() {
    ScreenFixture::SetUp();
    screens::registerCharterScreens();
    previousPrinter_ = screens::setFormPrinter([this](GlobalParam&, const std::string& form, bool) {
        printed_.push_back(form);
        formPrinted();
    });
    previousDialog_ = screens::setNewRecordDialog([this](GlobalParam& g) {
        ++dialogs_;
        if (chosenType_ == 0) return;  // cancelled
        AppState& a = app();
        a.gCurrentRecordType = chosenType_;
        a.gNewRecKey1 = g.CountyID;
        a.gNewRecKey2 = g.DistrictID;
    });
}

void CharterScreenFixture::TearDown() {
    ScreenFixture::TearDown();
    screens::setFormPrinter(previousPrinter_);
    screens::setNewRecordDialog(previousDialog_);
    app().gCurrentRecordType = 0;
    app().gCharterCeasedOperation = false;
    app().gTrackChangeBlocked = false;
}

void CharterScreenFixture::selectCharter(const DemoCharter& c, int period, bool withRow) {
    charter_ = c;
    selectDistrict(c.district, c.form, period);
    GlobalParam& g = app().gGlobalParam;
    g.SchoolId = c.school;
    if (c.schoolName) g.SchoolName = c.schoolName;
    g.UserGroup = c.userGroup;
    addContextNeighbours(c.school);
    if (!withRow) {
        exec(std::string("delete from ") + c.table + kContextWhere, contextKey());
        std::vector<Value> key = contextKey();
        key.push_back(Value(c.formNo));
        exec("delete from LEA_FORMS_STATUS" + kContextWhere + " and FORM_NO = ?", key);
    }
    ensureStatusRow(c.formNo, c.school);
}

void CharterScreenFixture::storeRow(const std::vector<std::pair<std::string, Value>>& cells) {
    const Value period(app().gGlobalParam.ReportPeriod);
    const Value school(charter_.school);
    const std::string table = charter_.table;
    exec("delete from " + table + kContextWhere, contextKey());
    exec("insert into " + table +
             " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, OptionDay) "
             "values (2003, ?, ?, ?, ?, '__/__/____', 0)",
         {period, Value(charter_.district.county), Value(charter_.district.district), school});
    for (const auto& [column, value] : cells)
        exec("update " + table + " set " + column + " = ?" + kContextWhere,
             {value, Value(charter_.district.county), Value(charter_.district.district), period, school});
}

Value CharterScreenFixture::stored(const std::string& column, int period) {
    return scalar("select " + column + " from " + charter_.table +
                      " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = 2003 and PERIOD_ID = ? and "
                      "SCHOOL_ID = ?",
                  {Value(charter_.district.county), Value(charter_.district.district),
                   Value(period ? period : app().gGlobalParam.ReportPeriod), Value(charter_.school)});
}

int64_t CharterScreenFixture::rows(const char* table) {
    return scalar(std::string("select count(*) from ") + (table ? table : charter_.table) + kContextWhere, contextKey())
        .longValue();
}

Value CharterScreenFixture::status(int period, const std::string& column) {
    return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = ? and "
                                       "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                  {Value(charter_.district.county), Value(charter_.district.district), Value(period),
                   Value(charter_.school), Value(charter_.formNo)});
}

void CharterScreenFixture::setStatus(int period, const std::string& assignments) {
    exec("insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) values (2003, ?, ?, ?, ?, ?, 0, 'No')",
         {Value(period), Value(charter_.district.county), Value(charter_.district.district), Value(charter_.school),
          Value(charter_.formNo)});
    exec("update LEA_FORMS_STATUS set " + assignments + kContextWhere + " and FORM_NO = ?",
         {Value(charter_.district.county), Value(charter_.district.district), Value(period), Value(charter_.school),
          Value(charter_.formNo)});
}

QString CharterScreenFixture::value(const std::string& column) const {
    return field(column)->property("text").toString();
}

QString CharterScreenFixture::shown(const std::string& column) const {
    return static_cast<QLineEdit*>(field(column))->QLineEdit::text();
}

void CharterScreenFixture::clickOption(const char* name) {
    auto* b = find<QAbstractButton>(name);
    ASSERT_NE(b, nullptr) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void CharterScreenFixture::typeDate(const QString& text) {
    QWidget* box = field("Dater");
    ASSERT_TRUE(box->isEnabled());
    box->setFocus(Qt::MouseFocusReason);
    static_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    static_cast<QLineEdit*>(box)->setCursorPosition(0);
    QTest::keyClicks(box, text);
}

void CharterScreenFixture::showPage(int index) {
    for (int i = 0; i < screen().pageCount() && !screen().page(index)->isVisible(); ++i)
        screen().ctlTabCombo1()->NextControl();
}

QComboBox* CharterScreenFixture::trackList() const { return find<QComboBox>("cboTrack"); }

void CharterScreenFixture::chooseTrack(const char* track) {
    trackList()->setCurrentIndex(trackList()->findText(track));
    emit trackList()->activated(trackList()->currentIndex());
}

void CharterScreenFixture::addNew(int16_t type) {
    chosenType_ = type;
    click("cmdAddNew");
    chosenType_ = 0;
}

void CharterScreenFixture::expectTrackChangeRefusedWhileTypedAndSavedApart(
    screens::DaysOfOperationPage& days, const std::function<Value(const std::string&)>& storedValue) {
    EXPECT_EQ(days.value("KADA"), 0);
    EXPECT_FALSE(screen().IsDirty());  // a track shown is no change
    typeInto("KADA", "4.5");
    typeInto("KClassADA", "1.25");
    typeInto("NumberOfSchDayMT", "175");
    EXPECT_TRUE(screen().IsDirty());
    // Another track now would drop the typing: the list goes back without a word.
    messages->clear();
    chooseTrack("Track A");
    EXPECT_EQ(days.SelectedTrack(), "Track C");
    EXPECT_EQ(days.value("KADA"), 4.5);
    EXPECT_TRUE(app().gTrackChangeBlocked);
    EXPECT_TRUE(messages->texts().empty());

    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(storedValue("CKADA"), Value(4.5));
    EXPECT_EQ(storedValue("CKClassADA"), Value(1.25));
    EXPECT_EQ(CLng(storedValue("CNumberOfSchDayMT")), 175);
    EXPECT_EQ(storedValue("AKADA"), Value(3.0));
    EXPECT_EQ(CLng(storedValue("ANumberOfSchDayMT")), 180);
    EXPECT_FALSE(storedValue("BKADA").isNull());  // Null before
    EXPECT_EQ(CDbl(storedValue("BKADA")), 0);
    EXPECT_EQ(CLng(storedValue("NumberOfSchDayST")), 0);
    EXPECT_EQ(CLng(storedValue("CHECKSBEAppWa")), 1);
    EXPECT_FALSE(app().gTrackChangeBlocked);

    // Saved: the track change goes through and shows the stored values.
    chooseTrack("Track A");
    EXPECT_EQ(days.SelectedTrack(), "Track A");
    EXPECT_EQ(days.value("KADA"), 3);
}

}  // namespace corvanta::testing
