// The program's file dialogs as the user sees them, headless: the real Qt dialog opened by the
// real windows (certified import, upload, ASCII import), its filter captions, and which files of
// the folder each filter lists; the certified files the program writes carry no dot in their name.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <map>

#include "core/app_state.h"
#include "core/global_param.h"
#include "core/file_dialog_width.h"
#include "core/message_service.h"
#include "core/window_placement.h"
#include "interchange/ascii_import_window.h"
#include "interchange/import_window.h"
#include "interchange/upload_window.h"
#include "support/message_script.h"
#include "support/modal_watcher.h"
#include "support/program_folder.h"
#include "support/user_dialogs_fixture.h"
#include "support/window_system.h"

namespace file_dialogs_screen_test {

using namespace corvanta;
using namespace corvanta::interchange;
using corvanta::testing::ModalWatcher;

namespace {

// The script answers the boxes; the file dialogs are the program's real ones.
class RealFileDialogs : public MessageBackend {
public:
    explicit RealFileDialogs(corvanta::testing::MessageScript& script) : script_(script) {
        previous_ = MessageService::setBackend(this);
    }
    ~RealFileDialogs() override { MessageService::setBackend(previous_); }
    int ask(const Message& m) override { return script_.ask(m); }
    void status(const std::string& text) override { script_.status(text); }
    std::optional<std::string> fileName(const Message& m) override {
        MessageService::setBackend(nullptr);  // the program's own backend, whose dialog is Qt's
        std::optional<std::string> name = MessageService::backend().fileName(m);
        MessageService::setBackend(this);
        return name;
    }

private:
    corvanta::testing::MessageScript& script_;
    MessageBackend* previous_ = nullptr;
};

// The files the dialog's list shows under the filter now chosen, once its folder has been read.
using Names = std::vector<std::string>;
Names listed(QFileDialog& dialog) {
    auto* view = dialog.findChild<QListView*>("listView");
    Names names;
    if (!view) return names;
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
        names.push_back(view->model()->index(r, 0, root).data().toString().toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

struct DialogCase {
    const char* window;
    const char* folder;                          // of the program folder, where the dialog opens
    std::vector<std::string> captions;           // the filter list as the user reads it
    std::map<std::string, Names> listed;         // caption: the files it lists
};
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.window; }

// A certified export as the program names it, a file of another edition, an ASCII file, and two
// files that are none of these.
const QStringList kFiles{"CorvantaV3_17_1_7_61004_Dec_19_2026_04_49_39", "BelmarisV2_1_7_61004.mdb",
                         "ATT_SD_61004.txt", "README", "notes.csv"};

class FileDialogsScreen : public corvanta::testing::ProgramFolderFixture,
                          public ::testing::WithParamInterface<DialogCase> {
protected:
    void put(const std::string& folderName) {
        const QString dir = QString::fromStdString(folder() + "/" + folderName);
        QDir().mkpath(dir);
        for (const QString& name : kFiles) {
            QFile f(dir + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
    }
    // What the dialog shows, filter by filter.
    void read(QFileDialog& dialog) {
        auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        startFolder = dialog.directory().absolutePath().toStdString();
        for (int i = 0; i < types->count(); ++i) captions.push_back(types->itemText(i).toStdString());
        for (int i = 0; i < types->count(); ++i) {
            dialog.selectNameFilter(dialog.nameFilters().at(i));
            const std::string caption = types->itemText(i).toStdString();
            const auto want = GetParam().listed.find(caption);
            ASSERT_NE(want, GetParam().listed.end()) << caption;
            // The folder is read in the background: wait until the list holds what it should.
            QTRY_VERIFY_WITH_TIMEOUT(listed(dialog) == want->second, 5000);
            shown[caption] = listed(dialog);
            if (i == 0) corvanta::testing::snapshot(dialog, std::string("file-dialog-") + GetParam().window);
        }
    }
    // Presses the window's file button, reads the dialog and cancels it.
    void pressAndRead(QWidget& window, const char* button) {
        ModalWatcher watcher([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) return;
            read(*dialog);
            dialog->reject();
        });
        window.show();
        QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
        EXPECT_EQ(watcher.seen, 1);
    }

    std::string startFolder;
    std::vector<std::string> captions;
    std::map<std::string, Names> shown;
};

TEST_P(FileDialogsScreen, ListsTheProgramsOwnFilesWithoutADot) {
    const DialogCase& c = GetParam();
    put(c.folder);
    RealFileDialogs dialogs(*messages);
    GlobalParam context;
    std::unique_ptr<QWidget> window;
    const char* button = "";
    if (std::string(c.window) == "frmImport") {
        auto w = std::make_unique<ImportWindow>();
        w->setGlobeParam(context);
        window = std::move(w);
        button = "cmdfile";
    } else if (std::string(c.window) == "frmTransfer") {
        window = std::make_unique<UploadWindow>();
        button = "cmdSelectFile";
    } else {
        window = std::make_unique<AsciiImportWindow>();
        button = "cmdAction";
    }
    pressAndRead(*window, button);
    EXPECT_EQ(startFolder, QDir(QString::fromStdString(folder() + "/" + c.folder)).absolutePath().toStdString());
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(shown, c.listed);
    EXPECT_TRUE(window->isEnabled()) << "Cancel gives the window back";
    EXPECT_TRUE(messages->log().empty()) << "Cancel says nothing";
}

const Names kCertified{"BelmarisV2_1_7_61004.mdb", "CorvantaV3_17_1_7_61004_Dec_19_2026_04_49_39"};
const Names kAll{"ATT_SD_61004.txt", "BelmarisV2_1_7_61004.mdb", "CorvantaV3_17_1_7_61004_Dec_19_2026_04_49_39",
                       "README", "notes.csv"};

INSTANTIATE_TEST_SUITE_P(
    EveryFileDialog, FileDialogsScreen,
    ::testing::Values(
        DialogCase{"frmImport",
                   "Import",
                   {"Certified Data Files (BelmarisV*.*;CorvantaV*.*;TollhavenV*.*)", "All Files (*.*)"},
                   {{"Certified Data Files (BelmarisV*.*;CorvantaV*.*;TollhavenV*.*)", kCertified},
                    {"All Files (*.*)", kAll}}},
        DialogCase{"frmTransfer",
                   "Export",
                   {"Certified Data Files (BelmarisV* CorvantaV* TollhavenV*)", "All Files (*.*)"},
                   {{"Certified Data Files (BelmarisV* CorvantaV* TollhavenV*)", kCertified},
                    {"All Files (*.*)", kAll}}},
        DialogCase{"frmImportAscii", "Import", {"Text (*.txt)"}, {{"Text (*.txt)", {"ATT_SD_61004.txt"}}}}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.window); });

// The certified import's dialog on the laptop screen opens wide enough for the longest name of its
// folder, in any of its rows: files of two LEAs or two days, which differ only in the middle or at
// the end of their names, can be told apart. Its size, type and date columns are whole and in view
// whatever the names: a name longer than the screen leaves room for beside them is elided. It
// never stands out of its screen.
struct FolderCase {
    const char* what;
    QStringList names;  // the files of the Import folder
    bool whole;         // the longest name shown whole
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }

const QString kCertifiedStart = "CorvantaV3_17_1_19_62001_1930001_Oct_09_2026_10_01_08";

// 5,000 short names, then one longer one that sorts after all of them: past the first thousand
// rows, which are all Qt measures of a column unless told otherwise, once the list is sorted.
QStringList manyFiles() {
    QStringList names;
    for (int i = 0; i < 5000; ++i) names << QStringLiteral("CorvantaV3_17_1_7_%1").arg(i, 4, 10, QLatin1Char('0'));
    names << QStringLiteral("CorvantaV3_17_9_7_61004_") + QString(40, 'y');
    return names;
}

class ImportFolder : public corvanta::testing::ProgramFolderFixture {
protected:
    // The files of the Import folder, where the certified import's dialog opens.
    void put(const QStringList& names) {
        const QString dir = QString::fromStdString(folder() + "/Import");
        QDir().mkpath(dir);
        for (const QString& name : names) {
            QFile f(dir + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
            ASSERT_TRUE(f.resize(90168));  // the size of a certified file, without its disk space
        }
    }
};

class FileDialogColumns : public ImportFolder, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FileDialogColumns, TheImportsDialogShowsItsColumnsInViewOnTheScreen) {
    const FolderCase& c = GetParam();
    put(c.names);
    RealFileDialogs dialogs(*messages);
    ImportWindow window;
    GlobalParam context;
    window.setGlobeParam(context);
    // What each column needs for what it shows in all of its rows beside what it has, once the
    // folder is read.
    struct Column {
        std::string title;
        int needs, has;
    };
    std::vector<Column> columns;
    int viewport = 0, shownRows = 0;
    QRect frame;
    const QRect screen(0, 0, 1366, 768);
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        auto* tree = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(tree, nullptr);
        const QAbstractItemView& view = *tree;
        // Qt's own measure of what a column shows in all of its rows, in whatever order they are.
        const auto needs = [&](int column) {
            const int precision = tree->header()->resizeContentsPrecision();
            tree->header()->setResizeContentsPrecision(-1);
            const int width = view.sizeHintForColumn(column);
            tree->header()->setResizeContentsPrecision(precision);
            return width;
        };
        const QModelIndex root = tree->rootIndex();
        // The folder is read in the background; the bound is only a safety net for a machine
        // under load, the wait ends as soon as the dialog has its widths for its folder.
        if (!QTest::qWaitFor([&] { return widenedForItsFolder(*dialog); }, 120000)) {
            ADD_FAILURE() << "the dialog was not widened for its folder; rows listed: " << tree->model()->rowCount(root);
            dialog->reject();
            return;
        }
        shownRows = tree->model()->rowCount(root);
        for (int col = 0; col < tree->header()->count(); ++col)
            columns.push_back({tree->model()->headerData(col, Qt::Horizontal).toString().toStdString(), needs(col),
                               tree->columnWidth(col)});
        viewport = tree->viewport()->width();
        frame = dialog->frameGeometry();
        corvanta::testing::snapshot(*dialog, std::string("file-dialog-frmImport-") + c.what);
        dialog->reject();
    });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
    ASSERT_EQ(watcher.seen, 1);
    EXPECT_EQ(shownRows, c.names.size()) << "every file listed once the dialog has its widths";
    ASSERT_EQ(columns.size(), 4u);
    ASSERT_EQ(columns[0].title, "Name");
    int total = 0;
    for (const Column& col : columns) {
        if (&col != &columns[0] || c.whole) EXPECT_GE(col.has, col.needs) << col.title << " is cut";
        if (&col == &columns[0] && c.whole) EXPECT_EQ(col.has, col.needs) << "the name column as wide as its longest name";
        total += col.has;
    }
    EXPECT_LE(total, viewport) << "every column in view";
    if (!c.whole) {
        EXPECT_LT(columns[0].has, columns[0].needs) << "the name elided";
        EXPECT_EQ(frame.width(), screen.width()) << "the dialog as wide as its screen";
    }
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfFolder, FileDialogColumns,
    ::testing::Values(
        FolderCase{"long-names",
                   {kCertifiedStart, "CorvantaV3_17_1_19_62001_1930002_Oct_09_2026_10_01_08",
                    "CorvantaV3_17_1C_19_62001_1930001_Oct_10_2026_10_01_08",
                    "CorvantaV3_17SELPA_2_7_10074_Apr_21_2004_14_30_00", "CorvantaV3_17_2_7_61004_Apr_20_2004_09_00_00"},
                   true},
        // The longest name the file system allows.
        FolderCase{"a-name-of-255-characters",
                   {kCertifiedStart, kCertifiedStart + "_" + QString(255 - kCertifiedStart.size() - 1, 'x')},
                   false},
        // A name narrower than the screen, but not beside the other columns.
        FolderCase{"a-name-wider-than-the-screen-leaves",
                   {kCertifiedStart, kCertifiedStart + "_" + QString(95, 'x')},
                   false},
        // Its longest name past the first thousand rows.
        FolderCase{"5001-files", manyFiles(), true}),
    [](const ::testing::TestParamInfo<FolderCase>& info) {
        return QString(info.param.what).remove('-').toStdString();
    });

// Under a window manager that frames the dialog only after it shows, the dialog widened to its
// screen while no frame was known is made smaller by its frame once framed: the frame stays on the
// screen, and the name column gives way, so that size, type and date stay in view. Until it is
// framed, the platform may tell no frame, or one measured off the window the window manager has
// just made to hold the dialog (Openbox makes it 1 px by 1 px), which is no frame of the dialog.
struct FramingCase {
    const char* what;
    std::function<QMargins(const QWindow&)> beforeFramed;
};
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.what; }

