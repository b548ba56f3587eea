/*
 * Prepares a charter, its database rows and its screen for a test, then drives the screen's
 * widgets and reads back what was stored. selectCharter has to come before the row helpers: it
 * fills charter_, from which they take table, keys and form number, and whose table is null until
 * then. SetUp swaps in handlers that record prints and answer the new-record dialog from
 * chosenType_, and TearDown puts the earlier ones back. The SQL helpers bind values but splice
 * table and column names into the text, so those must come from the test's own code.
 */
#include "support/charter_screen_fixture.h"

#include <algorithm>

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
    // Setting a handler returns the one it replaces, kept here for TearDown. The lambda holds this
    // fixture's pointer, so it must not stay installed once the fixture is gone. The form is
    // recorded before formPrinted() runs, so an override finds it last in printed_.
    previousPrinter_ = screens::setFormPrinter([this](GlobalParam&, const std::string& form, bool) {
        printed_.push_back(form);
        formPrinted();
    });
    previousDialog_ = screens::setNewRecordDialog([this](GlobalParam& g) {
        ++dialogs_;
        // A cancelled dialog has already been counted in dialogs_, but leaves the record type and
        // both keys as they were.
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
    // These flags live in the shared application state, not in the fixture, so a value left by one
    // test could otherwise reach the next.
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
        // The form number goes last because its placeholder is appended after those of
        // kContextWhere.
        key.push_back(Value(c.formNo));
        exec("delete from LEA_FORMS_STATUS" + kContextWhere + " and FORM_NO = ?", key);
    }
    // Runs in both cases: with withRow false the old status row, with its counts and dates, is
    // gone by now, and this call asks for one again.
    ensureStatusRow(c.formNo, c.school);
}

// Replaces the row instead of changing it, so nothing from an earlier save survives. The insert
// gives only the keys, a blank date mask and OptionDay 0; a column not named in cells keeps the
// table's default, which lets a test start from Nulls.
void CharterScreenFixture::storeRow(const std::vector<std::pair<std::string, Value>>& cells) {
    const Value period(app().gGlobalParam.ReportPeriod);
    const Value school(charter_.school);
    const std::string table = charter_.table;
    exec("delete from " + table + kContextWhere, contextKey());
    exec("insert into " + table +
             " (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, OptionDay) "
             "values (2003, ?, ?, ?, ?, '__/__/____', 0)",
         {period, Value(charter_.district.county), Value(charter_.district.district), school});
    // The placeholders follow kContextWhere here: county, district, period, school, after the new
    // value. The insert above takes the period first, so the two lists cannot be shared.
    for (const auto& [column, value] : cells)
        exec("update " + table + " set " + column + " = ?" + kContextWhere,
             {value, Value(charter_.district.county), Value(charter_.district.district), period, school});
}

void CharterScreenFixture::storeCeasedBlockGrantForm() {
    struct Row {
        int16_t type;
        std::vector<std::pair<const char*, double>> figures;
    };
    // The grade spans add up to the totals: 12.5 + 30 + 25 + 10 = 77.5 ADA, and 12.5 + 28 + 25 +
    // 10 = 75.5 classroom-based. Change a span and its total together, and the matching figure in
    // the second row.
    const Row rows[] = {
        {1, {{"Kinder1", 12.5}, {"ClassKinder1", 12.5}, {"G1to31", 30}, {"ClassG1to31", 28}, {"G4to61", 25},
             {"ClassG4to61", 25}, {"G7to81", 10}, {"ClassG7to81", 10}, {"RES_ELEM_ADA_TOT", 77.5}, {"ClassTotElem", 75.5},
             {"RES_ELEM_GRADE1TO12_ENROLL", 72}, {"RES_ELEM_SP_ED_KINDER", 0.5}, {"ClassB2Elem", 0.5},
             {"RES_ELEM_SP_ED_56836_4TO6", 1.25}, {"ClassB6Elem", 1}}},
        {2, {{"OptionDay", 1}, {"BKADA", 12.5}, {"BKClassADA", 12.5}, {"BG1to3ADA", 30}, {"BG1to3ClassADA", 28},
             {"BG4to6ADA", 25}, {"BG4to6ClassADA", 25}, {"BG7to8ADA", 10}, {"BG7to8ClassADA", 10},
             {"BNumberOfSchDayMT", 175}}},
    };
    // Columns the zeroing below must skip: those that identify the row, the date mask and
    // CERT_KEY.
    const std::vector<std::string> keys = {"FISCAL_YEAR", "PERIOD_ID", "COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID",
                                           "RES_COUNTY_ID", "RES_SCHOOL_DISTRICT_ID", "TYPE", "FORM_NO", "Dater", "CERT_KEY"};
    const Value county(charter_.district.county), district(charter_.district.district), school(charter_.school);
    for (const Row& row : rows) {
        const std::vector<Value> key = {county, district, school, Value(row.type)};
        const char* where = " where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                            "SCHOOL_ID = ? and TYPE = ?";
        exec(std::string("delete from ATT_CS_BG_U") + where, key);
        exec("insert into ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
             "RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, Dater) values (2003, 2, ?, ?, ?, 7, 61001, ?, 43, '__/__/____')",
             key);
        // Every other column is set to 0 first and the figures are written after; in the reverse
        // order the zeroing would wipe them.
        for (const std::string& column : db().columns("ATT_CS_BG_U"))
            if (std::find(keys.begin(), keys.end(), column) == keys.end())
                exec("update ATT_CS_BG_U set " + column + " = 0" + where, key);
        for (const auto& [column, figure] : row.figures)
            exec(std::string("update ATT_CS_BG_U set ") + column + " = ?" + where,
                 {Value(figure), county, district, school, Value(row.type)});
    }
    // Its status row, as the save and the edit check left it.
    const char* status = " where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                         "SCHOOL_ID = ? and FORM_NO = 45";
    exec(std::string("delete from LEA_FORMS_STATUS") + status, {county, district, school});
    // The record count of 2 matches the two rows above, and the edit check is stamped two minutes
    // after the last change, so it counts as later than the save. The status row carries form 45
    // while the rows carry 43.
    exec("insert into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, PY_REASON_CODE, PY_FORMS_CORRECTED) "
         "values (2003, 2, ?, ?, ?, 45, 2, 0, 0, '2004-04-21 14:02:00', '2004-04-21 14:00:00', 0, 'No')",
         {county, district, school});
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

// Takes the period literally: unlike in stored(), 0 does not stand for the context's period.
Value CharterScreenFixture::status(int period, const std::string& column) {
    return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = ? and "
                                       "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                  {Value(charter_.district.county), Value(charter_.district.district), Value(period),
                   Value(charter_.school), Value(charter_.formNo)});
}

