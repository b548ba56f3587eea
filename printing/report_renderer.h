#pragma once
// Lays a report out into pages: the bands of the layout over the rows of its source, with group
// headers and footers, sums, page breaks, growing texts and the caption codes. A layout that asks
// for the page count (%P) is laid out a second time once the count is known.
#include <QDateTime>

#include "printing/display_list.h"
#include "printing/report_layout.h"
#include "printing/report_source.h"

namespace corvanta::printing {

// Raises ReportError when the source lacks a bound column or the layout's group sections have no
// group levels to follow.
RenderedReport renderReport(const ReportLayout& layout, const ReportSource& source, const QDateTime& printTime);

// The caption codes: %p page, %P pages, %d date (short form), %T time (long form), %i report title.
// Dates and times take the fixed United States forms, as everything the program prints does.
QString expandCaptionCodes(const QString& caption, int page, int pages, const QDateTime& printTime,
                           const QString& title);

// The text a bound value prints: its display format, or its plain text form; Null prints nothing.
QString displayText(const Value& value, const QString& format);

}  // namespace corvanta::printing
