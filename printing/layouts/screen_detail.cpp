/*
 * Converts the page tables of entry screens into printed detail controls and wraps them in the
 * shared frame. For each page, labels and fields are matched into rows by their vertical position,
 * sorted, and then laid out again from a running vertical offset, so screen coordinates decide
 * order and column but not the printed position. The override table can replace wording, drop
 * lines or keep closed boxes printing figures. A finished layout can also be turned into a one-row
 * recordset of Nulls for printing a blank form.
 */
#include "printing/layouts/screen_detail.h"

#include <algorithm>
#include <cmath>

#include "printing/layouts/layout_frame.h"
#include "core/qt_text.h"

namespace corvanta::printing {

namespace {

using screens::FieldSpec;
using screens::LabelSpec;
using screens::LabelStyle;
using screens::PageSpec;

constexpr int kSameRow = 60;    // twips within which a label and a box stand on one line
constexpr int kGap = 60;        // between printed lines
constexpr int kBoxHeight = 300;

const FontSpec kCaptionFont = arial(8.25);
const FontSpec kLineFont = arial(8.25, true);
const FontSpec kHeadingFont = arial(9, true);
const FontSpec kValueFont = courier(9, false);


// The value columns of a page: the distinct lefts of its fields, close lefts taken as one.
std::vector<int> valueColumns(const PageSpec& page) {
    std::vector<int> lefts;
    for (const auto& f : page.fields) lefts.push_back(f.left);
    std::sort(lefts.begin(), lefts.end());
    std::vector<int> columns;
    // Each left is compared with the last column kept, not with its neighbour. Lefts 1000, 1250
    // and 1350 give columns 1000 and 1350: 1250 is within 300 of 1000, but 1350 is not.
    for (int l : lefts)
        if (columns.empty() || l - columns.back() > 300) columns.push_back(l);
    return columns;
}

// Picks the nearest column, the leftmost on a tie. Index 0 prints in the first position and any
// later index in the second; an empty list also gives the first.
std::pair<int, int> printedColumn(const std::vector<int>& columns, int left) {
    size_t best = 0;
    for (size_t i = 1; i < columns.size(); ++i)
        if (std::abs(columns[i] - left) < std::abs(columns[best] - left)) best = i;
    return best == 0 ? std::pair{kFirstValueLeft, kFirstValueWidth} : std::pair{kSecondValueLeft, kSecondValueWidth};
}

// The pointers refer into the page's own label and field vectors, so a row must not outlive the
// page or survive a change to those vectors.
struct Row {
    int top = 0;
    int order = 0;  // headings before the line at the same top
    const LabelSpec* label = nullptr;
    const LabelSpec* lineNumber = nullptr;
    std::vector<const FieldSpec*> fields;
};

// A page title, heading or column heading: printed on the page of the first line under it.
ReportControl screenHeading(ReportControl c) {
    c.keepWithNext = true;
    return c;
}

// The printed wording of a screen text.
QString printedText(const LayoutOverrides& o, const std::string& text) {
    auto it = o.texts.find(text);
    return q(it != o.texts.end() ? it->second : text);
}

}  // namespace

std::vector<ReportControl> screenDetail(const std::vector<PageSpec>& pages, const LayoutOverrides& o) {
    std::vector<ReportControl> out;
    int y = 0;
    // Runs on across pages, so captions without a line number get distinct control names.
    int unnamed = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        const PageSpec& page = pages[p];
        const auto columns = valueColumns(page);
        // Titles are matched to pages by index, and the list may be shorter than the pages. On a
        // first page with a title and column headings, the title prints at 0, the headings at 360
        // and the first row at 720.
        if (p < o.pageTitles.size() && !o.pageTitles[p].empty()) {
            out.push_back(screenHeading(label(QStringLiteral("lblPage%1").arg(p + 1), q(o.pageTitles[p]), kCaptionLeft, y,
                                        9720, kBoxHeight, courier(9.75), Align::Center)));
            y += kBoxHeight + kGap;
        }

        std::vector<Row> rows;
        std::vector<const LabelSpec*> columnHeadings;
        for (const auto& l : page.labels) {
            if (l.style == LabelStyle::Heading) rows.push_back({l.top, 0, &l, nullptr, {}});
            else if (l.style == LabelStyle::Caption) rows.push_back({l.top, 1, &l, nullptr, {}});
            else if (l.style == LabelStyle::ColumnHeading) columnHeadings.push_back(&l);
        }
        // Needs a second pass because a line number may come before its caption in the table. Each
        // number goes to the first caption row within 60 twips that has none yet.
        for (const auto& l : page.labels) {
            if (l.style != LabelStyle::LineNumber) continue;
            for (auto& r : rows)
                if (r.order == 1 && !r.lineNumber && std::abs(r.top - l.top) <= kSameRow) { r.lineNumber = &l; break; }
        }
        // A field joins the first caption row within 60 twips, in label order since the rows are
        // not sorted yet. Heading rows take no fields, and a field with no caption near enough is
        // not printed.
        for (const auto& f : page.fields)
            for (auto& r : rows)
                if (r.order == 1 && std::abs(r.top - f.top) <= kSameRow) { r.fields.push_back(&f); break; }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.top != b.top ? a.top < b.top : a.order < b.order; });

        // Column headings print above all rows of the page, whatever their top on the screen.
        if (!columnHeadings.empty()) {
            for (const LabelSpec* h : columnHeadings) {
                auto [left, width] = printedColumn(columns, h->left);
                out.push_back(screenHeading(label(QStringLiteral("lblHead%1_%2").arg(p + 1).arg(left), printedText(o, h->text),
                                            left, y, width, kBoxHeight, kHeadingFont, Align::Right)));
            }
            y += kBoxHeight + kGap;
        }

        for (const Row& r : rows) {
            if (r.order == 0) {
                out.push_back(screenHeading(label(QStringLiteral("lblHeading%1_%2").arg(p + 1).arg(r.top),
                                            printedText(o, r.label->text), kCaptionLeft, y, 9720, kBoxHeight,
                                            kHeadingFont, Align::Left, true)));
                y += kBoxHeight + kGap;
                continue;
            }
            const std::string line = r.lineNumber ? r.lineNumber->text : std::string();
            // Skipping before y advances closes up the space of a hidden line. Its fields go with
            // it, while headings have no line number and cannot be hidden this way.
            if (!line.empty() && o.hiddenLines.count(line)) continue;
            const QString key = line.empty() ? QStringLiteral("%1").arg(++unnamed) : q(line);
            // A caption set for the line number wins over a replacement found by the screen's
            // text.
            auto caption = o.captions.find(line);
            const QString text = caption != o.captions.end() ? q(caption->second) : printedText(o, r.label->text);
            // A label of up to 300 prints 300 high, and a taller one 450 whatever its size, so the
            // next row starts 360 or 510 lower.
            const int height = r.label->height > kBoxHeight ? 450 : kBoxHeight;
            out.push_back(label("cap" + key, text, kCaptionLeft, y, kCaptionWidth, height, kCaptionFont,
                                Align::Left, true));
            if (!line.empty())
                out.push_back(label("lin" + key, q(line), kLineLeft, y, kLineWidth, kBoxHeight, kLineFont, Align::Center));
            for (const FieldSpec* f : r.fields) {
                auto [left, width] = printedColumn(columns, f->left);
                const QString column = q(f->column());
                // A column listed in totals skips the shading and falls through to a bound box. A
                // shaded cell gets neither a text box nor a rule.
                if (f->tag.find("disabled") != std::string::npos && !o.totals.count(f->column())) {
                    // A cell the state form leaves empty for this column prints shaded.
                    ReportControl shade = label("shd" + column, {}, left, y, width, kBoxHeight, kValueFont);
                    shade.opaque = true;
                    shade.backColor = kRuleFill;
                    out.push_back(shade);
                    continue;
                }
                out.push_back(textBox(q(f->name), column, left, y, width, kBoxHeight, kValueFont,
                                      q(f->format.pattern), Align::Right));
                out.push_back(rule("ln" + column, left, y + kBoxHeight, width));
            }
            y += height + kGap;
        }
        // Widens the space after a page's last row from 60 to 120 twips.
        y += kGap;
    }
    return out;
}

