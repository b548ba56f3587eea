#include "printing/report_painter.h"

#include <QPageLayout>
#include <algorithm>

#include "printing/report_fonts.h"

namespace corvanta::printing {

namespace {

Qt::Alignment alignmentOf(Align a) {
    switch (a) {
    case Align::Right: return Qt::AlignRight;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

constexpr double kRuleWidth = 15;  // one pixel of the old screen, in twips

}  // namespace

void scaleToTwips(QPainter& painter, double dpiX, double dpiY, double reportScale) {
    painter.scale(dpiX / kTwipsPerInch * reportScale, dpiY / kTwipsPerInch * reportScale);
}

void paintPage(QPainter& painter, const RenderedPage& page) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto& it : page.items) {
        switch (it.kind) {
        case DisplayItem::Kind::Box:
            painter.fillRect(it.rect, it.backColor);
            break;
        case DisplayItem::Kind::Line:
            painter.setPen(QPen(it.foreColor, kRuleWidth));
            painter.drawLine(QLineF(it.rect.left(), it.rect.top(), it.rect.right(), it.rect.top()));
            break;
        case DisplayItem::Kind::Text: {
            if (it.opaque) painter.fillRect(it.rect, it.backColor);
            if (it.lines.empty()) break;
            painter.setFont(cachedFont(it.font));
            painter.setPen(it.foreColor);
            const int flags = alignmentOf(it.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
            for (const auto& line : it.lines)
                painter.drawText(QRectF(it.rect.left(), it.rect.top() + line.top, it.rect.width(), line.height),
                                 flags, line.text);
            break;
        }
        }
    }
    painter.restore();
}

namespace {
// Puts the device on the paper the pages go on, in the report's orientation, without margins (the
// layout keeps its own).
void setPaper(QPagedPaintDevice& device, const RenderedReport& report, PaperSource paper) {
    const QPageSize size = paper == PaperSource::Report ? QPageSize(report.paper) : device.pageLayout().pageSize();
    device.setPageLayout(QPageLayout(size,
                                     report.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
}

// How much a laid-out page shrinks to go whole onto the device's page: 1 where it fits at its own
// size, else the smaller ratio of the two areas, so that nothing is cut and nothing distorted.
double fitOnDevicePage(const QPagedPaintDevice& device, const RenderedReport& report) {
    // In millimetres, the unit the papers are defined in (points are rounded to whole ones).
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Millimeter);
    constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;
    const double width = report.pageWidth * report.scale, height = report.pageHeight * report.scale;
    return std::min({1.0, area.width() * kTwipsPerMm / width, area.height() * kTwipsPerMm / height});
}
}  // namespace

bool paintReport(QPagedPaintDevice& device, const RenderedReport& report, double dpi, PaperSource paper) {
    return paintReports(device, {&report}, dpi, paper);
}

bool paintReports(QPagedPaintDevice& device, const std::vector<const RenderedReport*>& reports, double dpi,
                  PaperSource paper) {
    if (reports.empty()) return false;
    setPaper(device, *reports.front(), paper);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    bool first = true;
    for (const RenderedReport* report : reports) {
        for (int i = 0; i < report->pageCount(); ++i) {
            // A job's paper and orientation take effect on its first page.
            if (!first) {
                if (i == 0) setPaper(device, *report, paper);
                if (!device.newPage()) return false;
            }
            first = false;
            painter.save();
            scaleToTwips(painter, dpi, dpi, report->scale * fitOnDevicePage(device, *report));
            paintPage(painter, report->pages[static_cast<size_t>(i)]);
            painter.restore();
        }
    }
    return painter.end();
}

}  // namespace corvanta::printing
