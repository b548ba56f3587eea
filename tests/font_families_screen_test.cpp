// The program at the families users have (Noto Sans, Liberation Sans) as well as the one the suite
// measures at (DejaVu Sans), at small, middle and large desktop sizes: what must hold at any font.
// Every window and box stands within the screen, no caption or box text is cut without its tip, and
// a label the program writes while its window is open (the batch window's LEA and step) keeps its
// place and height whatever its text.
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>

#include "batch/batch_window.h"
#include "core/window_placement.h"
#include "support/desktop_font.h"
#include "support/every_dialog.h"
#include "support/main_window_fixture.h"
#include "support/program_box.h"
#include "support/whole_texts.h"
#include "support/window_system.h"

namespace font_families_screen_test {

using namespace corvanta;
using namespace corvanta::testing;

namespace {

class FontFamiliesTest : public MainWindowFixture {};

// The labels the batch window writes at every LEA and step of a run, as they stand idle and once
// the run has named an LEA, a step and its percentage: each where it stood, as high, empty or not.
std::vector<std::string> runLabelsThatMove(batch::BatchWindow& w) {
    const std::vector<QLabel*> labels{w.lblStatus, w.lblBatchName, w.lblPercent};
    std::vector<QRect> idle;
    for (const QLabel* l : labels) idle.push_back(l->geometry());
    w.showLea("Kestrel Montessori Charter");
    w.showStep("Processing [Revenue Limit]");
    w.showProgress(800, "10 %");
    QApplication::processEvents();
    std::vector<std::string> moved;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QRect now = labels[i]->geometry();
        if (now.topLeft() != idle[i].topLeft() || now.height() != idle[i].height())
            moved.push_back(labels[i]->objectName().toStdString() + " at " + text(idle[i]) + " idle, at " + text(now) +
                            " with \"" + labels[i]->text().toStdString() + "\"");
    }
    return moved;
}

TEST_F(FontFamiliesTest, AtEveryFamilyEveryWindowAndBoxStaysOnTheScreenItsTextsWholeOrTippedItsLabelsSteady) {
    logOnAs(2);
    open();
    const auto windows = everyDialog();
    const auto boxes = longPathBoxTexts(dir.path());
    for (const char* family : {"Noto Sans", "Liberation Sans", "DejaVu Sans"}) {
        for (int points : {9, 11, 14, 15, 18}) {
            DesktopFontSize desktop(family, points);
            const std::string at = std::string(family) + " " + std::to_string(points) + " pt";
            ASSERT_EQ(QFontInfo(QApplication::font()).family().toStdString(), family) << "the set-up installs it";
            const auto expectWithin = [&](QWidget& window) {
                const QRect area = availableScreenArea(&window);
                EXPECT_TRUE(area.contains(window.frameGeometry())) << text(window.frameGeometry()) << " on " << text(area);
                EXPECT_EQ(textsCutWithoutTip(window), std::vector<std::string>{});
            };
            {
                SCOPED_TRACE("main window at " + at);
                settle();
                expectWithin(w());
            }
            for (const auto& [what, make] : windows) {
                SCOPED_TRACE(std::string(what) + " at " + at);
                std::unique_ptr<QWidget> shown = make();
                shown->show();
                expectWithin(*shown);
                if (auto* batch = qobject_cast<batch::BatchWindow*>(shown.get()))
                    EXPECT_EQ(runLabelsThatMove(*batch), std::vector<std::string>{});
                shown->hide();
            }
            OffscreenScreenWidth screen(1024, 768);
            for (const auto& [what, text] : boxes) {
                SCOPED_TRACE(what + " at " + at + " on 1024x768");
                EXPECT_EQ(programBoxFaults(text), std::vector<std::string>{});
            }
        }
    }
}

}  // namespace

}  // namespace font_families_screen_test
