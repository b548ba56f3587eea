// The charter block grant attendance screen through its real window, headless: a unified and an
// elementary charter of the demo state, rows moved through, added with Add New, typed, saved with
// the engine's totals, cancelled, deleted and printed; checked on what the screen shows and on
// what lands in ATT_CS_BG_U and the status rows.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/tab_combo.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "printing/print_form.h"
#include "printing/printer_access.h"
#include "printing/report_factory.h"
#include "screens/charter/att_cs_bg_u_pages.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/charter_screens.h"
#include "screens/framework/navigator.h"
#include "screens/framework/screen_registry.h"
#include "screens/framework/screen_services.h"
#include "support/charter_screen_fixture.h"
#include "support/cut_captions.h"

namespace att_cs_bg_u_screen_test {

using namespace corvanta;
using namespace corvanta::screens;
using corvanta::testing::DemoDistrict;
using corvanta::testing::kElementary;
using corvanta::testing::kUnified;
using corvanta::testing::cutCaptions;

namespace {

constexpr int32_t kArtsCharter = 730003;      // unified, demo rows of types 1 and 11 at P-2
constexpr int32_t kHillsideCharter = 730005;  // unified, no rows
constexpr int32_t kDiscoveryCharter = 730002;  // elementary, no rows

const char* const kUnifiedPrefix = "Block Grant Unified    -    ";

class AttCsBgUScreenTest : public corvanta::testing::CharterScreenFixture {
protected:
    // A save at P-2 clears the Annual report's check of the form on purpose: the later periods'
    // rows are no neighbours to keep here.
    AttCsBgUScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours & ~corvanta::testing::kLaterPeriods; }
    void select(const DemoDistrict& d, int32_t school, int period) {
        selectCharter({d, school, nullptr, "ATT_CS_BG_U", "ATT_CS_BG_U", 45, 4}, period);
    }
    const GlobalParam& g() const { return app().gGlobalParam; }
    std::vector<Value> key(int type) const {
        return {Value(g().CountyID), Value(g().DistrictID), Value(g().ReportPeriod), Value(g().SchoolId), Value(type)};
    }
    Value stored(int type, const std::string& column) {
        return scalar("select " + column + " from ATT_CS_BG_U where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and "
                                           "FISCAL_YEAR = 2003 and PERIOD_ID = ? and SCHOOL_ID = ? and TYPE = ?",
                      key(type));
    }
    int64_t rows() { return contextRows("ATT_CS_BG_U"); }
    Value status(int formNo, int period, const std::string& column) {
        return scalar("select " + column + " from LEA_FORMS_STATUS where FISCAL_YEAR = 2003 and COUNTY_ID = ? and "
                                           "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                      {Value(g().CountyID), Value(g().DistrictID), Value(period), Value(g().SchoolId), Value(formNo)});
    }
    AttCsBgUScreen& screenOf() { return dynamic_cast<AttCsBgUScreen&>(screen()); }
    CharterHoursPage& hours() { return *screenOf().hoursPage(); }
    std::string caption() { return screenOf().Label1()->text().toStdString(); }
    void fill(const std::vector<std::pair<std::string, const char*>>& entries) {
        for (const auto& [column, text] : entries) typeInto(column, text);
    }
};

TEST_F(AttCsBgUScreenTest, OpensOnTheCharterRowsAndFollowsTheRecordTypeWhenMoving) {
    select(kUnified, kArtsCharter, 2);
    app().gGlobalParam.SchoolName = "Dunmere Academy of the Arts Charter";  // as the LEA list hands it on
    EntryScreenForm& s = open("ATT_CS_BG_U");
    EXPECT_EQ(s.objectName(), "frmATT_CS_BG_U");
    EXPECT_EQ(s.size(), QSize(740, 520));
    EXPECT_TRUE(s.windowTitle().endsWith(" \\ Dunmere Academy of the Arts Charter")) << s.windowTitle().toStdString();
    ASSERT_EQ(s.pageCount(), 4);
    EXPECT_EQ(s.page(0)->objectName(), "ctlATT_CS_BG_U_11");
    EXPECT_EQ(s.page(1)->objectName(), "ctlAttCsBgU4");
    EXPECT_EQ(s.page(2)->objectName(), "ctlATT_CS_BG_U_22");
    EXPECT_EQ(s.page(3)->objectName(), "ctlATT_CS_BG_U_33");
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "1 of 3");

