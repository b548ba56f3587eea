// The charter status questions on the block grant screen's hours page, through the real window
// headless: which answers are open on which row and period, how the first-year answer opens and
// empties the date, a stored date that is no date, and that only the user's click on the ceased
// answer raises its reminder (the answers the screen shows for a stored row raise nothing).
#include <QDir>
#include <QLabel>
#include <QRadioButton>

#include "core/app_state.h"
#include "core/tab_combo.h"
#include "engines/interface/convert.h"
#include "support/charter_screen_fixture.h"

namespace charter_hours_questions_screen_test {

using namespace corvanta;
using corvanta::testing::kElementary;

namespace {

constexpr int32_t kDiscoveryCharter = 730002;  // elementary, no demo rows

const char* const kAnswers[] = {"Opt1", "Opt2", "OpDayYes", "OpDayNo"};
const std::vector<std::string> kCeasedReminder{"If you select Yes, days of operation must be reported."};

class CharterHoursQuestionsTest : public corvanta::testing::CharterScreenFixture {
protected:
    CharterHoursQuestionsTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void select(int32_t school, int period) {
        selectCharter({kElementary, school, nullptr, "ATT_CS_BG_U", "ATT_CS_BG_U", 45, 4}, period);
    }
    QRadioButton* answer(const char* name) { return find<QRadioButton>(name); }
    QString dater() { return field("Dater")->property("text").toString(); }
    void showHoursPage() {
        for (int i = 0; i < screen().pageCount() && !screen().page(2)->isVisible(); ++i)
            screen().ctlTabCombo1()->NextControl();
    }
};

TEST_F(CharterHoursQuestionsTest, TheAnswersAreOpenOnAnHoursRowAndTheCeasedOneNotAtTheAnnualReport) {
    struct Case {
        int period;
        bool ceasedOpen, ceasedYes;
    };
    const Case cases[] = {{2, true, false}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        select(kDiscoveryCharter, c.period);
        open("ATT_CS_BG_U");
        // No row yet: nothing is open and the first-year answer is No.
        for (const char* name : kAnswers) EXPECT_FALSE(answer(name)->isEnabled()) << name;
        EXPECT_TRUE(answer("Opt2")->isChecked());
        EXPECT_FALSE(field("Dater")->isEnabled());

        // A new hours row must answer the first-year question: neither answer, the date open.
        addNew(2);
        EXPECT_TRUE(answer("Opt1")->isEnabled());
        EXPECT_TRUE(answer("Opt2")->isEnabled());
        EXPECT_FALSE(answer("Opt1")->isChecked());
        EXPECT_FALSE(answer("Opt2")->isChecked());
        EXPECT_TRUE(field("Dater")->isEnabled());
        EXPECT_EQ(dater(), "__/__/____");
        EXPECT_EQ(answer("OpDayYes")->isEnabled(), c.ceasedOpen);
        EXPECT_EQ(answer("OpDayNo")->isEnabled(), c.ceasedOpen);
        EXPECT_EQ(answer("OpDayYes")->isChecked(), c.ceasedYes);
        EXPECT_EQ(answer("OpDayNo")->isChecked(), !c.ceasedYes);

        // A new row of section A closes the questions again, with No.
        click("cmdCancel");
        addNew(1);
        for (const char* name : kAnswers) EXPECT_FALSE(answer(name)->isEnabled()) << name;
        EXPECT_TRUE(answer("Opt2")->isChecked());
        EXPECT_FALSE(field("Dater")->isEnabled());
        click("cmdCancel");
        ASSERT_TRUE(closeScreen());
    }
}

TEST_F(CharterHoursQuestionsTest, TheFirstYearAnswerOpensTheDateAndNoEmptiesIt) {
    select(kDiscoveryCharter, 2);
    open("ATT_CS_BG_U");
    addNew(2);
    clickOption("Opt1");
    EXPECT_TRUE(field("Dater")->isEnabled());
    typeInto("Dater", "09012003");
    EXPECT_EQ(dater(), "09/01/2003");

    clickOption("Opt2");
    EXPECT_FALSE(field("Dater")->isEnabled());
    EXPECT_EQ(dater(), "__/__/____");
    EXPECT_TRUE(screen().IsDirty());

    // Yes again opens the date, still empty.
    clickOption("Opt1");
    EXPECT_TRUE(field("Dater")->isEnabled());
    EXPECT_EQ(dater(), "__/__/____");
}

TEST_F(CharterHoursQuestionsTest, AStoredDateThatIsNoDateShowsAsNoWithTheDateEmptied) {
    select(kDiscoveryCharter, 2);
    storeCeasedBlockGrantForm();  // a resident row, then a ceased hours row
    exec("update ATT_CS_BG_U set Dater = '13/01/2003'" + kContextWhere + " and TYPE = 2", contextKey());
    open("ATT_CS_BG_U");
    // The resident row comes first: No, closed. Its hours row keeps No and shows no date.
    ASSERT_EQ(app().gCurrentRecordType, 1);
    EXPECT_TRUE(answer("Opt2")->isChecked());
    click("cmdMoveNext");
    ASSERT_EQ(app().gCurrentRecordType, 2);
    EXPECT_TRUE(answer("Opt2")->isChecked());
    EXPECT_TRUE(answer("Opt2")->isEnabled());
    EXPECT_EQ(dater(), "__/__/____");
    EXPECT_FALSE(field("Dater")->isEnabled());
    EXPECT_FALSE(screen().IsDirty());
}

TEST_F(CharterHoursQuestionsTest, OnlyTheUsersClickOnTheCeasedAnswerRemindsOfTheDays) {
    select(kDiscoveryCharter, 2);
    open("ATT_CS_BG_U");
    addNew(2);
    clickOption("Opt2");
    messages->clear();
    clickOption("OpDayYes");
    EXPECT_EQ(messages->texts(), kCeasedReminder);
    clickOption("Option1");
    typeInto("NumberOfSchDayST", "150");
    click("cmdRecalculate");
    ASSERT_EQ(CLng(scalar("select OptionDay from ATT_CS_BG_U where SCHOOL_ID = ? and TYPE = 2",
                          {Value(kDiscoveryCharter)})),
              1);
    ASSERT_TRUE(closeScreen());

    // Opened again on the stored ceased row: the screen shows Yes and says nothing.
    messages->clear();
    open("ATT_CS_BG_U");
    EXPECT_TRUE(answer("OpDayYes")->isChecked());
    EXPECT_TRUE(app().gCharterCeasedOperation);
    EXPECT_TRUE(messages->texts().empty());
}

// The tooltips of the hours lines: each box's and caption's repeat the line's caption, line C-3's
// with a colon; the section heading's spaces its slashes apart from its caption's.
TEST_F(CharterHoursQuestionsTest, TheHoursLinesTooltipsAreTheirCaptions) {
    select(kDiscoveryCharter, 2);
    open("ATT_CS_BG_U");
    QWidget* page = screen().page(2);
    auto labelTip = [&](const QString& text) {
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->text() == text) return l->toolTip();
        return QString("(no label)");
    };
    auto boxTip = [&](const char* name) {
        QWidget* box = page->findChild<QWidget*>(name);
        return box ? box->toolTip() : QString("(no box)");
    };
    struct Line { const char* caption; const char* tip; const char* elem; const char* high; };
    const char* const retained = "Grades 2 - 9 for Pupils Retained/Recommended for Retention";
    for (const Line& l :
         {Line{"Grades K - 12 Core Instruction", "Grades K - 12 Core Instruction",
               "txtELEM_SUMMERSCHL_GRADEK12_CORE", "txtHIGH_SUMMERSCHL_GRADEK12_CORE"},
          Line{"Grades 7 - 12 Remedial Instruction", "Grades 7 - 12 Remedial Instruction",
               "txtELEM_SUMMERSCHL_GRADE7TO12", "txtHIGH_SUMMERSCHL_GRADE7TO12"},
          Line{retained, "Grades 2 - 9 for Pupils Retained/Recommended for Retention:", "txtELEM_SUMMERSCHL_RET_7TO9",
               "txtHIGH_SUMMERSCHL_RET_7TO9"},
          Line{"Grades 2 - 6 Pupils At Risk of Retention", "Grades 2 - 6 Pupils At Risk of Retention",
               "txtELEM_SUMMERSCHL_RET_2TO6", "unused1"},
          Line{"Grades 2 - 6 Low STAR Score", "Grades 2 - 6 Low STAR Score", "txtELEM_SUMMERSCHL_STAR_2TO6", "unused3"},
          Line{"Grades 7 - 8 Intensive Algebra Instruction Academies Program",
               "Grades 7 - 8 Intensive Algebra Instruction Academies Program", "txtELEM_SUMMERSCHL_7TO8_INT_PGM",
               "unused5"},
          Line{"Total Supplemental Instructional Hours", "Total Supplemental Instructional Hours",
               "txtELEM_SUPPL_INS_HR_TOT", "txtHIGH_SUPPL_INS_HR_TOT"}}) {
        SCOPED_TRACE(l.caption);
        EXPECT_EQ(labelTip(l.caption).toStdString(), l.tip);
        EXPECT_EQ(boxTip(l.elem).toStdString(), l.tip);
        EXPECT_EQ(boxTip(l.high).toStdString(), l.tip);
    }
    EXPECT_EQ(labelTip("Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/"
                       "Intersession")
                  .toStdString(),
              "Supplemental Instructional Hours - Summer School / Before School/ After School/Saturday/Intersession");
}

// The hours page as a user sees it, to a PNG, when a folder is named for it.
// Pictures for a person to look at, no test: disabled, run only where asked (the README's Tests).
TEST_F(CharterHoursQuestionsTest, DISABLED_RendersTheHoursPageWhenAskedTo) {
    const char* folder = std::getenv("CORVANTA_RENDER_DIR");
    ASSERT_NE(folder, nullptr) << "CORVANTA_RENDER_DIR names no folder for the pictures";
    select(kDiscoveryCharter, 2);
    storeCeasedBlockGrantForm();  // a resident row, then a ceased hours row
    screens::EntryScreenForm& s = open("ATT_CS_BG_U");
    EXPECT_TRUE(s.grab().save(QDir(folder).filePath("hours_page_resident_row.png")));
    click("cmdMoveNext");
    showHoursPage();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.grab().save(QDir(folder).filePath("hours_page_hours_row.png")));
}

}  // namespace

}  // namespace charter_hours_questions_screen_test
