// Every help topic a window of the program asks for is shipped with it: F1 on each page of every
// entry screen (as a county office and as a district, where the topic follows the user group), on
// each tab of the class size window, on the SELPA parameters window and on the small school funding
// model window. (The main window's topic is checked with the help launcher.) Each help window
// opens wholly on the screen, beside its window where there is room. On each of them, too, every
// access key the window shows is used once, and made as small as it goes, it shows all its buttons.
#include <algorithm>
#include <set>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/help_launcher.h"
#include "core/tab_combo.h"
#include "engines/interface/convert.h"
#include "screens/charter/charter_screens.h"
#include "screens/county/county_screens.h"
#include "screens/district/small_school_model_window.h"
#include "screens/framework/numeric_box.h"
#include "screens/selpa/selpa_params_window.h"
#include "screens/selpa/selpa_screens.h"
#include "support/access_keys.h"
#include "support/least_size.h"
#include "support/screen_fixture.h"
#include "support/window_system.h"

namespace help_topics_screen_test {

using namespace corvanta;
using namespace corvanta::screens;

namespace {

class HelpTopicsScreenTest : public corvanta::testing::ScreenFixture {
protected:
    HelpTopicsScreenTest() { contextNeighbours = corvanta::testing::kAllNeighbours; }
    void SetUp() override {
        ScreenFixture::SetUp();
        registerSelpaScreens();
        registerCharterScreens();
        registerCountyScreens();
        const QDir help(QStringLiteral(CORVANTA_SOURCE_DIR "/help"));
        for (const QString& name : help.entryList(QDir::Files))
            QFile::copy(help.filePath(name), QString::fromStdString(programFolder() + "/Help/") + name);
    }
    void TearDown() override {
        helpWindow().close();
        ScreenFixture::TearDown();
    }

    // F1 on the window as it stands: the topic it opened, if any, must be a shipped topic, in a
    // help window wholly on the screen and beside the window where there is room. The window
    // stands in turn at each of a few places of the screen. True when it opened a topic.
    bool pressF1(QWidget& window, const std::string& where) {
        for (const std::string& r : corvanta::testing::repeatedAccessKeys(window)) repeated.insert(where + ": " + r);
        static const QPoint places[] = {{40, 208}, {600, 120}, {300, 0}, {0, 400}};
        window.move(places[presses++ % std::size(places)]);
        helpWindow().hide();  // placed afresh, as when it opens
        helpWindow().showTopic(QString());
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_F1);
        const QString file = helpWindow().currentFile();
        if (file.isEmpty()) return false;
        const QString text = helpWindow().browser()->toPlainText();
        if (!QFileInfo::exists(file) || text.startsWith("There is no help topic"))
            missing.insert(where + ": " + QFileInfo(file).fileName().toStdString());
        checkPlace(window, where + ": " + QFileInfo(file).fileName().toStdString());
        return true;
    }

    void checkPlace(const QWidget& window, const std::string& where) {
        const QRect area = window.screen()->availableGeometry();
        const QRect help = helpWindow().frameGeometry(), owner = window.frameGeometry();
        if (!area.contains(help)) offScreen.insert(where + " at " + corvanta::testing::text(help));
        // Room: a side as wide as the help, or as the narrowest help that stands beside a window.
        const int least = std::min(help.width(), HelpWindow::kLeastBesideWidth);
        const bool room = std::max(area.right() - owner.right(), owner.left() - area.left()) >= least;
        if (room && help.intersects(owner)) overOwner.insert(where + " at " + corvanta::testing::text(help) + ", window at " + corvanta::testing::text(owner));
    }