// An existing row passes through the insert untouched, so only the assigned columns change. The
// assignments are plain SQL, such as "NUM_ERROR = 2, NUM_WARNING = 0".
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
    // The qualified call reads the line edit's own text, past any text() the box's class may
    // declare, whereas value() goes through the "text" property. The cast is unchecked, so the
    // column's field must be a QLineEdit.
    return static_cast<QLineEdit*>(field(column))->QLineEdit::text();
}

void CharterScreenFixture::clickOption(const char* name) {
    auto* b = find<QAbstractButton>(name);
    // A failed assertion leaves only this helper; the calling test runs on.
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
    // Puts the caret at the start explicitly, so the first key typed fills the first place of the
    // date wherever the deletion left it.
    static_cast<QLineEdit*>(box)->setCursorPosition(0);
    QTest::keyClicks(box, text);
}

void CharterScreenFixture::showPage(int index) {
    // i only counts the steps; the page tested is the one asked for. The limit ends the loop after
    // one step per page, even if that page never shows.
    for (int i = 0; i < screen().pageCount() && !screen().page(index)->isVisible(); ++i)
        screen().ctlTabCombo1()->NextControl();
}

QComboBox* CharterScreenFixture::trackList() const { return find<QComboBox>("cboTrack"); }

void CharterScreenFixture::chooseTrack(const char* track) {
    trackList()->setCurrentIndex(trackList()->findText(track));
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is sent
    // by hand. The index is read again because a handler may already have moved the list. An
    // unknown track gives -1, which clears the selection.
    emit trackList()->activated(trackList()->currentIndex());
}

void CharterScreenFixture::addNew(int16_t type) {
    chosenType_ = type;
    click("cmdAddNew");
    // Back to cancelling, so a dialog opened later without addNew creates nothing. The answer
    // therefore has to be read during the click.
    chosenType_ = 0;
}

void CharterScreenFixture::expectTrackChangeRefusedWhileTypedAndSavedApart(
    screens::DaysOfOperationPage& days, const std::function<Value(const std::string&)>& storedValue) {
    EXPECT_EQ(days.value("KADA"), 0);
    EXPECT_FALSE(screen().IsDirty());  // a track shown is no change
    // The page's fields carry no track letter; the stored columns do, so KADA typed on Track C is
    // looked for below as CKADA.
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
    // The null check comes first so that the 0 is shown to be really stored, not merely a Null
    // read as a number.
    EXPECT_FALSE(storedValue("BKADA").isNull());  // Null before
    EXPECT_EQ(CDbl(storedValue("BKADA")), 0);
    EXPECT_EQ(CLng(storedValue("NumberOfSchDayST")), 0);
    EXPECT_EQ(CLng(storedValue("CHECKSBEAppWa")), 1);
    // The save lifts the block that the refused change had set; without that the next choice would
    // be refused too.
    EXPECT_FALSE(app().gTrackChangeBlocked);

    // Saved: the track change goes through and shows the stored values.
    chooseTrack("Track A");
    EXPECT_EQ(days.SelectedTrack(), "Track A");
    EXPECT_EQ(days.value("KADA"), 3);
}

}  // namespace corvanta::testing