// detailHeight stays 0, so frameLayout measures it from the generated controls, and the default
// page break starts each record on a new page.
ReportLayout entryScreenLayout(const QString& name, int width, const std::vector<PageSpec>& pages,
                               const LayoutOverrides& overrides) {
    FrameSpec frame;
    frame.name = name;
    frame.width = width;
    frame.detail = screenDetail(pages, overrides);
    return frameLayout(frame);
}

// Collects columns from every section, so bound boxes and sums outside the detail find their
// column too. Double serves for text columns as well because the row holds only Nulls.
std::unique_ptr<Recordset> blankRow(const ReportLayout& layout) {
    std::vector<FieldInfo> fields;
    for (const auto& s : layout.sections)
        for (const auto& c : s.controls)
            if ((c.kind == ControlKind::TextBox || c.kind == ControlKind::Function) && !c.dataField.isEmpty()) {
                FieldInfo f;
                f.name = c.dataField.toStdString();
                f.type = FieldType::Double;
                fields.push_back(f);
            }
    auto rs = std::make_unique<Recordset>(fields, "blank " + layout.name.toStdString());
    // The row needs one value per field, in the same number as the list above.
    rs->appendLoadedRow(std::vector<Value>(fields.size(), Value::null()));
    rs->moveFirst();
    return rs;
}

}  // namespace corvanta::printing
