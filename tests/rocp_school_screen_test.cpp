// The small high school ROC/P screen through its real window, headless: opened for Dunmere
// Unified (a district with the small ROC/P 70801) and for the Brannoch county office, worked with
// clicks and typing and the real Add New Record dialog, and checked on what it shows and on what
// lands in the database (the rows, their keys, the form's status row, the edit-check log). The
// cases work at P-1, where the demo has no rows of the form, and make their own.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/crc32.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/form_keys.h"
#include "core/help_launcher.h"
#include <QFile>
#include <QTextBrowser>
#include "core/tab_combo.h"
#include "dialogs/bound_combo.h"
#include "dialogs/new_record_dialog.h"
#include "engines/interface/convert.h"
#include "screens/district/rocp_school_page.h"
#include "screens/district/rocp_school_screen.h"
#include "screens/framework/navigator.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/screen_fixture.h"
#include "support/user_dialogs_fixture.h"

namespace rocp_school_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

using Texts = std::vector<std::string>;

// Some of these ids also stand as plain numbers in the SQL below, such as 70801 in storedRow() and
// 61004 and 10074 in SetUp(), so a changed id has to be changed there as well.
constexpr int32_t kRocp = 70801, kDunmere = 61004, kColdwater = 61003, kCountyOffice = 10074;
// The first two schools belong to Dunmere and are what its dialog offers; the third belongs to
// Coldwater and serves the county office case.
constexpr int32_t kCanyonHigh = 761042, kValleyContinuation = 761043, kColdwaterPass = 761031;
const char* const kRocpName = "Brannoch Regional Occupational Program";
const char* const kClickAddNew = "Click Add New to add a new record";
const char* const kTitle = "Small High School ROC/P ADA/Service Allocation";
constexpr corvanta::testing::DemoDistrict kOffice = corvanta::testing::kCountyOffice;

// The order matters: type() and the figures of storedRow() go by it, and the tests pick a column
// by its index. Index 2, for example, is the concurrently enrolled ADA that the edit check
// compares with line B-1.
const char* const kFigures[] = {"PriorYearConcurrentlyEnrolledAnnualROCP", "TotalGrades9to12ADASmallHighSchool",
                                "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool",
                                "NumberROCPCertifiedEmployeesSmallHighSchool"};

// Shared by the window tests, the look-up tests and the estimated ADA page tests. It replaces the
// report viewer, the printer and the Add New dialog with functions that record or drive them, so
// no case waits for a person.
class RocpSchoolFixture : public corvanta::testing::ScreenFixture {
protected:
    // Set before SetUp runs, because the base SetUp comes first there.
    RocpSchoolFixture() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        // The cases make their own P-1 rows and status rows.
        for (const char* table : {"RocpSchool", "ROCPSCHOOLADA"})
            exec(std::string("delete from ") + table + " where FISCAL_YEAR = 2003 and PERIOD_ID = 1");
        // Form 95 is this screen; 21 and 26 are the attendance forms of a district and a county
        // office. Without their rows a case starts with no attendance check on record and has to
        // add one through attendanceStatus().
        exec("delete from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and FORM_NO in (21, 26, 95) and "
             "SCHOOL_DISTRICT_ID in (61004, 10074)");
        // Keeps the number of rows per report opened, so the list tells both whether a report was
        // shown and how long it was.
        previousViewer_ = setErrorReportViewer([this](const GlobalParam&, Recordset& rows) {
            reportRows.push_back(rows.recordCount());
        });
        // The form, the LEA and the flag are joined into one text, for example "RocpSchool 61004
        // 0", so a single comparison covers all three.
        previousPrinter_ = setFormPrinter([this](GlobalParam& g, const std::string& form, bool flag) {
            printed.push_back(form + " " + std::to_string(g.DistrictID) + (flag ? " 1" : " 0"));
        });
        // Add New calls this in the middle of a click; runDialog() has to finish the dialog before
        // it returns.
        previousDialog_ = setNewRecordDialog([this](GlobalParam& context) { runDialog(context); });
    }
    // The three replaced functions capture this fixture, so the earlier ones are moved back before
    // it goes.
    void TearDown() override {
        setErrorReportViewer(std::move(previousViewer_));
        setFormPrinter(std::move(previousPrinter_));
        setNewRecordDialog(std::move(previousDialog_));
        helpWindow().hide();
        // These values are global and outlive the fixture. A case that stops before it closes its
        // screen could otherwise pass the shown-notice flag or a chosen school on to the next
        // case.
        app().gRevalidateWarningShown = false;
        app().gNewRecRocpType = 0;
        gNewRecSchoolID() = 0;
        ScreenFixture::TearDown();
    }

    // The launcher's context for the form and the LEA (user group 3 a district, 2 the county office).
    void select(int group, int period = 1) {
        setEngineFolder(CORVANTA_APP_DIR);
        selectDistrict(group == 2 ? kOffice : corvanta::testing::kUnified, "RocpSchool", period);
        GlobalParam& g = app().gGlobalParam;
        g.UserGroup = group;
        g.RocpId = kRocp;
        g.RocpType = 2;
        g.SmallRocp = true;
        ensureStatusRow(95);
    }
    // Opens without adding rows: a test that needs a stored row at opening calls select(),
    // storedRow() and open() in that order instead.
    RocpSchoolScreen& openForm(int group = 3, int period = 1) {
        select(group, period);
        return static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
    }
    RocpSchoolScreen& shown() { return static_cast<RocpSchoolScreen&>(screen()); }
    RocpPage& page() { return *shown().rocpPage(); }
    // The label is not tested for null, so the name has to be one the page really has.
    QString label(const char* name) { return page().canvas()->findChild<QLabel*>(name)->text(); }
    QString position() { return shown().navigator()->text(); }
    // Follows the selected LEA, which lets storedRow(), row(), rows() and status() work for the
    // district and the county office alike.
    int32_t district() const { return app().gGlobalParam.DistrictID; }

    // A stored row of the LEA at P-1 (figures ).
    void storedRow(int32_t ropDistrict, int32_t school, std::array<double, 4> figures = {1, 100, 20, 2}) {
        exec("insert into RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
             "ROP_DISTRICT, ROCPTYPE, ROPNAME, ROPDISTNAME, HIGHSCHOOL, PriorYearConcurrentlyEnrolledAnnualROCP, "
             "TotalGrades9to12ADASmallHighSchool, ConcurrentlyEnrolledAnnualROCPADASmallHighSchool, "
             "NumberROCPCertifiedEmployeesSmallHighSchool) values (2003, 1, 7, ?, ?, 70801, ?, 2, 'R', 'D', 'S', ?, ?, ?, ?)",
             {Value(district()), Value(school), Value(ropDistrict), Value(figures[0]), Value(figures[1]),
              Value(figures[2]), Value(figures[3])});
    }
    // The column text is put into the SQL unchanged, so an expression works too: the delete test
    // passes count(*) to ask whether a school still has a row.
    Value row(int32_t school, const std::string& column) {
        return scalar("select " + column + " from RocpSchool where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ?",
                      {Value(district()), Value(school)});
    }
    int64_t rows() {
        return scalar("select count(*) from RocpSchool where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and "
                      "SCHOOL_DISTRICT_ID = ?",
                      {Value(district())})
            .longValue();
    }
    // Form-level status rows carry school 0. The default is the screen's own form 95.
    Value status(const std::string& column, int32_t formNo = 95) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = 0 and FORM_NO = ?",
                      {Value(district()), Value(formNo)});
    }
    // The attendance form's status row (form 21 of a district, 26 of a county office).
    void attendanceStatus(int32_t formNo, Value records, Value errors, Value checked, Value modified) {
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
             "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, "
             "PY_REASON_CODE, PY_FORMS_CORRECTED) values (2003, 1, 7, ?, 0, ?, ?, ?, 0, ?, ?, 0, 'No')",
             {Value(district()), Value(formNo), records, errors, checked, modified});
    }
    // Line B-1 of the district's attendance form: the limit of the concurrently enrolled ROC/P ADA.
    void districtRocpAda(double ada) {
        exec("delete from ATT_SD where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and SCHOOL_DISTRICT_ID = 61004");
        exec("insert into ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, HIGH_REG_OCCU_ADA) "
             "values (2003, 1, 7, 61004, 0, ?)",
             {Value(ada)});
    }
    // Sorted by message, so that a comparison does not depend on the order in which the checks
    // ran.
    std::vector<std::string> logged() {
        std::vector<std::string> out;
        for (auto rs = db().query("select ErrorMsg from Error_Log order by ErrorMsg"); !rs->eof(); rs->moveNext())
            out.push_back(textOf(rs->value("ErrorMsg")));
        return out;
    }

    // Add New through the real dialog: `choose` works it (picks and clicks); without one it is
    // cancelled.
    std::function<void(NewRecordWindow&)> choose;
    // Builds the real dialog on the caller's context, shows it without an event loop of its own
    // and sends it clicks directly. The window is a local object and is gone when the function
    // returns.
    void runDialog(GlobalParam& context) {
        ++dialogs;
        NewRecordWindow w;
        w.GParam = &context;
        w.show();
        // Copied while the dialog is up, because the table name is empty again once Add New has
        // finished.
        dialogTable = app().gNewRecTable;
        if (choose)
            choose(w);
        else
            QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    }
    static BoundCombo* box(NewRecordWindow& w, const char* name) { return w.findChild<BoundCombo*>(name); }
    static void addRecord(NewRecordWindow& w) { QTest::mouseClick(w.findChild<QPushButton*>("cmdAddNew"), Qt::LeftButton); }
    // Add New choosing the small high school of the district the dialog offers.
    void addSchool(const std::string& schoolName) {
        choose = [schoolName](NewRecordWindow& w) {
            corvanta::testing::pick(box(w, "dcoSCHOOL"), schoolName);
            addRecord(w);
        };
        click("cmdAddNew");
        choose = nullptr;
    }
    // Add New with the keys a dialog hands back (a county office's choice, which the dialog offers
    // only for ROC/Ps of another type).
    void addKeys(int32_t rop, int32_t ropDistrict, int32_t school) {
        NewRecordDialog previous = setNewRecordDialog([&](GlobalParam&) {
            app().gNewRecKey1 = rop;
            app().gNewRecKey2 = ropDistrict;
            gNewRecSchoolID() = school;
        });
        click("cmdAddNew");
        setNewRecordDialog(std::move(previous));
    }
    void type(const std::array<const char*, 4>& figures) {
        for (size_t i = 0; i < 4; ++i) typeInto(kFigures[i], figures[i]);
    }

    int dialogs = 0;
    std::string dialogTable;
    // One entry for each report opened, holding its row count; {1} means one report with one line.
    std::vector<int> reportRows;
    std::vector<std::string> printed;

