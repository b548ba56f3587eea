#pragma once
// What a laid-out report puts where: per page, the texts, rules and bars with their positions in
// twips from the top left corner of the page. The printer, the PDF file and the preview paint
// from it, and tests read it.
#include <QColor>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

struct TextLine {
    QString text;
    double top = 0;     // from the top of the item
    double height = 0;
};

struct DisplayItem {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    int page = 0;       // 1-based
    QString section;    // names as the layout spells them
    QString control;
    QRectF rect;        // twips on the page; a Line is its top edge
    QString text;       // the whole text shown (labels after the caption codes, formatted values)
    std::vector<TextLine> lines;  // the text as wrapped into the control's width and shown
    FontSpec font;
    Align align = Align::Left;
    bool opaque = false;
    bool keepWithNext = false;  // a heading, laid out on the page of what follows it
    QColor backColor = Qt::white;
    QColor foreColor = Qt::black;
};

struct RenderedPage {
    std::vector<DisplayItem> items;
};

struct RenderedReport {
    QPageSize::PageSizeId paper = kPrintPaper;
    Orientation orientation = Orientation::Portrait;  // as the job took it
    double pageWidth = 0;   // twips of the laid-out page (the paper, or more when a wide layout is shrunk to fit)
    double pageHeight = 0;
    double scale = 1.0;     // paper size / laid-out page size: below 1 when the layout is wider than the paper
    std::vector<RenderedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The same report with only the pages from `from` to `to` (counted from 1, both included).
    RenderedReport pageRange(int from, int to) const;
    // Every item, page by page, in the order they were laid out.
    std::vector<DisplayItem> items() const;
    // The items of one control (name without regard to case), on every page or on one page.
    std::vector<DisplayItem> find(const QString& control, int page = 0) const;
    // The texts of one page in layout order.
    QStringList texts(int page) const;
};

}  // namespace corvanta::printing
