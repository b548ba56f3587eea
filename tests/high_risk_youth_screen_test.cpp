// The high-risk youth screen through its real window, headless: opened from the screen registry
// for a county office and a district of the demo state, worked with focus, keys and clicks, and
// checked on what it shows and on what lands in the database (the row and its key, the status
// row, the edit-check log, the notes), with both engines loaded from the program folder.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/engine_binding.h"
#include "core/form_keys.h"
#include "core/help_launcher.h"
#include "engines/interface/convert.h"
#include "core/tab_combo.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/selpa_screens.h"
#include "support/screen_fixture.h"

namespace high_risk_youth_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;

namespace {

using corvanta::testing::kCountyOffice;
// Some queries and the expected print text below spell this district's keys out as 7 and 61003, so
// another district here means changing those literals as well.
constexpr DemoDistrict kHighDistrict = corvanta::testing::kHighSchool;
// status() and setStatus() repeat 212 in their SQL text, so the number has to change in all three
// places together.
constexpr int kFormNo = 212;

const char* const kSection[] = {"NumberOfSchDays", "SuppAcademicHours", "NonAcademicHoursInsDays",
                                "NonAcademicHoursNonInsDays", "DaysOfEnrollment"};

// Adds the section's suffix to each stem: "FT" gives NumberOfSchDaysFT to DaysOfEnrollmentFT, "TY"
// the same five for the second page.
std::vector<std::string> columns(const char* suffix) {
    std::vector<std::string> out;
    for (const char* c : kSection) out.push_back(std::string(c) + suffix);
    return out;
}

// Each test works on one row of HighRiskYouth and one status row, both found through the ids in
// the application's global parameters. select() sets that context, and stored(), status() and
// recomputedKey() read back what the screen wrote under it.
class HighRiskYouthScreenTest : public corvanta::testing::ScreenFixture {
protected:
    // Set in the constructor because googletest calls SetUp() after it, so the choice is in place
    // when the base fixture sets itself up.
    HighRiskYouthScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerSelpaScreens();
        select(kHighDistrict, 3);  // the Annual period: no demo row yet
    }
    void TearDown() override {
        // The print test installs a lambda that holds a reference to a local string; taking it out
        // here keeps a later test from calling it after that string is gone.
        setFormPrinter(nullptr);
        helpWindow().hide();
        ScreenFixture::TearDown();
    }

    // Call it before open(). It ends by ensuring the form's status row, because setStatus() is a
    // plain UPDATE and would change nothing without one.
    void select(const DemoDistrict& d, int period, int userGroup = 3) {
        selectDistrict(d, "HighRiskYouth", period);
        app().gGlobalParam.UserGroup = userGroup;
        app().gGlobalParam.LogonUserGroup = userGroup;
        ensureStatusRow(kFormNo);
    }
    const GlobalParam& g() const { return app().gGlobalParam; }
    // The order is that of the placeholders in the queries below: county, district, period, for
    // example 7, 61003, 3 after SetUp(). The values are read at each call, so the helpers follow
    // the latest select().
    std::vector<Value> key() const {
        return {Value(g().CountyID), Value(g().DistrictID), Value(g().ReportPeriod)};
    }
    Value stored(const std::string& column) {
        return scalar("select " + column + " from HighRiskYouth where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = ? and SCHOOL_ID = 0",
                      key());
    }
    int64_t rowCount() { return contextRows("HighRiskYouth"); }
    // The argument goes into the SELECT as it stands, so it may be an expression:
    // "LAST_EDIT_CHECK_DATE = '...'" yields 1 when the dates match, which leaves the comparison to
    // the database.
    Value status(const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = ? and "
                                           "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = 0 and FORM_NO = 212",
                      key());
    }
    // Takes the SET list as SQL text; the bound values are just the three of the key, so literals
    // have to be written into the text.
    void setStatus(const std::string& assignments) {
        exec("update LEA_FORMS_STATUS set " + assignments +
                 " where FISCAL_YEAR = 2003 and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and "
                 "FORM_NO = 212",
             key());
    }
    // The CERT_KEY the stored row ought to carry, recomputed from its columns.
    int32_t recomputedKey() {
        auto rs = db().query("select * from HighRiskYouth where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                             "FISCAL_YEAR = 2003 and PERIOD_ID = ? and SCHOOL_ID = 0",
                             key());
        // Replaces the CERT_KEY held in the recordset with one computed from the other columns, so
        // the value read next is the computed key and no longer the stored one.
        SetCertKeysInRs("HighRiskYouth", *rs, true);
        return static_cast<int32_t>(rs->value("CERT_KEY").longValue());
    }
    // Reads the text the line edit displays, digit grouping included, such as "2,340". The cast is
    // unchecked, so the column's field has to be a QLineEdit.
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }
    QString value(const std::string& column) { return field(column)->property("text").toString(); }
    // Runs over the columns, so there must be at least as many texts as columns; the calls here
    // pass five of each.
    void fill(const std::vector<std::string>& cols, const std::vector<const char*>& texts) {
        for (size_t i = 0; i < cols.size(); ++i) typeInto(cols[i], texts[i]);
    }
};

