// The SELPA parameters forecasting screen through its real window, headless: opened for a county
// office, a district and a SELPA logon on rows of its own (the demo's SELPA parameters set aside),
// worked with keys and clicks, and checked on what it shows and on what lands in LeaSelpaParams
// and stays in LeaSelpaParamsActual.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <tuple>

#include "core/app_state.h"
#include "core/help_launcher.h"
#include "core/tab_combo.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "screens/framework/navigator.h"
#include "screens/selpa/selpa_params_page.h"
#include "screens/selpa/selpa_params_window.h"
#include "support/demo_db.h"
#include "support/cut_captions.h"
#include "support/screen_fixture.h"
#include "support/temp_dir.h"

namespace selpa_params_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

// The rows of the tests. Brannoch (county 7) has two members of region 0701 and one of 0702;
// one row of another county and one of another year are never shown. Ashgrove's original differs
// from its value in use; Dunmere has no original at all.
const char* const kRows = R"sql(
DELETE FROM LeaSelpaParams;
DELETE FROM LeaSelpaParamsActual;
INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID, SELPA_AUREGION, SELPA_DISTRICTREGION,
  COUNTY_ID, SchoolDistrictName, InAllocSDC1, InAllocSDC2, InAllocRs, InAllocDIS, InAllocTotal, SSR, TotalK12ADA, Str,
  LowIncidence, SuppBase) VALUES
 (2003, 7, 61001, 0, '0701', '070101', 7, 'Ashgrove Elementary School District', 1, 2, 3, 4, 10, 0.5, 12345.678, -1.5, 1234, 7),
 (2003, 7, 61004, 0, '0701', '070104', 7, 'Dunmere Unified School District', 2, 2, 2, 2, 8, 0.25, 500, 600.25, 12, NULL),
 (2003, 7, 61009, 0, '0702', '070201', 7, 'Wrenford Joint Unified School District', 5, 0, 0, 0, 5, 0.75, 100, 1, 3, 1),
 (2003, 19, 62001, 0, '1901', '190101', 19, 'Fairhaven Elementary School District', 9, 9, 9, 9, 36, 0.1, 1, 1, 1, 1),
 (2002, 7, 61001, 0, '0701', '070101', 7, 'Ashgrove Elementary School District', 7, 7, 7, 7, 28, 0.1, 1, 1, 1, 1);
INSERT INTO LeaSelpaParamsActual (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID, SELPA_AUREGION,
  SELPA_DISTRICTREGION, COUNTY_ID, SchoolDistrictName, InAllocSDC1, InAllocSDC2, InAllocRs, InAllocDIS, InAllocTotal, SSR,
  TotalK12ADA, Str, LowIncidence) VALUES
 (2003, 7, 61001, 0, '0701', '070101', 7, 'Ashgrove Elementary School District', 1.5, 2, 3, 4, 10.5, 0.5, 12000, -1.25, NULL),
 (2003, 7, 61009, 0, '0702', '070201', 7, 'Wrenford Joint Unified School District', 6, 1, 1, 1, 9, 0.8, 90, 2, 4),
 (2003, 19, 62001, 0, '1901', '190101', 19, 'Fairhaven Elementary School District', 8, 8, 8, 8, 32, 0.2, 2, 2, 2);
)sql";