private:
    ErrorReportViewer previousViewer_;
    FormPrinter previousPrinter_;
    NewRecordDialog previousDialog_;
};

class RocpSchoolScreenTest : public RocpSchoolFixture {};

// Runs the same checks for a district and for the county office. Both passes store a row for the
// same school, so what differs is what depends on the user group: the notice and the help topic.
TEST_F(RocpSchoolScreenTest, EachUserGroupOpensOnItsRowsWithItsNoticeAndHelp) {
    struct Case {
        int group;
        const char* notice;
        int help;
        const char* districtName;
    };
    const Case cases[] = {
        {3, "If you change the Attendance School District data, \r\nyou must revalidate Small High School ROC/P "
            "ADA/Service Allocation",
         67, "Dunmere Unified School District"},
        {2, "If you change the Attendance COE data, \r\nyou must revalidate Small High School ROC/P ADA/Service "
            "Allocation",
         152, "Dunmere Unified School District"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        select(c.group);
        // The row is stored before opening, so the screen starts on it as "1 of 1" and has no
        // reason to ask for Add New; the notice is then the single message.
        storedRow(kDunmere, kCanyonHigh);
        EXPECT_TRUE(isScreenRegistered("RocpSchool"));
        RocpSchoolScreen& s = static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
        EXPECT_EQ(messages->texts(), Texts{c.notice});
        EXPECT_EQ(s.objectName(), "frmRocpSchool");
        ASSERT_EQ(s.pageCount(), 1);
        EXPECT_EQ(s.page(0)->objectName(), "ctlRocpSchool_11");
        EXPECT_EQ(s.ctlTabCombo1()->cbotext(), kTitle);
        EXPECT_EQ(position(), "1 of 1");
        EXPECT_EQ(label("lblFieldsHE"), "ROC/P");
        EXPECT_EQ(label("lblROP"), "70801");
        EXPECT_EQ(label("lblROPName"), kRocpName);
        // The header takes the district from the row's ROP_DISTRICT. That is why the county office
        // pass shows 61004 and Dunmere too, not the office's own 10074.
        EXPECT_EQ(label("lblSD"), "61004");
        EXPECT_EQ(label("lblSDName"), c.districtName);
        EXPECT_EQ(label("lblSchool"), "761042");
        EXPECT_EQ(label("lblSchoolName"), "Dunmere Canyon High");
        // 100 is the second default figure of storedRow(), the total of grades 9 to 12.
        EXPECT_EQ(field(kFigures[1])->property("text").toString(), "100");
        for (const char* column : kFigures) {
            auto* b = qobject_cast<NumericBox*>(field(column));
            ASSERT_NE(b, nullptr) << column;
            EXPECT_EQ(b->displayFormat(), "#,##0.00") << column;
        }
        EXPECT_EQ(field(kFigures[1])->toolTip(), "Total Grades 9 - 12  ADA in the small high school");
        EXPECT_EQ(field(kFigures[3])->toolTip(),
                  "Number of ROC/P Full time equivalent certificated employees at the small high school:");
        // The notice is shown once per opening.
        s.hide();
        s.show();
        EXPECT_EQ(messages->texts().size(), 1u);
        const QString topic = QString("context_%1.html").arg(c.help);
        // The topic has to be in the program's help folder before F1 is pressed. QFile::copy does
        // not overwrite, so a topic that is already there stays as it is.
        QFile::copy(QStringLiteral(CORVANTA_SOURCE_DIR "/help/") + topic,
                    QString::fromStdString(programFolder() + "/Help/") + topic);  // the topic as shipped
        QTest::keyClick(&s, Qt::Key_F1);
        EXPECT_TRUE(helpWindow().currentFile().endsWith(QString("context_%1.html").arg(c.help)))
            << helpWindow().currentFile().toStdString();
        // It says what Add New does with a school that has a record (the list offers it, Add Record
        // refuses it: ADistrictAddsASchoolThroughTheDialogAndSavesItWithItsKeys below).
        const QString help = helpWindow().browser()->toPlainText().simplified();
        EXPECT_TRUE(help.contains("A school that has a record already is still in the list: Add Record then answers "
                                  "\"Record already exists for this selection\"")) << help.toStdString();
        EXPECT_FALSE(help.contains("cannot be chosen")) << help.toStdString();
        helpWindow().hide();
        ASSERT_TRUE(closeScreen());
        // Closing clears the flag, which is what lets the next opening show its notice again.
        EXPECT_FALSE(app().gRevalidateWarningShown);
        messages->clear();
        // Leaves no P-1 row behind, so the next group starts from its own single row.
        exec("delete from RocpSchool where PERIOD_ID = 1");
    }
}

// Only districts and county offices have an attendance form to revalidate against: a window
// opened for any other user group shows no notice.
TEST_F(RocpSchoolScreenTest, NoRevalidationNoticeForAnyOtherUserGroup) {
    for (int group : {1, 4, 5}) {
        SCOPED_TRACE(group);
        // The district is selected as usual and the user group alone is changed after it, so the
        // missing notice can come from nothing but the group.
        select(3);
        app().gGlobalParam.UserGroup = group;
        storedRow(kDunmere, kCanyonHigh);
        RocpSchoolScreen& s = static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
        EXPECT_EQ(position(), "1 of 1");
        EXPECT_EQ(messages->texts(), Texts{});
        s.hide();
        // Showing the window a second time must not bring up the notice either.
        s.show();
        EXPECT_EQ(messages->texts(), Texts{});
        ASSERT_TRUE(closeScreen());
        messages->clear();
        exec("delete from RocpSchool where PERIOD_ID = 1");
    }
}

TEST_F(RocpSchoolScreenTest, TheHeaderShowsTheIdsAndTheNamesOfTheReportYear) {
    openForm();
    // Another year's directory names the ROC/P and the school differently; a closed ROC/P names nothing.
    exec("insert into QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, CHARTER_ID, STAT_TYPE, "
         "SCHOOL_DISTRICT_NAME, SCHOOL_NAME) values (2002, 7, 70801, 0, 6, 'N', 'OPEN', 'Old Brannoch ROP', null), "
         "(2002, 7, 70805, 0, 6, 'N', 'OPEN', 'Fenwarra ROP', null), (2003, 7, 70806, 0, 6, 'N', 'CLOSED', 'Shut ROP', null)");
    struct Case {
        const char* what;
        RocpLookup lookup;
        const char* written;
        const char* id;
        const char* name;
    };
    // The cases pair an id with the kind of look-up. The text "5" is shown as "05" for a ROC/P but
    // stays "5" for a district. 70805 is listed in 2002 alone and still gets its name, while
    // 70801, listed in both years, gets the 2003 name. An id of the wrong kind, such as a district
    // given as the ROC/P, keeps its number and gets no name.
    const Case cases[] = {
        {"the ROC/P", RocpLookup::Rocp, "70801", "70801", kRocpName},
        {"a ROC/P id in two digits", RocpLookup::Rocp, "5", "05", ""},
        {"a ROC/P only another year lists", RocpLookup::Rocp, "70805", "70805", "Fenwarra ROP"},
        {"a closed ROC/P", RocpLookup::Rocp, "70806", "70806", ""},
        {"a district's id as the ROC/P", RocpLookup::Rocp, "61004", "61004", ""},
        {"the district as written", RocpLookup::District, "5", "5", ""},
        {"a district", RocpLookup::District, "61003", "61003", "Coldwater Joint Union High School District"},
        {"the county office", RocpLookup::District, "10074", "10074", "Brannoch County Office of Education"},
        {"the ROC/P as the district", RocpLookup::District, "70801", "70801", ""},
        {"a small high school", RocpLookup::School, "761031", "761031", "Coldwater Pass High"},
        {"a charter school", RocpLookup::School, "730003", "730003", ""},
        {"a school id in two digits", RocpLookup::School, "7", "07", ""},
    };
    RocpPage& p = page();
    // Calls the setter that belongs to the kind of look-up; shownId and shownName below read the
    // matching pair back.
    auto write = [&](RocpLookup l, const QString& text) {
        if (l == RocpLookup::Rocp) p.setROP(text);
        if (l == RocpLookup::District) p.setROP_DISTRICT(text);
        if (l == RocpLookup::School) p.setROPSchool(text);
    };
    auto shownId = [&](RocpLookup l) { return l == RocpLookup::Rocp ? p.ROP() : l == RocpLookup::District ? p.ROP_DISTRICT() : p.ROPSchool(); };
    auto shownName = [&](RocpLookup l) { return l == RocpLookup::Rocp ? p.RopName() : l == RocpLookup::District ? p.SDName() : p.SchoolName(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.lookup, c.written);
        EXPECT_EQ(shownId(c.lookup), c.id);
        EXPECT_EQ(shownName(c.lookup), c.name);
    }
    // A text that is no number keeps the name shown; the empty text blanks both.
    p.setROP("70801");
    // The second character is the letter O. The text is shown as written, but since it is no
    // number the name found for 70801 just before stays.
    p.setROP("7O801");
    EXPECT_EQ(p.ROP(), "7O801");
    EXPECT_EQ(p.RopName(), kRocpName);
    p.setROP("");
    EXPECT_EQ(p.ROP(), "");
    EXPECT_EQ(p.RopName(), "");
    // The previous year's screen shows the name of its own year.
    p.setLookupYear(2002);
    // The id is written again after the year has changed, so that the look-up runs for 2002. The
    // same 70801 that was named from 2003 earlier now gets the name stored for 2002.
    p.setROP("70801");
    EXPECT_EQ(p.RopName(), "Old Brannoch ROP");
    // Opening an empty form gives two messages, the notice and the request to add a record; a
    // third would have come from a look-up.
    EXPECT_TRUE(messages->texts().size() <= 2u) << "the look-ups tell nothing";
}

// Follows one new school from the empty screen through the dialog to the stored row, its keys and
// the status row, and then tries to add the same school again.
TEST_F(RocpSchoolScreenTest, ADistrictAddsASchoolThroughTheDialogAndSavesItWithItsKeys) {
    RocpSchoolScreen& s = openForm();
    // The last message is read because the revalidation notice comes before it.
    EXPECT_EQ(messages->texts().back(), kClickAddNew);
    EXPECT_EQ(position(), " 0 of 0 ");
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());
    // Without a row there is nothing to delete, save, check or cancel, so Add New is the one
    // button of these five that is open.
    for (const char* b : {"cmdDelete", "cmdRecalculate", "cmdEditCheck", "cmdCancel"}) EXPECT_FALSE(s.button(b)->isEnabled()) << b;

    // The dialog offers the district's own ROC/P and district, locked, and its small high schools;
    // without a school it refuses and stays open.
    std::vector<std::string> offered;
    // The function holds the local list by reference, so choose is emptied right after the click.
    choose = [&](NewRecordWindow& w) {
        EXPECT_EQ(box(w, "dcoRES_COUNTY_ID")->text(), kRocpName);
        EXPECT_FALSE(box(w, "dcoRES_COUNTY_ID")->isEnabled());
        EXPECT_EQ(box(w, "dcoRES_SCHOOL_DISTRICT_ID")->text(), "Dunmere Unified School District");
        for (int i = 0; i < box(w, "dcoSCHOOL")->count(); ++i) offered.push_back(box(w, "dcoSCHOOL")->itemText(i).toStdString());
        // The first attempt is made with no school picked: it produces the message tested below
        // and leaves the dialog open for the second one.
        addRecord(w);
        EXPECT_TRUE(w.isVisible());
        corvanta::testing::pick(box(w, "dcoSCHOOL"), "Dunmere Canyon High");
        addRecord(w);
    };
    messages->clear();
    click("cmdAddNew");
    choose = nullptr;
    EXPECT_EQ(dialogTable, "RocpSchool");
    // The table name is valid during the dialog and cleared afterwards; dialogTable holds the copy
    // taken in between.
    EXPECT_EQ(app().gNewRecTable, "");
    EXPECT_EQ(offered, (Texts{"Dunmere Canyon High", "Dunmere Valley Continuation High"}));
    EXPECT_EQ(messages->texts(), Texts{"Please select a small high school"});
    EXPECT_TRUE(s.IsNewRecord());
    EXPECT_EQ(app().gNewRecRocpType, 2);
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblROP"), "70801");
    EXPECT_EQ(label("lblSchoolName"), "Dunmere Canyon High");
    // While a new row waits to be saved, a second one cannot be added and there is no stored row
    // to delete.
    for (const char* b : {"cmdAddNew", "cmdDelete"}) EXPECT_FALSE(s.button(b)->isEnabled()) << b;
    for (const char* b : {"cmdRecalculate", "cmdEditCheck", "cmdCancel"}) EXPECT_TRUE(s.button(b)->isEnabled()) << b;
    EXPECT_EQ(rows(), 0) << "the row exists only after Save";

    // The figures have different numbers of decimals, which shows below how they are written into
    // the key text.
    type({"1.5", "120", "30.25", "3"});
    messages->clear();
    click("cmdRecalculate");
    EXPECT_TRUE(messages->texts().empty());
    corvanta::testing::snapshot(s, "rocp-school-saved");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row(kCanyonHigh, "ROP"), Value(int32_t{kRocp}));
    EXPECT_EQ(row(kCanyonHigh, "ROP_DISTRICT"), Value(int32_t{kDunmere}));
    EXPECT_EQ(row(kCanyonHigh, "ROCPTYPE"), Value(int32_t{2}));
    EXPECT_EQ(row(kCanyonHigh, "ROPNAME"), Value(std::string(kRocpName)));
    EXPECT_EQ(row(kCanyonHigh, "ROPDISTNAME"), Value(std::string("Dunmere Unified School District")));
    EXPECT_EQ(row(kCanyonHigh, "HIGHSCHOOL"), Value(std::string("Dunmere Canyon High")));
    EXPECT_EQ(CDbl(row(kCanyonHigh, kFigures[2])), 30.25);
    // The row key: every other column in the table's order, as text.
    auto stored = db().query("select * from RocpSchool where PERIOD_ID = 1 and SCHOOL_DISTRICT_ID = 61004");
    // The values are joined without separators and without trailing zeros, so the text begins
    // 2003176100476104270801610042, followed by the three names and then 1.5, 120, 30.25 and 3. A
    // changed column order or number format would give another key for the same data.
    EXPECT_EQ(fcnGetStringForCertKey("RocpSchool", *stored),
              std::string("2003") + "1" + "7" + "61004" + "761042" + "70801" + "61004" + "2" + kRocpName +
                  "Dunmere Unified School District" + "Dunmere Canyon High" + "1.5" + "120" + "30.25" + "3");
    // The checksum is worked out here from the row as stored and compared with the key the save
    // wrote, so both must come from the same text.
    const int32_t rowKey = MyCRC32().GetCRC32(fcnGetStringForCertKey("RocpSchool", *stored));
    EXPECT_EQ(row(kCanyonHigh, "CERT_KEY"), Value(rowKey));
    // The form key over the one row: the checksum of its key as text; no check date.
    const int32_t formKey = MyCRC32().GetCRC32(std::to_string(rowKey));
    // The form key has to agree in two places: the open screen's context and the status row in the
    // database.
    EXPECT_EQ(s.GParam().CertKey, formKey);
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(formKey));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    // cmdRecalculate saves without running the edit check, so the change date is set and the check
    // date stays null.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());

    // The same school again is refused in the dialog.
    choose = [](NewRecordWindow& w) {
        corvanta::testing::pick(box(w, "dcoSCHOOL"), "Dunmere Canyon High");
        addRecord(w);
        EXPECT_TRUE(w.isVisible());
        // The refused dialog stays open and has to be cancelled; the screen then goes back to the
        // saved row instead of starting a new one.
        QTest::mouseClick(w.findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    };
    messages->clear();
    click("cmdAddNew");
    choose = nullptr;
    EXPECT_EQ(messages->texts(), Texts{"Record already exists for this selection"});
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_EQ(position(), "1 of 1");
}

