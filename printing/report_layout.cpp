/*
 * Looks up sections and controls by name and builds the controls that layout tables hold. The
 * lookups end in one linear search that gives the first match, so of two equal names in a list the
 * later one is not reached. The pointer forms answer null for an unknown name; the reference forms
 * raise an error instead. Results point into the layout's own vectors, so adding or removing
 * elements there can leave them dangling.
 */
#include "printing/report_layout.h"

#include "engines/interface/vb_error.h"

namespace corvanta::printing {

namespace {

template <typename T>
T* findByName(std::vector<T>& items, QStringView name) {
    for (auto& item : items)
        if (item.name.compare(name, Qt::CaseInsensitive) == 0) return &item;
    return nullptr;
}

// Does not return, so the callers need no return after it. A missing Total in section Detail reads
// "Control 'Total' not found in 'Detail'".
[[noreturn]] void notFound(const char* what, QStringView name, const QString& owner) {
    throw VbError(vberr::SubscriptOutOfRange,
                  QStringLiteral("%1 '%2' not found in '%3'").arg(QLatin1String(what), name, owner).toStdString());
}

}  // namespace

ReportControl* ReportSection::findControl(QStringView n) { return findByName(controls, n); }
// The cast lets both overloads share one search, which only reads; the result is const again on
// return.
const ReportControl* ReportSection::findControl(QStringView n) const {
    return const_cast<ReportSection*>(this)->findControl(n);
}
ReportControl& ReportSection::control(QStringView n) {
    if (auto* c = findControl(n)) return *c;
    notFound("Control", n, name);
}
const ReportControl& ReportSection::control(QStringView n) const { return const_cast<ReportSection*>(this)->control(n); }

ReportSection* ReportLayout::findSection(QStringView n) { return findByName(sections, n); }
const ReportSection* ReportLayout::findSection(QStringView n) const {
    return const_cast<ReportLayout*>(this)->findSection(n);
}
ReportSection& ReportLayout::section(QStringView n) {
    if (auto* s = findSection(n)) return *s;
    notFound("Section", n, name);
}
const ReportSection& ReportLayout::section(QStringView n) const { return const_cast<ReportLayout*>(this)->section(n); }

// Sections are searched in stored order, hidden ones too, and the first hit wins.
ReportControl* ReportLayout::findControl(QStringView n) {
    for (auto& s : sections)
        if (auto* c = s.findControl(n)) return c;
    return nullptr;
}
ReportControl& ReportLayout::control(QStringView n) {
    if (auto* c = findControl(n)) return *c;
    notFound("Control", n, name);
}

ReportControl label(const QString& name, const QString& caption, int left, int top, int width, int height,
                    const FontSpec& font, Align align, bool canGrow) {
    ReportControl c;
    c.kind = ControlKind::Label;
    c.name = name;
    c.caption = caption;
    c.left = left, c.top = top, c.width = width, c.height = height;
    // Set even when it equals the layout's base font, so a later change of the base font does not
    // reach this control.
    c.font = font;
    c.align = align;
    c.canGrow = canGrow;
    return c;
}

ReportControl textBox(const QString& name, const QString& dataField, int left, int top, int width, int height,
                      const FontSpec& font, const QString& format, Align align, bool canGrow) {
    // The kind has to be set after this call, because label() has already filled in its own.
    ReportControl c = label(name, {}, left, top, width, height, font, align, canGrow);
    c.kind = ControlKind::TextBox;
    c.dataField = dataField;
    c.format = format;
    return c;
}

ReportControl sumOf(const QString& name, const QString& dataField, int left, int top, int width, int height,
                    const FontSpec& font, const QString& format, Align align) {
    ReportControl c = textBox(name, dataField, left, top, width, height, font, format, align);
    c.kind = ControlKind::Function;
    return c;
}

ReportControl rule(const QString& name, int left, int top, int width) {
    ReportControl c;
    c.kind = ControlKind::Line;
    c.name = name;
    // The painter draws a line item along its top edge, so a height has no use here.
    c.left = left, c.top = top, c.width = width, c.height = 0;
    return c;
}

ReportControl bar(const QString& name, int left, int top, int width, int height, const QColor& fill) {
    ReportControl c;
    c.kind = ControlKind::Shape;
    c.name = name;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.opaque = true;
    c.backColor = fill;
    return c;
}

}  // namespace corvanta::printing