// The fixture runs the real window against the seeded rows. A test calls openAs first, then acts
// through press, typeInto or the window's actions, and compares two sides: what the widgets show
// (shown, header, position, moves) and what the tables hold (stored, rows). Widgets are found by
// object name, so renaming a box or button in the form breaks the helpers at run time, not at
// compile time.
class SelpaParamsScreenTest : public corvanta::testing::ScreenFixture {
protected:
    // Set in the constructor because GoogleTest calls SetUp after it, so the value is in place
    // before ScreenFixture::SetUp runs.
    SelpaParamsScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        // Runs after the base SetUp, which the database access relies on. The script empties both
        // tables before it inserts, so the counts in the tests depend on these rows alone.
        db().executeScript(kRows);
    }
    void TearDown() override {
        // The help window is reached through a global function and is not owned by this fixture,
        // so one opened by the F1 test has to be hidden here.
        helpWindow().hide();
        // The window goes before the base fixture takes down what the window works on.
        window_.reset();
        ScreenFixture::TearDown();
    }

    // The window as the main window opens it for a logon of the group, on Brannoch and Dunmere.
    SelpaParamsWindow& openAs(int32_t group, const std::string& region = "0701", int32_t district = 61004,
                              int32_t county = 7) {
        // This comes before the logon fields are written, so that the group, county, district and
        // region given by the caller are the ones that stand.
        selectDistrict(corvanta::testing::kUnified, "ATT_SD", 2);
        GlobalParam& g = app().gGlobalParam;
        g.LogonUserGroup = group;
        g.CountyID = county;
        g.DistrictID = district;
        g.AURegion = region;
        // The copy is taken only after the four fields are changed; taken earlier, the window
        // would get the former logon.
        context_ = g;
        // Several tests open a window more than once, so messages of an earlier round are dropped
        // here and the later checks count only those of this window, including the ones load()
        // raises.
        messages->clear();
        // A second call destroys the previous window, so a reference returned by an earlier openAs
        // must not be used after it.
        window_ = std::make_unique<SelpaParamsWindow>();
        window_->setGlobeParam(context_);
        // The context has to be set before the load, because the rows shown depend on the logon
        // group, county, district and region in it.
        window_->load();
        window_->show();
        // Focus and key events need an active window, and headless there is no user to activate
        // it.
        QApplication::setActiveWindow(window_.get());
        // An EXPECT rather than an ASSERT, since a fatal GoogleTest assertion returns without a
        // value and this method returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    // Gives null when no box has that name; callers that use the pointer check it first or rely on
    // a box already known to exist.
    QLineEdit* box(const std::string& name) { return window_->findChild<QLineEdit*>(QString::fromStdString(name)); }
    // What the box shows while it does not have the focus.
    QString shown(const std::string& name) {
        QLineEdit* b = box(name);
        // A missing box yields a text that names it, so the comparison fails with a readable
        // message instead of following a null pointer.
        return b ? b->QLineEdit::text() : QString("<no box " + QString::fromStdString(name) + ">");
    }
    QString header(const char* label) { return window_->page()->headerText(label); }
    // The text has the form "1 of 3"; without rows it is " 0 of 0 ", with a space at each end that
    // the comparisons include.
    QString position() { return window_->navigator()->text(); }
    // First and Previous, then Next and Last.
    std::pair<bool, bool> moves() {
        // The two expectations hold each pair of buttons to the same state, so the two values
        // returned stand for all four buttons.
        RecordNavigator* n = window_->navigator();
        EXPECT_EQ(n->cmdMoveFirst()->isEnabled(), n->cmdMovePrevious()->isEnabled());
        EXPECT_EQ(n->cmdMoveNext()->isEnabled(), n->cmdMoveLast()->isEnabled());
        return {n->cmdMoveFirst()->isEnabled(), n->cmdMoveNext()->isEnabled()};
    }
    // The asserts end only this helper, not the calling test, which goes on after a missing or
    // disabled button. The check for being enabled matters because a click on a disabled button
    // does nothing, and a later expectation would then fail for an unclear reason.
    void press(const char* name) {
        auto* b = window_->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Takes the column name without the "txt" prefix, unlike box and shown, which take the full
    // object name.
    void typeInto(const std::string& column, const QString& text) {
        QLineEdit* b = box("txt" + column);
        ASSERT_NE(b, nullptr) << column;
        ASSERT_TRUE(b->isEnabled()) << column;
        b->setFocus(Qt::MouseFocusReason);
        // Selecting everything first makes the typed text replace the old value; without it,
        // typing 7 into "2.00" would add to the number already there.
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(b, text);
    }
    // Reads the table directly, past the window, and is fixed to the year 2003 and county 7. The
    // default district is 61001, the first row a county office logon sees. Column and table are
    // joined into the statement because SQL parameters can carry only values, so they must be
    // names written in the tests.
    Value stored(const std::string& column, int32_t district = 61001, const char* table = "LeaSelpaParams") {
        return scalar(std::string("select ") + column + " from " + table +
                          " where FISCAL_YEAR = 2003 and AU_COUNTY = 7 and SCHOOL_DISTRICT_ID = ?",
                      {Value(district)});
    }
    // The default condition "1" is true for each row, so without a condition the whole table is
    // counted.
    int64_t rows(const char* table, const std::string& where = "1") {
        return scalar(std::string("select count(*) from ") + table + " where " + where).longValue();
    }

    // Filled by openAs with the logon the window is opened for.
    GlobalParam context_;
    // Null until openAs is called, and replaced by each further call; helpers such as box and
    // press need it to be set.
    std::unique_ptr<SelpaParamsWindow> window_;
};

// The three groups select differently from the same five rows. Group 2 gets 3 of them: Fairhaven
// falls out by its county and the 2002 row by its year. Group 3 gets the one row of the district
// openAs uses by default, 61004, and group 5 the one row whose region is 0702.
TEST_F(SelpaParamsScreenTest, EachLogonGroupSeesItsOwnRowsInRegionOrder) {
    struct Case {
        const char* what;
        int32_t group;
        const char* region;
        const char* position;
        const char* district;
        const char* name;
        const char* selpaRegion;
    };
    for (const Case& c : {Case{"county office: the county's members of the year", 2, "", "1 of 3", "61001",
                               "Ashgrove Elementary School District", "070101"},
                          Case{"district: its own row", 3, "", "1 of 1", "61004", "Dunmere Unified School District",
                               "070104"},
                          Case{"SELPA: the members of its region", 5, "0702", "1 of 1", "61009",
                               "Wrenford Joint Unified School District", "070201"}}) {
        SCOPED_TRACE(c.what);
        SelpaParamsWindow& w = openAs(c.group, c.region);
        EXPECT_EQ(w.windowTitle(), "SELPA Parameters");
        EXPECT_EQ(w.objectName(), "frmLeaSelpaParams");
        // Loading with rows gives no message, in contrast to the notice an empty selection brings.
        EXPECT_TRUE(messages->texts().empty());
        EXPECT_EQ(w.ctlTabCombo1()->pageCount(), 1);
        EXPECT_EQ(w.ctlTabCombo1()->cbotext(), "SELPA Parameters");
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(header("lblCtyId"), "07");
        EXPECT_EQ(header("lblCtyName"), "Brannoch") << "the context's county name";
        EXPECT_EQ(header("lblDistId"), c.district);
        EXPECT_EQ(header("lblDistName"), c.name);
        EXPECT_EQ(header("lblSelpaCode"), c.selpaRegion);
        EXPECT_TRUE(w.button("cmdRecalculate")->isEnabled());
        EXPECT_TRUE(w.button("cmdCancel")->isEnabled());
        EXPECT_TRUE(w.action("mnuFile_Save")->isEnabled());
        // No record is added or deleted here, and nothing is printed.
        EXPECT_FALSE(w.button("cmdAddNew")->isEnabled());
        EXPECT_FALSE(w.button("cmdDelete")->isEnabled());
        EXPECT_FALSE(w.action("mnuPrint")->isVisible());
        EXPECT_FALSE(w.action("mnuCheckSave")->isVisible());
        EXPECT_FALSE(w.IsDirty());
        // Nothing was changed, so the window closes without a question and no answer has to be
        // prepared.
        w.close();
        EXPECT_FALSE(w.isVisible());
    }
}

// An empty selection can come from the keys or from the group. The last case uses region 0701 and
// district 61004, which do have rows for groups 5 and 3, so there only the logon group 4 can be
// the cause.
TEST_F(SelpaParamsScreenTest, WithoutRowsTheScreenSaysSoAndOffersOnlyRestoreAndClose) {
    struct Case {
        const char* what;
        int32_t group;
        const char* region;
        int32_t district;
    };
    for (const Case& c : {Case{"a district without parameters", 3, "", 61002},
                          Case{"a SELPA region without parameters", 5, "0799", 0},
                          Case{"a logon group the screen has no rows for", 4, "0701", 61004}}) {
        SCOPED_TRACE(c.what);
        SelpaParamsWindow& w = openAs(c.group, c.region, c.district);
        // Comparing the whole list also proves that the message comes once and that no other
        // follows it.
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{"No matching parameters available for this login. Cannot continue.."});
        EXPECT_EQ(position(), " 0 of 0 ");
        EXPECT_EQ(moves(), std::make_pair(false, false));
        EXPECT_FALSE(w.button("cmdRecalculate")->isEnabled());
        EXPECT_FALSE(w.button("cmdCancel")->isEnabled());
        EXPECT_FALSE(w.action("mnuFile_Save")->isEnabled());
        // Restore and Close do not need a current row, so they stay enabled while the save and
        // cancel commands are off.
        EXPECT_TRUE(w.button("cmdRestore")->isEnabled());
        EXPECT_TRUE(w.button("cmdClose")->isEnabled());
        // With no row to fill them, the header labels keep the captions they were designed with,
        // and these differ from what the label names suggest.
        EXPECT_EQ(header("lblCtyId"), "SELPA County Id") << "the designed header";
        EXPECT_EQ(header("lblDistName"), "SELPA District Id");
        w.close();
    }
}

