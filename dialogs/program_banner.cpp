/*
 * Builds the white banner panel from two pieces of text made here, the fiscal year and the
 * version, plus the program title and the division's name. The year texts come from the
 * compile-time edition year, while the version's tail is read from the application state at each
 * call.
 */
#include "dialogs/program_banner.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app_state.h"

namespace corvanta {

std::string editionFiscalYearText() {
    // The second year's last two digits: 2004 gives "04".
    return std::to_string(kEditionFiscalYear) + " - " + std::to_string(kEditionFiscalYear + 1).substr(2, 2);
}

std::string editionVersionText() {
    return "Version " + std::to_string(kEditionFiscalYear) + "-" + app().gVersionText;
}

const char* issuingDivisionText() { return "Vardenne Department of Education - School Fiscal Services Division"; }

QFrame* makeProgramBanner(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName("Picture3");
    panel->setFrameShape(QFrame::StyledPanel);
    // A child widget paints its palette's Window colour only with this set; without it the white
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    panel->setPalette(pal);

    auto label = [panel](const char* name, const std::string& text) {
        auto* l = new QLabel(QString::fromStdString(text), panel);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    QLabel* title = label("Label7", programTitle());
    QFont big = title->font();
    big.setPointSize(24);
    big.setBold(true);
    title->setFont(big);
    QLabel* division = label("Label6", issuingDivisionText());
    QLabel* year = label("lblFiscalYear", editionFiscalYearText());
    // The year is sized relative to the label's own font, so it follows the desktop's, whereas the
    // title has a fixed size.
    QFont yearFont = year->font();
    yearFont.setPointSize(yearFont.pointSize() + 4);
    year->setFont(yearFont);
    QLabel* version = label("lblVersion", editionVersionText());

    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(title);
    layout->addWidget(division);
    layout->addWidget(year);
    layout->addWidget(version);
    return panel;
}

}  // namespace corvanta