TEST_F(HighRiskYouthScreenTest, OpensWithTwoSectionPagesOfWholeNumbers) {
    EXPECT_TRUE(isScreenRegistered("HIGHRISKYOUTH"));
    // The context SetUp() chose has no stored row; the county office at period 2 has one, whose
    // figures are checked at the end.
    select(kCountyOffice, 2);
    EntryScreenForm& s = open("HighRiskYouth");
    EXPECT_EQ(s.objectName(), "frmHighRiskYouth");
    EXPECT_EQ(s.windowTitle(), "High-Risk Youth Education and Public Safety Program \\ FY 2003-04 \\ P-2 \\ Brannoch "
                               "\\ Brannoch County Office of Education");
    ASSERT_EQ(s.pageCount(), 2);
    EXPECT_EQ(s.page(0)->objectName(), "ctlHighRisk_11");
    EXPECT_EQ(s.page(1)->objectName(), "ctlHighRisk_22");
    EXPECT_EQ(s.ctlTabCombo1()->pageCount(), 2);
    EXPECT_EQ(s.ctlTabCombo1()->cbotext(), "First Time Offenders");
    EXPECT_TRUE(s.page(0)->isVisible());

    struct Page {
        int index;
        const char* suffix;
        const char* title;
        const char* letter;
    };
    for (const Page& p : {Page{0, "FT", "First Time Offenders [E.C. 47760]", "A"},
                          Page{1, "TY", "Transitioning Youth [E.C. 47765]", "B"}}) {
        SCOPED_TRACE(p.suffix);
        EntryPage* page = s.page(p.index);
        QStringList texts;
        for (QLabel* l : page->findChildren<QLabel*>()) texts << l->text();
        EXPECT_TRUE(texts.contains(p.title));
        // Line labels join the page's letter and the line number: "A-1" to "A-5" on the first
        // page, "B-1" to "B-5" on the second.
        for (int line = 1; line <= 5; ++line) EXPECT_TRUE(texts.contains(QString("%1-%2").arg(p.letter).arg(line)));
        for (const std::string& c : columns(p.suffix)) {
            // Stops the test on a missing field, since the next line would dereference the null
            // pointer.
            ASSERT_NE(page->field(c), nullptr) << c;
            EXPECT_TRUE(page->field(c)->isEnabled()) << c;
        }
    }
    // The demo row of the county office, shown with digit grouping and no decimals.
    EXPECT_EQ(value("NumberOfSchDaysFT"), "180");
    EXPECT_EQ(shown("DaysOfEnrollmentFT"), "2,340");
    EXPECT_EQ(shown("DaysOfEnrollmentTY"), "1,575");
    EXPECT_EQ(field("NonAcademicHoursNonInsDaysFT")->toolTip(),
              "# of Non-academic Supervised Activity Hours on non-instructional days:");
    // The two sections word this line differently ("# of" against "Number of"), so one expected
    // text cannot serve both.
    EXPECT_EQ(field("NonAcademicHoursNonInsDaysTY")->toolTip(),
              "Number of Non-academic Supervised Activity Hours on non-instructional days:");
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(HighRiskYouthScreenTest, TabRunsThroughBothSectionsAndBackToTheFirst) {
    EntryScreenForm& s = open("HighRiskYouth");
    std::vector<std::string> order = columns("FT");
    for (const std::string& c : columns("TY")) order.push_back(c);
    ASSERT_EQ(focusName().toStdString(), "txt" + order.front());
    // Odd steps press Tab and even ones Return, so both keys are shown to move on. Step 5, a Tab,
    // crosses from the last field of the first page to the first field of the second.
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Tab : Qt::Key_Return);
        ASSERT_EQ(focusName().toStdString(), "txt" + order[i]);
    }
    EXPECT_TRUE(s.page(1)->isVisible());
    // Leaving the last line of page 2 goes on to the buttons, and past the last of them page 1
    // comes up again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusName().toStdString(), "cmdRecalculate");
    while (focusName() != "cmdClose") QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(s.page(0)->isVisible());
    EXPECT_FALSE(s.page(1)->isVisible());
    EXPECT_EQ(focusName().toStdString(), "txt" + order.front());
}

