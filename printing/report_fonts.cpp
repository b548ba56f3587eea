#include "printing/report_fonts.h"

#include <QTextLayout>
#include <QTextOption>
#include <map>
#include <memory>
#include <tuple>

namespace corvanta::printing {

QString installedFamily(const QString& family) {
    if (family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
        family.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return family;
}

QFont fontFor(const FontSpec& spec) {
    QFont f(installedFamily(spec.family));
    f.setPixelSize(qMax(1, qRound(spec.points * 20.0)));
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    // Unhinted outlines measure the same on the screen, the printer and in PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

namespace {

using FontKey = std::tuple<QString, double, bool, bool, bool>;

struct Entry {
    QFont font;
    QFontMetricsF metrics;
    explicit Entry(const QFont& f) : font(f), metrics(f) {}
};

const Entry& entryFor(const FontSpec& spec) {
    static std::map<FontKey, std::unique_ptr<Entry>> cache;
    FontKey key{spec.family.toLower(), spec.points, spec.bold, spec.italic, spec.underline};
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, std::make_unique<Entry>(fontFor(spec))).first;
    return *it->second;
}

}  // namespace

const QFont& cachedFont(const FontSpec& spec) { return entryFor(spec).font; }

const QFontMetricsF& metricsFor(const FontSpec& spec) { return entryFor(spec).metrics; }

double lineHeight(const FontSpec& spec) { return metricsFor(spec).height(); }

QStringList wrapText(const QString& text, const FontSpec& spec, double width, bool wrap) {
    QStringList out;
    if (text.isEmpty()) return out;
    const Entry& e = entryFor(spec);
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normal.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        if (!wrap || para.isEmpty() || e.metrics.horizontalAdvance(para) <= width) {
            out << para;
            continue;
        }
        QTextLayout layout(para, e.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = para.mid(line.textStart(), line.textLength());
            // The blanks at a break belong to neither line.
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

}  // namespace corvanta::printing