    // The rows come in the table's order: the non-resident rows first. Section A is open, the
    // hours and the questions closed.
    EXPECT_EQ(app().gCurrentRecordType, 11);
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Non Resident");
    EXPECT_TRUE(field("Kinder1")->isEnabled());
    EXPECT_TRUE(field("RES_HIGH_GRADE1TO12_ENROLL")->isEnabled());
    EXPECT_FALSE(field("RES_ELEM_ADA_TOT")->isEnabled());
    EXPECT_FALSE(find<QWidget>("Unused1")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("Unused1")->QLineEdit::text(), "0.00");
    EXPECT_FALSE(field("ELEM_SUMMERSCHL_GRADEK12_CORE")->isEnabled());
    EXPECT_FALSE(field("Dater")->isEnabled());
    EXPECT_TRUE(hours().OptionNo());
    EXPECT_TRUE(hours().OptionDayNo());
    EXPECT_FALSE(find<QWidget>("Opt1")->isEnabled());
    EXPECT_FALSE(app().gCharterCeasedOperation);
    EXPECT_EQ(value("Kinder1").toDouble(), CDbl(s.FormRecordset()->value("Kinder1")));

    click("cmdMoveLast");
    EXPECT_EQ(app().gCurrentRecordType, 1);
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Resident");
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "3 of 3");
    EXPECT_TRUE(field("Kinder1")->isEnabled());
    EXPECT_EQ(value("Kinder1").toDouble(), CDbl(stored(1, "Kinder1")));
    EXPECT_FALSE(s.IsDirty());

    // Section B follows the row's type like section A; its placeholders stay grey.
    EXPECT_TRUE(field("RES_ELEM_SP_ED_KINDER")->isEnabled());
    EXPECT_EQ(value("RES_ELEM_SP_ED_KINDER").toDouble(), 1.5);
    EXPECT_FALSE(find<QWidget>("SecB1High")->isEnabled());
    EXPECT_EQ(find<QLineEdit>("SecB1High")->QLineEdit::text(), "0.00");

    // Help follows the tab: section A 51, NPS/LCI 52, the hours 62, the days of operation 42.
    EXPECT_EQ(s.config().pages[0].helpContext, 51);
    EXPECT_EQ(s.config().pages[1].helpContext, 52);
    EXPECT_EQ(s.config().pages[2].helpContext, 62);
    EXPECT_EQ(s.config().pages[3].helpContext, 42);
}

