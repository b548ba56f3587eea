// The length limit of the program's boxes (core/text_box_limit.h) beside the limit of the build
// before, QLineEdit's own maxLength, and beside a multi-line box with no limit, headless (the
// offscreen platform):
// - keys: 1,000 keys typed one by one into an empty one-line box of 1,000 characters, then 100
//   keys it refuses;
// - paste: a paste of 5,000 characters into it, cut to 1,000;
// - notes: 1,000 keys, every tenth a line break, typed into the correction notes' box of 1,000
//   stored characters (ours) and into the same box without a limit (plain).
//
// Each figure is the median of paired repetitions (the two sides one after the other, the order
// alternating) with the spread of the per-pair ratios, in CPU time.
//
//   box_limit_bench [repetitions (15)]
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "bench/bench_support.h"
#include "core/text_box_limit.h"

using namespace corvanta;
using namespace corvanta::bench;

namespace {

constexpr int kLength = 1000;

void key(QWidget& box, QChar c) {
    const bool newLine = c == QChar('\n');
    QKeyEvent press(QEvent::KeyPress, newLine ? Qt::Key_Return : Qt::Key_A, Qt::NoModifier,
                    newLine ? QString("\r") : QString(c));
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, newLine ? Qt::Key_Return : Qt::Key_A, Qt::NoModifier,
                      newLine ? QString("\r") : QString(c));
    QApplication::sendEvent(&box, &release);
}

void typeKeys(QLineEdit& box) {
    box.clear();
    for (int i = 0; i < kLength + 100; ++i) key(box, QChar('a' + i % 26));
    if (box.text().size() != kLength) std::abort();
}

void paste(QLineEdit& box) {
    box.clear();
    box.paste();
    if (box.text().size() != kLength) std::abort();
}

void typeNotes(QPlainTextEdit& box) {
    box.clear();
    for (int i = 0; i < kLength; ++i) key(box, i % 10 == 9 ? QChar('\n') : QChar('a' + i % 26));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int reps = argc > 1 ? std::atoi(argv[1]) : 15;

    QLineEdit ours, plain;
    limitLength(ours, kLength);
    plain.setMaxLength(kLength);
    report("keys (1,000 taken, 100 refused)", paired(reps, [&] { typeKeys(ours); }, [&] { typeKeys(plain); }));

    QApplication::clipboard()->setText(QString(5 * kLength, QChar('p')));
    report("paste of 5,000, 1,000 kept", paired(reps, [&] { paste(ours); }, [&] { paste(plain); }));

    QPlainTextEdit notes, unlimited;
    limitTextLength(notes, kLength);
    report("notes (1,000 keys)", paired(reps, [&] { typeNotes(notes); }, [&] { typeNotes(unlimited); }));
    return 0;
}