TEST_F(RocpSchoolScreenTest, SavingOneRowKeepsTheOthersKeysAndTheFormKeyCoversThemAll) {
    select(3);
    storedRow(kDunmere, kCanyonHigh);
    storedRow(kDunmere, kValleyContinuation);
    // Key 11 is an arbitrary mark that the save must replace. The other row has a null key, which
    // must still be null afterwards.
    exec("update RocpSchool set CERT_KEY = 11 where PERIOD_ID = 1 and SCHOOL_ID = 761043");
    RocpSchoolScreen& s = static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
    s.cmdMoveLast_Click();
    EXPECT_EQ(position(), "2 of 2");
    EXPECT_EQ(label("lblSchoolName"), "Dunmere Valley Continuation High");
    typeInto(kFigures[0], "4");
    // With unsaved typing the move buttons are closed, so the row on show cannot be left before it
    // is saved or cancelled.
    EXPECT_FALSE(s.navigator()->cmdMoveFirst()->isEnabled());
    click("cmdRecalculate");
    EXPECT_EQ(position(), "2 of 2") << "the saved row stays on show";
    EXPECT_EQ(CDbl(row(kValleyContinuation, kFigures[0])), 4.0);
    EXPECT_NE(row(kValleyContinuation, "CERT_KEY"), Value(int32_t{11}));
    EXPECT_TRUE(row(kCanyonHigh, "CERT_KEY").isNull()) << "the other row keeps its stored key";
    // The form key: the rows' keys in key order (school 761042 first, with no key).
    const std::string keys = textOf(row(kCanyonHigh, "CERT_KEY")) + textOf(row(kValleyContinuation, "CERT_KEY"));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(MyCRC32().GetCRC32(keys)));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{2}));
    EXPECT_EQ(row(kValleyContinuation, "HIGHSCHOOL"), Value(std::string("S"))) << "an existing row keeps its names";
}

