// The entry-screen framework on its own: the numeric and date boxes, the page built from a field
// table, the enabling rules, and the multi-record host (navigation, Add New, Cancel, Delete) on a
// small form table of the test's own, all through real widgets under offscreen Qt.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/record_binding.h"
#include "core/tab_combo.h"
#include "core/utilities.h"
#include "screens/framework/date_box.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/entry_form.h"
#include "screens/framework/navigator.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/screen_services.h"
#include "support/screen_fixture.h"

namespace entry_framework_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

// ------------------------------------------------------------------ boxes

class BoxTest : public corvanta::testing::CoreFixture {
protected:
    // The boxes are created in the order ada, hours, dater, which is also the order in which Tab
    // and Enter move through them. Focus events reach a widget only in an active window, so the
    // set-up stops if the window does not become active.
    void SetUp() override {
        CoreFixture::SetUp();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        ada = new NumericBox(window.get());
        ada->setDisplayFormat(QString::fromStdString(kAdaFormat.pattern), kAdaFormat.decimals);
        hours = new NumericBox(window.get());
        hours->setDisplayFormat(QString::fromStdString(kCountFormat.pattern), kCountFormat.decimals);
        dater = new DateBox(window.get());
        layout->addWidget(ada);
        layout->addWidget(hours);
        layout->addWidget(dater);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        dater->setFocus(Qt::TabFocusReason);  // the numeric boxes start without the focus
    }
    void TearDown() override {
        // Deleting the window deletes the boxes, which are its children, and this happens before
        // the base fixture takes down what it set up.
        window.reset();
        CoreFixture::TearDown();
    }
    std::unique_ptr<QWidget> window;
    // These pointers do not own the boxes; the window does, and they dangle once it is reset.
    NumericBox* ada;
    NumericBox* hours;
    DateBox* dater;
};

TEST_F(BoxTest, ANumericBoxShowsItsFormatUnlessFocusedAndKeepsThePlainValue) {
    struct Case {
        NumericBox* box;
        const char* value;
        const char* shown;
    };
    // Negative figures appear in parentheses. 2.675 and 1.005 have no exact binary form and lie
    // slightly below the half, so rounding the raw double would give 2.67 and 1.00; the box must
    // give 2.68 and 1.01. -0.5 without decimals goes away from zero to (1).
    const Case cases[] = {
        {ada, "1234.5", "1,234.50"}, {ada, "-12", "(12.00)"}, {ada, "0", "0.00"},
        {hours, "1234", "1,234"},    {hours, "-7", "(7)"},
        // A figure with more decimals than the box shows rounds its halves away from zero.
        {ada, "2.675", "2.68"},      {ada, "-2.675", "(2.68)"}, {ada, "1.005", "1.01"},
        {hours, "2.5", "3"},         {hours, "-0.5", "(1)"},
    };
    for (const Case& c : cases) {
        NumericBox* box = c.box;
        box->setValue(c.value);
        // The qualified call reads what is painted in the line edit, while the "text" property
        // gives the plain value that is loaded and stored. The two differ whenever the box is
        // formatted.
        EXPECT_EQ(box->QLineEdit::text(), c.shown) << c.value;
        EXPECT_EQ(box->property("text").toString(), c.value) << c.value;
    }
    ada->setValue("1234.5");
    // Getting the focus swaps the formatted text for the plain value and selects all of it, so the
    // next key typed replaces it. Moving the focus to another box brings the format back.
    ada->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ada->QLineEdit::text(), "1234.5");
    EXPECT_EQ(ada->selectedText(), "1234.5");
    hours->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ada->QLineEdit::text(), "1,234.50");
}