TEST_F(AttCsBgUScreenTest, AddNewOfAnAdaRowSavesItWithTheEngineTotalsAndItsKeys) {
    select(kUnified, kHillsideCharter, 2);
    ensureStatusRow(50, kHillsideCharter);
    exec("update LEA_FORMS_STATUS set LAST_EDIT_CHECK_DATE = '2004-01-10 09:00:00'" + kContextWhere + " and FORM_NO = 50",
         contextKey());
    EntryScreenForm& s = open("ATT_CS_BG_U");
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Click Add New to add a new record"});
    EXPECT_FALSE(s.page(0)->isEnabled());

    addNew(1);
    ASSERT_TRUE(s.IsNewRecord());
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "1 of 1");
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Resident");
    EXPECT_TRUE(s.page(0)->isVisible());
    fill({{"Kinder1", "12.40"}, {"G1to32", "3.15"}, {"G4to63", "0.45"}, {"G7to84", "1.00"}, {"G9to121", "7.25"},
          {"G9to124", "0.75"}, {"RES_ELEM_GRADE1TO12_ENROLL", "140"}});
    click("cmdRecalculate");

    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored(1, "RES_ELEM_ADA_TOT"), Value(17.0));
    EXPECT_EQ(stored(1, "RES_HIGH_ADA_TOT"), Value(8.0));
    EXPECT_EQ(stored(1, "RES_ELEM_GRADE1TO12_ENROLL"), Value(int32_t{140}));
    EXPECT_EQ(stored(1, "FORM_NO"), Value(int32_t{45}));
    EXPECT_EQ(stored(1, "RES_COUNTY_ID"), Value(int32_t{7}));
    EXPECT_EQ(stored(1, "RES_SCHOOL_DISTRICT_ID"), Value(int32_t{61004}));
    EXPECT_EQ(stored(1, "OptionDay"), Value(int32_t{0}));
    EXPECT_EQ(stored(1, "CNumberOfSchDayMT"), Value(int32_t{0}));
    EXPECT_FALSE(stored(1, "CERT_KEY").isNull());
    EXPECT_EQ(shown("RES_ELEM_ADA_TOT"), "17.00");
    EXPECT_EQ(shown("RES_HIGH_ADA_TOT"), "8.00");
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{1}));
    EXPECT_EQ(status(45, 2, "CERTIFICATE_NUMBER"), Value(s.GParam().CertKey));
    EXPECT_TRUE(status(50, 2, "LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_FALSE(s.IsNewRecord());
}

TEST_F(AttCsBgUScreenTest, HoursRowAsksTheFirstYearQuestionAndTotalsTheHours) {
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    addNew(2);
    EXPECT_EQ(caption(), "Block Grant Elementary/High    -    Supplemental Instructional Hours and Days of Operation");
    EXPECT_TRUE(s.page(2)->isVisible());
    EXPECT_FALSE(hours().OptionYes());
    EXPECT_FALSE(hours().OptionNo());
    EXPECT_TRUE(hours().OptionDayNo());
    EXPECT_FALSE(field("Kinder1")->isEnabled());
    EXPECT_FALSE(field("ELEM_SUMMERSCHL_7TO8_INT_PGM")->isEnabled());
    fill({{"ELEM_SUMMERSCHL_GRADEK12_CORE", "120"}, {"ELEM_SUMMERSCHL_GRADE7TO12", "35"},
          {"ELEM_SUMMERSCHL_RET_7TO9", "0"}, {"ELEM_SUMMERSCHL_RET_2TO6", "16"}, {"ELEM_SUMMERSCHL_STAR_2TO6", "9"},
          {"HIGH_SUMMERSCHL_GRADEK12_CORE", "200"}, {"HIGH_SUMMERSCHL_GRADE7TO12", "0"},
          {"HIGH_SUMMERSCHL_RET_7TO9", "12"}});
    messages->clear();
    click("cmdRecalculate");
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Please respond to the question  Is this Charter School in its First Year of Operation?"});
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(s.IsNewRecord());
    EXPECT_EQ(value("ELEM_SUMMERSCHL_GRADEK12_CORE"), "120");

    clickOption("Opt2");
    EXPECT_FALSE(field("Dater")->isEnabled());
    click("cmdRecalculate");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(stored(2, "FORM_NO"), Value(int32_t{43}));
    EXPECT_EQ(stored(2, "ELEM_SUPPL_INS_HR_TOT"), Value(int32_t{180}));
    EXPECT_EQ(stored(2, "HIGH_SUPPL_INS_HR_TOT"), Value(int32_t{212}));
    EXPECT_EQ(stored(2, "Dater"), Value(std::string("__/__/____")));
    EXPECT_EQ(stored(2, "OptionDay"), Value(int32_t{0}));
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{1}));

    // The algebra academies' hours are shown, not entered: a stored figure counts in the total.
    exec("update ATT_CS_BG_U set ELEM_SUMMERSCHL_7TO8_INT_PGM = 4" + kContextWhere, contextKey());
    ASSERT_TRUE(closeScreen());
    open("ATT_CS_BG_U");
    EXPECT_EQ(value("ELEM_SUMMERSCHL_7TO8_INT_PGM"), "4");
    EXPECT_TRUE(hours().OptionNo());
    typeInto("ELEM_SUMMERSCHL_RET_7TO9", "0");
    click("cmdRecalculate");
    EXPECT_EQ(stored(2, "ELEM_SUPPL_INS_HR_TOT"), Value(int32_t{184}));
    EXPECT_EQ(shown("ELEM_SUPPL_INS_HR_TOT"), "184");
}