class FileDialogFramedLate : public ImportFolder, public ::testing::WithParamInterface<FramingCase> {
protected:
    void TearDown() override {
        setFrameMarginsSource(nullptr);
        ImportFolder::TearDown();
    }
};

TEST_P(FileDialogFramedLate, TheNameColumnGivesWayToTheFrame) {
    put({kCertifiedStart, kCertifiedStart + "_" + QString(255 - kCertifiedStart.size() - 1, 'x')});
    const QMargins margins(2, 2, 2, 2);  // the offscreen platform's own frame, told only once framed
    const QWindow* framed = nullptr;
    setFrameMarginsSource([&](const QWindow& w) { return &w == framed ? margins : GetParam().beforeFramed(w); });
    RealFileDialogs dialogs(*messages);
    ImportWindow window;
    GlobalParam context;
    window.setGlobeParam(context);
    const QRect screen(0, 0, 1366, 768);
    QRect before, after;
    int others = 0, name = 0, viewport = 0;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        if (!QTest::qWaitFor([&] { return widenedForItsFolder(*dialog); }, 120000)) {
            ADD_FAILURE() << "the dialog was not widened for its folder";
            dialog->reject();
            return;
        }
        before = windowFrame(*dialog);
        framed = dialog->windowHandle();
        corvanta::testing::reportWindowExposed(*dialog->windowHandle());
        QCoreApplication::processEvents();
        after = windowFrame(*dialog);
        auto* tree = dialog->findChild<QTreeView*>("treeView");
        for (int col = 1; col < tree->header()->count(); ++col) others += tree->columnWidth(col);
        name = tree->columnWidth(0);
        viewport = tree->viewport()->width();
        corvanta::testing::snapshot(*dialog, std::string("file-dialog-frmImport-framed-late-") + GetParam().what);
        dialog->reject();
    });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>("cmdfile"), Qt::LeftButton);
    ASSERT_EQ(watcher.seen, 1);
    EXPECT_EQ(before.width(), screen.width()) << "widened to the screen, no frame known";
    EXPECT_TRUE(screen.contains(after)) << after.x() << "," << after.y() << " " << after.width() << "x" << after.height();
    EXPECT_EQ(after.width(), screen.width());
    EXPECT_EQ(others + name, viewport) << "the name takes what size, type and date leave it, and no more";
}

