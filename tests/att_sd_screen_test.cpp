// The district attendance screen through its real window, headless: opened from the screen
// registry for a district of the demo state, worked with focus, keys and clicks, and checked on
// what it shows and on what lands in the database (the row, its key, the status rows, the notes).
#include <set>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/edit_check.h"
#include "core/engine_binding.h"
#include "core/help_launcher.h"
#include "core/prior_year.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/demo_db.h"
#include "support/modal_watcher.h"
#include "support/screen_fixture.h"
#include "support/user_dialogs_fixture.h"
#include "dialogs/correction_reason_dialog.h"
#include "printing/print_form.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "engines/interface/convert.h"

namespace att_sd_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::kElementary;
using corvanta::testing::kUnified;

namespace {

// The 34 fields of the regular ADA page, in their designed focus order.
const std::vector<std::string> kElemColumns = {
    "ELEM_REGSCHL_KINDER", "ELEM_REGSCHL_GRADE1TO3", "ELEM_REGSCHL_GRADE4TO6", "ELEM_REGSCHL_GRADE7TO8",
    "ELEM_REGSCHL_GRADE9TO12", "ELEM_REGSCHL_CONT", "ELEM_REGSCHL_OPP", "ELEM_REGSCHL_HOME",
    "ELEM_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836Elem", "ELEM_SP_EDU_NONPUB_56366", "ELEM_SP_EDU_NONPUB_56836",
    "ELEM_COMM_DAYSCHL", "ELEM_EXT_YEAR_SP_EDU_DAY_CLASS", "ExtSpEdSNF56836Elem", "ELEM_EXT_YEAR_NONPUB_56366",
    "ELEM_EXT_YEAR_NONPUB_56836"};
const std::vector<std::string> kHighColumns = {
    "HIGH_REGSCHL_KINDER", "HIGH_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE4TO6", "HIGH_REGSCHL_GRADE7TO8",
    "HIGH_REGSCHL_GRADE9TO12", "HIGH_REGSCHL_CONT", "HIGH_REGSCHL_OPP", "HIGH_REGSCHL_HOME",
    "HIGH_SP_EDU_SP_DAY_CLASS", "SpEdSNF56836High", "HIGH_SP_EDU_NONPUB_56366", "HIGH_SP_EDU_NONPUB_56836",
    "HIGH_COMM_DAYSCHL", "HIGH_EXT_YEAR_SP_EDU_DAY_CLASS", "ExtSpEdSNF56836High", "HIGH_EXT_YEAR_NONPUB_56366",
    "HIGH_EXT_YEAR_NONPUB_56836"};

std::vector<std::string> allColumns() {
    std::vector<std::string> all = kElemColumns;
    all.insert(all.end(), kHighColumns.begin(), kHighColumns.end());
    return all;
}

// Columns by line range, 1-based and inclusive.
std::set<std::string> lines(const std::vector<std::string>& column, int from, int to) {
    std::set<std::string> out;
    for (int l = from; l <= to; ++l) out.insert(column[static_cast<size_t>(l - 1)]);
    return out;
}

std::set<std::string> unite(std::initializer_list<std::set<std::string>> parts) {
    std::set<std::string> out;
    for (const auto& p : parts) out.insert(p.begin(), p.end());
    return out;
}

const std::set<std::string> kE8Elem = lines(kElemColumns, 7, 17);  // tagged kindergarten to grade 8
const std::set<std::string> kH4High = lines(kHighColumns, 5, 17);  // tagged grades 9 to 12

class AttSdScreenTest : public corvanta::testing::ScreenFixture {
protected:
    AttSdScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        db().executeScript(corvanta::testing::kSetAsideExportScenario);  // the screen makes its own rows
        selectDistrict(kUnified);
        ensureStatusRow(21);
    }