TEST_F(AttCsBgUScreenTest, TheDateInstructionCommencedMustBeARealDateOfTheFiscalYear) {
    struct Case {
        const char* typed;
        const char* message;  // "" saves
    };
    const Case cases[] = {
        {"02292004", ""},
        {"02292003", "Invalid date provided"},
        {"07012004", "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"06302004", ""},
        {"06302003", "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"07012003", ""},
    };
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    addNew(2);
    clickOption("Opt1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages->clear();
        typeInto("Dater", c.typed);
        click("cmdRecalculate");
        if (*c.message) {
            EXPECT_EQ(messages->texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(rows(), 0);
            continue;
        }
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(stored(2, "Dater"), Value(value("Dater").toStdString()));
        exec("delete from ATT_CS_BG_U" + kContextWhere, contextKey());
        ASSERT_TRUE(closeScreen());
        open("ATT_CS_BG_U");
        addNew(2);
        clickOption("Opt1");
    }
    (void)s;

    // The test itself, on the mask as typed.
    EXPECT_TRUE(IsValidDater("__/__/____"));
    EXPECT_TRUE(IsValidDater("12/05/2003"));
    EXPECT_FALSE(IsValidDater("02/30/2003"));
    EXPECT_FALSE(IsValidDater("13/01/2003"));
    EXPECT_FALSE(IsValidDater("12/__/2003"));
}

TEST_F(AttCsBgUScreenTest, AStoredDateAnswersTheFirstYearQuestionWhenTheRowComesOnShow) {
    select(kElementary, kDiscoveryCharter, 2);
    open("ATT_CS_BG_U");
    addNew(2);
    clickOption("Opt1");
    typeInto("Dater", "09012003");
    click("cmdRecalculate");
    ASSERT_EQ(rows(), 1);
    ASSERT_TRUE(closeScreen());
    open("ATT_CS_BG_U");
    EXPECT_TRUE(hours().OptionYes());
    EXPECT_EQ(hours().Dater(), "09/01/2003");
    EXPECT_TRUE(field("Dater")->isEnabled());
}

TEST_F(AttCsBgUScreenTest, CancelEndsAPendingAddNewAndACancelledDialogKeepsTheShownType) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    const int64_t before = rows();
    // A dialog closed without a choice: the row on show keeps its type.
    ASSERT_EQ(app().gCurrentRecordType, 11);
    addNew(0);
    EXPECT_EQ(dialogs_, 1);
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_EQ(app().gCurrentRecordType, 11);
    EXPECT_TRUE(messages->texts().empty());

    addNew(2);
    ASSERT_TRUE(s.IsNewRecord());
    EXPECT_TRUE(s.IsDirty());
    click("cmdCancel");
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(app().gCurrentRecordType, 11);
    EXPECT_EQ(caption(), std::string(kUnifiedPrefix) + "Elementary and High School and NPS/LCI ADA - Non Resident");
    EXPECT_TRUE(s.button("cmdAddNew")->isEnabled());
}

TEST_F(AttCsBgUScreenTest, AnEditLocksTheRowAndDeleteTakesTheShownRow) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    typeInto("Kinder1", "5");
    EXPECT_TRUE(s.IsDirty());
    EXPECT_FALSE(s.button("cmdAddNew")->isEnabled());
    EXPECT_FALSE(s.button("cmdDelete")->isEnabled());
    click("cmdCancel");
    EXPECT_FALSE(s.IsDirty());

    click("cmdMoveLast");
    const Value lastResidence = s.FormRecordset()->value("RES_SCHOOL_DISTRICT_ID");
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(contextRows("ATT_CS_BG_U", " and TYPE = 11 and RES_SCHOOL_DISTRICT_ID = " + textOf(lastResidence)), 0);
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{2}));
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "1 of 2");
}

