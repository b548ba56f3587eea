#pragma once
// Paints laid-out pages with QPainter: onto a printer, into a PDF file and in the preview.
#include <QPainter>
#include <QPagedPaintDevice>
#include <vector>

#include "printing/display_list.h"

namespace corvanta::printing {

// Paints one page; the painter's unit must be the twip of the laid-out page (see scaleToTwips).
void paintPage(QPainter& painter, const RenderedPage& page);
// Scales a painter on a device of the given resolution so that one unit is one laid-out twip.
void scaleToTwips(QPainter& painter, double dpiX, double dpiY, double reportScale);
// Sets the device to the report's paper and orientation, without margins (the layout keeps its
// own), and paints every page. False when the device cannot be opened.
bool paintReport(QPagedPaintDevice& device, const RenderedReport& report, double dpi);
// The pages of several reports one after another, each in its own paper and orientation.
bool paintReports(QPagedPaintDevice& device, const std::vector<const RenderedReport*>& reports, double dpi);

}  // namespace corvanta::printing