// Each case sets one state of the attendance form, types a figure and presses Check/Save. The save
// has to go through in all of them; the edit check runs in the two cases without a refusal text.
TEST_F(RocpSchoolScreenTest, CheckSaveWaitsForAPassedAttendanceForm) {
    const Value none = Value::null();
    // The two times lie one second apart, the smallest step these texts can express, to test the
    // limit between checked and changed since.
    const Value at10(std::string("2004-01-10 10:00:00")), at10plus1(std::string("2004-01-10 10:00:01"));
    struct Case {
        const char* what;
        int group;
        bool statusRow;
        Value records, errors, checked, modified;
        const char* refusal;  // null: the check runs
    };
    const char* const noDistrict = "No records in Attendance School District.\r\nCannot process edit check(s) now.";
    const char* const failedDistrict =
        "Attendance School District has not passed the edit check process.\r\nCannot process edit check(s) now.";
    // A missing status row, zero records and a null record count are all told as no records. With
    // records, the form has not passed if it has an error, has no check date or was changed after
    // its check. Equal dates pass, and so does a missing change date.
    const Case cases[] = {
        {"no status row", 3, false, none, none, none, none, noDistrict},
        {"no records", 3, true, Value(int32_t{0}), Value(int32_t{0}), at10, at10, noDistrict},
        {"records unknown", 3, true, none, Value(int32_t{0}), at10, at10, noDistrict},
        {"an error", 3, true, Value(int32_t{1}), Value(int32_t{1}), at10, at10, failedDistrict},
        {"never checked", 3, true, Value(int32_t{1}), Value(int32_t{0}), none, at10, failedDistrict},
        {"changed a second after its check", 3, true, Value(int32_t{1}), Value(int32_t{0}), at10, at10plus1, failedDistrict},
        {"checked when last changed", 3, true, Value(int32_t{1}), Value(int32_t{0}), at10, at10, nullptr},
        {"checked, no change date", 3, true, Value(int32_t{1}), Value(int32_t{0}), at10, none, nullptr},
        {"a county office with an error in its attendance", 2, true, Value(int32_t{5}), Value(int32_t{1}), at10, at10,
         "Attendance COE has not passed the edit check process.\r\nCannot process edit check(s) now."},
        {"a county office without attendance records", 2, false, none, none, none, none,
         "No records in Attendance COE.\r\nCannot process edit check(s) now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.group);
        exec("delete from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and FORM_NO in (21, 26) and "
             "COUNTY_ID > 0 and SCHOOL_DISTRICT_ID > 0");  // the demo's rows
        // The other group's form passed: only the LEA's own attendance form counts.
        const int32_t own = c.group == 3 ? 21 : 26, other = c.group == 3 ? 26 : 21;
        // The other form is marked as passed so that a look-up of the wrong form number would let
        // the refused cases through.
        attendanceStatus(other, Value(int32_t{1}), Value(int32_t{0}), at10, at10);
        if (c.statusRow) attendanceStatus(own, c.records, c.errors, c.checked, c.modified);
        // The stored row has 20 concurrently enrolled ADA, well below 500, so the comparison with
        // line B-1 finds nothing in the cases that reach it.
        districtRocpAda(500);
        storedRow(kDunmere, kCanyonHigh);
        RocpSchoolScreen& s = static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
        // Makes the row differ from the stored one (2 instead of 1), so the test can see that the
        // save happened even when the check is refused.
        typeInto(kFigures[0], "2");
        messages->clear();
        reportRows.clear();
        click("cmdEditCheck");
        EXPECT_EQ(CDbl(row(kCanyonHigh, kFigures[0])), 2.0) << "the row is saved either way";
        EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
        if (c.refusal) {
            EXPECT_EQ(messages->texts(), Texts{c.refusal});
            EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull()) << "not checked";
            EXPECT_TRUE(reportRows.empty());
        } else {
            EXPECT_EQ(messages->texts(), Texts{"The data has passed the edit check process"});
            // Save and check write the same time. By the rule of the cases above, equal dates
            // count as checked.
            EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), status("LAST_MODIFIED_DATE"));
            EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{0}));
        }
        EXPECT_FALSE(s.IsDirty());
        ASSERT_TRUE(closeScreen());
        messages->clear();
        // The rows and the status row of form 95 are removed, so that a check date of one case
        // cannot be taken for that of the next.
        exec("delete from RocpSchool where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and COUNTY_ID > 0 and SCHOOL_DISTRICT_ID > 0");
        exec("delete from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and FORM_NO = 95 and COUNTY_ID > 0 and "
             "SCHOOL_DISTRICT_ID > 0");
    }
}