TEST_F(BoxTest, OnlyTypingIsAnEditAndTheKeyboardTakesNumbersOnly) {
    // Two signals are watched because a value set by the program counts as a change but not as an
    // edit.
    QSignalSpy edits(ada, &NumericBox::edited);
    QSignalSpy changes(ada, &NumericBox::valueChanged);
    ada->setValue("5");
    EXPECT_EQ(edits.count(), 0);
    EXPECT_EQ(changes.count(), 1);

    ada->setFocus(Qt::TabFocusReason);
    // The 5 set above is selected as the focus arrives, so the typing replaces it. Accepted are 1,
    // 2, the point, 3 and 4, which makes five edits; the last 5 and the x are dropped without one.
    QTest::keyClicks(ada, "12.345x");  // a third decimal and a letter are refused
    EXPECT_EQ(ada->value(), "12.34");
    EXPECT_EQ(edits.count(), 5);       // one per accepted keystroke
    hours->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(hours, "3.5");
    EXPECT_EQ(hours->value(), "3.5");  // taken as typed: a box of whole hours refuses the fraction as it is left
    QTest::keyClick(hours, Qt::Key_Backspace);
    EXPECT_EQ(hours->value(), "3.");

    // Erased and left, a box holds the 0 it will be stored as; a bare sign reads as 0.
    ada->setFocus(Qt::TabFocusReason);
    // One Backspace is enough, since the returning focus has selected the whole of 12.34.
    QTest::keyClick(ada, Qt::Key_Backspace);
    EXPECT_EQ(ada->value(), "");
    QTest::keyClick(ada, Qt::Key_Minus);
    EXPECT_EQ(ada->value(), "0");
    hours->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ada->value(), "0");
    EXPECT_EQ(ada->QLineEdit::text(), "0.00");
}

TEST_F(BoxTest, EnterMovesOnAsTabDoes) {
    ada->setFocus(Qt::TabFocusReason);
    // Return and the keypad's Enter are different key codes in Qt, so each is tried once along the
    // chain ada, hours, dater.
    QTest::keyClick(ada, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), hours);
    QTest::keyClick(hours, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), dater);
}

// Boxes of one number format share its validator; each still takes its own digits and decimals,
// refuses what they cannot hold and shows its own format, however it was set up and whatever the
// other boxes were changed to after it.
TEST_F(BoxTest, BoxesKeepTheirFormatDigitsAndRefusalsWithASharedValidator) {
    const QString adaPattern = QString::fromStdString(kAdaFormat.pattern);
    const QString countPattern = QString::fromStdString(kCountFormat.pattern);
    // The constructor takes the pattern, then the decimals, then the digits before the point: here
    // two decimals and three digits.
    auto* threeDigits = new NumericBox(adaPattern, 2, 3, window.get());
    auto* laterFive = new NumericBox(window.get());  // set up by its setters, as the old way did
    laterFive->setDisplayFormat(adaPattern, 2);
    laterFive->setDigits(3);
    auto* fiveDigits = new NumericBox(adaPattern, 2, 5, window.get());
    auto* count = new NumericBox(countPattern, 0, 3, window.get());
    auto* oneDecimal = new NumericBox(adaPattern, 2, 5, window.get());
    // The boxes must be in the window and visible, or they could not take the focus and the typing
    // below.
    for (NumericBox* b : {threeDigits, laterFive, fiveDigits, count, oneDecimal}) {
        window->layout()->addWidget(b);
        b->show();
    }
    // Comparing pointers shows the sharing: the same pattern, decimals and digits give the same
    // validator object, whether set by the constructor or by the setters.
    EXPECT_EQ(threeDigits->validator(), laterFive->validator());
    // A shared validator must not be altered in place. The box moves over to the validator for
    // five digits, and threeDigits keeps the one for three.
    laterFive->setDigits(5);  // changes that box alone
    // This box started with the same format as fiveDigits, so changing it here would spoil
    // fiveDigits if the change reached the shared object.
    oneDecimal->setDisplayFormat("#,##0.0", 1);
    EXPECT_EQ(laterFive->validator(), fiveDigits->validator());
    EXPECT_NE(threeDigits->validator(), laterFive->validator());

    struct Case {
        NumericBox* box;
        const char* typed;
        const char* value;
        int refused;
        const char* shown;  // after the focus has left
        int digits, decimals;
    };
    // In 12345.678 with three digits and two decimals, the 4, the 5 and the 8 are refused, leaving
    // 123.67. In -99999.999 the sign does not count as a digit, so only the last 9 is refused. The
    // box without decimals refuses the 4 of "1234." but takes the point, which disappears from the
    // display as the box is left.
    const Case cases[] = {
        {threeDigits, "12345.678", "123.67", 3, "123.67", 3, 2},
        {laterFive, "1234567.1", "12345.1", 2, "12,345.10", 5, 2},
        {fiveDigits, "-99999.999", "-99999.99", 1, "(99,999.99)", 5, 2},
        {count, "1234.", "123.", 1, "123", 3, 0},
        {oneDecimal, "7.25", "7.2", 1, "7.2", 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The spy is created for each case, so its count covers just the keys typed in that case.
        QSignalSpy refusals(c.box, &NumericBox::refused);
        c.box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->value(), c.value);
        EXPECT_EQ(refusals.count(), c.refused);
        // Leaving the box makes it show its format; the digits and decimals read afterwards must
        // be those it was given, whatever the other boxes share with it.
        dater->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(c.box->QLineEdit::text(), c.shown);
        EXPECT_EQ(c.box->digits(), c.digits);
        EXPECT_EQ(c.box->decimals(), c.decimals);
    }
}

