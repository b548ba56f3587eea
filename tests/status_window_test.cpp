// The answer box and the status window through their real windows: the buttons and their answers,
// the caption, saving and printing the log.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest/QTest>
#include <optional>

#include "core/app_state.h"
#include "dialogs/message_box.h"
#include "dialogs/status_window.h"
#include "printing/print_output.h"
#include "printing/printer_access.h"
#include "printing/printer_setup.h"
#include "printing/text_job.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/full_disk.h"

namespace status_window_test {

using namespace corvanta;

namespace {

class StatusWindowTest : public corvanta::testing::CoreFixture {};

// The real answer box: each button answers its code; closing through the frame answers No.
TEST_F(StatusWindowTest, AnswerBoxWindow) {
    struct Case { int index; const char* caption; int code; };
    for (const Case& c : std::vector<Case>{{0, "&Yes", answer::Yes},
                                           {1, "&No", answer::No},
                                           {2, "Yes to &All", answer::YesToAll},
                                           {3, "N&o to All", answer::NoToAll}}) {
        MessageBoxForm box("Overwrite the data of Alder Creek Elementary?", "Import");
        box.show();
        auto* button = box.findChild<QPushButton*>(QString("cmdAction_%1").arg(c.index));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), c.caption);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(box.answer(), c.code);
        EXPECT_FALSE(box.isVisible());
    }
    MessageBoxForm box("Overwrite?", "Import");
    box.show();
    EXPECT_EQ(box.windowTitle(), "Import");
    EXPECT_EQ(box.findChild<QTextEdit*>("lblMessage")->toPlainText(), "Overwrite?");
    EXPECT_EQ(box.size(), QSize(622, 107));  // 9330 by 1605 twips
    // Tab goes from button to button, never into the question.
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    std::vector<QString> stops;
    for (int i = 0; i < 5; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        stops.push_back(at->objectName());
        QTest::keyClick(at, Qt::Key_Tab);
    }
    for (const QString& stop : stops) EXPECT_TRUE(stop.startsWith("cmdAction_")) << stop.toStdString();
    box.close();
    EXPECT_EQ(box.answer(), answer::No);
}

// The overwrite question with a record's whole key, at the desktop's font of 9 to 18 pt on small
// screens: the box stands within the screen's available area, frame included, with its buttons
// inside it, below the text; the text shows whole, wrapped at its place (a word too long for a
// line broken inside it), or, where the screen has no room for all its lines, scrolls to its last.
// A short question keeps the box's own size and the text its place.
TEST_F(StatusWindowTest, AnswerBoxStaysWithinTheScreenWithItsButtonsAndTheWholeQuestionInView) {
    const QString key =
        "FISCAL_YEAR=2003 and  PERIOD_ID=2 and  COUNTY_ID=7 and  SCHOOL_DISTRICT_ID=61004 and  SCHOOL_ID = 730020 and  "
        "RES_SCHOOL_DISTRICT_ID=61004 and  RES_COUNTY_ID=7 and  TYPE  = 2 and  form_no = 45";
    const auto question = [](const QString& key) { return "Record for  " + key + " already exists. Do you want to Overwrite?"; };
    const struct {
        const char* what;
        QString text;
    } texts[] = {
        {"a short question", "Overwrite?"},
        {"a record's whole key", question(key)},
        {"a key of a word longer than the line", question("LICENSENUMBER = '" + QString(90, 'N') + "'")},
        {"four keys", question(key + " and " + key + " and " + key + " and " + key)},
    };
    corvanta::testing::OffscreenScreenWidth screen(1024, 768);
    for (const QSize size : {QSize(1024, 768), QSize(800, 600)}) {
        screen.set(size.width(), size.height());
        for (int points = 9; points <= 18; ++points) {
            corvanta::testing::DesktopFontSize desktop(points);
            for (const auto& t : texts) {
                SCOPED_TRACE(std::string(t.what) + " at " + std::to_string(points) + " pt on " +
                             std::to_string(size.width()) + "x" + std::to_string(size.height()));
                MessageBoxForm box(t.text, "Importing ASCII File - Attendance Charter School - Block Grant");
                box.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
                const QRect area = box.screen()->availableGeometry();
                EXPECT_TRUE(area.contains(box.frameGeometry()))
                    << "the frame " << box.frameGeometry().y() << "+" << box.frameGeometry().height() << " on a screen of "
                    << area.height();
                auto* view = box.findChild<QTextEdit*>("lblMessage");
                ASSERT_NE(view, nullptr);
                EXPECT_EQ(view->toPlainText(), t.text);
                EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "the question opens scrolled";
                // Met by assistive technology as the label of a question is.
                QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(view);
                ASSERT_NE(spoken, nullptr);
                EXPECT_EQ(spoken->role(), QAccessible::StaticText);
                EXPECT_EQ(spoken->text(QAccessible::Name), t.text);
                EXPECT_TRUE(box.rect().contains(view->geometry()));
                for (auto* b : box.findChildren<QPushButton*>()) {
                    EXPECT_TRUE(box.rect().contains(b->geometry())) << b->text().toStdString();
                    EXPECT_GT(b->y(), view->geometry().bottom()) << b->text().toStdString();
                }
                // Every line within the view's width; the last one in view, once scrolled to the foot.
                QTextLayout* lines = view->document()->lastBlock().layout();
                for (int i = 0; i < lines->lineCount(); ++i)
                    EXPECT_LE(lines->lineAt(i).naturalTextWidth(), view->viewport()->width());
                QScrollBar* down = view->verticalScrollBar();
                down->setValue(down->maximum());
                EXPECT_LE(view->document()->size().height() - down->value(), view->viewport()->height())
                    << "the text's last line is cut";
                if (t.text == "Overwrite?") EXPECT_EQ(view->geometry(), QRect(16, 8, 593, 49));
                box.close();
            }
        }
    }
}

