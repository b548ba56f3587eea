// The page switcher in a host window under offscreen Qt: clicks on tabs and list, both views,
// NextControl, enabling and the errors it hands to the central handler.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "core/tab_combo.h"
#include "support/core_fixture.h"

namespace tab_combo_test {

using namespace corvanta;

namespace {

// Entry i here is the caption of entry i in kPages, and SetUp registers them as pairs. Its AddItem
// loop runs over the captions, while the page loops run over kPages, so both lists must keep the
// same length and order.
const QStringList kCaptions = {"Regular Elementary and High School ADA", "ROC/P and Adult ADA",
                               "Supplemental Instruction", "Other"};
const QStringList kPages = {"ctlATT_SD_11", "ctlATT_SD_22", "ctlATT_SD_33", "ctlATT_SD_44"};

// A host like the entry screens: the switcher on top, the pages stacked below it.
class TabComboTest : public corvanta::testing::CoreFixture {
protected:
    // The pages exist as named children of the host before their names are registered. The host
    // has to be shown before the wait, and the signal spy needs the finished switcher.
    void SetUp() override {
        CoreFixture::SetUp();
        host = std::make_unique<QWidget>();
        host->setObjectName("frmATT_SD");
        host->resize(640, 240);
        auto* layout = new QVBoxLayout(host.get());
        tabs = new TabCombo(host.get());
        tabs->setObjectName("ctlTabCombo1");
        layout->addWidget(tabs);
        for (const QString& name : kPages) {
            auto* page = new QWidget(host.get());
            page->setObjectName(name);
            auto* field = new QLineEdit(page);
            field->setObjectName("txt" + name);
            layout->addWidget(page);
            // The fixture itself shows the first page and hides the rest, so a test starts with
            // shownPage() at 1.
            page->setVisible(name == kPages[0]);
        }
        tabs->setParentForm(host.get());
        for (int i = 0; i < kCaptions.size(); ++i) tabs->AddItem(kCaptions[i], kPages[i]);
        host->show();
        host->activateWindow();
        // The focus checks read QApplication::focusWidget(), which needs an active window. If this
        // fails, GoogleTest skips the test body but still runs TearDown, where resetting the still
        // empty spy pointer does no harm.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        clicks = std::make_unique<QSignalSpy>(tabs, &TabCombo::TabClick);
    }
    // The spy goes before the switcher it listens to. Deleting the host deletes the switcher and
    // the pages with it, all before the base fixture is taken down.
    void TearDown() override {
        clicks.reset();
        host.reset();
        CoreFixture::TearDown();
    }

    QTabBar* tabBar() const { return tabs->findChild<QTabBar*>("tabCtl"); }
    QComboBox* list() const { return tabs->findChild<QComboBox*>("cboCtl"); }
    QToolButton* button(const char* name) const { return tabs->findChild<QToolButton*>(name); }
    QWidget* page(int i) const { return host->findChild<QWidget*>(kPages[i]); }
    // `i` counts from 0, whereas shownPage() and CurrentIndex() count from 1: clickTab(2) is
    // expected to give page 3.
    void clickTab(int i) const { QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(i).center()); }
    // The 1-based number of the one page shown; 0 when none or several are.
    int shownPage() const {
        // -1 marks more than one visible page and, being non-zero, stays -1 for each further one.
        // With pages 1 and 3 visible, shown goes 1, then -1, and the result is 0.
        int shown = 0;
        for (int i = 0; i < kPages.size(); ++i)
            if (page(i)->isVisible()) shown = shown ? -1 : i + 1;
        return std::max(shown, 0);
    }
    void toListView() const { QTest::mouseClick(button("cmdCombo"), Qt::LeftButton); }
    void toTabView() const { QTest::mouseClick(button("cmdTab"), Qt::LeftButton); }