TEST_F(BoxTest, ADateBoxShowsItsMaskAndTakesTheProgramsDateText) {
    EXPECT_EQ(dater->value(), kEmptyDateText);
    EXPECT_TRUE(dater->isBlank());
    QSignalSpy edits(dater, &DateBox::edited);
    // A date without leading zeros is padded to the full mask, so 7/1/2003 reads back as
    // 07/01/2003. Neither this nor the blanking below counts as an edit.
    dater->setValue("7/1/2003");
    EXPECT_EQ(dater->value(), "07/01/2003");
    dater->setValue(kEmptyDateText);
    EXPECT_EQ(dater->value(), kEmptyDateText);
    EXPECT_EQ(edits.count(), 0);
    // The date box has held the focus since the set-up, and setting it again would do nothing.
    // Going to ada first makes it receive the focus anew before the typing.
    ada->setFocus(Qt::TabFocusReason);
    dater->setFocus(Qt::TabFocusReason);
    // Just the eight digits are typed because the slashes belong to the mask, hence eight edits.
    QTest::keyClicks(dater, "12252003");
    EXPECT_EQ(dater->value(), "12/25/2003");
    EXPECT_EQ(edits.count(), 8);
}

// ------------------------------------------------------------------ a page from its table

PageSpec samplePage() {
    // Two lines with an elementary and a high column plus one check box make five fields. The
    // numbers 1 to 4 run down the elementary column first and then the high one, and the check box
    // comes last with 5.
    PageSpec p;
    p.className = "ctlSample_1";
    p.canvasWidth = 10800;
    p.canvasHeight = 20000;  // taller than any window: the page scrolls
    p.rules = {gradeSpanRule()};
    addColumnHeadings(p, 300);
    addTwoColumnLines(p, {{"A-1", "First line", 960, "ELEM_A", "K;O;T", 1, "HIGH_A", "9;A;B;C", 3},
                          {"A-2", "Last line", 19000, "ELEM_B", "disabled", 2, "HIGH_B", "9", 4, false}});
    FieldSpec check;
    // The field carries the prefix txt here, but the page is asked for it as GateParticipation,
    // just as ELEM_A finds the widget named txtELEM_A.
    check.name = "txtGateParticipation";
    check.kind = FieldKind::Check;
    check.tag = "chk";
    check.caption = "GATE";
    check.left = 180;
    check.top = 1400;
    check.tabIndex = 5;
    p.fields.push_back(check);
    return p;
}

class PageTest : public BoxTest {};

TEST_F(PageTest, APageIsBuiltFromItsTableAndReportsOnlyTheUsersChanges) {
    auto* page = new EntryPage(samplePage(), window.get());
    window->layout()->addWidget(page);
    // The window is kept small so that the canvas cannot fit and the scrolling tested at the end
    // has something to do. Processing the events lets the layout settle before positions matter.
    window->resize(760, 400);
    QApplication::processEvents();
    QSignalSpy changed(page, &EntryPage::PropChanged);

    ASSERT_NE(page->field("elem_a"), nullptr);  // found without regard to case
    EXPECT_EQ(page->field("ELEM_A")->objectName(), "txtELEM_A");
    EXPECT_EQ(page->field("ELEM_A")->toolTip(), "First line:");
    EXPECT_EQ(page->field("ELEM_B")->toolTip(), "Last line");
    EXPECT_FALSE(page->field("ELEM_B")->isEnabled());  // designed disabled
    EXPECT_EQ(page->fields().size(), 5u);

    // The column property: the number at the start of the text.
    const std::pair<const char*, double> reads[] = {{"", 0},     {"12.5", 12.5}, {"-3", -3}, {"1,234.00", 1},
                                                    {"(1,234.00)", 0}, {"4 5", 45},  {"abc", 0}};
    // Reading stops at the first character that cannot belong to a number: 1,234.00 gives 1
    // because of the comma, and a leading parenthesis gives 0. Blanks are skipped, so "4 5" gives
    // 45. A formatted text must therefore never be read as a value.
    for (const auto& [text, number] : reads) {
        page->field("HIGH_A")->setProperty("text", QString(text));
        EXPECT_EQ(page->fieldValue("HIGH_A"), number) << text;
    }
    // A value set through the page is stored plain, without the thousands separator, and so reads
    // back whole.
    page->setFieldValue("HIGH_A", 1234.5);
    EXPECT_EQ(page->field("HIGH_A")->property("text").toString(), "1234.5");
    EXPECT_EQ(changed.count(), 0);

    // Loading through the record binding is no change either.
    Recordset none;
    SetValuesFromRs(none, page->Controls(), true);
    EXPECT_EQ(changed.count(), 0);

    // Two accepted keys are two reports, and the click on the check box is the third; these are
    // the first changes counted, as everything before came from the program.
    page->field("ELEM_A")->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(page->field("ELEM_A"), "42");
    EXPECT_EQ(changed.count(), 2);
    QTest::mouseClick(page->field("GateParticipation"), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 3);

    // A field far down the canvas is brought into view when it gets the focus.
    GlobalParam g;
    g.GradeEditLow = 0;
    g.GradeEditHigh = 12;
    page->SetLEAType(g);
    page->field("HIGH_B")->setFocus(Qt::TabFocusReason);
    // The canvas sits at a negative position when scrolled, so negating it gives the top left
    // corner of the visible part in canvas coordinates. A canvas at y = -900 shows the part that
    // begins at y = 900.
    const QRect visible(-page->canvas()->pos(), page->clipWindow()->viewport()->size());
    EXPECT_TRUE(visible.contains(page->field("HIGH_B")->geometry())) << "field not scrolled into view";
}