    // The condition of the district's row of the form (and, with FORM_NO, of its status row).
    static constexpr const char* kRow =
        " where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0";
    Value stored(const std::string& column) { return scalar("select " + column + " from ATT_SD" + kRow); }
    int64_t rowCount() { return scalar(std::string("select count(*) from ATT_SD") + kRow).longValue(); }
    void deleteRow() { exec(std::string("delete from ATT_SD") + kRow); }
    Value status(const std::string& column, int formNo = 21, int district = 61004, int school = 0) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and PERIOD_ID = 2 and "
                                           "COUNTY_ID = 7 and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                      {Value(district), Value(school), Value(formNo)});
    }
    // Status rows of the forms that depend on the district attendance, with a check result each;
    // and two rows that must never be touched: another school id, another district.
    void seedDependentStatusRows() {
        for (int form : {110, 111, 112, 95})
            exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                 "SCHOOL_ID, FORM_NO, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) values (2003, 2, 7, ?, ?, ?, 3, 1, "
                 "'2003-10-01 09:00:00')",
                 {Value(61004), Value(0), Value(form)});
        exec("insert or replace into LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
             "SCHOOL_ID, FORM_NO, NUM_ERROR) values (2003, 2, 7, 61004, 5, 110, 3), (2003, 2, 7, 61001, 0, 110, 3)");
    }
    void expectDependentsCleared() {
        for (int form : {110, 111, 112, 95}) {
            EXPECT_TRUE(status("NUM_ERROR", form).isNull()) << form;
            EXPECT_TRUE(status("NUM_WARNING", form).isNull()) << form;
            EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", form).isNull()) << form;
        }
        EXPECT_EQ(status("NUM_ERROR", 110, 61004, 5), Value(int32_t{3}));
        EXPECT_EQ(status("NUM_ERROR", 110, 61001, 0), Value(int32_t{3}));
    }
    QString shown(const std::string& column) { return static_cast<QLineEdit*>(field(column))->QLineEdit::text(); }
    QString value(const std::string& column) { return field(column)->property("text").toString(); }
};