// The seeded numbers are chosen so that each format shows: 12345.678 is rounded and grouped to
// "12,345.68", 1234 gets a separator but no decimals, and -1.5 becomes " (1.500000000)", with a
// leading space and parentheses in place of the minus sign.
TEST_F(SelpaParamsScreenTest, ValuesShowInTheirLineFormatsBesideTheOriginalsOfTheSameKey) {
    openAs(2);
    struct Case {
        const char* box;
        const char* text;
    };
    for (const Case& c : {Case{"txtSSR", "0.5000"}, Case{"txtTotalK12ADA", "12,345.68"}, Case{"txtStr", " (1.500000000)"},
                          Case{"txtLowIncidence", "1,234"}, Case{"txtSuppBase", "7.0000"},
                          Case{"txtInAllocTotal", "10.00"}, Case{"txtNSSSR", "0.0000"} /* Null */,
                          Case{"txtInAllocSDC1Actual", "1.50"}, Case{"txtStrActual", " (1.250000000)"},
                          Case{"txtTotalK12ADAActual", "12,000.00"}, Case{"txtLowIncidenceActual", "0"} /* Null */})
        EXPECT_EQ(shown(c.box), c.text) << c.box;
    // The originals are shown only: grey, never focused.
    for (const SelpaParamLine& l : selpaParamLines()) {
        QLineEdit* original = box(std::string("txt") + l.column + "Actual");
        ASSERT_NE(original, nullptr) << l.column;
        EXPECT_FALSE(original->isEnabled()) << l.column;
        EXPECT_EQ(original->palette().color(QPalette::Base), QColor(192, 192, 192)) << l.column;
        // The total is the one value in use that cannot be typed, because the save computes it
        // from the four unit counts.
        EXPECT_EQ(box(std::string("txt") + l.column)->isEnabled(), std::string(l.column) != "InAllocTotal") << l.column;
    }
    // Dunmere has no original: zeros, not the next original row of the county (Wrenford's).
    press("cmdMoveNext");
    EXPECT_EQ(header("lblDistId"), "61004");
    EXPECT_EQ(shown("txtInAllocSDC1"), "2.00");
    EXPECT_EQ(shown("txtInAllocSDC1Actual"), "0.00");
    EXPECT_EQ(shown("txtSSRActual"), "0.0000");
    EXPECT_EQ(shown("txtSuppBase"), "0.0000") << "Null shows 0";
    // Wrenford does have an original, so its 6.00 must appear again after the zeros of the row
    // before it.
    press("cmdMoveNext");
    EXPECT_EQ(header("lblDistId"), "61009");
    EXPECT_EQ(shown("txtInAllocSDC1Actual"), "6.00");
    EXPECT_FALSE(window_->IsDirty()) << "showing rows is not the user's change";

    // Pictures to look at: the top of the page, and its end, brought into view by the focus.
    const QString folder = qEnvironmentVariable("CORVANTA_RENDER_DIR", QString::fromStdString(dir.path()));
    press("cmdMoveFirst");
    EXPECT_TRUE(window_->grab().save(folder + "/selpa_parameters.png"));
    // This box is the last line of the page, below what the window shows at first. A visible
    // region with some height proves that the page scrolled to it when it took the focus.
    box("txtSupplementtoBaseRate")->setFocus();
    EXPECT_TRUE(box("txtSupplementtoBaseRate")->visibleRegion().boundingRect().height() > 0) << "scrolled into view";
    EXPECT_TRUE(window_->grab().save(folder + "/selpa_parameters_end.png"));
}