    std::set<std::string> missing;
    std::set<std::string> repeated;  // access keys used twice, by window and page
    std::set<std::string> offScreen;  // help windows reaching past the available screen
    std::set<std::string> overOwner;  // help windows over their window though there was room beside
    std::set<std::string> cut;  // buttons cut off when the window is made as small as it goes
    int presses = 0;
};

TEST_F(HelpTopicsScreenTest, EveryTopicAWindowAsksForIsShipped) {
    for (const std::string& form : registeredScreens()) {
        for (int32_t group : {2, 3}) {
            selectDistrict(corvanta::testing::kUnified, form, 2);
            app().gGlobalParam.UserGroup = group;
            std::unique_ptr<ScreenWindow> window = createScreen(form, app().gGlobalParam);
            ASSERT_NE(window, nullptr) << form;
            window->show();
            const std::string where = form + " (group " + std::to_string(group) + ")";
            bool opened = false;
            if (auto* tabs = window->findChild<TabCombo*>("ctlTabCombo1"); tabs && tabs->pageCount() > 0) {
                for (int page = 1; page <= tabs->pageCount(); ++page) {
                    while (tabs->CurrentIndex() != page) tabs->NextControl();
                    opened = pressF1(*window, where + " page " + std::to_string(page)) || opened;
                }
            } else if (auto* grades = window->findChild<QTabWidget*>()) {
                for (int tab = 0; tab < grades->count(); ++tab) {
                    grades->setCurrentIndex(tab);
                    opened = pressF1(*window, where + " tab " + std::to_string(tab + 1)) || opened;
                }
            } else {
                opened = pressF1(*window, where);
            }
            EXPECT_TRUE(opened) << where << ": F1 opens no help";
            for (const std::string& b : corvanta::testing::buttonsCutAtLeastSize(*window)) cut.insert(where + ": " + b);
            window->hide();
        }
    }
    GlobalParam context = app().gGlobalParam;
    SelpaParamsWindow selpa;
    selpa.setGlobeParam(context);
    selpa.load();
    selpa.show();
    EXPECT_TRUE(pressF1(selpa, "SELPA parameters"));
    selpa.hide();
    FundingModelWindow model;
    model.setGlobeParam(context);
    model.load();
    model.show();
    EXPECT_TRUE(pressF1(model, "small school funding model"));
    model.hide();

    const auto listed = [](const std::set<std::string>& lines) {
        std::string all;
        for (const std::string& m : lines) all += "\n  " + m;
        return all;
    };
    EXPECT_TRUE(missing.empty()) << listed(missing);
    EXPECT_TRUE(repeated.empty()) << listed(repeated);
    EXPECT_TRUE(offScreen.empty()) << listed(offScreen);
    EXPECT_TRUE(overOwner.empty()) << listed(overOwner);
    EXPECT_TRUE(cut.empty()) << listed(cut);
    EXPECT_EQ(QApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768)) << "the laptop screen";
}

// The funding model window has no Tools item: it opens from the main window's lower list, whose
// row shows the form's display name. Every topic that sends the user to it names that row.
TEST_F(HelpTopicsScreenTest, TopicsSayHowTheFundingModelWindowOpens) {
    const std::string row = textOf(scalar("SELECT FORM_DISPLAY_NAME FROM KVR_TOLV_FORMS WHERE FORM_NAME = ?",
                                          {Value(std::string("SMALL SCHOOL FUNDING MODEL"))}));
    ASSERT_EQ(row, "Small School Funding Model");
    const QDir help(QStringLiteral(CORVANTA_SOURCE_DIR "/help"));
    int naming = 0;
    for (const QString& name : help.entryList({"*.html"}, QDir::Files)) {
        QFile file(help.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        EXPECT_FALSE(text.contains("Tools, Small School")) << name.toStdString();
        if (!text.contains("funding model window")) continue;
        ++naming;
        EXPECT_TRUE(text.contains("lower list")) << name.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString("\"" + row + "\""))) << name.toStdString();
    }
    EXPECT_GE(naming, 4) << "the three small school screens and the window's own topic";
}

