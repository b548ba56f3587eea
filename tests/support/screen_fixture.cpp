/*
 * Opens a district's entry screen on the demo database and checks at the end that the rows around
 * that district were left alone. selectDistrict comes first: it fills the global context that the
 * screen, the status row and the context queries read. It also notes the neighbour rows and their
 * text, where a test class asks for them, and TearDown compares that text with the rows as they
 * then stand. Typing and clicking work on the screen that open() made last.
 */
#include "support/screen_fixture.h"

#include <algorithm>

#include <QApplication>
#include <QAbstractButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/form_keys.h"
#include "core/engine_binding.h"
#include "engines/interface/convert.h"
#include "screens/district/district_screens.h"
#include "screens/framework/screen_registry.h"
#include "support/neighbours.h"
#include "support/watchdog.h"

namespace corvanta::testing {

void ScreenFixture::SetUp() {
    ProgramDbFixture::SetUp();
    // Cleared first so that the district screens are registered into an empty registry, whatever
    // ran before.
    screens::clearScreenRegistry();
    screens::registerDistrictScreens();
}

void ScreenFixture::TearDown() {
    // The screen goes first, while the registry, the context and the connection it may use still
    // stand.
    if (screen_) {
        screen_->hide();
        screen_.reset();
    }
    // Must run before the base class closes the connection, since the rows are read again. An
    // EXPECT lets the rest of the clean-up go on after a mismatch.
    if (!neighbours_.empty())
        EXPECT_EQ(neighboursText(), neighboursBefore_) << "rows of another district, school, period or year changed";
    neighbours_.clear();
    screens::clearScreenRegistry();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    ProgramDbFixture::TearDown();
}

void ScreenFixture::selectDistrict(const DemoDistrict& d, const std::string& formName, int32_t period) {
    GlobalParam& g = app().gGlobalParam;
    const Value formNo = scalar("select FORM_NO from KVR_TOLV_FORMS where FORM_NAME = ?", {Value(formName)});
    const Value display = scalar("select FORM_DISPLAY_NAME from KVR_TOLV_FORMS where FORM_NAME = ?", {Value(formName)});
    g.formname = formName;
    // A form name missing from the table isn't an error: the number becomes 0 and the name itself
    // is displayed.
    g.FormNo = formNo.isEmpty() ? 0 : static_cast<int32_t>(formNo.longValue());
    g.FormDisplayName = display.isEmpty() ? formName : display.str();
    g.ReportYear = 2003;
    g.ReportPeriod = period;
    g.PeriodText = period == 1 ? "P-1" : period == 2 ? "P-2" : "Annual";
    g.FiscalYearText = "FY 2003-04";
    g.CountyID = d.county;
    g.DistrictID = d.district;
    g.SchoolId = 0;
    g.CountyName = d.countyName;
    g.DistrictName = d.districtName;
    g.DistrictType = d.type;
    g.GradeEditLow = d.low;
    g.GradeEditHigh = d.high;
    g.UserGroup = 3;
    app().gPeriodSetting = std::to_string(period);
    // On failure this leaves only selectDistrict, not the test, and no neighbours are added.
    ASSERT_TRUE(ComponentStatus(2003, period));
    addContextNeighbours(0);
}

void ScreenFixture::addContextNeighbours(int32_t school) {
    const GlobalParam& g = app().gGlobalParam;
    const std::string where = "FISCAL_YEAR = 2003 AND PERIOD_ID = " + std::to_string(g.ReportPeriod) +
                              " AND COUNTY_ID = " + std::to_string(g.CountyID) +
                              " AND SCHOOL_DISTRICT_ID = " + std::to_string(g.DistrictID);
    // The two calls share out the keys: with kOtherCounty and kOtherSchool set, school 0 takes
    // kOtherCounty and a real school takes kOtherSchool. Thus the district's call never adds rows
    // in another school.
    const unsigned keys = school ? kOtherSchool & contextNeighbours : contextNeighbours & ~kOtherSchool;
    if (keys == 0) return;
    for (const std::string& table : db().tables()) {
        int found = 0;
        for (const std::string& c : db().columns(table)) {
            const std::string u = upperAscii(c);
            found += u == "FISCAL_YEAR" || u == "PERIOD_ID" || u == "COUNTY_ID" || u == "SCHOOL_DISTRICT_ID" ||
                     (school && u == "SCHOOL_ID");
        }
        // A table takes part only if it has every key column the condition names: four for the
        // district, five with the school. A table with SCHOOL_ID still counts four in the
        // district's call, as that column is then not counted.
        if (found != (school ? 5 : 4) || upperAscii(table) == "EXPORT_FILE_INFO") continue;
        const auto added =
            addNeighbours(db(), table, keys, where + (school ? " AND SCHOOL_ID = " + std::to_string(school) : ""),
                          g.ReportPeriod);
        auto& mine = neighbours_[table];
        mine.insert(mine.end(), added.begin(), added.end());
        if (school == 0) watchDemoCopies(table, keys, mine);
    }
    // Taken anew over all tables noted so far, so a second call makes the rows as they are now the
    // baseline, with whatever changed before it.
    neighboursBefore_ = neighboursText();
}

void ScreenFixture::watchDemoCopies(const std::string& table, unsigned keys, std::vector<int64_t>& rowids) {
    // The demo holds a copy of each of its rows in another county and in the prior year already, which
    // addNeighbours leaves out as present: the context's are watched all the same.
    const GlobalParam& g = app().gGlobalParam;
    std::vector<std::string> copies;
    // For county 7 the copy in another county is stored under -7 in 2003, and the prior year's
    // under 7 in 2002.
    if (keys & kOtherCounty) copies.push_back("COUNTY_ID = " + std::to_string(-g.CountyID) + " AND FISCAL_YEAR = 2003");
    if (keys & kPriorYear) copies.push_back("COUNTY_ID = " + std::to_string(g.CountyID) + " AND FISCAL_YEAR = 2002");
    for (const std::string& copy : copies) {
        auto rs = db().query("SELECT rowid FROM " + quoteIdentifier(table) +
                                 " WHERE PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = ? AND " + copy,
                             {Value(g.ReportPeriod), Value(g.DistrictID)});
        for (; !rs->eof(); rs->moveNext())  // a view's rows have no rowid: they are its tables'
            if (!rs->value(0).isNull()) rowids.push_back(static_cast<int64_t>(CDbl(rs->value(0))));
    }
    // A row just added can also match the queries above, and a second selectDistrict finds the
    // same copies again. Sorting brings equal rowids together, which unique() needs to drop them.
    std::sort(rowids.begin(), rowids.end());
    rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
}

// Tables come in name order and rows are picked by rowid, so an unchanged database gives the same
// text both times. A deleted or edited neighbour alters it.
std::string ScreenFixture::neighboursText() {
    std::string out;
    for (const auto& [table, rowids] : neighbours_) {
        std::string list;
        for (int64_t r : rowids) list += (list.empty() ? "" : ", ") + std::to_string(r);
        if (!list.empty()) out += table + ":\n" + rowsText(db(), table, "rowid IN (" + list + ")");
    }
    return out;
}

void ScreenFixture::ensureStatusRow(int32_t formNo, int32_t schoolId) {
    const GlobalParam& g = app().gGlobalParam;
    // A status row already there under the same key is kept with its values, so repeated calls do
    // no harm.
    exec("insert or ignore into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
         "FORM_NO, PY_REASON_CODE, PY_FORMS_CORRECTED) values (?, ?, ?, ?, ?, ?, 0, 'No')",
         {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID), Value(schoolId),
          Value(formNo)});
}