    std::unique_ptr<QWidget> host;
    // Owned by the host through Qt's parent link, so it is valid only until TearDown resets the
    // host.
    TabCombo* tabs = nullptr;
    std::unique_ptr<QSignalSpy> clicks;
};

TEST_F(TabComboTest, StartsInTheTabViewWithThePagesRegistered) {
    EXPECT_EQ(tabs->CurrentIndex(), 1);  // nothing chosen yet
    EXPECT_EQ(tabs->TabNumber(), 1);
    EXPECT_EQ(tabs->viewMode(), "Tab");
    EXPECT_EQ(tabBar()->count(), 4);
    EXPECT_EQ(list()->count(), 4);
    EXPECT_EQ(tabBar()->tabText(1), "ROC/P and Adult ADA");
    EXPECT_EQ(list()->itemText(3), "Other");
    EXPECT_TRUE(tabBar()->isVisible());
    EXPECT_FALSE(list()->isVisible());
    EXPECT_TRUE(button("cmdCombo")->isVisible());
    EXPECT_FALSE(button("cmdTab")->isVisible());
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(clicks->count(), 0);  // registering raises nothing

    // Without pages CurrentIndex() is still 1, the same as with four pages and nothing chosen;
    // TabNumber() is what tells the two apart, with 0.
    TabCombo empty;
    EXPECT_EQ(empty.TabNumber(), 0);
    EXPECT_EQ(empty.CurrentIndex(), 1);
}

TEST_F(TabComboTest, TabClickShowsThePageAndMovesTheFocusIntoIt) {
    clickTab(2);
    EXPECT_EQ(shownPage(), 3);
    EXPECT_EQ(tabs->CurrentIndex(), 3);
    EXPECT_EQ(tabs->TabNumber(), 3);
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), page(2)->findChild<QLineEdit*>());

    // The hosts give the focus back to the switcher on TabClick: the page of the selected tab stays.
    tabs->setFocus();
    // Focus given to the switcher is expected to end in the field of the shown page, not to stay
    // on the switcher or return to page 1.
    EXPECT_EQ(shownPage(), 3);
    EXPECT_EQ(QApplication::focusWidget(), page(2)->findChild<QLineEdit*>());

    clickTab(0);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(tabs->CurrentIndex(), 1);
    EXPECT_EQ(clicks->count(), 2);
}

TEST_F(TabComboTest, ListViewChoosesThePageAndTheTabViewFollows) {
    toListView();
    EXPECT_EQ(tabs->viewMode(), "Combo");
    EXPECT_TRUE(list()->isVisible());
    EXPECT_FALSE(tabBar()->isVisible());
    EXPECT_TRUE(button("cmdTab")->isVisible());
    EXPECT_FALSE(button("cmdCombo")->isVisible());
    EXPECT_EQ(list()->currentText(), kCaptions[0]);
    EXPECT_EQ(clicks->count(), 0);

    // Choose the third entry with the keyboard, as a user does in the closed list.
    QTest::keyClick(list(), Qt::Key_Down);
    // The list starts on its first entry, so two Down keys lead from entry 0 over 1 to 2, which is
    // page 3.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(shownPage(), 3);
    EXPECT_EQ(tabs->CurrentIndex(), 3);
    EXPECT_EQ(tabs->cbotext(), kCaptions[2]);
    // Only a lower bound: how many signals two key presses raise is left open here, unlike the
    // exact counts for tab clicks and NextControl.
    EXPECT_GE(clicks->count(), 1);

    toTabView();
    EXPECT_EQ(tabs->viewMode(), "Tab");
    EXPECT_TRUE(tabBar()->isVisible());
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(tabs->TabNumber(), 3);
    EXPECT_EQ(tabs->CurrentIndex(), 3);
    EXPECT_EQ(shownPage(), 3);
}

// The parameter picks the view: true switches to the list first, false stays with the tabs.
class NextControlInBothViews : public TabComboTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NextControlInBothViews, WalksThePagesAndWrapsToTheFirst) {
    if (GetParam()) toListView();
    // From page 1 the fourth step wraps from 4 to 1, and the fifth shows that the walk goes on
    // normally after the wrap.
    const std::vector<int> expected = {2, 3, 4, 1, 2};
    for (size_t i = 0; i < expected.size(); ++i) {
        tabs->NextControl();
        EXPECT_EQ(shownPage(), expected[i]) << "step " << i;
        EXPECT_EQ(tabs->CurrentIndex(), expected[i]);
        // Each step must raise exactly one TabClick in either view, so after step i the total is i
        // + 1.
        EXPECT_EQ(clicks->count(), static_cast<int>(i + 1));
    }
    EXPECT_EQ(tabs->viewMode(), GetParam() ? "Combo" : "Tab");
    EXPECT_TRUE(messages->log().empty());
}

INSTANTIATE_TEST_SUITE_P(Views, NextControlInBothViews, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "List" : "Tabs"; });