TEST_F(PageTest, TheSentinelsTellWhenTheFocusEntersAndLeavesThePage) {
    auto* before = new QPushButton("before", window.get());
    auto* page = new EntryPage(samplePage(), window.get());
    window->layout()->addWidget(before);
    window->layout()->addWidget(page);
    // The entry sentinel has to follow the button directly, so that a single Tab from the button
    // lands on it and not on a field.
    QWidget::setTabOrder(before, page->entrySentinel());
    window->resize(760, 400);
    QApplication::processEvents();
    QSignalSpy entered(page, &EntryPage::OnEnter);
    QSignalSpy reachedEnd(page, &EntryPage::OnReachEnd);
    // A host that moves on from the entry sentinel, as the screens do.
    QObject::connect(page, &EntryPage::OnEnter, page, [] { Utilities::MySendKeyForm(); });
    GlobalParam g;
    // With grades 9 to 12 the column tagged K;O;T closes, and ELEM_B is disabled by design, so
    // HIGH_A and HIGH_B are the only stops between the two sentinels.
    g.GradeEditLow = 9;
    g.GradeEditHigh = 12;
    page->SetLEAType(g);

    before->setFocus(Qt::TabFocusReason);
    // This Tab reaches the sentinel, which emits OnEnter; the handler connected above moves the
    // focus on at once, so the test finds it in the first open field.
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtHIGH_A");  // the first open field
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtHIGH_B");
    EXPECT_EQ(reachedEnd.count(), 0);
    // The check box carries the binding's Tag "chk", which no grade matches: it is closed too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(reachedEnd.count(), 1);
}

// ------------------------------------------------------------------ enabling rules

TEST(EnablingRules, GradeCodesAndTheirMatchAgainstATag) {
    // Grades 0, 1 and 2 are written K, O and T, grades 3 to 9 as digits, and 10 to 12 as A, B and
    // C. Numbers outside 0 to 12 stay plain numbers, as in "-1KO", and a span that ends before it
    // begins is empty.
    EXPECT_EQ(spanCodes(0, 8), "KOT345678");
    EXPECT_EQ(spanCodes(9, 12), "9ABC");
    EXPECT_EQ(spanCodes(0, 12), "KOT3456789ABC");
    EXPECT_EQ(spanCodes(5, 4), "");
    EXPECT_EQ(spanCodes(-1, 1), "-1KO");
    EXPECT_EQ(gradeCode(13), "13");
    struct Case {
        const char* tag;
        const char* span;
        bool match;
    };
    // One matching part of the tag is enough, and a part matches wherever its text occurs in the
    // span: the 3 of "O;T;3" is found in the 13 of "9ABC13". The empty part after "K;" matches a
    // span that has text but not an empty one, and an entirely empty tag matches nothing. Blanks
    // around the tag do not count.
    const Case cases[] = {
        {"K", "KOT345678", true},     {"9;A;B;C", "KOT345678", false}, {"9;A;B;C", "ABC", true},
        {"9", "ABC", false},          {"disabled", "KOT3456789ABC", false}, {"O;T;3", "9ABC13", true},
        {"K;", "9ABC", true},         {"K;", "", false},                {" 7;8 ", "78", true},
        {"", "KOT", false},
    };
    for (const Case& c : cases) EXPECT_EQ(gradeTagMatches(c.tag, c.span), c.match) << c.tag << " in " << c.span;
}

