#pragma once
// Fonts of the layouts on this platform: Courier New and Arial are drawn with Liberation Mono and
// Liberation Sans (same metrics). Fonts are sized in twips (pixel size = points x 20), so that
// text is measured and drawn in the layout's own unit on every device.
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include "printing/report_layout.h"

namespace corvanta::printing {

// The installed family that stands in for a layout's font family.
QString installedFamily(const QString& family);
QFont fontFor(const FontSpec& spec);
// The same font and its metrics, made once per spec.
const QFont& cachedFont(const FontSpec& spec);
const QFontMetricsF& metricsFor(const FontSpec& spec);
// Height of one line of text, twips.
double lineHeight(const FontSpec& spec);
// The text broken into the lines it takes in `width` twips: at line ends, then (when `wrap`) at word
// boundaries, inside a word only when the word alone is too wide.
QStringList wrapText(const QString& text, const FontSpec& spec, double width, bool wrap = true);

}  // namespace corvanta::printing