TEST_F(RocpSchoolScreenTest, TheCheckComparesTheLineB1OfTheUserGroupsOwnAttendanceForm) {
    // The concurrently enrolled ADA of all schools above line B-1 (none stored: 0): the error names
    // the attendance form of the user group, and the counts of the check land in the status row.
    struct Case {
        int group;
        const char* message;
    };
    const Case cases[] = {
        {3, "The sum of concurrently enrolled ROC/P ADA in all small high schools must be less than or equal to line "
            "B-1 of Attendance School District"},
        {2, "The sum of concurrently enrolled ROC/P ADA in all small high schools must be less than or equal to line "
            "B-1 of Attendance COE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        select(c.group);
        // With no attendance rows left line B-1 counts as 0, and the 20 concurrently enrolled ADA
        // of storedRow() are above it. Both tables are emptied, whichever of them the user group
        // uses.
        exec("delete from ATT_SD where PERIOD_ID = 1 and SCHOOL_DISTRICT_ID = ?", {Value(district())});
        exec("delete from AttCoe where PERIOD_ID = 1 and SCHOOL_DISTRICT_ID = ?", {Value(district())});
        // The attendance form has to count as passed here; otherwise the check would be refused
        // before it compares anything.
        attendanceStatus(c.group == 3 ? 21 : 26, Value(int32_t{1}), Value(int32_t{0}), Value(std::string("2004-01-10 10:00:00")),
                         Value(std::string("2004-01-10 10:00:00")));
        storedRow(kDunmere, kCanyonHigh);
        open("ROCPSCHOOL");
        messages->clear();
        reportRows.clear();
        // Nothing was typed, so this also shows that Check/Save runs the check on an unchanged
        // row.
        click("cmdEditCheck");
        EXPECT_EQ(logged(), Texts{c.message});
        // One report with one row, which agrees with the single logged message and the error count
        // of 1.
        EXPECT_EQ(reportRows, std::vector<int>{1});
        EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{1}));
        // The check date is written although the check found an error; the error count is what
        // tells the outcome.
        EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), status("LAST_MODIFIED_DATE"));
        ASSERT_TRUE(closeScreen());
        messages->clear();
        exec("delete from RocpSchool where PERIOD_ID = 1");
    }
}