// Every line where the form puts it: its number, its "$" when it is an amount, both boxes, and
// the tooltips of its caption and boxes (the unit and ratio lines give the caption as it stands,
// the amounts add a colon); above them the header and the column heads.
TEST_F(SelpaParamsScreenTest, EachLineStandsWhereTheFormPutsItWithItsTooltips) {
    struct Line {
        const char* number;
        const char* column;
        const char* caption;  // as shown
        // The two boxes of a line need not stand level: in A-7 the new value is at 4080 and the
        // original at 4065, which is one pixel at 15 twips to the pixel.
        int top, newTop;
        int numberLeft;
        int dollarLeft;  // 0: no "$"
        bool colon;      // the tooltips end in ":"
        // The default serves the lines that give no value of their own; A-16 overrides it with
        // 7080.
        int originalLeft = 7050;
    };
    const Line lines[] = {
        {"A-1", "InAllocSDC1", "Special Day Class (SDC) (1 Aide) Instructional Personnel Service Units (IPSUs)", 1380,
         1380, 6360, 0, false},
        {"A-2", "InAllocSDC2", "Special Day Class (SDC2) (2 Aides) IPSUs", 1815, 1815, 6360, 0, false},
        {"A-3", "InAllocRs", "Resource Specialist Programs (RSP) (1 Aide) IPSUs", 2250, 2250, 6360, 0, false},
        {"A-4", "InAllocDIS", "Designated Instruction & Services (DIS) IPSUs", 2685, 2685, 6360, 0, false},
        {"A-5", "InAllocTotal", "Total IPSUs", 3195, 3195, 6360, 0, false},
        {"A-6", "SSR", "Infant Support Services Ratio (SSR)", 3630, 3630, 6360, 0, false},
        {"A-7", "NSSSR", "Infant Non-Severe Support Services Ratio (NSSSR)", 4065, 4080, 6360, 0, false},
        {"A-8", "SSSR", "Infant Severe Support Services Ratio (SSSR)", 4500, 4500, 6360, 0, false},
        {"A-9", "SDCrate", "Prior Year SDC Base Rate", 4935, 4935, 6360, 6750, true},
        {"A-10", "RSPrate", "Prior Year RSP Base Rate", 5370, 5370, 6300, 6750, true},
        {"A-11", "DISrate", "Prior Year DIS Base Rate", 5805, 5805, 6300, 6750, true},
        {"A-12", "Aiderate", "Prior Year Aide Base Rate", 6240, 6240, 6300, 6750, true},
        {"A-13", "TotalK12ADA", "Prior Year SELPA total ADA", 6960, 6960, 6300, 0, true},
        {"A-14", "TotalADA", "Prior Prior Year SELPA total ADA", 7395, 7395, 6300, 0, true},
        {"A-15", "Str", "Statewide Target Rate (STR)", 7800, 7800, 6300, 6720, true},
        {"A-16", "IncidenceMultiplier", "SELPA Incidence Multiplier (IM)", 8265, 8280, 6300, 0, true, 7080},
        {"A-17", "AllFundsEntitlement", "Base", 9000, 9000, 6300, 6720, true},
        {"A-18", "SuppBase", "Supplement to Base Rate", 9405, 9420, 6300, 6720, true},
        {"A-19", "COLAperK12ADA", "COLA", 9840, 9840, 6300, 6720, true},
        {"A-20", "DecGrowth", "Growth or Declining ADA Adjustment", 10245, 10245, 6300, 6720, true},
        {"A-21", "BaseRate", "SELPA Base Rate", 10680, 10680, 6300, 6720, true},
        {"A-22", "PSRSRate", "PS/RS Rate", 11145, 11145, 6300, 6720, true},
        {"A-23", "LowIncidence", "Low Incidence Disabilities PY December Pupil Count", 11580, 11580, 6300, 0, true},
        {"A-24", "Apportionment", "Total Apportionment", 12045, 12045, 6300, 6720, true},
        {"A-25", "NPSLCIEntitlement", "NPS/LCI Entitlement", 12480, 12480, 6300, 6720, true},
        {"A-26", "NPSECPEntitlement", "NPS Extraordinary Cost Pool Entitlement", 12915, 12915, 6300, 6720, true},
        {"A-27", "SuppEq200102", "2001-02 Supplemental Equilization", 13380, 13380, 6300, 0, true},
        {"A-28", "SupplementtoBaseRate", "Supplement Base Rate", 13860, 13860, 6300, 0, true},
    };
    openAs(2);
    // At 15 twips to the pixel the caption bar of 400 twips takes about 27 pixels, which leaves
    // 493 of the 520.
    EXPECT_EQ(window_->size(), QSize(740, 493)) << "740 by 520 with its caption bar of 400 twips";
    QWidget* canvas = window_->page()->canvas();
    // Many labels share the name "lblFields1", so the name alone does not identify one. The text
    // and the top together do, which matters most for "$", repeated on several lines. Null means
    // that no such label stands there, and the check for the absence of a "$" depends on that.
    auto labelAt = [&](const char* name, const QString& text, int top) -> QLabel* {
        for (QLabel* l : canvas->findChildren<QLabel*>(name))
            if (l->text() == text && l->y() == twips(top)) return l;
        return nullptr;
    };
    int dollars = 0;
    for (const Line& l : lines) {
        SCOPED_TRACE(l.number);
        const QString tip = QString(l.caption) + (l.colon ? ":" : "");
        QLineEdit* original = box(std::string("txt") + l.column + "Actual");
        QLineEdit* now = box(std::string("txt") + l.column);
        ASSERT_NE(original, nullptr);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(original->geometry(), twipsRect(l.originalLeft, l.top, 1500, 300));
        EXPECT_EQ(now->geometry(), twipsRect(8880, l.newTop, 1500, 300));
        EXPECT_EQ(original->toolTip(), tip);
        EXPECT_EQ(now->toolTip(), tip);
        QLabel* number = labelAt("lblFields1", l.number, l.top);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->x(), twips(l.numberLeft));
        EXPECT_TRUE(corvanta::testing::textWhole(number));
        QLabel* dollar = labelAt("lblFields1", "$", l.top);
        // Checks both directions: an amount must have its "$", and a line with dollarLeft 0 must
        // have none at its height.
        EXPECT_EQ(dollar != nullptr, l.dollarLeft != 0);
        if (dollar) {
            ++dollars;
            EXPECT_EQ(dollar->x(), twips(l.dollarLeft));
            // QRect::right() is the last pixel inside the label, so the two labels may share one
            // pixel column at most.
            EXPECT_LE(number->geometry().right(), dollar->x()) << "the number ends where the \"$\" begins";
        }
        QLabel* caption = nullptr;
        // Captions are found by their full text, so a changed wording shows up as a missing
        // caption.
        for (QLabel* c : canvas->findChildren<QLabel*>("lblFields"))
            if (c->text() == l.caption) caption = c;
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->x(), twips(120));
        EXPECT_EQ(caption->toolTip(), tip);
        EXPECT_TRUE(corvanta::testing::textWhole(caption));
    }
    // Counts the table's own entries: A-9 to A-12 give 4, A-15 gives 1, A-17 to A-22 give 6 and
    // A-24 to A-26 give 3.
    EXPECT_EQ(dollars, 14);
    struct Placed {
        const char* name;
        const char* text;
        int left, top, width;  // width 0: not the form's to give
    };
    const Placed header[] = {
        {"lblFieldsHE", "SELPA County", 180, 240, 0},
        {"lblFieldsHH", "SELPA AU / District", 180, 540, 0},
        {"lblFieldsHH", "SELPA Region", 180, 840, 0},
        {"lblCtyId", "07", 3960, 240, 0},
        {"lblDistId", "61001", 3960, 540, 0},
        {"lblSelpaCode", "070101", 3960, 840, 0},
        {"lblCtyName", "Brannoch", 5520, 240, 8865},
        {"lblDistName", "Ashgrove Elementary School District", 5520, 540, 8865},
        {"lblFields", "Original Value", 7200, 960, 0},
        {"lblFields", "New Value", 8940, 960, 0},
        {"lblFieldsHH", "SELPA AB 602 Prior Year Values", 120, 6600, 0},
        {"lblFieldsHH", "State Estimates", 120, 8640, 0},
    };
    for (const Placed& p : header) {
        SCOPED_TRACE(p.text);
        QLabel* l = nullptr;
        // Several headings share a name, so text and top are both compared. The county name is
        // found by its top alone; its text is compared in the test of the logon groups.
        for (QLabel* c : canvas->findChildren<QLabel*>(p.name))
            if (c->y() == twips(p.top) && (c->text() == p.text || QString(p.name) == "lblCtyName")) l = c;
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->x(), twips(p.left));
        // The two name labels have a fixed width of 8865 twips, room for names longer than the
        // ones used here.
        if (p.width) EXPECT_EQ(l->width(), twips(p.width));
        EXPECT_TRUE(corvanta::testing::textWhole(l));
    }
}