// Where a topic says where F1 opens the help, it says only what holds on the laptop screen too:
// beside the window where there is room, for an entry screen in the middle of that screen leaves
// too little room beside it at the help's own width, and a wide one none.
TEST_F(HelpTopicsScreenTest, TopicsSayTheHelpOpensBesideTheWindowOnlyWhereThereIsRoom) {
    const QDir help(QStringLiteral(CORVANTA_SOURCE_DIR "/help"));
    int saying = 0;
    for (const QString& name : help.entryList({"*.html"}, QDir::Files)) {
        QFile file(help.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        for (const QString& sentence : text.split(QRegularExpression("[.;](\\s|<)"))) {
            if (!sentence.contains("F1 opens") && !sentence.contains("help window stays open")) continue;
            if (!sentence.contains("beside")) continue;
            ++saying;
            EXPECT_TRUE(sentence.contains("where there is room")) << name.toStdString() << ": " << sentence.toStdString();
        }
    }
    EXPECT_GE(saying, 30) << "the entry screens' topics say where the help opens";
}

// What a topic of the district attendance screen says of a paste is what the boxes of its page do
// with one: a figure with a third decimal, pasted over a box's figure, goes into a box that takes
// decimals as typing takes it, its third decimal left out with a beep; a whole-number box takes it
// as pasted, without a beep, and refuses its fraction when it is left.
TEST_F(HelpTopicsScreenTest, TheAttendanceTopicsSayWhatAPasteOfAThirdDecimalDoes) {
    selectDistrict(corvanta::testing::kUnified);
    ensureStatusRow(21);
    EntryScreenForm& s = open();
    TabCombo& tabs = *s.ctlTabCombo1();
    ASSERT_GT(tabs.pageCount(), 0);
    QApplication::clipboard()->setText(QStringLiteral("12.349"));
    int pagesCut = 0;  // pages with a box that left the third decimal out
    for (int page = 1; page <= tabs.pageCount(); ++page) {
        while (tabs.CurrentIndex() != page) tabs.NextControl();
        const std::string where = "page " + std::to_string(page);
        ASSERT_TRUE(pressF1(s, where));
        const QString topic = helpWindow().browser()->toPlainText().simplified();
        int cut = 0, fractionTaken = 0;
        for (NumericBox* box : s.findChildren<NumericBox*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
            box->setFocus(Qt::MouseFocusReason);
            box->selectAll();
            QSignalSpy beeps(box, &NumericBox::refused);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            const bool whole = box->decimals() == 0;
            ASSERT_EQ(beeps.count(), whole ? 0 : 1) << where << ": " << box->objectName().toStdString();
            if (!whole && box->text() == QLatin1String("12.34")) ++cut;
            else if (whole && box->text() == QLatin1String("12.349")) ++fractionTaken;
            else ADD_FAILURE() << where << ": " << box->objectName().toStdString() << " took " << box->text().toStdString();
            // A whole figure again, so that the box is left without its refusal.
            if (whole) {
                box->selectAll();
                QTest::keyClicks(box, "12");
            }
        }
        pagesCut += cut > 0;
        SCOPED_TRACE(where + ": " + topic.toStdString());
        if (cut > 0) {
            EXPECT_TRUE(topic.contains("12.349 goes in as 12.34"));
            EXPECT_FALSE(topic.contains("taken whole or not at all"));
        }
        if (fractionTaken > 0) EXPECT_TRUE(topic.contains("a figure with a fraction (7.5) is refused when you leave the box or save"));
    }
    QApplication::clipboard()->clear();
    EXPECT_GT(pagesCut, 0) << "no ADA box was pasted into";
    EXPECT_TRUE(missing.empty());
}

// The Add New Record window of the ROC/P screens fills in the ROC/P and locks it for a county office
// and a district, the users who open them: their topics say so, and ask the user to choose only
// what the window leaves open.
TEST_F(HelpTopicsScreenTest, TheRocpTopicsSayTheRocpIsFilledIn) {
    for (const char* name : {"context_67.html", "context_104.html", "context_152.html"}) {
        QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/help/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        EXPECT_TRUE(text.contains("ROC/P is filled in") || text.contains("ROC/P and the district itself are filled in"))
            << name;
        for (const char* never : {"choose the ROC/P", "asks for the ROC/P"}) EXPECT_FALSE(text.contains(never)) << name;
    }
}

}  // namespace

}  // namespace help_topics_screen_test