TEST_F(AttSdScreenTest, OpensForTheDistrictWithItsCaptionPageFieldsAndBar) {
    EXPECT_TRUE(isScreenRegistered("att_sd"));
    EntryScreenForm& s = open();
    EXPECT_EQ(s.objectName(), "frmATT_SD");
    EXPECT_EQ(s.windowTitle(),
              "Attendance School District \\ FY 2003-04 \\ P-2 \\ Brannoch \\ Dunmere Unified School District");
    ASSERT_EQ(s.pageCount(), 4);
    EXPECT_EQ(s.page(0)->objectName(), "ctlATT_SD_11");
    EXPECT_TRUE(s.page(0)->isVisible());
    EXPECT_EQ(s.ctlTabCombo1()->pageCount(), 4);
    EXPECT_EQ(s.ctlTabCombo1()->cbotext(), "Regular Elementary and High School ADA");

    // Every field is bound to a column of the form table, at its designed place.
    const std::vector<std::string> columns = db().columns("ATT_SD");
    for (const std::string& c : allColumns()) {
        QWidget* f = field(c);
        ASSERT_NE(f, nullptr) << c;
        EXPECT_NE(std::find(columns.begin(), columns.end(), c), columns.end()) << c;
    }
    struct Place { const char* column; int left, top; };
    for (const Place& p : {Place{"ELEM_REGSCHL_KINDER", 6820, 960}, Place{"HIGH_REGSCHL_KINDER", 8440, 960},
                           Place{"ELEM_SP_EDU_SP_DAY_CLASS", 6820, 4320}, Place{"SpEdSNF56836Elem", 6825, 4800},
                           Place{"HIGH_EXT_YEAR_NONPUB_56836", 8445, 8460}})
        EXPECT_EQ(field(p.column)->geometry(), QRect(twips(p.left), twips(p.top), twips(1500), twips(300))) << p.column;
    EXPECT_EQ(field("ELEM_REGSCHL_KINDER")->toolTip(), "Kindergarten:");
    EXPECT_EQ(field("SpEdSNF56836Elem")->toolTip(), "Special Education - Skilled Nursing Facility [E.C. 56836.16]");
    EXPECT_EQ(field("HIGH_SP_EDU_NONPUB_56836")->toolTip(), "Special Ed - Nonpublic, Nonsectarian Schools [E.C. 56836.16]");

    const std::pair<const char*, const char*> kButtons[] = {{"cmdRecalculate", "&Save"}, {"cmdEditCheck", "Chec&k/Save"},
                                                            {"cmdDelete", "&Delete"},     {"cmdCancel", "&Cancel"},
                                                            {"cmdClose", "Clos&e"}};
    for (const auto& [name, caption] : kButtons) EXPECT_EQ(find<QPushButton>(name)->text(), caption);

    // A district without data sees 0 in every field, and the focus in the first open one.
    EXPECT_EQ(shown("ELEM_REGSCHL_GRADE1TO3"), "0.00");
    EXPECT_EQ(shown("ELEM_REGSCHL_KINDER"), "0");
    EXPECT_EQ(focusName(), "txtELEM_REGSCHL_KINDER");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(AttSdScreenTest, TheGradeSpanDecidesWhichFieldsAreOpen) {
    struct Case {
        int16_t low, high;
        std::set<std::string> open;
    };
    const std::set<std::string> never = {"HIGH_REGSCHL_KINDER", "HIGH_REGSCHL_GRADE1TO3", "HIGH_REGSCHL_GRADE4TO6",
                                         "HIGH_REGSCHL_GRADE7TO8", "ELEM_REGSCHL_GRADE9TO12", "ELEM_REGSCHL_CONT"};
    std::set<std::string> allButNever;
    for (const std::string& c : allColumns())
        if (!never.count(c)) allButNever.insert(c);
    const Case cases[] = {
        {0, 8, unite({lines(kElemColumns, 1, 4), kE8Elem})},                    // KOT345678
        {9, 12, kH4High},                                                       // 9ABC
        {0, 12, allButNever},                                                   // every tagged field but "disabled"
        {1, 3, unite({{"ELEM_REGSCHL_GRADE1TO3"}, kE8Elem})},                   // OT3: not kindergarten
        {5, 4, {}},                                                             // empty span
        {9, 13, unite({kH4High, {"ELEM_REGSCHL_GRADE1TO3"}, kE8Elem})},         // "9ABC13": its "3" matches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        app().gGlobalParam.GradeEditLow = c.low;
        app().gGlobalParam.GradeEditHigh = c.high;
        open();
        for (const std::string& column : allColumns()) {
            QWidget* f = field(column);
            EXPECT_EQ(f->isEnabled(), c.open.count(column) > 0) << column;
            // A closed field is grey; the rule leaves every tooltip as designed.
            const QColor base = f->palette().color(QPalette::Base);
            EXPECT_EQ(base == QColor(192, 192, 192), !f->isEnabled()) << column;
            EXPECT_FALSE(f->toolTip().isEmpty()) << column;
        }
        // A resize applies the same rule again, with the same result.
        screen().resize(700, 480);
        QApplication::processEvents();
        for (const std::string& column : allColumns()) EXPECT_EQ(field(column)->isEnabled(), c.open.count(column) > 0);
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(AttSdScreenTest, TabAndEnterMoveThroughTheOpenFieldsAndOnFromTheLast) {
    struct Case {
        DemoDistrict district;
        std::vector<std::string> order;
    };
    std::vector<std::string> unified, elementary;
    for (const std::string& c : kElemColumns)
        if (c != "ELEM_REGSCHL_GRADE9TO12" && c != "ELEM_REGSCHL_CONT") {
            unified.push_back(c);
            elementary.push_back(c);
        }
    for (const std::string& c : kHighColumns)
        if (kH4High.count(c)) unified.push_back(c);
    for (const Case& c : {Case{kUnified, unified}, Case{kElementary, elementary}}) {
        SCOPED_TRACE(c.district.districtName);
        selectDistrict(c.district);
        open();
        ASSERT_EQ(focusName().toStdString(), "txt" + c.order.front());
        // Back from the first field of the first page: the last button, and on from there the
        // first page again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(focusName().toStdString(), "cmdClose");
        EXPECT_TRUE(screen().page(0)->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName().toStdString(), "txt" + c.order.front());
        for (size_t i = 1; i < c.order.size(); ++i) {
            // Enter moves on as Tab does.
            QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Tab : Qt::Key_Return);
            ASSERT_EQ(focusName().toStdString(), "txt" + c.order[i]);
        }
        // Past the last field the next page comes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(screen().page(1)->isVisible());
        EXPECT_FALSE(screen().page(0)->isVisible());
        EXPECT_FALSE(screen().IsDirty());
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(AttSdScreenTest, ALoadIsNoChangeButTheUsersTypingIs) {
    exec("insert into ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ELEM_REGSCHL_KINDER, "
         "HIGH_REGSCHL_CONT) values (2003, 2, 7, 61004, 0, 1234.5, -12)");
    EntryScreenForm& s = open();
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "1234.5");  // what the binding reads
    EXPECT_EQ(shown("HIGH_REGSCHL_CONT"), "(12.00)");    // what the user sees
    EXPECT_EQ(shown("HIGH_REGSCHL_KINDER"), "0.00");     // Null shows 0
    // The field that has the focus shows the plain value, all of it selected.
    EXPECT_EQ(shown("ELEM_REGSCHL_KINDER"), "1234.5");
    EXPECT_EQ(static_cast<QLineEdit*>(field("ELEM_REGSCHL_KINDER"))->selectedText(), "1234.5");
    QTest::keyClick(field("ELEM_REGSCHL_KINDER"), Qt::Key_Tab);
    EXPECT_EQ(shown("ELEM_REGSCHL_KINDER"), "1,234.50");

    // Writing through the column property is the program's change, not the user's.
    s.page(0)->setFieldValue("ELEM_REGSCHL_OPP", 4.25);
    EXPECT_EQ(s.page(0)->fieldValue("ELEM_REGSCHL_OPP"), 4.25);
    EXPECT_FALSE(s.IsDirty());
    // ... and it never hides the user's next edit.
    typeInto("HIGH_REGSCHL_GRADE9TO12", "8");
    EXPECT_TRUE(s.IsDirty());

    // Cancel puts back what was loaded and leaves the screen clean.
    click("cmdCancel");
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(value("HIGH_REGSCHL_GRADE9TO12"), "0");
    EXPECT_EQ(value("ELEM_REGSCHL_OPP"), "0");
    EXPECT_TRUE(closeScreen());
    EXPECT_TRUE(messages->texts().empty());  // nothing to ask: the change was cancelled
}

TEST_F(AttSdScreenTest, SaveStoresTheTypedRowCertifiesItAndKeepsTheStatusRows) {
    seedDependentStatusRows();
    EntryScreenForm& s = open();
    typeInto("ELEM_REGSCHL_KINDER", "10.5");
    typeInto("ELEM_REGSCHL_GRADE1TO3", "20.25");
    typeInto("HIGH_REGSCHL_GRADE9TO12", "300");
    click("cmdRecalculate");

    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(stored("SCHOOL_ID"), Value(int32_t{0}));
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(10.5));
    EXPECT_EQ(stored("ELEM_REGSCHL_GRADE1TO3"), Value(20.25));
    EXPECT_EQ(stored("HIGH_REGSCHL_GRADE9TO12"), Value(300.0));
    EXPECT_EQ(stored("ELEM_REGSCHL_OPP"), Value(0.0));  // a field left alone is stored as the 0 it shows
    EXPECT_EQ(stored("ELEM_ADA_TOT"), Value(30.75));     // the calculation engine's total of the elementary ADA
    const Value certKey = stored("CERT_KEY");
    EXPECT_FALSE(certKey.isNull());

    EXPECT_NE(s.GParam().CertKey, 0);
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    expectDependentsCleared();
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "10.5");
    EXPECT_TRUE(messages->texts().empty());

    // A save without a change stores, certifies and clears in the same way: still one row.
    seedDependentStatusRows();
    click("cmdRecalculate");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(stored("CERT_KEY"), certKey);
    EXPECT_TRUE(status("NUM_ERROR", 111).isNull());
}

// A key pressed with Alt never types into a figure: Alt with a digit, on the main keys or the
// keypad, leaves the figure as typed, and the save stores what was typed.
TEST_F(AttSdScreenTest, AKeyWithAltNeverTypesIntoAFigure) {
    open();
    typeInto("ELEM_REGSCHL_KINDER", "10.5");
    const Qt::KeyboardModifiers alt[] = {Qt::AltModifier, Qt::AltModifier | Qt::KeypadModifier,
                                         Qt::AltModifier | Qt::ShiftModifier};
    for (Qt::KeyboardModifiers m : alt)
        QTest::keyClick(field("ELEM_REGSCHL_KINDER"), Qt::Key_7, m);
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER").toStdString(), "10.5");
    click("cmdRecalculate");
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(10.5));
}