INSTANTIATE_TEST_SUITE_P(
    WhateverTheFrameBefore, FileDialogFramedLate,
    ::testing::Values(FramingCase{"no-frame", [](const QWindow&) { return QMargins(); }},
                      // The dialog at the holder's corner: the holder's right and bottom edges
                      // stand left of and above the dialog's.
                      FramingCase{"a-holder-1-px-wide", [](const QWindow& w) {
                                      return QMargins(0, 0, 1 - w.width(), 1 - w.height());
                                  }}),
    [](const ::testing::TestParamInfo<FramingCase>& info) {
        return QString(info.param.what).remove('-').toStdString();
    });

// A save dialog (the ASCII export's) opens in the folder with the name it is given, and hands back
// the name the user accepts with the filter's suffix.
TEST_F(FileDialogsScreen, TheSaveDialogOffersTheGivenName) {
    RealFileDialogs dialogs(*messages);
    const QString exportFolder = QString::fromStdString(folder() + "/Export");
    QDir().mkpath(exportFolder);
    std::string offered, folderShown;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        offered = name->text().toStdString();
        folderShown = dialog->directory().absolutePath().toStdString();
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto chosen = MessageService::saveFileName("Text (*.txt)|*.txt", {}, folder() + "/Export/ATT_SD Dunmere");
    EXPECT_EQ(offered, "ATT_SD Dunmere");
    EXPECT_EQ(folderShown, QDir(exportFolder).absolutePath().toStdString());
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(exportFolder).absolutePath().toStdString() + "/ATT_SD Dunmere.txt");
}

// The one translation of the old patterns, which every dialog's filters go through.
TEST(FileDialogPatterns, AStarDotStarPatternAlsoTakesNamesWithoutADot) {
    struct Case { const char* old; const char* applied; };
    for (const Case& c : std::vector<Case>{{"*.*", "*.* *"},
                                           {"CorvantaV*.*;BelmarisV*.*", "CorvantaV*.* CorvantaV* BelmarisV*.* BelmarisV*"},
                                           {"BelmarisV*;CorvantaV*", "BelmarisV* CorvantaV*"},
                                           {"*.txt", "*.txt"},
                                           {"*.pdf; *.*", "*.pdf *.* *"},
                                           {"X*;X*.*", "X* X*.*"}})
        EXPECT_EQ(dialogPatterns(c.old), c.applied) << c.old;
    EXPECT_EQ(qtFileFilter("Text (*.txt)|*.txt"), "Text (*.txt) (*.txt)");
    EXPECT_EQ(qtFileFilter("Database|QEL*.db"), "Database (QEL*.db) (QEL*.db)");
    EXPECT_EQ(qtFileFilter("All Files (*.*)|*.*"), "All Files (*.*) (*.* *)");
}

}  // namespace
}  // namespace file_dialogs_screen_test