// Covers a county of two digits, which must stay "19", beside one of a single digit, which is
// padded to "05".
TEST_F(SelpaParamsScreenTest, TheHeaderCountyHasAtLeastTwoDigits) {
    // Only the county changes. The row keeps its region 070104, so the header must show that
    // stored code and not one built from county 19.
    exec("update LeaSelpaParams set AU_COUNTY = 19 where SCHOOL_DISTRICT_ID = 61004");
    exec("insert into LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID, SELPA_DISTRICTREGION) "
         "values (2003, 5, 65001, 0, '050101')");
    for (const auto& [county, district, text] : {std::tuple{19, 61004, "19"}, std::tuple{5, 65001, "05"}}) {
        openAs(3, "", district, county);
        EXPECT_EQ(position(), "1 of 1");
        EXPECT_EQ(header("lblCtyId"), text);
        EXPECT_EQ(header("lblDistId"), QString::number(district));
        EXPECT_EQ(header("lblSelpaCode"), county == 5 ? "050101" : "070104");
        window_->close();
    }
}

// The pairs follow the position: Next and Last at the first row, both pairs in the middle, First
// and Previous at the last. An unsaved change switches off both pairs, so the user cannot leave
// the row before saving or cancelling.
TEST_F(SelpaParamsScreenTest, MovesFollowThePositionAndStopWhileAChangeIsUnsaved) {
    SelpaParamsWindow& w = openAs(2);
    EXPECT_EQ(moves(), std::make_pair(false, true)) << "first of several";
    press("cmdMoveNext");
    EXPECT_EQ(position(), "2 of 3");
    EXPECT_EQ(moves(), std::make_pair(true, true));
    press("cmdMoveLast");
    EXPECT_EQ(position(), "3 of 3");
    EXPECT_EQ(moves(), std::make_pair(true, false));
    press("cmdMoveFirst");
    EXPECT_EQ(position(), "1 of 3");

    typeInto("InAllocSDC2", "7");
    EXPECT_TRUE(w.IsDirty());
    EXPECT_EQ(moves(), std::make_pair(false, false));
    // The boxes now add up to 1 + 7 + 3 + 4 = 15, yet the total stays at the stored 10 until a
    // save.
    EXPECT_EQ(shown("txtInAllocTotal"), "10.00") << "the total follows at the save";
    // Cancel brings the row back as stored, and the moves by position.
    press("cmdCancel");
    EXPECT_FALSE(w.IsDirty());
    // The page's value shows that the typed 7 is gone, and the stored value below shows that it
    // never reached the table.
    EXPECT_EQ(w.page()->fieldValue("InAllocSDC2"), 2.0);
    EXPECT_EQ(moves(), std::make_pair(false, true));
    EXPECT_EQ(CDbl(stored("InAllocSDC2")), 2.0);
}

