// One instance per program version: the guard, the request that brings the running instance's
// window to the front, and the window search with the old wildcard patterns.
#include <QSignalSpy>
#include <QtTest/QTest>

#include "core/single_instance.h"
#include "support/core_fixture.h"

namespace single_instance_test {

using namespace corvanta;
namespace U = corvanta::Utilities;

namespace {

class SingleInstanceTest : public corvanta::testing::CoreFixture {
protected:
    QString folder() const { return QString::fromStdString(dir.path()); }
};

TEST_F(SingleInstanceTest, LikePatterns) {
    struct Case { const char* text; const char* pattern; bool match; };
    for (const Case& c : std::vector<Case>{{"CORVANTA", "CORVANTA", true},
                                           {"CORVANTA - MAIN", "CORVANTA", false},
                                           {"CORVANTA - MAIN", "CORVANTA*", true},
                                           {"FORM 21", "FORM ##", true},
                                           {"FORM 2A", "FORM ##", false},
                                           {"ABC", "A?C", true},
                                           {"AC", "A?C", false},
                                           {"B", "[A-C]", true},
                                           {"B", "[!A-C]", false},
                                           {"D", "[!A-C]", true},
                                           {"A.C", "A.C", true},
                                           {"ABC", "A.C", false},
                                           {"a(b)", "a(b)", true}})
        EXPECT_EQ(U::Like(c.text, c.pattern), c.match) << c.text << " Like " << c.pattern;
}

TEST_F(SingleInstanceTest, FindsOnlyAVisibleTopLevelWindowWhoseWholeTitleMatches) {
    QWidget main;
    main.setWindowTitle("Corvanta - Alder Creek Unified");
    main.show();
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), nullptr);  // the main window's title holds more

    QWidget hidden;
    hidden.setWindowTitle("Corvanta");
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), nullptr);

    QWidget owned(&main, Qt::Dialog);
    owned.setWindowTitle("Corvanta");
    owned.show();
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), nullptr);  // has a parent

    QWidget box;
    box.setWindowTitle("CORVANTA");
    box.show();
    EXPECT_EQ(U::FindWindowWild("Corvanta", false), &box);    // any letter case
    EXPECT_EQ(U::FindWindowWild("Corvanta", true), nullptr);  // case-sensitive
    EXPECT_EQ(U::FindWindowWild("Corvanta - *", false), &main);
}

TEST_F(SingleInstanceTest, SecondStartOfTheSameVersionFindsTheFirst) {
    SingleInstance first("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    SingleInstance second("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    SingleInstance otherVersion("Corvanta-3.1.8_APPLICATION_MUTEX", folder());
    EXPECT_TRUE(first.WeAreAlone());
    EXPECT_FALSE(second.WeAreAlone());
    EXPECT_TRUE(otherVersion.WeAreAlone());  // another revision runs side by side

    first.EndApp();
    EXPECT_TRUE(second.WeAreAlone());  // the guard is free again once released
}

TEST_F(SingleInstanceTest, SecondStartBringsTheWindowTitledWithTheProgramTitleToTheFront) {
    SingleInstance first("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    SingleInstance second("Corvanta-3.1.7_APPLICATION_MUTEX", folder());
    ASSERT_TRUE(first.WeAreAlone());
    ASSERT_FALSE(second.WeAreAlone());
    QSignalSpy raised(&first, &SingleInstance::raised);

    QWidget main;
    main.setWindowTitle("Corvanta - Alder Creek Unified");
    main.show();
    ASSERT_TRUE(second.SetFocusToApplication());
    QTest::qWait(200);
    EXPECT_EQ(raised.count(), 0);  // the main window's title is not the bare program title

    QWidget box;
    box.setWindowTitle("Corvanta");
    box.show();
    ASSERT_TRUE(second.SetFocusToApplication());
    ASSERT_TRUE(raised.wait(2000));
    EXPECT_EQ(raised.takeFirst().at(0).value<QWidget*>(), &box);
}

TEST_F(SingleInstanceTest, NoRunningInstanceToReach) {
    SingleInstance lone("Corvanta-9.9.9_APPLICATION_MUTEX", folder());
    EXPECT_FALSE(lone.SetFocusToApplication());
}

}  // namespace

}  // namespace single_instance_test