TEST_F(RocpSchoolScreenTest, ACountyOfficeRowCarriesTheKeysOfTheChoiceAndCtrlKChecks) {
    RocpSchoolScreen& s = openForm(2);
    // The choice names Coldwater, a district other than the selected LEA, so the keys of the row
    // can be told apart afterwards.
    addKeys(kRocp, kColdwater, kColdwaterPass);
    EXPECT_EQ(label("lblSDName"), "Coldwater Joint Union High School District");
    EXPECT_EQ(label("lblSchoolName"), "Coldwater Pass High");
    typeInto(kFigures[1], "80");
    messages->clear();
    // The key goes to the window itself, so it is the form's own shortcut that has to react.
    QTest::keyClick(&s, Qt::Key_K, Qt::ControlModifier);
    // Ctrl+K is Check/Save: the row is saved, and the precondition refuses (no attendance of the office).
    EXPECT_EQ(messages->texts(), Texts{"No records in Attendance COE.\r\nCannot process edit check(s) now."});
    // The school's district 61003 is stored in ROP_DISTRICT, while the row belongs to the county
    // office 10074 through SCHOOL_DISTRICT_ID.
    EXPECT_EQ(row(kColdwaterPass, "ROP_DISTRICT"), Value(int32_t{kColdwater}));
    EXPECT_EQ(row(kColdwaterPass, "SCHOOL_DISTRICT_ID"), Value(int32_t{kCountyOffice}));
    EXPECT_EQ(row(kColdwaterPass, "HIGHSCHOOL"), Value(std::string("Coldwater Pass High")));
}

TEST_F(RocpSchoolScreenTest, CancelDropsTheNewRowAndAnEmptyScreenAsksForAddNew) {
    RocpSchoolScreen& s = openForm();
    // Adds a row that exists on the screen but not yet in the database, so Cancel has nothing
    // stored to go back to.
    addSchool("Dunmere Valley Continuation High");
    messages->clear();
    click("cmdCancel");
    EXPECT_EQ(messages->texts(), Texts{kClickAddNew});
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(label("lblSchool"), "");
    EXPECT_EQ(position(), " 0 of 0 ");

    // A cancelled dialog on an empty screen asks again; with rows it changes nothing.
    messages->clear();
    // No choice is set here, so runDialog() presses the dialog's Cancel.
    click("cmdAddNew");
    EXPECT_EQ(messages->texts(), Texts{kClickAddNew});
    ASSERT_TRUE(closeScreen());
    storedRow(kDunmere, kCanyonHigh);
    open("ROCPSCHOOL");
    // This time a stored row exists: the new one is shown as the second of two, and cancelling it
    // leads back to the first.
    addSchool("Dunmere Valley Continuation High");
    EXPECT_EQ(position(), "2 of 2");
    click("cmdCancel");
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblSchoolName"), "Dunmere Canyon High");
    // The row shown again takes the keyboard: the focus goes on from Cancel, past Close, into the page.
    EXPECT_EQ(focusName(), QString("txt") + kFigures[0]);
    typeInto(kFigures[3], "5");
    click("cmdRecalculate");
    // A count of 1 shows that the cancelled school was not saved along with the change to the
    // stored row.
    EXPECT_EQ(rows(), 1) << "Save after Cancel updates the stored row";
    EXPECT_EQ(CDbl(row(kCanyonHigh, kFigures[3])), 5.0);
}

TEST_F(RocpSchoolScreenTest, DeleteKeepsTheFormsStatusInStepWithTheRowsLeft) {
    select(3);
    storedRow(kDunmere, kCanyonHigh);
    storedRow(kDunmere, kValleyContinuation);
    // Equal check and change dates without an error put the form in the checked state, so the test
    // can see the first delete take it out of that state.
    exec("update LEA_FORMS_STATUS set NUM_RECORD = 2, NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2004-01-10 10:00:00', "
         "LAST_MODIFIED_DATE = '2004-01-10 10:00:00' where PERIOD_ID = 1 and FORM_NO = 95 and SCHOOL_DISTRICT_ID = 61004");
    // A note on the form, to see that it goes when the last row is deleted.
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, FORM_NOTE) "
         "values (2003, 1, 7, 61004, 0, 'RocpSchool', 'a note')");
    RocpSchoolScreen& s = static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
    // The second row is deleted first, so the test can tell the row on show from the first row of
    // the list.
    s.cmdMoveNext_Click();
    // Kept for comparison: deleting one of two rows has to leave this date alone and move the
    // change date away from it.
    const Value checked = status("LAST_EDIT_CHECK_DATE");
    ASSERT_FALSE(checked.isNull());

    // Each answer is queued before its click, since the question comes up during the click.
    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(rows(), 2) << "No deletes nothing";

    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(row(kValleyContinuation, "count(*)"), Value(int64_t{0})) << "the row on show went";
    EXPECT_EQ(position(), "1 of 1");
    EXPECT_EQ(label("lblSchoolName"), "Dunmere Canyon High");
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    // The form key is recomputed for the remaining row, and the status row has to hold the same
    // value as the open screen.
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), checked);
    EXPECT_NE(status("LAST_MODIFIED_DATE"), checked) << "the form counts as unchecked";

    messages->clear();
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    // The question comes first and then, because no row is left, the request to add one.
    EXPECT_EQ(messages->texts(), (Texts{"Do you really want to delete?", kClickAddNew}));
    // With the last row gone the record count, key and check date are emptied, but the status row
    // itself stays; its PY_FORMS_CORRECTED value is still read below.
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(status("PY_FORMS_CORRECTED"), Value(std::string("No")));
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where PERIOD_ID = 1 and FORM_NAME = 'RocpSchool'"),
              Value(int64_t{0}));
    EXPECT_FALSE(s.page(0)->isEnabled());
    EXPECT_EQ(label("lblROP"), "");
    EXPECT_EQ(position(), " 0 of 0 ");
    messages->clear();
    click("cmdDelete");
    EXPECT_TRUE(messages->texts().empty()) << "Delete is closed without rows";
    // A click on the closed button has no effect, so the method is called directly to reach its
    // own test for an empty form.
    s.cmdDelete_Click();
    EXPECT_EQ(messages->texts(), Texts{"No record(s) to delete"});
}