TEST_F(HighRiskYouthScreenTest, SaveStoresTheRowWithoutAnEngineAndKeepsTheLastCheck) {
    // A check of an earlier save: Save must neither redate it nor report it as passed.
    setStatus("NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = '2004-06-01 10:00:00'");
    // The context gets the same counts as the status row, 2 and 1, so that a save which reset
    // them, in either place, would show in the checks at the end.
    app().gGlobalParam.NumError = 2;
    app().gGlobalParam.NumWarning = 1;
    // With these names an attempt to create either engine ends in a message, as the later tests
    // show. The empty message list after the save therefore proves that neither was asked for.
    gCalculateProgID() = "Missing.clsCalculate";
    gValidateProgID() = "Missing.clsValidate";
    EntryScreenForm& s = open("HighRiskYouth");
    EXPECT_EQ(shown("NumberOfSchDaysFT"), "0");
    fill(columns("FT"), {"180", "1234", "36", "12", "2700"});
    // The other four fields of this section are left alone, to check that an untouched field is
    // stored as 0 and not as null.
    typeInto("NumberOfSchDaysTY", "90");
    EXPECT_EQ(shown("SuppAcademicHoursFT"), "1,234");
    click("cmdRecalculate");

    EXPECT_TRUE(messages->texts().empty());  // no engine was asked for
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(stored("SuppAcademicHoursFT"), Value(1234.0));
    EXPECT_EQ(stored("DaysOfEnrollmentFT"), Value(2700.0));
    EXPECT_EQ(stored("NumberOfSchDaysTY"), Value(90.0));
    EXPECT_EQ(stored("DaysOfEnrollmentTY"), Value(0.0));
    EXPECT_EQ(stored("CERT_KEY"), Value(recomputedKey()));

    // The form key is the checksum of the one row's key.
    auto rows = db().query("select * from HighRiskYouth where COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61003 and "
                           "FISCAL_YEAR = 2003 and PERIOD_ID = 3");
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(GetGroupCertKey(*rows, GetSortOrder(s.GParam()))));
    // The status row and the screen's own context must carry the same form key after a save.
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{2}));
    EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{1}));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = '2004-06-01 10:00:00'").longValue(), 1);
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(HighRiskYouthScreenTest, CheckSaveRunsTheSectionRulesAndRecordsTheCheck) {
    struct Case {
        const char* what;
        std::vector<const char*> ft, ty;
        std::vector<std::string> errors;
    };
    const std::vector<const char*> zero = {"0", "0", "0", "0", "0"};
    // A section of all zeros passes without a message; once it holds a figure, its days must lie
    // in 1 to 365. So 0 days with 10 hours fails on A-1, 366 days fails on B-1, and 1 and 365 both
    // pass.
    const Case cases[] = {
        {"first-time offenders without days", {"0", "10", "0", "0", "0"}, zero,
         {"Maximum number of instructional days/year on line A-1 must be greater than 0 and less than or equal to "
          "365"}},
        {"transitioning youth all 0", {"180", "10", "0", "0", "900"}, zero, {}},
        {"transitioning youth with 366 days", zero, {"366", "0", "0", "0", "0"},
         {"Maximum number of instructional days/year on line B-1 must be greater than 0 and less than or equal to "
          "365"}},
        {"both sections at the bounds", {"1", "0", "0", "0", "0"}, {"365", "0", "0", "0", "0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one context, so the row and the log of the previous case are removed
        // first; the one row counted below is then this save's own.
        exec("delete from HighRiskYouth" + kContextWhere, contextKey());
        exec("delete from Error_Log");
        messages->clear();
        EntryScreenForm& s = open("HighRiskYouth");
        fill(columns("FT"), c.ft);
        fill(columns("TY"), c.ty);
        click("cmdEditCheck");

        EXPECT_EQ(rowCount(), 1);
        EXPECT_EQ(stored("CERT_KEY"), Value(recomputedKey()));
        std::vector<std::string> logged;
        // Sorted by text, so a case that expects several messages must list them in that order.
        auto errors = db().query("select ErrorMsg, ErrorType from Error_Log order by ErrorMsg");
        for (; !errors->eof(); errors->moveNext()) logged.push_back(textOf(errors->value("ErrorMsg")));
        EXPECT_EQ(logged, c.errors);
        EXPECT_EQ(s.GParam().NumError, static_cast<int16_t>(c.errors.size()));
        EXPECT_EQ(status("NUM_ERROR"), Value(int32_t(c.errors.size())));
        EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{0}));
        EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
        EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
        if (c.errors.empty()) {
            ASSERT_FALSE(messages->texts().empty());
            EXPECT_EQ(messages->last().text, "The data has passed the edit check process");
        }
        EXPECT_FALSE(s.IsDirty());
        // A screen left open would carry over into the next case. Nothing is unsaved here, so
        // closing raises no question that would need a queued answer.
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(HighRiskYouthScreenTest, CheckSaveWithoutTheValidationEngineRecordsNoCheck) {
    setStatus("NUM_ERROR = 3, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = '2004-06-01 10:00:00'");
    app().gGlobalParam.NumError = 3;
    EntryScreenForm& s = open("HighRiskYouth");
    // Set after opening, so the screen opens with its engines in place and just the check itself
    // fails.
    gValidateProgID() = "Missing.clsValidate";
    // No days but 5 hours breaks the rule for line A-1, so a check that did run would record 1
    // error in place of the 3 set above.
    typeInto("NumberOfSchDaysFT", "0");
    typeInto("SuppAcademicHoursFT", "5");
    click("cmdEditCheck");

    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->last().text, "Cannot create validation object");
    EXPECT_EQ(stored("SuppAcademicHoursFT"), Value(5.0));  // the save itself landed
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{3}));
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE = '2004-06-01 10:00:00'").longValue(), 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(HighRiskYouthScreenTest, CheckSaveWithoutTheCalculationEngineStillChecks) {
    open("HighRiskYouth");
    gCalculateProgID() = "Missing.clsCalculate";
    // 400 days is past the limit of 365, so the one recorded error shows that validation ran
    // although the calculation engine was missing.
    typeInto("NumberOfSchDaysTY", "400");
    typeInto("DaysOfEnrollmentTY", "20");
    click("cmdEditCheck");
    ASSERT_FALSE(messages->texts().empty());
    EXPECT_EQ(messages->texts().front(), "Cannot create calculation object");
    EXPECT_EQ(stored("NumberOfSchDaysTY"), Value(400.0));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{1}));
}

