// The importers' answer box on a real X server (Xvfb, 800 by 600) under each window manager that
// frames a window, at 18 pt, with a question taller than the screen, as the first window shown (its
// frame learnt only once the window manager has framed it): once framed, it stands, frame
// included, inside the screen, its four buttons in view below the question, which scrolls to its
// last line. Each case runs in a process of its own, with an X server of its own.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest/QTest>

#include "dialogs/message_box.h"
#include "support/core_fixture.h"
#include "support/desktop_font.h"
#include "support/x11_other_client.h"

namespace x11_answer_box_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

const QRect kScreen(0, 0, 800, 600);

class X11AnswerBox : public ProgramOnX11<CoreFixture> {
protected:
    X11AnswerBox() : ProgramOnX11(kScreen.size()) {}
};

// What is wrong with the shown box's buttons and question; empty where nothing is.
std::vector<std::string> faultsOf(MessageBoxForm& box) {
    std::vector<std::string> faults;
    auto* view = box.findChild<QTextEdit*>("lblMessage");
    if (!view) return {"no question shows"};
    for (auto* b : box.findChildren<QPushButton*>())
        if (!box.rect().contains(b->geometry()) || b->y() <= view->geometry().bottom())
            faults.push_back(b->text().toStdString() + " is not in view below the question");
    QScrollBar* down = view->verticalScrollBar();
    down->setValue(down->maximum());
    if (view->document()->size().height() - down->value() > view->viewport()->height())
        faults.push_back("the question's last line is out of view");
    return faults;
}

TEST_P(X11AnswerBox, AQuestionTallerThanTheScreenScrollsInsideItOnceFramedWithTheButtonsInView) {
    const DesktopFontSize desktop(18);
    QString key = "FISCAL_YEAR=2003 and  PERIOD_ID=2 and  COUNTY_ID=7 and  SCHOOL_DISTRICT_ID=61004 and  SCHOOL_ID = 730020";
    for (int i = 0; i < 3; ++i) key += " and " + key;
    MessageBoxForm box("Record for  " + key + " already exists. Do you want to Overwrite?",
                       "Importing ASCII File - Attendance Charter School - Block Grant");
    box.show();
    const QRect area = box.screen()->availableGeometry();
    EXPECT_TRUE(toldFrameInside(box, area));
    // What the program hears of the frame comes after what the other client reads.
    if (!QTest::qWaitFor([&] { return faultsOf(box).empty(); }, 5000))
        EXPECT_EQ(faultsOf(box), std::vector<std::string>{});
    QTest::mouseClick(box.findChild<QPushButton*>("cmdAction_3"), Qt::LeftButton);
    EXPECT_EQ(box.answer(), answer::NoToAll);
}

INSTANTIATE_TEST_SUITE_P(EachWindowManager, X11AnswerBox, ::testing::ValuesIn(everyFramingWindowManager()), caseNameOf);

}  // namespace

}  // namespace x11_answer_box_test