TEST_F(RocpSchoolScreenTest, PrintNeedsASavedForm) {
    RocpSchoolScreen& s = openForm();
    messages->clear();
    // Print is refused twice for different reasons: first there is no row, then there is a new one
    // that is not saved. The single entry in printed at the end shows that neither attempt reached
    // the printer.
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), Texts{"No records to print"});
    addSchool("Dunmere Canyon High");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), Texts{"Current record not saved and cannot be printed"});
    click("cmdRecalculate");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(printed, Texts{"RocpSchool 61004 0"});
}

// A write the database refuses is told; nothing of the save stays, and closing with the save
// refused keeps the window open with the typing.
TEST_F(RocpSchoolScreenTest, ARefusedSaveIsToldAndKeepsTheWindowOpen) {
    RocpSchoolScreen& s = openForm();
    // The trigger aborts each insert into the table, so the save fails inside the database and not
    // in a test of the screen. Its text "refused" is looked for in the message shown.
    exec("create trigger refuse_rows before insert on RocpSchool begin select raise(abort, 'refused'); end");
    addSchool("Dunmere Canyon High");
    typeInto(kFigures[1], "90");
    messages->clear();
    // Answers the error message itself; there is no other question during this save.
    messages->answer(answer::Ignore);
    click("cmdRecalculate");
    ASSERT_EQ(messages->log().size(), 1u);
    EXPECT_NE(messages->texts().front().find("refused"), std::string::npos);
    EXPECT_EQ(rows(), 0);
    // The status row is as empty as before, so the failed save has not left a count or a change
    // date for a row that does not exist.
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    // The screen keeps both marks, so the same row can be saved again once the database accepts
    // it.
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.IsNewRecord());

    messages->clear();
    // Two questions in this order: Yes to saving before the window closes, then Ignore for the
    // error message of the refused save.
    messages->answer(answer::Yes).answer(answer::Ignore);
    click("cmdClose");
    EXPECT_TRUE(s.isVisible()) << "a refused save keeps the window open";
    EXPECT_EQ(field(kFigures[1])->property("text").toString(), "90");

    // With the trigger gone, the same typing is saved by the next close, without being entered
    // again.
    exec("drop trigger refuse_rows");
    messages->clear();
    messages->answer(answer::Yes);
    ASSERT_TRUE(closeScreen());
    EXPECT_EQ(CDbl(row(kCanyonHigh, kFigures[1])), 90.0);
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
}

// --- the type, the estimated annual ADA and the key over both tables, without a window

class RocpSchoolLookupTest : public RocpSchoolFixture {};

TEST_F(RocpSchoolLookupTest, TheRocpTypeAndEstimatedAdaComeFromTheYearsRows) {
    select(3);
    // The one directory row for 70805 is of 2002, with type 3, so an answer of 3 would mean that
    // the look-up ignores the report year.
    exec("insert into QEL_LEAS (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, CHARTER_ID, STAT_TYPE, "
         "ROCP_TYPE) values (2002, 7, 70805, 0, 6, 'N', 'OPEN', 3)");
    struct TypeCase {
        const char* rop;
        int16_t type;
    };
    // 70805 gives 0 here although the header look-up finds a name for it from another year: the
    // type is read from the report year alone. An unknown id, an empty text and a text that is no
    // number also give 0.
    for (const TypeCase& c : std::vector<TypeCase>{{"70801", 2}, {"70805", 0}, {"99999", 0}, {"", 0}, {"abc", 0}})
        EXPECT_EQ(getROCPType(c.rop), c.type) << c.rop;

    // The second row belongs to period 3. At P-1 its ROC/P therefore gives 0 and not 9, while
    // 70801 gives its 123.5.
    exec("insert into ROCPSCHOOLADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
         "EstAnnualROCPADA) values (2003, 1, 7, 61004, 0, 70801, 123.5), (2003, 3, 7, 61004, 0, 70805, 9)");
    struct AdaCase {
        const char* rop;
        double ada;
    };
    for (const AdaCase& c : std::vector<AdaCase>{{"70801", 123.5}, {"70805", 0}, {"61004", 0}, {"x", 0}})
        EXPECT_EQ(getEstAnnualROCPAda(c.rop), c.ada) << c.rop;
}

// The combined key has two levels: each table's row keys give a checksum, and the texts of these
// checksums are joined and summed once more. A table without rows adds nothing, and with both
// empty the key is 0.
TEST_F(RocpSchoolLookupTest, TheKeyOverBothTablesJoinsTheirKeysAsText) {
    select(3);
    RocpSchoolScreen& s = static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
    EXPECT_EQ(s.getRocpSmallGroupCertKey(), 0) << "no rows in either table";

    storedRow(kDunmere, kCanyonHigh);
    exec("update RocpSchool set CERT_KEY = 1234 where PERIOD_ID = 1");
    // The row was added in the database while the screen was open; closing and opening again makes
    // the form load it.
    ASSERT_TRUE(closeScreen());
    RocpSchoolScreen& reopened = static_cast<RocpSchoolScreen&>(open("ROCPSCHOOL"));
    // One row of key 1234: the form key is the checksum of "1234", and the key over both tables the
    // checksum of that key's text.
    const int32_t formKey = MyCRC32().GetCRC32("1234");
    EXPECT_EQ(formKey, 225540457);
    EXPECT_EQ(reopened.getRocpSmallGroupCertKey(), MyCRC32().GetCRC32(std::to_string(formKey)));
    // Working out the key has to leave the form's recordset on its current row, or the screen
    // would be out of step with it.
    EXPECT_EQ(reopened.FormRecordset()->absolutePosition(), 1) << "the row on show stays";

    exec("insert into ROCPSCHOOLADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
         "EstAnnualROCPADA, CERT_KEY) values (2003, 1, 7, 61004, 0, 70801, 10, 56)");
    const int32_t adaKey = MyCRC32().GetCRC32("56");
    // The part of RocpSchool comes before that of ROCPSCHOOLADA; swapping the two would change the
    // checksum.
    EXPECT_EQ(reopened.getRocpSmallGroupCertKey(),
              MyCRC32().GetCRC32(std::to_string(formKey) + std::to_string(adaKey)));
    exec("delete from RocpSchool where PERIOD_ID = 1");
    // Called here without a recordset. RocpSchool has no rows left, so the result is the checksum
    // of the ADA table's part alone, that is of the text of adaKey.
    EXPECT_EQ(rocpSmallGroupCertKey(reopened.GParam(), nullptr), MyCRC32().GetCRC32(std::to_string(adaKey)));
}

