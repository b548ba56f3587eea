/*
 * Turns the lines of a two-column page into label and field entries appended to its PageSpec. No
 * widget is made here; EntryPage builds them later from the finished table. Each line gives a
 * caption, a line number and two numeric boxes, with sizes from the style unless the line sets its
 * own.
 */
#include "screens/framework/field_table.h"

namespace corvanta::screens {

namespace {

// An empty tag also means disabled: "elem" opens the box, "disabled;elem" and "" do not.
bool designedEnabled(const std::string& tag) {
    return !tag.empty() && tag.find("disabled") == std::string::npos;
}

FieldSpec box(const std::string& column, const std::string& tag, int tab, int left, int top, const std::string& tip,
              const TwoColumnStyle& style) {
    FieldSpec f;
    f.name = "txt" + column;
    f.kind = FieldKind::Numeric;
    f.format = style.format;
    f.left = left;
    f.top = top;
    f.width = style.boxWidth;
    f.height = style.boxHeight;
    f.tabIndex = tab;
    f.tag = tag;
    f.toolTip = tip;
    f.enabled = designedEnabled(tag);
    f.digits = f.enabled ? style.digits : style.disabledDigits;
    return f;
}

}  // namespace

void addTwoColumnLines(PageSpec& page, const std::vector<TwoColumnLine>& lines, const TwoColumnStyle& style) {
    for (const TwoColumnLine& l : lines) {
        const std::string tip = !l.toolTip.empty() ? l.toolTip : l.colon ? l.caption + ":" : l.caption;
        // A place of the line's own replaces the shift too: with shift 200 the elementary box
        // stands at 6820 + 200 = 7020, but with elemLeft 7000 it stands at 7000.
        auto or_ = [](int own, int common) { return own ? own : common; };
        const LineGeometry& at = l.at;
        page.labels.push_back({"lblFields", l.caption, style.captionLeft, or_(at.captionTop, l.top),
                               or_(at.captionWidth, style.captionWidth), l.captionHeight, LabelStyle::Caption,
                               l.captionToolTip.empty() ? tip : l.captionToolTip});
        page.labels.push_back({"lblFields1", l.line, or_(at.lineLeft, style.lineLeft + l.shift), l.top,
                               or_(at.lineWidth, style.lineWidth), or_(at.lineHeight, style.boxHeight),
                               LabelStyle::LineNumber, {}});
        // The elementary box goes in before the high-school one, so with equal tab indexes
        // EntryPage's stable sort keeps it first.
        page.fields.push_back(
            box(l.elem, l.elemTag, l.elemTab, or_(at.elemLeft, style.elemLeft + l.shift), l.top, tip, style));
        page.fields.push_back(box(l.high, l.highTag, l.highTab, or_(at.highLeft, style.highLeft + l.shift), l.top,
                                  l.highToolTip.empty() ? tip : l.highToolTip, style));
    }
}

void addColumnHeadings(PageSpec& page, int top, const TwoColumnStyle& style) {
    page.labels.push_back(
        {"lblFieldsHE", "Elementary", style.elemLeft, top, style.boxWidth, 336, LabelStyle::ColumnHeading, {}});
    page.labels.push_back(
        {"lblFieldsHH", "High School", style.highLeft, top, style.boxWidth, 336, LabelStyle::ColumnHeading, {}});
}

}  // namespace corvanta::screens