// The focus order must match the order of selpaParamLines(), apart from the total, which is
// disabled and so cannot take the focus.
TEST_F(SelpaParamsScreenTest, TabAndEnterRunDownTheNewValuesOnly) {
    openAs(2);
    std::vector<std::string> expected;
    for (const SelpaParamLine& l : selpaParamLines())
        if (std::string(l.column) != "InAllocTotal") expected.push_back(std::string("txt") + l.column);
    box(expected.front())->setFocus();
    // Odd steps use Tab and even steps Enter, so both keys are tried along the way. The assert
    // stops at the first wrong box, since each later step starts from the box that has the focus.
    for (size_t i = 1; i < expected.size(); ++i) {
        // Enter moves on as Tab does.
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Tab : Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), expected[i]);
    }
    // Passing through the boxes reformats what they show but must not count as a change.
    EXPECT_FALSE(window_->IsDirty());
}

// The typed units add up to 3.25 + 4 + 0 + 1.75 = 9, which the save writes as the total. One of
// them is 0 and Str is negative, so both kinds of value are shown to reach the table.
TEST_F(SelpaParamsScreenTest, SaveStoresTheNewValuesAndTheirTotalAndNothingElse) {
    SelpaParamsWindow& w = openAs(2);
    // Counted before the save, so the later comparison needs no fixed number for the demo's status
    // rows.
    const int64_t statusRows = rows("LEA_FORMS_STATUS");
    typeInto("InAllocSDC1", "3.25");
    typeInto("InAllocSDC2", "4");
    typeInto("InAllocRs", "0");
    typeInto("InAllocDIS", "1.75");
    typeInto("Str", "-2.125");
    ASSERT_TRUE(w.IsDirty());
    press("cmdRecalculate");
    EXPECT_FALSE(w.IsDirty());
    EXPECT_EQ(CDbl(stored("InAllocTotal")), 9.0);
    EXPECT_EQ(CDbl(stored("InAllocSDC1")), 3.25);
    EXPECT_EQ(CDbl(stored("InAllocRs")), 0.0);
    EXPECT_EQ(CDbl(stored("Str")), -2.125);
    EXPECT_EQ(CDbl(stored("SSR")), 0.5) << "an untouched value stays";
    EXPECT_EQ(CDbl(stored("NSSSR")), 0.0) << "a Null shown as 0 is stored as 0";
    EXPECT_EQ(shown("txtInAllocTotal"), "9.00");
    // With the change saved the moves are back, as they are at the first of several rows.
    EXPECT_EQ(moves(), std::make_pair(false, true));
    // The originals, the other rows and the status rows are left as they were.
    EXPECT_EQ(CDbl(stored("InAllocSDC1", 61001, "LeaSelpaParamsActual")), 1.5);
    EXPECT_EQ(CDbl(stored("InAllocTotal", 61004)), 8.0);
    EXPECT_EQ(rows("LEA_FORMS_STATUS"), statusRows);
    EXPECT_TRUE(messages->texts().empty());

    // The File menu's Save does the same for the next row.
    press("cmdMoveNext");
    // Dunmere's units are now 2 + 2 + 2 + 5 = 11, so the menu's save recomputes the total as the
    // button does.
    typeInto("InAllocDIS", "5");
    w.action("mnuFile_Save")->trigger();
    EXPECT_EQ(CDbl(stored("InAllocTotal", 61004)), 11.0);
    EXPECT_FALSE(w.IsDirty());
}