// The demo county's ROC/P rows (P-2) carry the keys of their own columns, and the forms' status rows
// the form key of their rows.
TEST_F(RocpSchoolLookupTest, TheDemoRowsCarryTheirKeys) {
    for (const char* table : {"RocpSchool", "RocpDistrict", "ROCPSCHOOLADA"}) {
        auto rs = db().query(std::string("select * from ") + table +
                             " where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID > 0");
        // An empty result would let the loop below pass without comparing a single row.
        ASSERT_FALSE(rs->eof()) << table;
        for (; !rs->eof(); rs->moveNext()) {
            // The stored key is read first, because SetCertKeysInRs writes the recomputed one into
            // the same field of the recordset.
            const Value stored = rs->value("CERT_KEY");
            SetCertKeysInRs(table, *rs, true);
            EXPECT_EQ(rs->value("CERT_KEY"), stored) << table << " " << textOf(rs->value("SCHOOL_DISTRICT_ID"));
        }
    }
    // A context of its own with just the form name, which is what GetSortOrder is given here to
    // order the rows; the group key depends on that order.
    GlobalParam g;
    g.formname = "RocpSchool";
    for (int32_t lea : {kDunmere, kColdwater}) {
        auto rs = db().query("select * from RocpSchool where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and "
                             "SCHOOL_DISTRICT_ID = ?",
                             {Value(lea)});
        const Value certificate = scalar("select CERTIFICATE_NUMBER from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and "
                                         "PERIOD_ID = 2 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = 0 "
                                         "and FORM_NO = 95",
                                         {Value(lea)});
        EXPECT_EQ(certificate, Value(GetGroupCertKey(*rs, GetSortOrder(g)))) << lea;
    }
}

// --- the estimated annual ROC/P ADA page on a host of its own

class RocpEstimatedAdaHost : public EntryScreenForm {
public:
    // The configuration is built in a function called on the spot, so it is complete when the base
    // constructor receives it. The edit check is switched off, and the one page is created from
    // its specification with the host's widget as its parent.
    RocpEstimatedAdaHost()
        : EntryScreenForm([] {
              ScreenConfig c;
              c.name = "frmRocpEstimatedAdaHost";
              c.table = "RocpEstAdaTest";
              c.editCheck = EditCheckKind::NoneCheckDisabled;
              c.pages = {{"ctlRocpSchool_22", "Estimated Annual ADA", 0,
                          [](QWidget* parent) { return new EntryPage(rocpEstimatedAnnualAdaPageSpec(), parent); }}};
              return c;
          }()) {}

protected:
    // There are no totals to work out, so the host reports success and the typed value is saved as
    // it is.
    bool calculateRows() override { return true; }
};

class RocpEstimatedAdaPageTest : public RocpSchoolFixture {};

TEST_F(RocpEstimatedAdaPageTest, ThePageTakesLineB1AndItsHostStoresIt) {
    select(3);
    // A table for the host alone, with the five context columns as its key, the page's one figure
    // and CERT_KEY. It has to exist before load().
    exec("create table RocpEstAdaTest (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT "
         "NULL, SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, EstimatedAnnualADA DOUBLE, CERT_KEY "
         "INTEGER, PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID))");
    app().gGlobalParam.formname = "RocpEstAdaTest";
    app().gGlobalParam.FormNo = 999;  // a status row of its own
    RocpEstimatedAdaHost host;
    // The context is filled in first, because load() takes the table name and form number from it.
    host.load(app().gGlobalParam);
    host.show();
    EntryPage* p = host.page("ctlRocpSchool_22");
    ASSERT_NE(p, nullptr);
    // The page's object name ends in 22 and its class name in 2; they are two separate names and
    // should not be made alike.
    EXPECT_EQ(p->spec().className, "ctlRocpSchool_2");
    auto* b = qobject_cast<NumericBox*>(p->field("EstimatedAnnualADA"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->objectName(), "txtEstimatedAnnualADA");
    EXPECT_EQ(b->displayFormat(), "#,##0");
    EXPECT_EQ(b->toolTip(), "Estimated Annual ADA:");
    EXPECT_EQ(p->canvas()->findChild<QLabel*>("lblFields1")->text(), "B-1");
    // The table is empty, so the field starts at 0.
    EXPECT_EQ(p->fieldValue("EstimatedAnnualADA"), 0.0);

    // The residence ids follow the program's residence; the page sets none.
    app().gResCountyID = 0;
    app().gResSchoolDistrictID = 0;
    EXPECT_EQ(p->RES_COUNTY_ID(), "0");
    app().gResCountyID = 19;
    app().gResSchoolDistrictID = 62003;
    EXPECT_EQ(p->RES_COUNTY_ID(), "19");
    EXPECT_EQ(p->RES_SCHOOL_DISTRICT_ID(), "62003");
    // The residence ids are global, so they are set back to 0 for whatever runs next.
    app().gResCountyID = 0;
    app().gResSchoolDistrictID = 0;

    // A value the program writes is no change; a typed one is, and the host stores it.
    int changes = 0;
    QObject::connect(p, &EntryPage::PropChanged, [&] { ++changes; });
    // Writes 12 from the program, which must not raise PropChanged or mark the host as changed.
    // The typing below replaces this value.
    p->setFieldValue("EstimatedAnnualADA", 12);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(host.IsDirty());
    b->setFocus(Qt::MouseFocusReason);
    // Selects the old text, so that 1250 replaces the 12 instead of being added to it.
    QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(b, "1250");
    // Tested as at least one, since the number of signals for four typed digits is not what
    // matters here.
    EXPECT_GE(changes, 1);
    EXPECT_TRUE(host.IsDirty());
    host.cmdRecalculate_Click();
    EXPECT_EQ(scalar("select EstimatedAnnualADA from RocpEstAdaTest where PERIOD_ID = 1"), Value(1250.0));
    // The formatted text is read after the field has lost the focus. It has a thousands comma by
    // the format "#,##0", while the stored value is the plain 1250.
    b->clearFocus();
    EXPECT_EQ(b->formattedText(), "1,250");

    // The district-type rule changes nothing on this page, and never opens a closed page.
    p->disablePage();
    for (const char* type : {"ELEMENTARY", "HIGH", "UNIFIED"}) {
        host.GParam().DistrictType = type;
        p->SetLEAType(host.GParam());
        EXPECT_FALSE(p->isEnabled()) << type;
        // isEnabledTo(p) leaves the page's own closed state out of account, so it tells whether
        // SetLEAType has closed the field itself. A plain isEnabled() would be false simply
        // because the page is closed.
        EXPECT_TRUE(b->isEnabledTo(p)) << type;
    }
    // The host is a local object outside the fixture's open and close helpers, so the test closes
    // it itself before it is destroyed.
    host.close();
}

}  // namespace

}  // namespace rocp_school_screen_test