TEST_F(AttSdScreenTest, WithoutTheCalculationEngineCtrlSStillStoresAndCertifiesTheRow) {
    EntryScreenForm& s = open();
    gCalculateProgID() = "Missing.clsCalculate";
    typeInto("ELEM_REGSCHL_KINDER", "4.5");
    // Ctrl+S while the field still has the focus takes what was typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->last().text, "Cannot create calculation object");
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(4.5));
    EXPECT_EQ(stored("ELEM_ADA_TOT"), Value(0.0));  // nothing calculated: the 0 its box shows
    EXPECT_FALSE(stored("CERT_KEY").isNull());
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_FALSE(s.IsDirty());
}

TEST_F(AttSdScreenTest, CheckSaveSavesThenRecordsTheEditCheckInTheStatusRow) {
    struct Case {
        const char* what;
        const char* column;
        const char* typed;
        int errors, warnings;
        bool report;
    };
    // Grades 9-12 ADA alone: without continuation ADA it is the reminder of line A-5 (a warning),
    // and above the cumulative enrollment of line D-5 (0) an error.
    const Case cases[] = {
        {"clean", "ELEM_REGSCHL_KINDER", "12", 0, 0, false},
        {"grades 9-12 alone", "HIGH_REGSCHL_GRADE9TO12", "300", 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deleteRow();
        messages->clear();
        int reported = -1;
        setErrorReportViewer([&](const GlobalParam&, Recordset& rows) { reported = rows.recordCount(); });
        EntryScreenForm& s = open();
        typeInto(c.column, c.typed);
        click("cmdEditCheck");
        setErrorReportViewer(nullptr);

        EXPECT_EQ(stored(c.column), Value(std::stod(c.typed)));
        EXPECT_FALSE(stored("CERT_KEY").isNull());
        EXPECT_EQ(s.GParam().NumError, c.errors);
        EXPECT_EQ(s.GParam().NumWarning, c.warnings);
        EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{c.errors}));
        EXPECT_EQ(status("NUM_WARNING"), Value(int32_t{c.warnings}));
        EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
        EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
        EXPECT_EQ(scalar("select count(*) from Error_Log"), Value(int32_t{c.errors + c.warnings}));
        if (c.report) {
            EXPECT_EQ(reported, c.errors + c.warnings);
            EXPECT_TRUE(messages->texts().empty());
        } else {
            EXPECT_EQ(reported, -1);
            EXPECT_EQ(messages->texts(), std::vector<std::string>{"The data has passed the edit check process"});
        }
        EXPECT_FALSE(s.IsDirty());
        ASSERT_TRUE(closeScreen());
    }
}