class RuleTest : public corvanta::testing::CoreFixture {};

TEST_F(RuleTest, TheDistrictTypeRuleDisablesByWordAndFillsTheYearsOfCaptions) {
    struct Case {
        const char* type;
        const char* tag;
        bool enabled;
    };
    // A tag may hold several words, and one that the district type closes is enough to disable the
    // box. The type is compared with regard to case: ELEMENTARY and ELEM close the high column,
    // whereas "Elementary" closes nothing.
    const Case cases[] = {
        {"UNIFIED", "disabled", false}, {"UNIFIED", "high", true},    {"UNIFIED", "elem", true},
        {"ELEMENTARY", "high", false},  {"ELEM", "disabled;high", false}, {"ELEM", "elem", true},
        {"HIGH", "elem;disabled", false}, {"HIGH", "high", true},     {"Elementary", "high", true},
    };
    for (const Case& c : cases) {
        // A new page for each case keeps the enabled state of one from showing in the next; being
        // the parent, it also deletes the box.
        QWidget page;
        auto* box = new NumericBox(&page);
        box->setProperty("Tag", QString(c.tag));
        GlobalParam g;
        g.DistrictType = c.type;
        applyDistrictType(page, g);
        EXPECT_EQ(box->isEnabled(), c.enabled) << c.type << " / " << c.tag;
    }
    QWidget page;
    auto* label = new QLabel("From $year$ to $year$, after $pyear$ and $ppyear$", &page);
    GlobalParam g;
    // From 2003 the current year becomes "2003 - 04", with a short second half, while the two
    // earlier years are written out as "2002 - 2003" and "2001 - 2002". Each placeholder is
    // replaced wherever it occurs, here $year$ twice.
    g.ReportYear = 2003;
    applyDistrictType(page, g);
    EXPECT_EQ(label->text(), "From 2003 - 04 to 2003 - 04, after 2002 - 2003 and 2001 - 2002");
}

TEST_F(RuleTest, TheAnnualAndScreenRulesCloseWhatTheyGovern) {
    PageSpec spec;
    spec.className = "ctlRules_1";
    // The tags A and AM are the ones the annual rule governs; B is left alone by it, so ELEM_Y
    // shows that ungoverned fields stay open.
    addTwoColumnLines(spec, {{"D-1", "Annual only", 300, "ELEM_X", "A", 1, "HIGH_X", "AM", 2},
                             {"D-2", "Other", 720, "ELEM_Y", "B", 3, "HIGH_Y", "B", 4}});
    spec.rules = {annualOnlyRule(), disableWhen({"HIGH_Y"}, [](const GlobalParam& g) { return g.RocpType == 1; })};
    EntryPage page(spec);
    // One page goes through both periods, so period 3 must open again what period 2 closed. HIGH_Y
    // stays closed in both, because its rule looks at RocpType and not at the period.
    for (int period : {2, 3}) {
        GlobalParam g;
        g.ReportPeriod = period;
        g.RocpType = 1;
        page.SetLEAType(g);
        EXPECT_EQ(page.field("ELEM_X")->isEnabled(), period == 3);
        EXPECT_EQ(page.field("HIGH_X")->isEnabled(), period == 3);
        EXPECT_TRUE(page.field("ELEM_Y")->isEnabled());
        EXPECT_FALSE(page.field("HIGH_Y")->isEnabled());
    }
}

// ------------------------------------------------------------------ the multi-record host

// A form of the test's own: one row per district of residence.
constexpr const char* kNavTable =
    "create table NAV_TEST (FISCAL_YEAR INTEGER NOT NULL, PERIOD_ID INTEGER NOT NULL, COUNTY_ID INTEGER NOT NULL, "
    "SCHOOL_DISTRICT_ID INTEGER NOT NULL, SCHOOL_ID INTEGER NOT NULL, RES_COUNTY_ID INTEGER NOT NULL, "
    "RES_SCHOOL_DISTRICT_ID INTEGER NOT NULL, ELEM_ADA DOUBLE, HIGH_ADA DOUBLE, CERT_KEY INTEGER, "
    "PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
    "RES_SCHOOL_DISTRICT_ID))";