TEST_F(AttCsBgUScreenTest, PrintNeedsASavedFormButNotASavedEdit) {
    select(kElementary, kDiscoveryCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"No records to print"});
    EXPECT_TRUE(printed_.empty());

    addNew(1);
    typeInto("Kinder1", "3");
    click("cmdRecalculate");
    typeInto("Kinder1", "4");  // not saved
    messages->clear();
    s.action("mnuFile_Print")->trigger();
    EXPECT_TRUE(messages->texts().empty());
    EXPECT_EQ(printed_, std::vector<std::string>{"ATT_CS_BG_U"});
}

// The print's wait, with no printer installed, from the screen as the program opens it (modal, over
// the main window): the wait window belongs to the screen, so that the window manager keeps it
// above the screen the work runs from, and the printer's message comes while it shows; when the
// wait ends, the screen has the input again.
TEST_F(AttCsBgUScreenTest, ThePrintsWaitStandsAboveTheScreen) {
    QMainWindow main;
    main.setWindowTitle("Corvanta");
    main.show();
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    s.hide();
    s.setWindowModality(Qt::ApplicationModal);
    s.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &s);
    printing::registerBuiltInLayouts();
    printing::setPrinterProbe([] { return false; });
    setFormPrinter([](GlobalParam& context, const std::string& form, bool flag) {
        std::string table = form;
        printing::mPrintForm(context, table, flag);
    });
    struct Seen {
        std::string text;
        bool waitShown = false;
        QWindow* waitOwner = nullptr;
    };
    std::vector<Seen> seen;
    messages->whileShown([&](const corvanta::Message& m) {
        WaitWindow* wait = waitWindow();
        seen.push_back({m.text, wait && wait->isVisible(),
                        wait && wait->windowHandle() ? wait->windowHandle()->transientParent() : nullptr});
        // As a window manager may leave it once the box is answered: no window with the input.
        QApplication::setActiveWindow(nullptr);
    });
    s.action("mnuFile_Print")->trigger();
    printing::setPrinterProbe({});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &s; }, 1000))
        << "the screen takes the input back when the wait ends";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].text.rfind("Cannot print due to a problem with the current printer setup.", 0), 0u)
        << seen[0].text;
    EXPECT_TRUE(seen[0].waitShown);
    EXPECT_EQ(seen[0].waitOwner, s.windowHandle()) << "the wait window belongs to the screen, not the main window";
    EXPECT_EQ(waitWindow(), nullptr) << "the wait ends with the print";
}

QLabel* captionOf(QWidget* page, const QString& text) {
    for (QLabel* l : page->findChildren<QLabel*>("lblFields"))
        if (l->text() == text) return l;
    ADD_FAILURE() << "no caption " << text.toStdString();
    return nullptr;
}

TEST_F(AttCsBgUScreenTest, NpsLciCaptionsShowWholeOnOneLineAsOnTheElementaryPage) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    showPage(1);
    QWidget* elementary = s.page(0);
    QWidget* nps = s.page(1);
    ASSERT_TRUE(nps->isVisible());
    EXPECT_EQ(cutCaptions(elementary), std::vector<std::string>{});
    EXPECT_EQ(cutCaptions(nps), std::vector<std::string>{});
    // A classroom-based line needs no more room than its twin on the Elementary page: one line.
    QLabel* a3 = captionOf(elementary, "Classroom-based ADA included in line A-3");
    ASSERT_NE(a3, nullptr);
    for (const char* line : {"B-1", "B-3", "B-5", "B-7", "B-9"}) {
        SCOPED_TRACE(line);
        QLabel* b = captionOf(nps, QString("Classroom-based ADA included in line ") + line);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->heightForWidth(b->width()), a3->heightForWidth(a3->width()));
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()));
    }
}

}  // namespace

