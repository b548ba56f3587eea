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
// Whose paper the pages go on: each report's own (the program's PDF files), or the one the device
// was set up with (a printer: Printer Setup's choice, else the printer's own).
enum class PaperSource { Report, Device };
// Sets the device to the paper and the report's orientation, without margins (the layout keeps
// its own), and paints every page: at its own size where it fits the paper, else shrunk evenly to
// fit it whole. False when the device cannot be opened.
bool paintReport(QPagedPaintDevice& device, const RenderedReport& report, double dpi, PaperSource paper);
// The pages of several reports one after another, each in its own orientation.
bool paintReports(QPagedPaintDevice& device, const std::vector<const RenderedReport*>& reports, double dpi,
                  PaperSource paper);

}  // namespace corvanta::printing