TEST_F(SelpaParamsScreenTest, ARefusedSaveStoresNothingAndKeepsTheWindowOpenAtClosing) {
    SelpaParamsWindow& w = openAs(2);
    // The trigger makes SQLite abort each update of the table. A temporary trigger fires only for
    // the connection that created it, so this works because the window saves through the
    // connection the test uses.
    exec("create temp trigger keep_params before update on LeaSelpaParams begin select raise(abort, 'locked'); end");
    typeInto("InAllocSDC1", "6");
    // The answers are used up in order: Yes to the question about saving, then Ignore to the
    // message about the failed write.
    messages->answer(answer::Yes).answer(answer::Ignore);
    w.close();
    EXPECT_TRUE(w.isVisible()) << "the save did not land";
    EXPECT_TRUE(w.IsDirty());
    // The stored unit and total are still 1 and 10, so neither was written without the other.
    EXPECT_EQ(CDbl(stored("InAllocSDC1")), 1.0);
    EXPECT_EQ(CDbl(stored("InAllocTotal")), 10.0);
    EXPECT_EQ(w.page()->fieldValue("InAllocSDC1"), 6.0) << "the user's value stays";
    // The trigger has to go before the next save, which would otherwise be refused as well.
    exec("drop trigger keep_params");
    // Saved now: the stored row is the one the failed write left alone, changed once.
    press("cmdRecalculate");
    EXPECT_EQ(CDbl(stored("InAllocSDC1")), 6.0);
    // The new total is 6 + 2 + 3 + 4 = 15, computed from the value the user typed before the
    // refusal.
    EXPECT_EQ(CDbl(stored("InAllocTotal")), 15.0);
}

// The cases share one database and the rows are not seeded again between them. The case that
// writes 4.5 must therefore stay last, since the two before it expect the seeded 1.
TEST_F(SelpaParamsScreenTest, ClosingAsksOnlyAboutUnsavedChanges) {
    struct Case {
        const char* what;
        bool change;
        int answer;
        double storedAfter;
    };
    for (const Case& c : {Case{"nothing changed: no question", false, 0, 1.0},
                          Case{"No: closes without writing", true, answer::No, 1.0},
                          Case{"Yes: saves and closes", true, answer::Yes, 4.5}}) {
        SCOPED_TRACE(c.what);
        SelpaParamsWindow& w = openAs(2);
        if (c.change) {
            typeInto("InAllocSDC1", "4.5");
            // The answer is queued before the click, because the question is asked and answered
            // while the click is being handled.
            messages->answer(c.answer);
        }
        press("cmdClose");
        EXPECT_FALSE(w.isVisible());
        // The count relies on openAs clearing the messages at the start of each case.
        EXPECT_EQ(messages->texts().size(), c.change ? 1u : 0u);
        if (c.change) {
            EXPECT_EQ(messages->last().text, "Do you want to save the data?");
            EXPECT_EQ(messages->last().title, "Save Data?");
        }
        EXPECT_EQ(CDbl(stored("InAllocSDC1")), c.storedAfter);
    }
}

// A No must leave both sides alone: the typed 8 stays on the page as an unsaved change, and the
// table keeps its 1 and its five rows.
TEST_F(SelpaParamsScreenTest, RestoreAnsweredNoChangesNothing) {
    SelpaParamsWindow& w = openAs(2);
    typeInto("InAllocSDC1", "8");
    messages->answer(answer::No);
    press("cmdRestore");
    EXPECT_EQ(messages->last().title, "Forecasting");
    EXPECT_EQ(messages->last().text,
              "Do you want to restore the original parameters?\r\nIf Yes, all user entered parameter information in "
              "the database will be overwritten!");
    EXPECT_TRUE(w.IsDirty());
    EXPECT_EQ(w.page()->fieldValue("InAllocSDC1"), 8.0);
    EXPECT_EQ(rows("LeaSelpaParams"), 5);
    EXPECT_EQ(CDbl(stored("InAllocSDC1")), 1.0);
}