// A row of this screen is identified by the district of residence on top of the usual context key,
// and that pair is what the Add New dialog has to supply.
class ResidenceScreen : public EntryScreenForm {
public:
    // The configuration comes from a static function because it is needed for the base
    // constructor, before this object exists.
    explicit ResidenceScreen(QWidget* parent = nullptr) : EntryScreenForm(config(), parent) {}
    static ScreenConfig config() {
        ScreenConfig c;
        c.name = "frmNAV_TEST";
        c.table = "NAV_TEST";
        c.kind = RecordKind::Multi;
        PageSpec p;
        p.className = "ctlNAV_TEST_1";
        p.rules = {gradeSpanRule()};
        addTwoColumnLines(p, {{"A-1", "ADA", 540, "ELEM_ADA", "K;O;T", 1, "HIGH_ADA", "9;A;B;C", 2}});
        // The page description is captured by value, since the factory is called after config()
        // has returned and its local p is gone.
        c.pages = {{"ctlNAV_TEST_11", "Regular ADA", 0, [p](QWidget* parent) { return new EntryPage(p, parent); }}};
        return c;
    }
    int rowsShown = 0;

protected:
    void setNewRowKey(Recordset& rs) override {
        // The base class fills in the context part of the key first; the two residence columns
        // then complete the primary key from what the dialog left in the application state.
        EntryScreenForm::setNewRowKey(rs);
        rs.setValue("RES_COUNTY_ID", Value(app().gNewRecKey1));
        rs.setValue("RES_SCHOOL_DISTRICT_ID", Value(app().gNewRecKey2));
    }
    void onRowShown() override { ++rowsShown; }
};