TEST_F(HighRiskYouthScreenTest, DeleteResetsTheStatusDropsTheNotesAndKeepsTheWindowOpen) {
    select(kCountyOffice, 2);
    EntryScreenForm& s = open("HighRiskYouth");
    // Saves the demo row as it is, so that the status row has a certificate number for the delete
    // to clear.
    click("cmdRecalculate");
    ASSERT_FALSE(status("CERTIFICATE_NUMBER").isNull());
    exec("insert into TOLV_FORM_NOTES values (2003, 2, 7, 10074, 0, 'HighRiskYouth', 'a note'), "
         "(2003, 2, 7, 10074, 0, 'GATE', 'another form''s note')");
    const std::string otherNotes = "not (FORM_NAME = 'HighRiskYouth' and FISCAL_YEAR = 2003 and PERIOD_ID = 2 and "
                                   "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = 0)";
    // Taken after both notes are inserted and without the form's own. Comparing it later with the
    // whole table shows at once that this note went and that the others are unchanged.
    const std::string notesKept = corvanta::testing::rowsText(db(), "TOLV_FORM_NOTES", otherNotes);

    // Answers are queued before the click, because the question comes up while the click is being
    // handled.
    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(rowCount(), 1);

    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rowCount(), 0);
    for (const char* c : {"CERTIFICATE_NUMBER", "NUM_RECORD", "NUM_ERROR", "LAST_MODIFIED_DATE"})
        EXPECT_TRUE(status(c).isNull()) << c;
    // Only the form's own note goes: the office's other note and every other LEA's stay.
    EXPECT_EQ(scalar("select group_concat(FORM_NAME) from TOLV_FORM_NOTES where FISCAL_YEAR = 2003 and PERIOD_ID = 2 "
                     "and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = 0"),
              Value("GATE"));
    EXPECT_EQ(corvanta::testing::rowsText(db(), "TOLV_FORM_NOTES"), notesKept);
    EXPECT_EQ(scalar("select count(*) from HighRiskYouth where FISCAL_YEAR = 2003 and PERIOD_ID = 1 and COUNTY_ID = 7 "
                     "and SCHOOL_DISTRICT_ID = 10074 and SCHOOL_ID = 0"),
              Value(int32_t{1}));  // the first period's row stays
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(value("DaysOfEnrollmentFT"), "0");
    EXPECT_EQ(value("DaysOfEnrollmentTY"), "0");
    EXPECT_FALSE(s.IsDirty());

    // With no row left the screen reports that at once and asks nothing, so no answer is queued.
    click("cmdDelete");
    EXPECT_EQ(messages->last().text, "No record(s) to delete");
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->last().text, "No records to print");
}