// While a save runs, the user's input is refused without the window turning grey: a second click on
// Save or Check/Save, their keys and menu items, and typing into a field, made while the edit check
// of a Check/Save is under way (its report on show), change nothing and start no second save.
TEST_F(AttSdScreenTest, ASecondSaveOrTypingWhileASaveRunsDoesNothing) {
    EntryScreenForm& s = open();
    typeInto("HIGH_REGSCHL_GRADE9TO12", "300");  // an error and a warning: the report is shown
    int reports = 0;
    bool fieldsOpen = false;
    setErrorReportViewer([&](const GlobalParam&, Recordset&) {
        if (++reports > 1) return;
        QWidget* kinder = field("ELEM_REGSCHL_KINDER");
        fieldsOpen = kinder->isEnabled() && find<QPushButton>("cmdRecalculate")->isEnabled();
        for (const char* button : {"cmdRecalculate", "cmdEditCheck"}) click(button);
        QTest::mouseClick(kinder, Qt::LeftButton);
        QTest::keyClicks(kinder, "77");
        QTest::keyClicks(QApplication::focusWidget(), "5");
        for (Qt::Key key : {Qt::Key_S, Qt::Key_K}) QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        s.action("mnuFile_Save")->trigger();
        s.action("mnuFile_SaveAndCheck")->trigger();
    });
    click("cmdEditCheck");
    setErrorReportViewer(nullptr);

    EXPECT_TRUE(fieldsOpen);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "0");
    EXPECT_EQ(value("HIGH_REGSCHL_GRADE9TO12"), "300");
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(0.0));
    EXPECT_EQ(stored("HIGH_REGSCHL_GRADE9TO12"), Value(300.0));
    EXPECT_EQ(status("NUM_ERROR"), Value(int32_t{1}));
    EXPECT_FALSE(s.IsDirty());

    // Once the save has ended, the window takes input again.
    typeInto("ELEM_REGSCHL_KINDER", "12");
    click("cmdRecalculate");
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(12.0));
}

// Without the validation engine the save lands and is recorded, the check is not: no counts and
// no check date go into the status row.
TEST_F(AttSdScreenTest, CheckSaveWithoutTheValidationEngineRecordsNoCheck) {
    EntryScreenForm& s = open();
    gValidateProgID() = "Missing.clsValidate";
    typeInto("ELEM_REGSCHL_KINDER", "12");
    click("cmdEditCheck");
    gValidateProgID() = "Quillon.clsValidate";
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Cannot create validation object"});
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(12.0));
    EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    for (const char* c : {"NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE"}) EXPECT_TRUE(status(c).isNull()) << c;
    EXPECT_FALSE(s.IsDirty());
}