class MultiRecordTest : public corvanta::testing::ScreenFixture {
protected:
    MultiRecordTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        // The table has to exist before a test opens the screen on it, and the screen must be
        // registered under the same name, as open() finds it by that.
        exec(kNavTable);
        selectDistrict(corvanta::testing::kUnified, "NAV_TEST");
        app().gGlobalParam.FormNo = 999;
        registerScreen("NAV_TEST", [](QWidget* parent) { return std::make_unique<ResidenceScreen>(parent); });
        setNewRecordDialog([this](GlobalParam&) {
            ++dialogs;
            app().gNewRecKey1 = nextKey1;
            app().gNewRecKey2 = nextKey2;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is taken out before the fixture goes away.
        setNewRecordDialog(nullptr);
        ScreenFixture::TearDown();
    }
    void addRow(int resCounty, int resDistrict, double ada) {
        // The fixed values are the context selected in the set-up: 2003, period 2, county 7,
        // district 61004, school 0. HIGH_ADA starts at 0, and the null CERT_KEY lets a test see
        // that a save fills it.
        exec("insert into NAV_TEST values (2003, 2, 7, 61004, 0, ?, ?, ?, 0, null)",
             {Value(resCounty), Value(resDistrict), Value(ada)});
    }
    // Text2 and the buttons, as the user sees them.
    std::string bar() {
        // The result has three parts: the position, the enabled move buttons and the enabled
        // action buttons, each name without its cmd prefix. The first of three rows gives "1 of 3
        // | MoveNext MoveLast | ..." and so one comparison covers the whole bar, including what
        // must be disabled.
        std::string s = screen().navigator()->text().toStdString() + " |";
        for (const char* b : {"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast"})
            s += find<QWidget>(b)->isEnabled() ? " " + std::string(b + 3) : "";
        s += " |";
        for (const char* b : {"cmdAddNew", "cmdDelete", "cmdRecalculate", "cmdEditCheck", "cmdCancel"})
            s += find<QWidget>(b)->isEnabled() ? " " + std::string(b + 3) : "";
        return s;
    }
    int64_t rows() { return scalar("select count(*) from NAV_TEST").longValue(); }
    int dialogs = 0;
    // Both keys at 0 stand for a dialog that was cancelled; a test that wants a new row sets them
    // before it clicks Add New.
    int32_t nextKey1 = 0, nextKey2 = 0;
};

TEST_F(MultiRecordTest, WithoutRowsOnlyAddNewIsOfferedAndACancelledDialogSaysHow) {
    open("NAV_TEST");
    EXPECT_EQ(messages->last().text, "Click Add New to add a new record");  // once, when the screen shows
    // The blanks around "0 of 0" are part of the navigator's text and show up in the expected bar.
    EXPECT_EQ(bar(), " 0 of 0  | | AddNew");
    EXPECT_EQ(screen().EditMode(), "AddNew");
    EXPECT_FALSE(screen().page(0)->isEnabled());
    EXPECT_FALSE(screen().ctlTabCombo1()->isEnabled());

    messages->clear();
    // The dialog opens and leaves the keys at 0, so no row is prepared and the hint is repeated.
    // The table name held for the dialog must be empty again afterwards.
    click("cmdAddNew");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(messages->last().text, "Click Add New to add a new record");
    EXPECT_EQ(app().gNewRecTable, "");
}

TEST_F(MultiRecordTest, ThePositionAndTheMoveButtonsFollowTheRows) {
    addRow(7, 61001, 1);
    addRow(7, 61002, 2);
    addRow(7, 61003, 3);
    EntryScreenForm& s = open("NAV_TEST");
    EXPECT_EQ(bar(), "1 of 3 | MoveNext MoveLast | AddNew Delete Recalculate EditCheck Cancel");
    click("cmdMoveNext");
    EXPECT_EQ(bar(), "2 of 3 | MoveFirst MovePrevious MoveNext MoveLast | AddNew Delete Recalculate EditCheck Cancel");
    // The value 2 belongs to the second row added, which shows that the page moved along with the
    // position text.
    EXPECT_EQ(s.page(0)->fieldValue("ELEM_ADA"), 2);
    click("cmdMoveLast");
    EXPECT_EQ(bar(), "3 of 3 | MoveFirst MovePrevious | AddNew Delete Recalculate EditCheck Cancel");
    EXPECT_FALSE(s.IsDirty());

    // An edit locks the row: no move, no Add New, no Delete until it is saved or cancelled.
    typeInto("ELEM_ADA", "9");
    EXPECT_TRUE(s.IsDirty());
    EXPECT_EQ(bar(), "3 of 3 | | Recalculate EditCheck Cancel");
    // Saving keeps the screen on the third row and gives back the moves, Add New and Delete; the
    // row is updated in place, so the count stays at 3.
    click("cmdRecalculate");
    EXPECT_EQ(bar(), "3 of 3 | MoveFirst MovePrevious | AddNew Delete Recalculate EditCheck Cancel");
    EXPECT_EQ(scalar("select ELEM_ADA from NAV_TEST where RES_SCHOOL_DISTRICT_ID = 61003"), Value(9.0));
    EXPECT_EQ(rows(), 3);
}

// With the keyboard alone: Tab goes from the last field to the tab row and the buttons and round
// to the first field again, Shift+Tab the other way; a button reached so works with Space.
TEST_F(MultiRecordTest, TabReachesTheButtonsAndComesRoundToTheFields) {
    addRow(7, 61001, 1);
    addRow(7, 61002, 2);
    addRow(7, 61003, 3);
    EntryScreenForm& s = open("NAV_TEST");
    // The middle of three rows is the one position where all four move buttons are enabled, and
    // disabled buttons would drop out of the tab chain.
    click("cmdMoveNext");
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    field("ELEM_ADA")->setFocus(Qt::MouseFocusReason);
    // Collects the name of each stop until the focus is back in ELEM_ADA, which is the last entry
    // but not the first. The limit of 30 keys ends the loop if the focus never returns there.
    auto round = [&](Qt::Key key) {
        std::vector<std::string> stops;
        for (int i = 0; i < 30 && (stops.empty() || stops.back() != "txtELEM_ADA"); ++i) {
            // Shift+Tab arrives in Qt as a key of its own, Backtab, together with the Shift
            // modifier, so both are sent.
            QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            stops.push_back(focusName().toStdString());
        }
        return stops;
    };
    const std::vector<std::string> buttons{"cmdMoveFirst", "cmdMovePrevious", "cmdMoveNext", "cmdMoveLast", "cmdAddNew",
                                           "cmdDelete",    "cmdRecalculate",  "cmdEditCheck", "cmdCancel",   "cmdClose"};
    std::vector<std::string> expected{"txtHIGH_ADA"};
    expected.insert(expected.end(), buttons.begin(), buttons.end());
    expected.push_back("txtELEM_ADA");
    EXPECT_EQ(round(Qt::Key_Tab), expected);
    // Backwards from the first field, the buttons come in reverse, beginning with cmdClose, and
    // then the two fields from the last to the first.
    expected.assign(buttons.rbegin(), buttons.rend());
    expected.insert(expected.end(), {"txtHIGH_ADA", "txtELEM_ADA"});
    EXPECT_EQ(round(Qt::Key_Backtab), expected);

    // From ELEM_ADA the four stops are HIGH_ADA, cmdMoveFirst, cmdMovePrevious and cmdMoveNext.
    // Space there moves from row 2 to row 3.
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "cmdMoveNext");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(s.navigator()->text().toStdString(), "3 of 3");
}

