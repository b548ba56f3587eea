// The help launcher: topic files by context id and keyword, the one help window, and the topics
// shipped in the program's Help folder.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QtTest/QTest>

#include "core/app_state.h"
#include "core/help_launcher.h"
#include "support/core_fixture.h"

namespace help_launcher_test {

using namespace corvanta;

namespace {

class HelpLauncherTest : public corvanta::testing::CoreFixture {
protected:
    void writeTopic(const std::string& name, const std::string& body) {
        QFile f(QString::fromStdString(dir.file("Help/" + name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("<html><body><p>" + body + "</p></body></html>").c_str());
    }
    QString shownText() { return helpWindow().findChild<QTextBrowser*>("txtTopic")->toPlainText(); }
};

TEST_F(HelpLauncherTest, TopicFilesByKind) {
    EXPECT_EQ(GetHelpFilePath(kProgramHelp), dir.path() + "/Help");
    EXPECT_EQ(GetHelpFilePath(2), "");
    EXPECT_EQ(helpContextFile(kProgramHelp, 43), dir.path() + "/Help/context_43.html");
    EXPECT_EQ(helpKeywordFile(kProgramHelp, "Main Window"), dir.path() + "/Help/keyword_main_window.html");
    EXPECT_EQ(helpKeywordFile(kProgramHelp, "../../etc/passwd"), dir.path() + "/Help/keyword_etc_passwd.html");
    EXPECT_EQ(helpContextFile(2, 43), "");
}

TEST_F(HelpLauncherTest, OpensTheTopicInTheOneHelpWindow) {
    writeTopic("context_43.html", "Regular ADA page");
    writeTopic("keyword_main_window.html", "The main window");

    ShowHelpContext(kProgramHelp, 43);
    HelpWindow& w = helpWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.objectName(), "Second");
    EXPECT_EQ(shownText(), "Regular ADA page");

    ShowHelpKeyword(kProgramHelp, "Main Window");
    EXPECT_EQ(&helpWindow(), &w);  // the same window shows the next topic
    EXPECT_EQ(shownText(), "The main window");

    ShowHelpContext(kProgramHelp, 9999);
    EXPECT_EQ(shownText(), "There is no help topic for this screen yet.");
    EXPECT_TRUE(messages->log().empty());
    w.close();
}

// The help closes by its own keys, as the user reads it: Escape and the desktop's Close keys.
TEST_F(HelpLauncherTest, EscapeAndTheCloseKeysCloseTheHelp) {
    writeTopic("context_43.html", "Regular ADA page");
    QList<QKeySequence> keys{QKeySequence(Qt::Key_Escape)};
    keys += QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& key : keys) {
        SCOPED_TRACE(key.toString().toStdString());
        // A help closed before (it goes as it closes) is gone before the next opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShowHelpContext(kProgramHelp, 43);
        QPointer<HelpWindow> w = &helpWindow();
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.data(); }))
            << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        w->browser()->setFocus();  // the keys reach the topic's text
        QTest::keySequence(w->browser(), key);
        EXPECT_TRUE(!w || !w->isVisible()) << "the help is still open";
        if (w) w->close();
    }
}

TEST_F(HelpLauncherTest, AnotherKindOpensNothing) {
    ShowHelpContext(2, 43);
    ShowHelpKeyword(0, "Main Window");
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible() && w->objectName() == "Second");
}

// Every topic shipped opens, and the entry topics the screens ask for are there.
TEST_F(HelpLauncherTest, ShippedTopics) {
    app().programFolderOverride = CORVANTA_SOURCE_DIR;
    const QDir shipped(QString(CORVANTA_SOURCE_DIR) + "/help");
    for (const char* topic : {"index.html", "keyword_main_window.html", "context_43.html", "context_44.html",
                              "context_45.html", "context_97.html"})
        EXPECT_TRUE(shipped.exists(topic)) << topic;
    for (const QString& file : shipped.entryList({"*.html"})) {
        helpWindow().showTopic(shipped.filePath(file));
        EXPECT_FALSE(shownText().isEmpty()) << file.toStdString();
        EXPECT_FALSE(shownText().startsWith("There is no help topic")) << file.toStdString();
    }
    helpWindow().close();
}

}  // namespace

}  // namespace help_launcher_test