namespace {

class AttCsBgUWriteTest : public AttCsBgUScreenTest {
protected:
    Value storedOf(int type, int32_t residence, const std::string& column) {
        std::vector<Value> key = contextKey();
        key.insert(key.end(), {Value(type), Value(residence)});
        return scalar("select " + column + " from ATT_CS_BG_U" + kContextWhere + " and TYPE = ? and RES_SCHOOL_DISTRICT_ID = ?",
                      key);
    }
};

TEST_F(AttCsBgUWriteTest, SaveWritesTheRowOnShowAloneThroughTheWideRowWriter) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    ASSERT_TRUE(s.config().wideRowWrite);
    click("cmdMoveLast");
    ASSERT_EQ(app().gCurrentRecordType, 1);
    const Value otherBefore = storedOf(11, 61001, "Kinder1");
    // Another row changed in memory only (as a calculation over all rows may leave it).
    Recordset* rs = s.FormRecordset();
    const int shownAt = rs->absolutePosition();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (CLng(rs->value("TYPE")) == 11 && CLng(rs->value("RES_SCHOOL_DISTRICT_ID")) == 61001)
            rs->setValue("Kinder1", Value(99.0));
    rs->setAbsolutePosition(shownAt);

    typeInto("RES_ELEM_SP_ED_KINDER", "2.5");
    // An NPS/LCI edit holds the row like any other: no move may drop it.
    EXPECT_TRUE(s.IsDirty());
    EXPECT_FALSE(s.button("cmdAddNew")->isEnabled());
    EXPECT_FALSE(s.navigator()->findChild<QAbstractButton*>("cmdMoveFirst")->isEnabled());
    typeInto("ClassB10High", "0.75");
    click("cmdRecalculate");
    EXPECT_EQ(storedOf(1, 61004, "RES_ELEM_SP_ED_KINDER"), Value(2.5));
    EXPECT_EQ(storedOf(1, 61004, "ClassB10High"), Value(0.75));
    EXPECT_FALSE(storedOf(1, 61004, "CERT_KEY").isNull());
    EXPECT_EQ(storedOf(11, 61001, "Kinder1"), otherBefore);
    EXPECT_TRUE(storedOf(11, 61001, "CERT_KEY").isNull());
}

TEST_F(AttCsBgUWriteTest, ADeleteThatCannotResetTheStatusRowLeavesTheRowStored) {
    select(kUnified, kArtsCharter, 2);
    EntryScreenForm& s = open("ATT_CS_BG_U");
    click("cmdMoveLast");
    exec("update LEA_FORMS_STATUS set NUM_RECORD = 3" + kContextWhere + " and FORM_NO = 45", contextKey());
    const Value records = status(45, 2, "NUM_RECORD");
    exec("create trigger status_locked before update on LEA_FORMS_STATUS when new.FORM_NO = 45 "
         "begin select raise(abort, 'status row locked'); end");
    messages->clear();
    messages->answer(answer::Yes);     // delete?
    messages->answer(answer::Ignore);  // the failed status write
    click("cmdDelete");
    exec("drop trigger status_locked");
    // Nothing of the delete stays: the row, the status row and the screen are as before.
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), records);
    EXPECT_EQ(s.navigator()->findChild<QLineEdit*>("Text2")->text().trimmed(), "3 of 3");
    EXPECT_EQ(app().gCurrentRecordType, 1);
    EXPECT_EQ(value("Kinder1").toDouble(), CDbl(stored(1, "Kinder1")));

    // Without the lock the same delete goes through, status and all.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(status(45, 2, "NUM_RECORD"), Value(int32_t{2}));
}

TEST_F(AttCsBgUWriteTest, DeletingTheLastRowTakesTheFormNotesWithIt) {
    select(kElementary, kDiscoveryCharter, 2);
    open("ATT_CS_BG_U");
    addNew(1);
    typeInto("Kinder1", "3");
    click("cmdRecalculate");
    ASSERT_EQ(rows(), 1);
    exec("insert into TOLV_FORM_NOTES (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PERIOD_ID, FORM_NAME, FORM_NOTE) "
         "values (2003, ?, ?, ?, 2, 'ATT_CS_BG_U', 'check the kindergarten count')",
         {Value(g().CountyID), Value(g().DistrictID), Value(g().SchoolId)});
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(contextRows("TOLV_FORM_NOTES"), 0);
}

}  // namespace

}  // namespace att_cs_bg_u_screen_test