TEST_F(MultiRecordTest, AddNewPreparesARowThatSaveAddsAndCancelEnds) {
    addRow(7, 61001, 1);
    EntryScreenForm& s = open("NAV_TEST");
    EXPECT_EQ(bar(), "1 of 1 | | AddNew Delete Recalculate EditCheck Cancel");

    // Keys other than 0 make the dialog count as confirmed. They stay set, so the second Add New
    // below asks for the same row that the first one abandoned.
    nextKey1 = 19;
    nextKey2 = 62001;
    click("cmdAddNew");
    EXPECT_TRUE(s.IsNewRecord());
    EXPECT_TRUE(s.IsDirty());
    // The pending row already counts in the position although the table still holds one row, and
    // the moves, Add New and Delete are locked as after an edit.
    EXPECT_EQ(bar(), "2 of 2 | | Recalculate EditCheck Cancel");
    EXPECT_EQ(s.page(0)->fieldValue("ELEM_ADA"), 0);

    // Cancel ends the pending Add New: the row on show comes back and a save adds nothing.
    click("cmdCancel");
    EXPECT_FALSE(s.IsNewRecord());
    EXPECT_EQ(bar(), "1 of 1 | | AddNew Delete Recalculate EditCheck Cancel");
    EXPECT_EQ(s.page(0)->fieldValue("ELEM_ADA"), 1);
    // A save right after the cancel would write the prepared row if any of it were left; the row
    // count proves that it is gone.
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 1);

    click("cmdAddNew");
    typeInto("ELEM_ADA", "7.5");
    click("cmdRecalculate");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(scalar("select ELEM_ADA from NAV_TEST where RES_COUNTY_ID = 19 and RES_SCHOOL_DISTRICT_ID = 62001"),
              Value(7.5));
    EXPECT_FALSE(scalar("select CERT_KEY from NAV_TEST where RES_COUNTY_ID = 19").isNull());
    EXPECT_FALSE(s.IsNewRecord());
    // The new count has to arrive in both places, the context that the screen carries and the
    // status row of the form.
    EXPECT_EQ(s.GParam().NumRecord, 2);
    EXPECT_EQ(scalar("select NUM_RECORD from LEA_FORMS_STATUS where FORM_NO = 999"), Value(int32_t{2}));
}

TEST_F(MultiRecordTest, DeleteShowsTheFirstRemainingRowOrTheEmptyScreen) {
    addRow(7, 61001, 1);
    addRow(7, 61002, 2);
    // The status row must be there beforehand, since the checks read the record count from it
    // after each delete.
    ensureStatusRow(999);
    exec("insert into TOLV_FORM_NOTES values (2003, 2, 7, 61004, 0, 'NAV_TEST', 'a note')");
    EntryScreenForm& s = open("NAV_TEST");
    click("cmdMoveLast");

    // The answer to the confirmation is laid ready before the click, because the click runs the
    // whole delete, question included. It is given anew for the second delete.
    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(bar(), "1 of 1 | | AddNew Delete Recalculate EditCheck Cancel");
    // The last row was on show and is the one deleted, so the value 1 shows that the screen went
    // to the remaining first row.
    EXPECT_EQ(s.page(0)->fieldValue("ELEM_ADA"), 1);
    EXPECT_EQ(scalar("select NUM_RECORD from LEA_FORMS_STATUS where FORM_NO = 999"), Value(int32_t{1}));
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'NAV_TEST'"), Value(int32_t{1}));  // rows remain: notes stay

    messages->answer(answer::Yes);
    click("cmdDelete");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(bar(), " 0 of 0  | | AddNew");
    EXPECT_EQ(messages->last().text, "Click Add New to add a new record");
    // With no rows left the count is null and not 0, which resets the form to the state of one
    // never entered. The notes go at this point too, as nothing remains for them to belong to.
    EXPECT_TRUE(scalar("select NUM_RECORD from LEA_FORMS_STATUS where FORM_NO = 999").isNull());
    EXPECT_EQ(scalar("select count(*) from TOLV_FORM_NOTES where FORM_NAME = 'NAV_TEST'"), Value(int32_t{0}));
    EXPECT_FALSE(s.page(0)->isEnabled());
}

}  // namespace

}  // namespace entry_framework_test