// A restore replaces the selected rows by their originals, so a row without an original
// disappears. For the county office 3 rows become 2, as Dunmere has none; for Dunmere's own logon
// 3 - 1 = 2 remain and the screen is empty; for region 0702 Wrenford's row is exchanged and the
// count stays at 3.
TEST_F(SelpaParamsScreenTest, RestorePutsTheOriginalsBackOverTheLogonsSelectionOnly) {
    struct Case {
        const char* what;
        int32_t group;
        const char* region;
        const char* position;      // after the restore
        int64_t brannochRows;      // rows of county 7 in 2003 after it
        // Null marks the case in which no row is left to show.
        const char* firstDistrict;
    };
    for (const Case& c : {Case{"county office: every member of the county", 2, "", "1 of 2", 2, "61001"},
                          Case{"district: its own row, which has no original", 3, "", " 0 of 0 ", 2, nullptr},
                          Case{"SELPA: its region", 5, "0702", "1 of 1", 3, "61009"}}) {
        SCOPED_TRACE(c.what);
        // Each case needs the full rows again, because the restore of the one before it has
        // changed them.
        db().executeScript(kRows);
        SelpaParamsWindow& w = openAs(c.group, c.region);
        // Makes the row dirty first, so the check after the restore proves that the typed value is
        // dropped and not left pending.
        typeInto("InAllocSDC1", "8");
        messages->answer(answer::Yes);
        press("cmdRestore");
        EXPECT_FALSE(w.IsDirty());
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(rows("LeaSelpaParams", "FISCAL_YEAR = 2003 and AU_COUNTY = 7"), c.brannochRows);
        // Outside the selection nothing moves.
        EXPECT_EQ(rows("LeaSelpaParams", "AU_COUNTY = 19 or FISCAL_YEAR = 2002"), 2);
        EXPECT_EQ(CDbl(scalar("select InAllocSDC1 from LeaSelpaParams where FISCAL_YEAR = 2002")), 7.0);
        if (c.firstDistrict) {
            EXPECT_EQ(header("lblDistId"), c.firstDistrict);
            // Both boxes of each line now show the same value.
            for (const SelpaParamLine& l : selpaParamLines())
                EXPECT_EQ(shown(std::string("txt") + l.column), shown(std::string("txt") + l.column + "Actual")) << l.column;
        } else {
            // Without a row the boxes return to zero, so the typed 8 must not linger, and saving
            // is off.
            EXPECT_EQ(shown("txtInAllocSDC1"), "0.00");
            EXPECT_FALSE(w.button("cmdRecalculate")->isEnabled());
        }
        w.close();
    }
    // The restored rows are the originals.
    EXPECT_EQ(CDbl(stored("InAllocSDC1", 61009)), 6.0);
    EXPECT_EQ(rows("LeaSelpaParamsActual"), 3) << "the originals are only read";
}

// The restore must be all or nothing. The trigger refuses the inserts, so any row removed before
// them has to come back, which the five rows and the values of two districts confirm.
TEST_F(SelpaParamsScreenTest, ARestoreThatFailsLeavesEveryRowAsItWas) {
    SelpaParamsWindow& w = openAs(2);
    exec("create temp trigger keep_rows before insert on LeaSelpaParams begin select raise(abort, 'locked'); end");
    // Yes starts the restore, and Ignore answers the message that it failed.
    messages->answer(answer::Yes).answer(answer::Ignore);
    press("cmdRestore");
    // Guards the index in the next line; the first text is the question and the second the
    // failure.
    ASSERT_GE(messages->texts().size(), 2u);
    EXPECT_NE(messages->texts()[1].find("locked"), std::string::npos) << "the failure is told";
    EXPECT_EQ(rows("LeaSelpaParams"), 5);
    EXPECT_EQ(CDbl(stored("InAllocSDC1")), 1.0);
    EXPECT_EQ(CDbl(stored("InAllocTotal", 61004)), 8.0);
    EXPECT_EQ(position(), "1 of 3");
    // The window must be usable again after the failure, still on its first row.
    EXPECT_TRUE(w.isEnabled());
    exec("drop trigger keep_rows");
}

TEST_F(SelpaParamsScreenTest, F1OpensTheScreensHelpTopic) {
    SelpaParamsWindow& w = openAs(2);
    // The key goes to the window itself and not to a box, so the topic does not depend on which
    // box has the focus.
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_TRUE(helpWindow().currentFile().endsWith("context_117.html")) << helpWindow().currentFile().toStdString();
}

// Uses no fixture, because it checks the demo data as generated and not the rows seeded for the
// screen tests.
TEST(SelpaParamsDemo, HoldsOriginalsBesideTheValuesInUseForEachSelpa) {
    // Declared before the database, so it is destroyed after it and the file is closed before its
    // folder object goes.
    corvanta::testing::TempDir fresh;
    auto demo = Database::open(corvanta::testing::makeDemoDatabase(fresh.path()), OpenMode::ReadOnly);
    // The join matches the two tables on the full key of year, county, district and school, and
    // counts the pairs whose first unit count differs. At least one is needed for the two columns
    // of the screen to show a difference.
    EXPECT_GT(CLng(demo->scalar("select count(*) from LeaSelpaParams p join LeaSelpaParamsActual a using "
                                "(FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SCHOOL_ID) where p.InAllocSDC1 <> "
                                "a.InAllocSDC1")),
              0);
    for (const char* au : {"0701", "1901", "1902", "5201"}) {
        SCOPED_TRACE(au);
        // The SELPA's own unit and at least one member.
        EXPECT_GT(CLng(demo->scalar("select count(*) from LeaSelpaParams where FISCAL_YEAR = 2003 and SELPA_AUREGION = ? "
                                    "and SELPA_DISTRICTREGION = SELPA_AUREGION",
                                    {Value(std::string(au))})),
                  0);
        // A member's district region differs from the SELPA's own code, as 070101 does from 0701,
        // while the SELPA's own unit carries the same code in both columns.
        EXPECT_GT(CLng(demo->scalar("select count(*) from LeaSelpaParamsActual where FISCAL_YEAR = 2003 and "
                                    "SELPA_AUREGION = ? and SELPA_DISTRICTREGION <> SELPA_AUREGION",
                                    {Value(std::string(au))})),
                  0);
    }
}

}  // namespace

}  // namespace selpa_params_screen_test