// A save is one write: when any part of it is refused, none of it stays (not the row, not the
// calculated totals, not the cleared check state of the dependent forms, not the status row),
// the user is told, and the screen keeps the typed value, changed, to be saved again.
TEST_F(AttSdScreenTest, ASaveRefusedAnywhereLeavesNothingStored) {
    struct Case {
        const char* what;
        const char* trigger;
    };
    const Case cases[] = {
        {"the row's second write, with its totals and key",
         "create trigger refuse before update of CERT_KEY on ATT_SD begin select raise(abort, 'refused'); end"},
        {"the check state of a dependent form",
         "create trigger refuse before update on LEA_FORMS_STATUS when old.FORM_NO = 111 "
         "begin select raise(abort, 'refused'); end"},
        {"the form's status row",
         "create trigger refuse before update of CERTIFICATE_NUMBER on LEA_FORMS_STATUS when old.FORM_NO = 21 "
         "begin select raise(abort, 'refused'); end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* button : {"cmdRecalculate", "cmdEditCheck"}) {
            SCOPED_TRACE(button);
            deleteRow();
            exec(std::string("update LEA_FORMS_STATUS set CERTIFICATE_NUMBER = null, NUM_RECORD = null, NUM_ERROR = "
                             "null, NUM_WARNING = null, LAST_MODIFIED_DATE = null, LAST_EDIT_CHECK_DATE = null") +
                 kRow + " and FORM_NO = 21");
            seedDependentStatusRows();
            exec(c.trigger);
            messages->clear();
            EntryScreenForm& s = open();
            typeInto("ELEM_REGSCHL_KINDER", "10");

            messages->answer(answer::Ignore);
            click(button);
            ASSERT_EQ(messages->texts().size(), 1u);
            EXPECT_EQ(messages->last().title, "Exception");
            EXPECT_NE(messages->last().text.find("refused"), std::string::npos);
            EXPECT_EQ(rowCount(), 0);
            EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
            EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
            EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
            EXPECT_EQ(status("NUM_ERROR", 111), Value(int32_t{3}));
            EXPECT_EQ(status("NUM_ERROR", 110), Value(int32_t{3}));
            EXPECT_TRUE(s.IsDirty());
            EXPECT_TRUE(s.isEnabled());
            EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "10");

            // Saved again once the database takes it: the same typed value, one row, certified.
            exec("drop trigger refuse");
            messages->clear();
            click(button);
            EXPECT_EQ(rowCount(), 1);
            EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(10.0));
            EXPECT_EQ(stored("ELEM_ADA_TOT"), Value(10.0));
            EXPECT_EQ(status("CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
            EXPECT_EQ(status("NUM_RECORD"), Value(int32_t{1}));
            EXPECT_TRUE(status("NUM_ERROR", 111).isNull());
            EXPECT_FALSE(s.IsDirty());
            EXPECT_EQ(messages->aborts(), 0);
            ASSERT_TRUE(closeScreen());
        }
    }
}

// A calculation engine that answers "failed" has left part of a result in the row: nothing of the
// save is stored, the user is told, and the screen stays changed; closing asks to save.
TEST_F(AttSdScreenTest, ACalculationThatFailsStoresNothing) {
    seedDependentStatusRows();
    setEngineFolder(CORVANTA_TEST_ENGINE_DIR);
    gCalculateProgID() = "FailingCalculate.clsCalculate";
    EntryScreenForm& s = open();
    typeInto("ELEM_REGSCHL_KINDER", "7.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->last().text, "The calculation failed. The data has not been saved.");
    EXPECT_EQ(messages->last().icon, MsgIcon::Exclamation);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_EQ(status("NUM_ERROR", 111), Value(int32_t{3}));
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "7.5");

    // Closing asks to save; No leaves the database as it was.
    messages->answer(answer::No);
    EXPECT_TRUE(closeScreen());
    EXPECT_EQ(messages->last().text, "Do you want to save the data?");
    EXPECT_EQ(rowCount(), 0);
    setEngineFolder(CORVANTA_APP_DIR);
    gCalculateProgID() = "Brastel.clsCalculate";
}

TEST_F(AttSdScreenTest, ClosingAsksToSaveOnlyAfterTheUsersChange) {
    struct Case {
        const char* what;
        bool edit;
        int answer;
        bool stored;
    };
    for (const Case& c : {Case{"no change", false, 0, false}, Case{"change, No", true, answer::No, false},
                          Case{"change, Yes", true, answer::Yes, true}}) {
        SCOPED_TRACE(c.what);
        deleteRow();
        messages->clear();
        open();
        if (c.edit) typeInto("ELEM_REGSCHL_KINDER", "5");
        if (c.answer) messages->answer(c.answer);
        ASSERT_TRUE(closeScreen());
        if (c.edit) {
            ASSERT_EQ(messages->texts().size(), 1u);
            EXPECT_EQ(messages->last().text, "Do you want to save the data?");
            EXPECT_EQ(messages->last().title, "Save Data?");
        } else {
            EXPECT_TRUE(messages->texts().empty());
        }
        EXPECT_EQ(rowCount(), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(5.0));
            EXPECT_FALSE(stored("CERT_KEY").isNull());
            EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
        }
    }
}

