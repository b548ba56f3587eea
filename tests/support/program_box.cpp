/*
 * Puts a text into a real message box, works the box from inside its own event loop and returns
 * what is wrong on the screen as plain strings. programBoxFaults drives the chain:
 * answerProgramBox blocks in the message service while a timer finds the box, and the callback run
 * there measures it with shownBoxFaults and clicks a button. longPathBoxTexts only makes files and
 * texts to feed in.
 */
#include "support/program_box.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <QTimer>

#include "core/given_back.h"
#include "core/settings_file.h"
#include "core/window_placement.h"
#include "support/whole_texts.h"
#include "support/window_system.h"

namespace corvanta::testing {

// The box must be on the screen when this runs, as positions and visibility are read live.
std::vector<std::string> shownBoxFaults(const QMessageBox& box, const std::string& text) {
    std::vector<std::string> faults;
    const QRect area = availableScreenArea(&box);
    if (!area.contains(box.frameGeometry()))
        faults.push_back("the box at " + corvanta::testing::text(box.frameGeometry()) + " past the screen's " +
                         corvanta::testing::text(area));
    for (const QAbstractButton* b : box.buttons()) {
        // Relative to the box this finds a button pushed past its edge; in screen pixels, one
        // inside a box that itself hangs off the screen.
        const QRect at(b->mapTo(&box, QPoint(0, 0)), b->size());
        const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
        if (!box.rect().contains(at) || !area.contains(onScreen))
            faults.push_back(b->text().toStdString() + " at " + corvanta::testing::text(onScreen) + " out of view");
    }
    const QString given = QString::fromStdString(displayLines(text));
    // Tells only what the box holds; whether the user can see it is settled below through `shown`.
    if (box.text() != given) faults.push_back("the box's text is \"" + box.text().toStdString() + "\"");
    // The text as the user sees it: in a text view that shows it whole or scrolls, or in a label.
    bool shown = false;
    for (const QTextEdit* view : box.findChildren<QTextEdit*>()) {
        if (!view->isVisibleTo(&box)) continue;
        shown = true;
        if (view->toPlainText() != given) faults.push_back("the box shows \"" + view->toPlainText().toStdString() + "\"");
        // Laid out at the view's width; what is past its foot the scroll bar reaches.
        const QSizeF laid = view->document()->size();
        const QSize room = view->viewport()->size();
        if (laid.width() > room.width() || view->document()->idealWidth() > room.width())
            faults.push_back("the text cut at the box's side: " + std::to_string(view->document()->idealWidth()) + " px in " +
                             std::to_string(room.width()));
        const QScrollBar* down = view->verticalScrollBar();
        // Rounded up so that a partly hidden pixel row counts: text 300.4 px high in a viewport of
        // 200 gives 301 - 200 = 101, and a scroll bar with a maximum of 100 is then a fault.
        const int below = static_cast<int>(std::ceil(laid.height())) - room.height();
        if (below > 0 && (!down->isVisible() || down->maximum() < below))
            faults.push_back("the text's foot cut by " + std::to_string(below) + " px, the box scrolls " +
                             (down->isVisible() ? std::to_string(down->maximum()) : std::string("none")));
        if (down->isVisible() && !view->rect().contains(QRect(down->mapTo(view, QPoint(0, 0)), down->size())))
            faults.push_back("the text's scroll bar out of view");
    }
    for (const QLabel* label : box.findChildren<QLabel*>())
        if (label->isVisibleTo(&box) && label->text() == given) shown = true;
    if (!shown) faults.push_back("the text shown nowhere");
    for (const std::string& cut : textsNotWhole(box)) faults.push_back(cut);
    return faults;
}

std::vector<std::pair<std::string, std::string>> longPathBoxTexts(const std::string& folder) {
    namespace fs = std::filesystem;
    const std::string file = "QELLEA_Forecast2004 - 05.db";
    // Folders as an office names them, the last one as long as makes the path 200 characters.
    std::string path = folder + "/Principal Apportionment/Brannoch County Office of Education/";
    const std::string last = "Forecasts 2004-05 second interim";
    // With a `folder` of 20 characters the path is 81 long here: 200 - 81 - 27 - 1 = 91 leaves
    // room for the whole name of 32, then 59 x's and a slash make 173, and the file name's 27 make
    // 200. The sums are unsigned, so `folder` may have at most 111 characters.
    path += last.substr(0, std::min(last.size(), 200 - path.size() - file.size() - 1));
    path += std::string(200 - path.size() - file.size() - 1, 'x') + "/";
    std::string letters;
    while (letters.size() < 150) letters += "BrannochCountyOfficeOfEducationForecasts";
    // Four rounds of the 40-letter word give 160, cut back here.
    letters.resize(150);
    const std::string unbroken = folder + "/" + letters + "/";
    std::vector<std::pair<std::string, std::string>> texts;
    const FileRefused refused{"read", std::strerror(EACCES)};
    for (const auto& [where, at] : {std::pair{"200 characters", path}, std::pair{"150 letters", unbroken}}) {
        fs::create_directories(at);
        const std::string db = at + file, settings = at + "Corvanta.conf";
        std::ofstream(db) << "";
        std::ofstream(settings) << "";
        const std::string name = std::string(" at a path of ") + where;
        texts.emplace_back("database" + name, givingBackText("QELLEA Database at", QString::fromStdString(db), refused));
        texts.emplace_back("folder" + name, givingBackText("The folder of the QELLEA Database", QString::fromStdString(at.substr(0, at.size() - 1)), refused));
        const std::string lock = settings + ".lock";
        texts.emplace_back("left lock" + name,
                           leftLockText(QString::fromStdString(settings),
                                        LeftLock{lock, "corvtester", {"chmod u+wx '" + at.substr(0, at.size() - 1) + "'", "rm '" + lock + "'"}}));
    }
    return texts;
}

int answerProgramBox(const std::string& text, MsgButtons buttons, const std::function<void(QMessageBox&)>& user) {
    // The previous backend is kept so that it can be put back once the box is answered.
    MessageBackend* script = MessageService::setBackend(nullptr);
    bool seen = false;
    QTimer watch;  // stops with the call: nothing of it runs after
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QPointer<QMessageBox> box(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        // The timer goes on firing while the wait and `user` below process events; `seen` keeps
        // the callback from entering itself and hands over just the first box.
        if (!box || seen || !box->isVisible()) return;
        seen = true;
        if (QTest::qWaitForWindowExposed(box)) user(*box);
        else ADD_FAILURE() << "the box never showed";
        // The pointer is null if the box was destroyed meanwhile. A box left open would keep
        // show() from returning, so it is reported and then closed.
        if (box && box->isVisible()) {
            ADD_FAILURE() << "the box still open";
            box->buttons().back()->click();
        }
    });
    watch.start();
    const int answer = MessageService::show(text, buttons, MsgIcon::Exclamation);
    watch.stop();
    MessageService::setBackend(script);
    if (!seen) ADD_FAILURE() << "no box showed";
    return answer;
}

std::vector<std::string> programBoxFaults(const std::string& text, MsgButtons buttons) {
    // Stands unless the callback replaces it, so a box that never came can't pass for one without
    // faults.
    std::vector<std::string> faults{"no box showed"};
    answerProgramBox(text, buttons, [&](QMessageBox& box) {
        faults = shownBoxFaults(box, text);
        if (QAbstractButton* escape = box.escapeButton()) escape->click();
        else box.buttons().back()->click();
    });
    return faults;
}

}  // namespace corvanta::testing
