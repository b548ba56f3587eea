// Tab past the answers that stand after a charter page's lines, through the real windows headless:
// the charter status answers ("Did the charter school cease operation...", "Is this Charter School
// in its First Year of Operation?") and the days pages' track modes. A clicked option button
// takes a Tab stop for its group, so only the page's end sentinel before the answers keeps Tab
// from the last box off them: it goes where leaving the page goes on that screen.
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "screens/county/county_screens.h"
#include "support/charter_screen_fixture.h"

namespace charter_status_tab_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

// The answer pairs of the status questions and the days pages' track modes.
const std::vector<std::vector<const char*>> kAnswerGroups = {{"OpDayYes", "OpDayNo"}, {"Opt1", "Opt2"},
                                                             {"Option1", "Option2"}};

class CharterStatusTabTest : public CharterScreenFixture {
protected:
    CharterStatusTabTest() { contextNeighbours = kAllNeighbours; }
    void SetUp() override {
        CharterScreenFixture::SetUp();
        screens::registerCountyScreens();
    }
    bool isAnswer(const QString& name) const {
        for (const auto& group : kAnswerGroups)
            for (const char* answer : group)
                if (name == answer) return true;
        return false;
    }
};

// After a click on an answer, Tab from the page's last box goes where it goes without one: to the
// next page's first open box, to the box where the next page waits, or past the last page to the
// button bar; never to an answer.
TEST_F(CharterStatusTabTest, TabFromTheLastBoxPassesTheClickedAnswers) {
    struct Case {
        const char* label;
        DemoCharter charter;
        int period;
        int16_t newRecordType;  // 0: the charter's stored row
        int page;               // the page of the answers
        std::vector<const char*> clicks;
        const char* lastBox;
        const char* next;       // the focus after Tab
        int nextPage;           // the page that holds it; -1: the button bar
    };
    const DemoCharter revenueLimit{kUnified, 730008, "Dunmere Classical Charter", "ATT_CS_RL", "ATT_CS_RL", 41, 4};
    const DemoCharter countyOffice{kCountyOffice, 730021, "Brannoch Harbor Charter", "ATTCSBGCOE", "ATTCSBGCOE", 49, 2};
    const DemoCharter blockGrant{kElementary, 730002, nullptr, "ATT_CS_BG_U", "ATT_CS_BG_U", 45, 4};
    const DemoCharter countyProgram{kCountyOfficeUnified, 730007, "Brannoch Juvenile Court Charter", "SCICS", "SCICS",
                                    55, 2};
    const Case cases[] = {
        {"revenue limit, status answers", revenueLimit, 2, 0, 0, {"OpDayNo", "Opt2"}, "txtNRES_HIGH_GRADE1TO12_ENROLL",
         "txtELEM_SUMMERSCHL_GRADEK12_CORE", 1},
        {"county office block grant, status answers", countyOffice, 2, 0, 0, {"OpDayNo", "Opt2"}, "txtClassG9to124",
         "txtGradesK12CoreInstructionElementary", 1},
        // A new hours row at P-2 enters no day: the days page waits at its start.
        {"block grant hours, status answers", blockGrant, 2, 2, 2, {"OpDayNo", "Opt2"}, "txtHIGH_SUMMERSCHL_RET_7TO9",
         "txtDUMMYOnReachEndFocus", 3},
        {"county program, status answers", countyProgram, 2, 0, 0, {"OpDayNo", "Opt1"}, "txtTh8hourADAHigh",
         "txtROCPHigh", 1},
        // The days pages' modes, open at the Annual report; a single track opens D-1 (C-1) alone.
        {"revenue limit, days", revenueLimit, 3, 0, 2, {"Option1"}, "txtNumberOfSchDayST", "cmdRecalculate", -1},
        {"county office block grant, days", countyOffice, 3, 0, 2, {"Option1"}, "txtNumberOfSchDayST", "cmdADA", -1},
        {"block grant, days", blockGrant, 3, 2, 3, {"Option1"}, "txtNumberOfSchDayST", "cmdRecalculate", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        selectCharter(c.charter, c.period);
        chosenType_ = c.newRecordType;
        screens::EntryScreenForm& s = open(c.charter.form);
        if (c.newRecordType) addNew(c.newRecordType);
        showPage(c.page);
        ASSERT_TRUE(s.page(c.page)->isVisible());
        for (const char* answer : c.clicks) {
            clickOption(answer);
            ASSERT_EQ(focusName().toStdString(), answer);
        }
        QWidget* last = find<QWidget>(c.lastBox);
        ASSERT_NE(last, nullptr);
        ASSERT_TRUE(last->isEnabled());
        QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(4, last->height() / 2));
        ASSERT_EQ(focusName().toStdString(), c.lastBox);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(isAnswer(focusName())) << focusName().toStdString();
        EXPECT_EQ(focusName().toStdString(), c.next);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (c.nextPage >= 0) {
            EXPECT_TRUE(s.page(c.nextPage)->isVisible());
            EXPECT_TRUE(s.page(c.nextPage)->isAncestorOf(focus));
        } else {
            for (int i = 0; i < s.pageCount(); ++i) EXPECT_FALSE(s.page(i)->isAncestorOf(focus)) << i;
        }
        for (const char* answer : c.clicks) EXPECT_TRUE(find<QAbstractButton>(answer)->isChecked()) << answer;

        if (s.IsDirty()) messages->answer(answer::No);  // the closing question: nothing is saved
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

// On the county office's section A page the answers take the form's tab order: Yes then No of the
// first year, then the frame of the ceased question with its No before its Yes, although the ceased
// question stands above. Each pair keeps one Tab stop (its clicked answer), so once one answer of
// each pair is clicked Tab goes from the first-year answer to the ceased answer and Shift+Tab back,
// whichever answers were clicked and in whichever order; the focus chain that Tab walks holds the
// four in the form's order.
TEST_F(CharterStatusTabTest, TabAmongTheCountyOfficesClickedAnswersRunsInTheFormsOrder) {
    struct Case {
        std::vector<const char*> clicks;
        const char* firstYear;  // the answer of each pair that holds the Tab stop
        const char* ceased;
    };
    const Case cases[] = {
        {{"OpDayNo", "Opt2"}, "Opt2", "OpDayNo"},
        {{"Opt1", "OpDayYes"}, "Opt1", "OpDayYes"},
        {{"OpDayYes", "Opt2"}, "Opt2", "OpDayYes"},
        {{"Opt1", "OpDayNo"}, "Opt1", "OpDayNo"},
    };
    const DemoCharter countyOffice{kCountyOffice, 730021, "Brannoch Harbor Charter", "ATTCSBGCOE", "ATTCSBGCOE", 49, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clicks[0]) + ", then " + c.clicks[1]);
        selectCharter(countyOffice, 2);
        screens::EntryScreenForm& s = open(countyOffice.form);
        showPage(0);
        ASSERT_TRUE(s.page(0)->isVisible());
        for (const char* answer : c.clicks) {
            clickOption(answer);
            ASSERT_EQ(focusName().toStdString(), answer);
        }
        clickOption(c.firstYear);
        ASSERT_EQ(focusName().toStdString(), c.firstYear);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(focusName().toStdString(), c.ceased) << "Tab from the first-year answer";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName().toStdString(), c.firstYear) << "Shift+Tab from the ceased answer";
        for (const char* answer : {c.firstYear, c.ceased}) EXPECT_TRUE(find<QAbstractButton>(answer)->isChecked()) << answer;
        // The chain from the first-year Yes round to it again.
        std::vector<std::string> chain;
        QWidget* first = find<QWidget>("Opt1");
        QWidget* w = first;
        do {
            const QString name = w->objectName();
            if (name == "Opt1" || name == "Opt2" || name == "OpDayYes" || name == "OpDayNo")
                chain.push_back(name.toStdString());
            w = w->nextInFocusChain();
        } while (w && w != first);
        EXPECT_EQ(chain, (std::vector<std::string>{"Opt1", "Opt2", "OpDayNo", "OpDayYes"}));

        if (s.IsDirty()) messages->answer(answer::No);  // the closing question: nothing is saved
        ASSERT_TRUE(closeScreen());
        messages->clear();
    }
}

}  // namespace
}  // namespace charter_status_tab_screen_test