TEST_F(AttSdScreenTest, DeleteOfTheOnlyRowResetsTheStatusRowAndDropsTheNotes) {
    seedDependentStatusRows();
    EntryScreenForm& s = open();
    click("cmdDelete");
    EXPECT_EQ(messages->last().text, "No record(s) to delete");

    typeInto("ELEM_REGSCHL_KINDER", "10");
    click("cmdRecalculate");
    exec(std::string("update LEA_FORMS_STATUS set NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = "
                     "'2003-10-02 10:00:00', PY_FORMS_CORRECTED = 'Yes', PY_REASON_CODE = 4") +
         kRow + " and FORM_NO = 21");
    seedDependentStatusRows();
    exec("insert into TOLV_FORM_NOTES values (2003, 2, 7, 61004, 0, 'ATT_SD', 'a note'), "
         "(2002, 2, 7, 61004, 0, 'ATT_SD', 'last year')");

    messages->answer(answer::No);
    click("cmdDelete");
    EXPECT_EQ(messages->last().text, "Do you really want to delete?");
    EXPECT_EQ(messages->last().title, "Delete?");
    EXPECT_EQ(rowCount(), 1);

    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rowCount(), 0);
    for (const char* c : {"CERTIFICATE_NUMBER", "NUM_RECORD", "NUM_ERROR", "NUM_WARNING", "LAST_EDIT_CHECK_DATE",
                          "LAST_MODIFIED_DATE", "PY_CORRECTION_NOTE"})
        EXPECT_TRUE(status(c).isNull()) << c;
    EXPECT_EQ(status("PY_REASON_CODE"), Value(int32_t{0}));
    EXPECT_EQ(status("PY_FORMS_CORRECTED"), Value("No"));
    // Of the notes of both years, last year's stays.
    EXPECT_EQ(scalar("select group_concat(FORM_NOTE) from TOLV_FORM_NOTES where PERIOD_ID = 2 and COUNTY_ID = 7 and "
                     "SCHOOL_DISTRICT_ID = 61004 and SCHOOL_ID = 0 and FORM_NAME = 'ATT_SD'"),
              Value("last year"));
    expectDependentsCleared();
    EXPECT_EQ(shown("ELEM_REGSCHL_KINDER"), "0.00");
    EXPECT_FALSE(s.IsDirty());

    // A deleted record has nothing to print, and the close leaves its status row reset.
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->last().text, "No records to print");
    EXPECT_TRUE(closeScreen());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
}

TEST_F(AttSdScreenTest, PrintNeedsASavedUnchangedRecord) {
    EntryScreenForm& s = open();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->last().text, "No records to print");

    typeInto("ELEM_REGSCHL_KINDER", "3");
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->last().text, "Current record not saved and cannot be printed");

    click("cmdRecalculate");
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->last().text, kPrintNotAvailable);

    std::string printed;
    setFormPrinter([&](GlobalParam& g, const std::string& form, bool flag) {
        printed = form + "/" + std::to_string(g.DistrictID) + (flag ? "/flag" : "");
    });
    const size_t before = messages->log().size();
    s.action("mnuFile_Print")->trigger();
    setFormPrinter(nullptr);
    EXPECT_EQ(printed, "ATT_SD/61004");
    EXPECT_EQ(messages->log().size(), before);
}

// The printed form, from the screen's Print: a section's title and column heads never stand
// alone at the foot of a page; they print on the page of the section's first line.
TEST_F(AttSdScreenTest, PrintedSectionHeadingsStayWithTheirFirstLine) {
    EntryScreenForm& s = open();
    typeInto("ELEM_REGSCHL_KINDER", "3");
    click("cmdRecalculate");
    printing::registerBuiltInLayouts();
    printing::setPrinterProbe([] { return true; });
    printing::JobRecorder recorder;
    const FormPrinter previous = setFormPrinter([](GlobalParam& g, const std::string& form, bool flag) {
        std::string table = form;
        printing::mPrintForm(g, table, flag);
    });
    s.action("mnuFile_Print")->trigger();
    setFormPrinter(previous);
    printing::setPrinterProbe(nullptr);
    ASSERT_EQ(recorder.jobs().size(), 1u);
    const printing::RenderedReport& r = recorder.jobs()[0].rendered;
    ASSERT_GT(r.pageCount(), 1);
    for (int page = 1; page <= r.pageCount(); ++page) {
        // The lowest body item of the page, above the page footer.
        const printing::DisplayItem* last = nullptr;
        for (const printing::DisplayItem& it : r.pages[static_cast<size_t>(page - 1)].items)
            if (it.section == "Section3" && (!last || it.rect.top() >= last->rect.top())) last = &it;
        if (!last || page == r.pageCount()) continue;
        EXPECT_FALSE(last->control.startsWith("lblPage") || last->control.startsWith("lblHead"))
            << "page " << page << " ends with " << last->control.toStdString() << " \"" << last->text.toStdString() << "\"";
    }
    // Section C's column heads print on the page of line C-1.
    const auto firstLine = r.find("linC-1");
    ASSERT_EQ(firstLine.size(), 1u);
    for (const printing::DisplayItem& it : r.items())
        if (it.control.startsWith("lblHead3_")) EXPECT_EQ(it.page, firstLine[0].page) << it.control.toStdString();
}