TEST_F(HighRiskYouthScreenTest, PrintGoesToTheFormsReportOnlyForASavedUnchangedRecord) {
    EntryScreenForm& s = open("HighRiskYouth");
    std::string printed;
    // Stands in for the real printer and notes its arguments. The expected text has no "/flag" at
    // its end, so it also checks that the flag came as false.
    setFormPrinter([&](GlobalParam& context, const std::string& form, bool flag) {
        printed = form + "/" + std::to_string(context.DistrictID) + (flag ? "/flag" : "");
    });
    // Three states in turn: no stored row, typed but unsaved figures, and a saved record. The
    // first two give different messages and must not reach the printer.
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->last().text, "No records to print");
    typeInto("NumberOfSchDaysFT", "170");
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->last().text, "Current record not saved and cannot be printed");
    EXPECT_TRUE(printed.empty());
    click("cmdRecalculate");
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(printed, "HighRiskYouth/61003");
}

TEST_F(HighRiskYouthScreenTest, HelpTopicsFollowThePageAndTheUserGroup) {
    struct Case {
        int userGroup, page, topic;
    };
    // Both values choose the topic: user group 2 gets 183 and 185 for its two pages, group 3 gets
    // 184 and 186.
    for (const Case& c : {Case{2, 1, 183}, Case{2, 2, 185}, Case{3, 1, 184}, Case{3, 2, 186}}) {
        SCOPED_TRACE(std::to_string(c.userGroup) + "/" + std::to_string(c.page));
        select(c.userGroup == 2 ? kCountyOffice : kHighDistrict, 2, c.userGroup);
        EntryScreenForm& s = open("HighRiskYouth");
        if (c.page == 2) s.ctlTabCombo1()->NextControl();
        // CurrentIndex() counts pages from 1, while page() of the screen counts from 0.
        ASSERT_EQ(s.ctlTabCombo1()->CurrentIndex(), c.page);
        QTest::keyClick(&screen(), Qt::Key_F1);
        EXPECT_TRUE(helpWindow().currentFile().endsWith(QString("context_%1.html").arg(c.topic)))
            << helpWindow().currentFile().toStdString();
        helpWindow().hide();
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(HighRiskYouthScreenTest, ClosingWithChangesAsksAndSavesOnYesWithoutAnEngine) {
    gCalculateProgID() = "Missing.clsCalculate";
    open("HighRiskYouth");
    typeInto("DaysOfEnrollmentTY", "640");
    messages->answer(answer::Yes);
    ASSERT_TRUE(closeScreen());
    // The save question is the sole message: had the save tried the missing calculation engine, a
    // second one would have followed.
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->last().text, "Do you want to save the data?");
    EXPECT_EQ(stored("DaysOfEnrollmentTY"), Value(640.0));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
}

TEST_F(HighRiskYouthScreenTest, DemoRowsCarryTheirCertificationKeys) {
    // The demo county's rows (the copies in another county or district carry other figures under the
    // same keys).
    auto rs = db().query("select * from HighRiskYouth where FISCAL_YEAR = 2003 and COUNTY_ID = 7 and "
                         "SCHOOL_DISTRICT_ID > 0 order by PERIOD_ID, SCHOOL_DISTRICT_ID");
    // Also keeps the loop from passing without having compared a single row.
    ASSERT_EQ(rs->recordCount(), 4);
    for (; !rs->eof(); rs->moveNext()) {
        // Copied before the next call overwrites the column in the recordset; read afterwards, the
        // key would be compared with itself.
        const Value demo = rs->value("CERT_KEY");
        SetCertKeysInRs("HighRiskYouth", *rs, true);
        EXPECT_EQ(rs->value("CERT_KEY"), demo) << textOf(rs->value("SCHOOL_DISTRICT_ID"));
    }
}

}  // namespace

}  // namespace high_risk_youth_screen_test