struct CaptionCase { int32_t group; std::string caption; };

TEST_F(StatusWindowTest, CaptionFollowsTheLogonGroup) {
    GlobalParam& g = app().gGlobalParam;
    g.PeriodText = "P-2";
    g.LogonCountyName = "Brenmoor";
    g.LogonDistrictName = "Alder Creek Unified";
    g.SchoolName = "Harbor Light Charter";
    for (const CaptionCase& c : std::vector<CaptionCase>{
             {2, "Status  \\ FY 2003-04 \\ P-2 \\ Brenmoor"},
             {3, "Status  \\ FY 2003-04 \\ P-2 \\ Brenmoor \\ Alder Creek Unified"},
             {4, "Status  \\ FY 2003-04 \\ P-2 \\ Brenmoor \\ Alder Creek Unified \\ Harbor Light Charter"},
             {5, "Status  \\ FY 2003-04 \\ P-2 \\ Brenmoor"}}) {
        g.LogonUserGroup = c.group;
        StatusWindow w;
        EXPECT_EQ(w.windowTitle().toStdString(), c.caption);
    }
}

TEST_F(StatusWindowTest, SavesTheLogAsATextFile) {
    StatusWindow w;
    w.setStatusText("Line 1\r\nLine 2");
    w.show();
    EXPECT_EQ(w.findChild<QPlainTextEdit*>("txtStatus")->toPlainText(), "Line 1\nLine 2");

    const std::string path = dir.file("log");  // typed without a suffix: ".txt" is added
    messages->file(path);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    QFile saved(QString::fromStdString(path + ".txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("Line 1\r\nLine 2\r\n"));
    EXPECT_EQ(messages->last().kind, MsgKind::SaveFile);
    EXPECT_EQ(messages->last().text, "Text (*.txt)|*.txt");

    // Cancel in the dialog ends silently.
    messages->clear();
    messages->file(std::nullopt);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(messages->texts().size(), 0u);

    // An empty log saves a file that holds only CR LF.
    StatusWindow empty;
    messages->file(dir.file("empty.txt"));
    empty.cmdSave_Click();
    QFile emptyFile(QString::fromStdString(dir.file("empty.txt")));
    ASSERT_TRUE(emptyFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(emptyFile.readAll(), QByteArray("\r\n"));
}

// A certified file's whole path has no blank to break at: at the window's own width it wraps
// inside the box (no sideways scrolling), and the log is printed and saved as it was given.
TEST_F(StatusWindowTest, ALongFileNameWrapsInsideTheBox) {
    const QString path = "/home/records/Corvanta/Export/CorvantaV3_17_1_7_61004_Dec_19_2026_04_49_39_"
                         "Dunmere_Unified_School_District_Annual";
    const QString log = "Import Date & Time: Dec-19-2026  04:49:39\r\n\r\nCertified Data FileName: " + path +
                        "\r\n\r\nImport Operation Completed.";
    StatusWindow w;
    w.setStatusText(log);
    w.show();
    ASSERT_EQ(w.width(), 640);
    auto* box = w.findChild<QPlainTextEdit*>("txtStatus");
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "the line runs past the box";
    const QTextBlock line = box->document()->findBlockByNumber(2);
    ASSERT_TRUE(line.text().endsWith(path));
    EXPECT_GE(line.layout()->lineCount(), 2);
    for (int i = 0; i < line.layout()->lineCount(); ++i)
        EXPECT_LE(line.layout()->lineAt(i).naturalTextWidth(), box->viewport()->width());
    EXPECT_EQ(w.statusText(), log);
}

TEST_F(StatusWindowTest, AsksAgainWhenTheFileCannotBeWritten) {
    StatusWindow w;
    w.setStatusText("Upload completed.");
    messages->file(dir.file("missing-folder/log.txt"));
    messages->answer(answer::OK).answer(answer::Cancel);  // try again once, then give up
    w.cmdSave_Click();
    ASSERT_EQ(messages->texts().size(), 2u);
    EXPECT_EQ(messages->texts()[0], "Unable to write to file. It may be in use or write protected. Try again");
    EXPECT_EQ(messages->last().buttons, MsgButtons::OKCancel);
    EXPECT_EQ(messages->last().icon, MsgIcon::Question);
}

// A log that cannot be saved whole leaves no part of it: on the full device, where every write
// fails, and on a disk with no room left, where the log it was to replace stays as it was. The
// failure is asked about as any other (Cancel gives up).
TEST_F(StatusWindowTest, ALogCutShortByAFullDiskLeavesNoPart) {
    StatusWindow w;
    w.setStatusText("Upload completed.");
    corvanta::testing::SmallDisk disk(4);
    std::vector<std::string> paths{corvanta::testing::fullDevice(dir, "log.txt")};
    if (disk.mounted()) {
        ASSERT_TRUE(corvanta::testing::writeText(disk.file("log.txt"), "yesterday's log"));  // the disk's one page
        paths.push_back(disk.file("log.txt"));
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        messages->clear();
        messages->file(path);
        messages->answer(answer::Cancel);
        QTest::mouseClick(w.findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        EXPECT_EQ(messages->texts(),
                  std::vector<std::string>{"Unable to write to file. It may be in use or write protected. Try again"});
    }
    EXPECT_TRUE(corvanta::testing::isCharacterDevice(paths[0]));
    if (disk.mounted()) {
        EXPECT_EQ(disk.entries(), "log.txt") << "no temporary file left";
        EXPECT_EQ(corvanta::testing::readText(disk.file("log.txt")), "yesterday's log");
    }
}

TEST_F(StatusWindowTest, Print) {
    StatusWindow w;
    w.setStatusText("Batch completed.\r\nOperation Completed.");
    w.cmdPrint_Click();  // no printer installed
    ASSERT_EQ(messages->log().size(), 1u) << "once for one Print";
    EXPECT_EQ(messages->last().text,
              "Cannot print due to a problem with the current printer setup.\r\nTry one or more of the following:\r\n"
              "*Check the printer by printing a test page from the system's printer settings.\r\n*Make sure the printer is turned on and "
              "online.\r\n*Reinstall the printer driver.");
    EXPECT_EQ(messages->last().icon, MsgIcon::Information);
    EXPECT_EQ(messages->last().title, "Corvanta");

    QString printed;
    setPlainTextPrinter([&](const QString& text, const QString&) {
        printed = text;
        return true;
    });
    messages->clear();
    w.cmdPrint_Click();
    setPlainTextPrinter(nullptr);
    EXPECT_EQ(printed, "Batch completed.\r\nOperation Completed.");
    EXPECT_TRUE(messages->log().empty());
}

// With a printer the log goes out as one job named as its window is titled, through the printing
// the program installs, on the default printer as it stands: its own paper, or the one Printer
// Setup chose for the prints that follow, never one the program forces on it.
TEST_F(StatusWindowTest, PrintSendsTheLogNamedAsItsWindowOnThePrintersPaper) {
    GlobalParam& g = app().gGlobalParam;
    const GlobalParam saved = g;
    g.FiscalYearText = "FY 2003-04";
    g.PeriodText = "P-2";
    g.LogonCountyName = "Brannoch";
    g.LogonUserGroup = 3;
    g.LogonDistrictName = "Dunmere Unified School District";
    printing::setPrinterProbe([] { return true; });
    const PlainTextPrinter previous = setPlainTextPrinter(printing::printPlainText);
    struct KeepChoice {
        printing::PrinterChoice kept = printing::printerChoice();
        ~KeepChoice() { printing::printerChoice() = kept; }
    } keep;
    struct Case {
        const char* printer;
        QPageSize::PageSizeId loaded;  // the printer's own paper
        std::optional<QPageSize::PageSizeId> chosen;  // Printer Setup's paper, if one was chosen
        QPageSize::PageSizeId expected;
    };
    for (const Case& c : {Case{"A4 printer", QPageSize::A4, std::nullopt, QPageSize::A4},
                          Case{"A4 printer, Legal chosen", QPageSize::A4, QPageSize::Legal, QPageSize::Legal}}) {
        SCOPED_TRACE(c.printer);
        printing::printerChoice() = {};
        if (c.chosen) printing::printerChoice().pageSize = QPageSize(*c.chosen);
        printing::JobRecorder recorder;
        recorder.setPrinterPaper(c.loaded);
        StatusWindow w;
        w.setStatusText("Batch completed.\r\nOperation Completed.");
        w.show();
        QTest::mouseClick(w.findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
        ASSERT_EQ(recorder.jobs().size(), 1u);
        const printing::PrintJobRecord& job = recorder.jobs()[0];
        EXPECT_EQ(job.jobName.toStdString(), "Status  \\ FY 2003-04 \\ P-2 \\ Brannoch \\ Dunmere Unified School District");
        EXPECT_EQ(job.jobName, w.windowTitle());
        EXPECT_EQ(QPageSize(job.paper).name().toStdString(), QPageSize(c.expected).name().toStdString());
        EXPECT_EQ(job.orientation, printing::Orientation::Portrait);
        EXPECT_EQ(job.text.toStdString(), "Batch completed.\r\nOperation Completed.");
        EXPECT_FALSE(job.preview);
        EXPECT_TRUE(messages->log().empty());
    }
    setPlainTextPrinter(previous);
    printing::setPrinterProbe(nullptr);
    g = saved;
}


}  // namespace

}  // namespace status_window_test