TEST_F(AttSdScreenTest, F1OpensTheHelpTopicOfThePageShown) {
    open();
    QTest::keyClick(&screen(), Qt::Key_F1);
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_43.html")) << helpWindow().currentFile().toStdString();
    helpWindow().hide();
}

TEST_F(AttSdScreenTest, ASaveInAPriorYearCorrectionPeriodAsksForTheReasonAtTheClose) {
    for (const char* period : {"2", "PY_P2"}) {
        SCOPED_TRACE(period);
        int asked = 0;
        setCorrectionReasonDialog([&] { ++asked; });
        app().gPeriodSetting = period;
        open();
        typeInto("ELEM_REGSCHL_KINDER", "9");
        click("cmdRecalculate");
        EXPECT_TRUE(closeScreen());
        EXPECT_EQ(asked, std::string(period) == "PY_P2" ? 1 : 0);
        EXPECT_FALSE(app().gPriorYearMode);
        setCorrectionReasonDialog(nullptr);
    }
}

// The real correction reason window at the close: its close box is refused while no reason and
// notes are given (the saved figure stays, the form not yet marked corrected), as its Close is.
TEST_F(AttSdScreenTest, TheCorrectionReasonAtTheCloseIsNotLeftByItsCloseBox) {
    setCorrectionReasonDialog([] { showCorrectionReasonDialog(); });
    app().gPeriodSetting = "PY_P2";
    open();
    typeInto("ELEM_REGSCHL_KINDER", "9");
    click("cmdRecalculate");
    bool stayed = false;
    std::string statusWhileOpen;
    corvanta::testing::ModalWatcher watcher([&](QWidget* modal) {
        auto* reason = qobject_cast<CorrectionReasonWindow*>(modal);
        if (!reason) return;
        reason->close();  // the close box
        stayed = reason->isVisible();
        statusWhileOpen = textOf(status("PY_FORMS_CORRECTED")) + "/" + textOf(status("PY_REASON_CODE"));
        corvanta::testing::pick(reason->findChild<QComboBox*>("cboRCode"), "Audit adjustment");
        reason->findChild<QPlainTextEdit*>("txtnotes")->setPlainText("Recounted");
        QTest::mouseClick(reason->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
    });
    messages->clear();
    EXPECT_TRUE(closeScreen());
    setCorrectionReasonDialog(nullptr);
    EXPECT_EQ(watcher.seen, 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(statusWhileOpen, "No/0");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Reason Code / Notes cannot be blank"});
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(9.0)) << "saved before the reason is asked";
    EXPECT_EQ(status("PY_FORMS_CORRECTED"), Value(std::string("Yes")));
    EXPECT_EQ(CLng(status("PY_REASON_CODE")), 3);
    EXPECT_EQ(textOf(status("PY_CORRECTION_NOTE")), "Recounted");
}

TEST_F(AttSdScreenTest, AWriteTheDatabaseRefusesStopsTheChainAndKeepsTheWindowOpen) {
    seedDependentStatusRows();
    exec("create trigger refuse_att_sd before insert on ATT_SD begin select raise(abort, 'refused'); end");
    EntryScreenForm& s = open();
    typeInto("ELEM_REGSCHL_KINDER", "10");

    messages->answer(answer::Ignore);
    click("cmdRecalculate");
    EXPECT_NE(messages->last().text.find("refused"), std::string::npos);  // the user is told
    EXPECT_EQ(rowCount(), 0);
    // Nothing that counts the save as done has run.
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(status("NUM_ERROR", 111), Value(int32_t{3}));
    EXPECT_TRUE(s.IsDirty());
    EXPECT_TRUE(s.isEnabled());

    // Closing with Yes runs into the same refusal: the window stays open with the typed value.
    messages->answer(answer::Yes).answer(answer::Ignore);
    click("cmdClose");
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(value("ELEM_REGSCHL_KINDER"), "10");

    // Once the database takes it, the same row is saved.
    exec("drop trigger refuse_att_sd");
    click("cmdRecalculate");
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER"), Value(10.0));
    EXPECT_EQ(messages->aborts(), 0);
}

TEST_F(AttSdScreenTest, AFormWithoutAScreenOpensNothing) {
    EXPECT_FALSE(openScreen("NO_SUCH_FORM", app().gGlobalParam));
    EXPECT_EQ(createScreen("NO_SUCH_FORM", app().gGlobalParam), nullptr);
}

}  // namespace

}  // namespace att_sd_screen_test