screens::EntryScreenForm& ScreenFixture::open(const std::string& formName) {
    std::unique_ptr<screens::ScreenWindow> w = screens::createScreen(formName, app().gGlobalParam);
    EXPECT_NE(w, nullptr) << "no screen for " << formName;
    // Takes ownership from the registry's pointer and destroys the screen opened before. The form
    // must be an entry screen, as the result of the cast is used at once.
    screen_.reset(dynamic_cast<screens::EntryScreenForm*>(w.release()));
    screen_->show();
    // Focus and typed keys depend on an active window, so the helpers below count on this wait.
    QApplication::setActiveWindow(screen_.get());
    WaitingFor waiting("the screen " + formName + " to be the active window");
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen_.get()));
    return *screen_;
}

bool ScreenFixture::closeScreen() {
    click("cmdClose");
    // The screen is hidden but still owned here, so its fields can be read until the next open()
    // or TearDown.
    return !screen_->isVisible();
}

void ScreenFixture::typeInto(const std::string& column, const QString& text) {
    QWidget* w = field(column);
    ASSERT_NE(w, nullptr) << column;
    ASSERT_TRUE(w->isEnabled()) << column << " is not open for typing";
    w->setFocus(Qt::MouseFocusReason);
    // Selects the old content so that the first key typed replaces it instead of adding to it.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);  // over what it held
    QTest::keyClicks(w, text);
}

void ScreenFixture::click(const std::string& buttonName) {
    auto* b = find<QAbstractButton>(buttonName);
    ASSERT_NE(b, nullptr) << buttonName;
    QTest::mouseClick(b, Qt::LeftButton);
}

QString ScreenFixture::focusName() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// The placeholders and contextKey() must keep one order: county, district, period, school. For
// kUnified in period 2 the values are 7, 61004, 2 and 0.
const std::string ScreenFixture::kContextWhere =
    " where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = 2003 and PERIOD_ID = ? and SCHOOL_ID = ?";

std::vector<Value> ScreenFixture::contextKey() const {
    const GlobalParam& g = app().gGlobalParam;
    return {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportPeriod), Value(g.SchoolId)};
}

int64_t ScreenFixture::contextRows(const std::string& table, const std::string& more) {
    // `more` is joined on as it stands, so it needs a leading " and " and can hold no placeholders
    // of its own.
    return CLng(scalar("select count(*) from " + table + kContextWhere + more, contextKey()));
}

Value ScreenFixture::contextStatus(int32_t formNo, const std::string& column) {
    const GlobalParam& g = app().gGlobalParam;
    // Here the period comes first, so contextKey() can't supply the values.
    return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = ? and "
                  "COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                  {Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId), Value(formNo)});
}

int32_t ScreenFixture::contextGroupKey(const std::string& table) {
    // Works from the saved rows, not from what an open screen holds.
    auto rs = db().query("select * from " + table + kContextWhere, contextKey());
    return GetGroupCertKey(*rs, GetSortOrder(app().gGlobalParam, table));
}

void ScreenFixture::expectContextRowKeysSound(const std::string& table, const std::string& label) {
    auto rs = db().query("select * from " + table + kContextWhere, contextKey());
    // Without this a context with no rows would pass with nothing compared.
    ASSERT_FALSE(rs->eof());
    for (; !rs->eof(); rs->moveNext()) {
        // Read before the next call, which sets the key anew in the same row.
        const Value stored = rs->value("CERT_KEY");
        SetCertKeysInRs(table, *rs, true);
        EXPECT_EQ(rs->value("CERT_KEY"), stored) << textOf(rs->value(label));
    }
}

}  // namespace corvanta::testing
