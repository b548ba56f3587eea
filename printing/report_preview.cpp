/*
 * Shows a laid-out report page by page in a modal dialog and sends the same pages to the printer
 * or a PDF file. The dialog holds the rendered report, and the canvas inside the scroll area
 * paints from it by reference. Page changes go through showPage, which keeps the canvas, the label
 * and the buttons in step. Zoom changes go through applyZoom, which turns the combo box choice
 * and, for the fitting zooms, the viewport size into pixels per twip.
 */
#include "printing/report_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/outer_size.h"
#include "printing/report.h"
#include "printing/report_message.h"
#include "printing/report_painter.h"

namespace corvanta::printing {

// One page on grey, at the preview's zoom.
class PageCanvas : public QWidget {
public:
    // Keeps a reference, so the rendered report must stay in place as long as the canvas paints.
    PageCanvas(const RenderedReport& rendered, QWidget* parent) : QWidget(parent), rendered_(rendered) {
        setObjectName(QStringLiteral("picPage"));
        // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void setPage(int page) { page_ = page, update(); }
    // Resizing the widget is what gives the scroll area its new range. A page of 12240 by 15840
    // twips at scale 1 and 96 dpi has a factor of 96 / 1440, so it takes 816 by 1056 pixels and
    // the canvas 840 by 1080.
    void setPixelsPerTwip(double f) {
        factor_ = f;
        const QSize page = pageSize();
        resize(page.width() + 2 * kBorder, page.height() + 2 * kBorder);
        // A resize to the same rounded size causes no repaint, so one is asked for here.
        update();
    }
    QSize pageSize() const {
        return QSize(qRound(rendered_.pageWidth * rendered_.scale * factor_),
                     qRound(rendered_.pageHeight * rendered_.scale * factor_));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QRect paper(QPoint(kBorder, kBorder), pageSize());
        // The shadow goes down before the paper, which covers all but 3 pixels at the right and
        // bottom.
        p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(paper, Qt::white);
        // Pages count from 1. A report without pages leaves the blank sheet.
        if (page_ < 1 || page_ > rendered_.pageCount()) return;
        // Moved before scaling, so that the border counts in pixels and not in twips.
        p.translate(kBorder, kBorder);
        // Makes one painter unit one laid-out twip, as paintPage requires.
        p.scale(factor_ * rendered_.scale, factor_ * rendered_.scale);
        paintPage(p, rendered_.pages[static_cast<size_t>(page_ - 1)]);
    }

private:
    static constexpr int kBorder = 12;
    const RenderedReport& rendered_;
    int page_ = 1;
    double factor_ = 0.05;
};

namespace {

QToolButton* button(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

ReportPreview::ReportPreview(Report& report, RenderedReport rendered, QWidget* parent)
    : QDialog(parent), report_(report), rendered_(std::move(rendered)) {
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(report_.caption());
    setModal(true);

    auto* printButton = button(QStringLiteral("cmdPrint"), tr("&Print"), this);
    auto* pdfButton = button(QStringLiteral("cmdSavePdf"), tr("Save as P&DF..."), this);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    // zoom() depends on this order: the first two entries are known by index, and the others must
    // be a number followed by one "%" character.
    zoomBox_->addItems({tr("Fit Width"), tr("Whole Page"), QStringLiteral("50%"), QStringLiteral("75%"),
                        QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    first_ = button(QStringLiteral("cmdFirstPage"), QStringLiteral("|<"), this);
    previous_ = button(QStringLiteral("cmdPreviousPage"), QStringLiteral("<"), this);
    next_ = button(QStringLiteral("cmdNextPage"), QStringLiteral(">"), this);
    last_ = button(QStringLiteral("cmdLastPage"), QStringLiteral(">|"), this);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    auto* closeButton = button(QStringLiteral("cmdClose"), tr("&Close"), this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);
    bar->addWidget(zoomBox_);
    bar->addStretch();
    bar->addWidget(first_);
    bar->addWidget(previous_);
    bar->addWidget(pageLabel_);
    bar->addWidget(next_);
    bar->addWidget(last_);
    bar->addStretch();
    bar->addWidget(closeButton);

    // Takes the member, since the constructor's parameter has been moved from.
    canvas_ = new PageCanvas(rendered_, this);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrPage"));
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setWidget(canvas_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(printButton, &QToolButton::clicked, this, &ReportPreview::printReport);
    connect(pdfButton, &QToolButton::clicked, this, &ReportPreview::savePdf);
    connect(first_, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(previous_, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(next_, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(last_, &QToolButton::clicked, this, &ReportPreview::lastPage);
    connect(closeButton, &QToolButton::clicked, this, &QDialog::accept);
    // Connected only after the list is filled and the canvas exists, because adding the first
    // entry already changes the current index.
    connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });

    // The fitting zooms follow the visible area of the page.
    scroll_->viewport()->installEventFilter(this);
    resize(insideSize(report_.previewSize()));  // the layout's size is the window's outer one
    // The viewport may not have its final size before the dialog is shown; its resize event then
    // fits the page again.
    applyZoom();
    showPage(1);
}

// Only the two fitting zooms, index 0 and 1, depend on the viewport. The event is passed on, so
// the scroll area still handles it.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoomBox_->currentIndex() <= 1)
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

ReportPreview::~ReportPreview() = default;

double ReportPreview::zoom() const {
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double natural = dpi / kTwipsPerInch;  // 100 %
    const QString choice = zoomBox_->currentText();
    const QSize view = scroll_->viewport()->size();
    const double width = rendered_.pageWidth * rendered_.scale, height = rendered_.pageHeight * rendered_.scale;
    // The 28 pixels are the canvas's two borders of 12 and 4 to spare: a view 740 wide gives a
    // page of 712 and a canvas of 736, which needs no horizontal scroll bar. The lower limit keeps
    // the factor positive in a tiny view.
    if (zoomBox_->currentIndex() == 0) return std::max(0.01, (view.width() - 28) / width);
    if (zoomBox_->currentIndex() == 1) return std::max(0.01, std::min((view.width() - 28) / width, (view.height() - 28) / height));
    // "150%" loses its last character and gives 1.5 times the natural size, or 0.1 pixels per twip
    // at 96 dpi.
    return natural * QStringView(choice).chopped(1).toDouble() / 100.0;
}

void ReportPreview::applyZoom() {
    if (canvas_) canvas_->setPixelsPerTwip(zoom());
}

void ReportPreview::showPage(int page) {
    const int count = rendered_.pageCount();
    // Out-of-range pages are pulled to the nearest end. The inner max keeps the upper bound from
    // falling below 1 when there are no pages, as std::clamp requires.
    page_ = std::clamp(page, 1, std::max(1, count));
    canvas_->setPage(page_);
    scroll_->verticalScrollBar()->setValue(0);
    pageLabel_->setText(tr("Page %1 of %2").arg(page_).arg(count));
    first_->setEnabled(page_ > 1);
    previous_->setEnabled(page_ > 1);
    next_->setEnabled(page_ < count);
    last_->setEnabled(page_ < count);
}

void ReportPreview::printReport() { report_.printRendered(rendered_, true, this); }

void ReportPreview::savePdf() {
    // A job name set on the report goes before one derived from its caption. An empty path means
    // the user cancelled, and nothing is exported.
    const QString path =
        askPdfFileName(report_.hasJobName() ? report_.jobName() : pdfNameFor(report_.caption()));
    if (!path.isEmpty()) report_.exportRendered(rendered_, path);
}

// Home and End turn pages only with Ctrl; without it they go on to QDialog like other keys, among
// them Escape, which closes the dialog.
void ReportPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: previousPage(); return;
    case Qt::Key_Home: if (event->modifiers() & Qt::ControlModifier) { firstPage(); return; } break;
    case Qt::Key_End: if (event->modifiers() & Qt::ControlModifier) { lastPage(); return; } break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}


}  // namespace corvanta::printing
