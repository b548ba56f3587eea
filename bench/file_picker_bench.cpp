// The program's file picker (the certified import's, opened through the message service as the
// import window opens it, widened for its folder) beside a plain Qt file dialog with the same
// options and filter (non-native, filter details hidden, one existing file) on the same folder:
// a folder of 5,000 and one of 20,000 certified files, long names and short ones mixed.
//
// Two figures for each side, headless (the offscreen platform painting into its backing store):
// - to paint: from the call that opens the dialog to the first paint of its file list once the
//   folder has been read (for the program's picker, once its columns have their widths);
// - longest pause: the longest gap between two runs of a 0 ms timer from the dialog's show until
//   a second after that paint (what the user feels as a frozen dialog; the folder's sort included).
//
// Each figure is the median of paired repetitions (the two sides one after the other, the order
// alternating) with the spread of the per-pair ratios. The goal: the program's picker within 1.5
// times the plain dialog's time to paint.
//
//   file_picker_bench [repetitions (5)]
//
// FILE_PICKER_BENCH_FILES=5000,20000 (the default) chooses the folders' sizes.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include "bench/bench_support.h"
#include "core/message_service.h"
#include "core/window_placement.h"

using namespace corvanta;
using namespace corvanta::bench;

namespace {

// The certified import's filter, as the import window gives it.
const char kImportFilter[] = "Certified Data Files (BelmarisV*.*;CorvantaV*.*;TollhavenV*.*)|BelmarisV*.*;CorvantaV*.*;TollhavenV*.*|All Files (*.*)|*.*";

// Certified files as the program names them (LEA, school and a time to the second), every third
// one the short name of a file of an older edition.
void fill(const QString& folder, int files) {
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i) {
        const QString name = i % 3 == 2 ? QStringLiteral("BelmarisV2_%1.mdb").arg(i)
                                        : QStringLiteral("CorvantaV3_17_1_19_%1_%2_Oct_09_2026_10_%3_%4")
                                              .arg(61000 + i % 97)
                                              .arg(1930000 + i)
                                              .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                                              .arg(i % 60, 2, 10, QLatin1Char('0'));
        QFile f(folder + "/" + name);
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            std::exit(1);
        }
    }
}

struct Run {
    double toPaint = 0;       // seconds
    double longestPause = 0;  // seconds
};

// Watches the file dialog that shows while it lives: when its model has read the folder (after the
// program's widening, which is connected first), the next paint of its file list ends the time to
// paint; the 0 ms timer's gaps are taken from the show until a second after that paint, when the
// dialog is closed.
class Watch : public QObject {
public:
    explicit Watch(double start) : start_(start) {
        qApp->installEventFilter(this);
        connect(&tick_, &QTimer::timeout, this, [this] {
            const double now = wallSeconds();
            if (last_ > 0) run.longestPause = std::max(run.longestPause, now - last_);
            last_ = now;
            if (painted_ > 0 && now - painted_ > 1.0 && dialog_) dialog_->reject();
        });
    }
    ~Watch() override { qApp->removeEventFilter(this); }
    Run run;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !dialog_) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                dialog_ = dialog;
                view_ = dialog->findChild<QTreeView*>("treeView");
                view_->viewport()->installEventFilter(this);
                const QString start = QDir::cleanPath(dialog->directory().absolutePath());
                connect(dialog->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, this,
                        [this, start](const QString& path) {
                            if (QDir::cleanPath(path) == start) loaded_ = true;
                        });
                tick_.start(0);
            }
        } else if (event->type() == QEvent::Paint && view_ && watched == view_->viewport() && loaded_ &&
                   painted_ == 0) {
            painted_ = wallSeconds();
            run.toPaint = painted_ - start_;
        }
        return false;
    }

private:
    const double start_;
    QTimer tick_;
    QFileDialog* dialog_ = nullptr;
    QTreeView* view_ = nullptr;
    bool loaded_ = false;
    double painted_ = 0, last_ = 0;
};

Run program(const QString& folder) {
    Watch watch(wallSeconds());
    (void)MessageService::openFileName(kImportFilter, "Import Certified Data", (folder + "/").toStdString());
    return watch.run;
}

Run plain(const QString& folder) {
    Watch watch(wallSeconds());
    QFileDialog dialog(nullptr, "Import Certified Data", folder);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(QString::fromStdString(qtFileFilter(kImportFilter)).split(";;", Qt::SkipEmptyParts));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.exec();
    return watch.run;
}

void report(const char* name, const std::vector<Run>& ours, const std::vector<Run>& theirs,
            double Run::*figure) {
    Paired p;
    for (size_t i = 0; i < ours.size(); ++i) {
        p.ours.push_back(ours[i].*figure);
        p.plain.push_back(theirs[i].*figure);
        p.ratio.push_back(theirs[i].*figure > 0 ? ours[i].*figure / theirs[i].*figure : 0);
    }
    corvanta::bench::report(name, p);
}

}  // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::atoi(argv[1]) : 5;
    QTemporaryDir home;  // the dialogs' remembered state stays out of the user's settings
    setenv("XDG_CONFIG_HOME", qPrintable(home.path()), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    installWindowPlacement();
    std::vector<int> sizes{5000, 20000};
    if (const char* s = std::getenv("FILE_PICKER_BENCH_FILES")) {
        sizes.clear();
        for (const QString& n : QString(s).split(',', Qt::SkipEmptyParts)) sizes.push_back(n.toInt());
    }
    for (const int files : sizes) {
        const QString folder = home.path() + QStringLiteral("/Import%1").arg(files);
        fill(folder, files);
        std::vector<Run> ours, theirs;
        for (int r = 0; r < reps; ++r) {
            if (r % 2 == 0) {
                ours.push_back(program(folder));
                theirs.push_back(plain(folder));
            } else {
                theirs.push_back(plain(folder));
                ours.push_back(program(folder));
            }
        }
        const std::string n = std::to_string(files) + " files";
        report((n + ", to paint").c_str(), ours, theirs, &Run::toPaint);
        report((n + ", longest pause").c_str(), ours, theirs, &Run::longestPause);
    }
    return 0;
}