TEST_F(TabComboTest, SwitchedOffNeitherViewReacts) {
    tabs->cboCTL_Disable();
    clickTab(3);
    EXPECT_EQ(shownPage(), 1);
    // The button that changes the view must be dead as well, not just the tabs.
    QTest::mouseClick(button("cmdCombo"), Qt::LeftButton);
    EXPECT_EQ(tabs->viewMode(), "Tab");
    EXPECT_EQ(clicks->count(), 0);

    tabs->cboCTL_Enable();
    // The same click as before now works, which shows that it was the switched-off state that held
    // it back.
    clickTab(3);
    EXPECT_EQ(shownPage(), 4);
}

TEST_F(TabComboTest, EnableCtlSetsEveryRegisteredPage) {
    tabs->EnableCtl(false);
    for (int i = 0; i < kPages.size(); ++i) EXPECT_FALSE(page(i)->isEnabled()) << i;
    tabs->EnableCtl(true);
    for (int i = 0; i < kPages.size(); ++i) EXPECT_TRUE(page(i)->isEnabled()) << i;
}

TEST_F(TabComboTest, DelItemEmptiesAndAddItemStartsAgainAtTheFirstPosition) {
    tabs->DelItem();
    EXPECT_EQ(tabs->pageCount(), 0);
    EXPECT_EQ(tabBar()->count(), 0);
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(tabs->TabNumber(), 0);

    tabs->AddItem("Other", "ctlATT_SD_44");
    EXPECT_EQ(tabs->pageCount(), 1);
    clickTab(0);
    // The pages are checked one by one because shownPage() would give 0 with two of them visible.
    EXPECT_TRUE(page(3)->isVisible());
    EXPECT_TRUE(page(0)->isVisible());  // no longer registered, so the switcher leaves it alone
    EXPECT_EQ(tabs->CurrentIndex(), 1);
}

TEST_F(TabComboTest, PageNameThatIsNoControlOfTheHost) {
    tabs->AddItem("Missing", "ctlNoSuchPage");
    // The answer is set before the click, since the click runs its handlers, error handling
    // included, before it returns.
    messages->answer(answer::Ignore);
    clickTab(1);
    ASSERT_EQ(messages->texts().size(), 1u);
    const std::string text = messages->texts()[0];
    EXPECT_TRUE(text.starts_with("Error No: 730\r\nDescription: Control 'ctlNoSuchPage' not found\r\n")) << text;
    EXPECT_NE(text.find("Source: ctlTabCombo\r\nProcedure: VisibleCtl"), std::string::npos);
    EXPECT_EQ(shownPage(), 2);  // Ignore went on with the other pages

    // Showing the missing page itself fails silently.
    messages->answer(answer::Ignore);
    clickTab(4);
    // All four real pages are hidden and the fifth has no widget, so none counts as shown, yet the
    // position still moves to 5.
    EXPECT_EQ(shownPage(), 0);
    EXPECT_EQ(tabs->CurrentIndex(), 5);
}

TEST_F(TabComboTest, NextControlWithoutPages) {
    TabCombo empty;
    messages->answer(answer::Ignore);
    // With no page to go to, the call is expected to report an error under its own procedure name,
    // and to return once that is answered with Ignore.
    empty.NextControl();
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_NE(messages->texts()[0].find("Procedure: NextControl"), std::string::npos);
}

TEST_F(TabComboTest, AtMostHundredAndOnePages) {
    TabCombo many;
    for (int i = 0; i < TabCombo::kMaxPages; ++i) many.AddItem(QString("Page %1").arg(i), QString("ctlPage%1").arg(i));
    // Filling up to the limit must raise nothing, so the single message checked below belongs to
    // the one extra page.
    EXPECT_TRUE(messages->log().empty());
    messages->answer(answer::Ignore);
    many.AddItem("One too many", "ctlPage101");
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_TRUE(messages->texts()[0].starts_with("Error No: 9\r\nDescription: Subscript out of range\r\n"));
    // The refused page must leave no trace: the page count, the tab bar and the list share
    // positions, so an entry added to just one of them would put them out of step.
    EXPECT_EQ(many.pageCount(), TabCombo::kMaxPages);
    EXPECT_EQ(many.findChild<QTabBar*>("tabCtl")->count(), TabCombo::kMaxPages);
    EXPECT_EQ(many.findChild<QComboBox*>("cboCtl")->count(), TabCombo::kMaxPages);
}

}  // namespace

}  // namespace tab_combo_test
