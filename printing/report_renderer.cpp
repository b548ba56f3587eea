#include "printing/report_renderer.h"

#include <QLocale>
#include <algorithm>
#include <optional>

#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "printing/report_error.h"
#include "printing/report_fonts.h"

namespace corvanta::printing {

namespace {

constexpr double kEps = 0.01;

// What one section is printed for: its row and the groups around it.
struct BandContext {
    int row = -1;        // the current row; -1 when the source has none
    int enclosing = 0;   // group levels around the section (detail: all of them)
    bool detail = false;
};

struct Band {
    const ReportSection* section = nullptr;
    double height = 0;
    bool hasContent = false;  // any visible control
    std::vector<DisplayItem> items;  // tops relative to the band
};

class Layouter {
public:
    Layouter(const ReportLayout& layout, const SourceSnapshot& rows, const QDateTime& time, int totalPages,
             RenderedReport& out)
        : layout_(layout), rows_(rows), time_(time), totalPages_(totalPages), out_(out) {
        for (const auto& s : layout_.sections) {
            switch (s.kind) {
            case SectionKind::ReportHeader: reportHeader_ = &s; break;
            case SectionKind::PageHeader: pageHeader_ = &s; break;
            case SectionKind::GroupHeader: groupHeaders_.push_back(&s); break;
            case SectionKind::Detail: detail_ = &s; break;
            case SectionKind::GroupFooter: groupFooters_.push_back(&s); break;
            case SectionKind::PageFooter: pageFooter_ = &s; break;
            case SectionKind::ReportFooter: reportFooter_ = &s; break;
            }
        }
        // Headers are listed outermost first, footers innermost first; a group's header and footer
        // come in pairs, so footers are matched to levels from the innermost one.
        const size_t groups = std::max(groupHeaders_.size(), groupFooters_.size());
        std::vector<const ReportSection*> footers(groups, nullptr);
        for (size_t i = 0; i < groupFooters_.size(); ++i) footers[groups - 1 - i] = groupFooters_[i];
        groupFooters_ = std::move(footers);
        if (groups > static_cast<size_t>(rows_.levelCount()))
            throw ReportError(reporterr::BadGrouping,
                              QStringLiteral("Report '%1' has %2 group level(s) but its data source has %3")
                                  .arg(layout_.name).arg(groups).arg(rows_.levelCount()));
    }

    void run() {
        const int n = rows_.rowCount();
        const int levels = rows_.levelCount();
        nextRow_ = n > 0 ? 0 : -1;
        newPage();
        for (int r = 0; r < n; ++r) {
            nextRow_ = r;
            for (int l = 0; l < levels; ++l)
                if (rows_.groupBegin(l, r) == r) placeSection(groupSection(groupHeaders_, l), {r, l + 1, false});
            placeSection(detail_, {r, levels, true});
            lastRow_ = r;
            for (int l = levels - 1; l >= 0; --l)
                if (rows_.groupEnd(l, r) == r + 1) placeSection(groupSection(groupFooters_, l), {r, l + 1, false});
        }
        placeSection(reportFooter_, {lastRow_, 0, false});
        releaseHeld(nullptr);
        finishPage();
    }

private:
    static const ReportSection* groupSection(const std::vector<const ReportSection*>& list, int level) {
        return level < static_cast<int>(list.size()) ? list[static_cast<size_t>(level)] : nullptr;
    }

    int pageNumber() const { return static_cast<int>(out_.pages.size()); }

    // --- values ---

    Value sumOver(int column, int begin, int end) const {
        Value acc = Value::null();
        for (int r = begin; r < end; ++r) {
            const Value& v = rows_.at(r, column);
            if (v.isNull() || v.isEmpty()) continue;
            acc = acc.isNull() ? v : acc + v;
        }
        return acc;
    }

    std::pair<int, int> range(const BandContext& ctx, int level) const {
        if (ctx.row < 0) return {0, 0};
        if (level < 0) return {0, rows_.rowCount()};
        return {rows_.groupBegin(level, ctx.row), rows_.groupEnd(level, ctx.row)};
    }

    Value boundValue(const ReportControl& c, const BandContext& ctx) const {
        if (ctx.row < 0) return Value::null();
        // The computed sum columns of the enclosing group levels, innermost first.
        for (int l = ctx.enclosing - 1; l >= 0; --l)
            for (const auto& sum : rows_.levels()[static_cast<size_t>(l)].sums)
                if (sum.name.compare(c.dataField, Qt::CaseInsensitive) == 0) {
                    auto [b, e] = range(ctx, l);
                    return sumOver(rows_.column(sum.field), b, e);
                }
        const int col = rows_.column(c.dataField);
        if (col < 0) return Value::null();
        if (c.kind == ControlKind::Function) {
            if (ctx.detail) return rows_.at(ctx.row, col);
            auto [b, e] = range(ctx, ctx.enclosing - 1);
            return sumOver(col, b, e);
        }
        return rows_.at(ctx.row, col);
    }

    QString controlText(const ReportControl& c, const BandContext& ctx) const {
        if (c.kind == ControlKind::Label)
            return c.caption.contains(QLatin1Char('%'))
                       ? expandCaptionCodes(c.caption, pageNumber(), totalPages_ > 0 ? totalPages_ : pageNumber(),
                                            time_, layout_.title)
                       : c.caption;
        if (c.dataField.isEmpty()) return {};
        return displayText(boundValue(c, ctx), c.format);
    }

    // --- measuring ---

    Band measure(const ReportSection& s, const BandContext& ctx) const {
        Band band;
        band.section = &s;
        double designedBottom = 0, actualBottom = 0;
        struct Placed {
            double top, bottom;  // as designed
            double growth;       // the height added to show the whole text
            double shift = 0;    // moved down by the growth of controls above it
        };
        std::vector<Placed> placed;
        for (const auto& c : s.controls) {
            if (!c.visible) continue;
            band.hasContent = true;
            DisplayItem it;
            it.section = s.name;
            it.control = c.name;
            it.foreColor = c.foreColor;
            it.backColor = c.backColor;
            it.opaque = c.opaque;
            it.keepWithNext = c.keepWithNext;
            double height = c.height;
            if (c.kind == ControlKind::Line) {
                it.kind = DisplayItem::Kind::Line;
                height = 0;
            } else if (c.kind == ControlKind::Shape) {
                it.kind = DisplayItem::Kind::Box;
            } else {
                it.kind = DisplayItem::Kind::Text;
                it.font = c.font.value_or(layout_.baseFont);
                it.align = c.align;
                it.text = controlText(c, ctx);
                const double lh = lineHeight(it.font);
                // A fixed box one line high keeps its text on that line rather than lose its end
                // to a wrap it has no room for.
                const bool oneLine = !c.canGrow && c.height < 2 * lh;
                const QStringList lines = wrapText(it.text, it.font, c.width, !oneLine);
                int shown = static_cast<int>(lines.size());
                if (c.canGrow) {
                    height = std::max<double>(c.height, shown * lh);
                } else {
                    // A fixed box shows the lines that fit it, and at least the first.
                    shown = std::min(shown, std::max(1, static_cast<int>((c.height + kEps) / lh)));
                }
                for (int i = 0; i < shown; ++i) it.lines.push_back({lines[i], i * lh, lh});
            }
            it.rect = QRectF(layout_.marginLeft + c.left, c.top, c.width, height);
            designedBottom = std::max<double>(designedBottom, c.top + c.height);
            placed.push_back({static_cast<double>(c.top), static_cast<double>(c.top + c.height), height - c.height});
            band.items.push_back(std::move(it));
        }
        // What lies wholly below a control that grew moves down by its growth (a title's second
        // line pushes the rule and the lines under it), growth upon growth.
        if (std::any_of(placed.begin(), placed.end(), [](const Placed& p) { return p.growth > kEps; })) {
            std::vector<size_t> order(placed.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return placed[a].top < placed[b].top; });
            for (size_t k = 0; k < order.size(); ++k) {
                Placed& p = placed[order[k]];
                for (size_t j = 0; j < k; ++j) {
                    const Placed& above = placed[order[j]];
                    if (above.growth > kEps && above.bottom <= p.top + kEps)
                        p.shift = std::max(p.shift, above.shift + above.growth);
                }
            }
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            band.items[i].rect.translate(0, placed[i].shift);
            actualBottom = std::max(actualBottom, band.items[i].rect.bottom());
        }
        // A section grows by what its lowest content grew, keeping its space below.
        band.height = s.height + std::max(0.0, actualBottom - designedBottom);
        return band;
    }

    // Splits a band at `cut` (twips from its top) without cutting through a line of text, a rule
    // or a bar, and, with keepHeadings, without leaving a heading as the last thing above the cut
    // (it goes below with the first line under it); nothing when nothing fits above the cut.
    static std::optional<std::pair<Band, Band>> split(const Band& band, double cut, bool keepHeadings = true) {
        struct Atom { double top, bottom; bool heading; };
        std::vector<Atom> atoms;
        for (const auto& it : band.items) {
            if (it.kind == DisplayItem::Kind::Text && !it.lines.empty()) {
                for (const auto& l : it.lines)
                    atoms.push_back({it.rect.top() + l.top, it.rect.top() + l.top + l.height, it.keepWithNext});
            } else {
                atoms.push_back({it.rect.top(), it.rect.bottom(), it.keepWithNext});
            }
        }
        double c = cut;
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& a : atoms)
                if (a.top < c - kEps && a.bottom > c + kEps) { c = a.top; moved = true; }
            if (!keepHeadings) continue;
            for (const auto& h : atoms) {
                if (!h.heading || h.top >= c - kEps) continue;
                const bool followed = std::any_of(atoms.begin(), atoms.end(), [&](const Atom& a) {
                    return !a.heading && a.top > h.top + kEps && a.top < c - kEps;
                });
                if (!followed) { c = h.top; moved = true; }
            }
        }
        if (c <= kEps) return std::nullopt;

        Band first{band.section, c, false, {}}, rest{band.section, band.height - c, false, {}};
        for (const auto& it : band.items) {
            if (it.kind == DisplayItem::Kind::Text && !it.lines.empty()) {
                DisplayItem a = it, b = it;
                a.lines.clear(), b.lines.clear();
                for (const auto& l : it.lines) (it.rect.top() + l.top < c - kEps ? a : b).lines.push_back(l);
                if (!a.lines.empty() && !b.lines.empty()) {
                    const double offset = b.lines.front().top;
                    for (auto& l : b.lines) l.top -= offset;
                    a.rect.setBottom(c);
                    b.rect = QRectF(it.rect.left(), 0, it.rect.width(), it.rect.bottom() - std::max(it.rect.top(), c));
                    QStringList ta, tb;
                    for (const auto& l : a.lines) ta << l.text;
                    for (const auto& l : b.lines) tb << l.text;
                    a.text = ta.join(QLatin1Char('\n'));
                    b.text = tb.join(QLatin1Char('\n'));
                    first.items.push_back(a), rest.items.push_back(b);
                    continue;
                }
            }
            if (it.rect.top() < c - kEps) {
                first.items.push_back(it);
            } else {
                DisplayItem b = it;
                b.rect.translate(0, -c);
                rest.items.push_back(b);
            }
        }
        first.hasContent = !first.items.empty();
        rest.hasContent = !rest.items.empty();
        return std::make_pair(std::move(first), std::move(rest));
    }

    // --- placing ---

    void put(Band band) {
        auto& page = out_.pages.back();
        for (auto& it : band.items) {
            it.rect.translate(0, y_);
            it.page = pageNumber();
            page.items.push_back(std::move(it));
        }
        y_ += band.height;
    }

    void newPage() {
        if (!out_.pages.empty()) finishPage();
        out_.pages.emplace_back();
        y_ = layout_.marginTop;
        const int row = nextRow_;
        if (out_.pages.size() == 1 && reportHeader_ && reportHeader_->visible) {
            put(measure(*reportHeader_, {row, 0, false}));
            if (reportHeader_->pageBreak == PageBreak::After) pendingBreak_ = true;
        }
        if (pageHeader_ && pageHeader_->visible) put(measure(*pageHeader_, {row, 0, false}));
        bodyTop_ = y_;
        footer_ = Band{};
        if (pageFooter_ && pageFooter_->visible) footer_ = measure(*pageFooter_, {row, 0, false});
        bodyBottom_ = out_.pageHeight - layout_.marginBottom - footer_.height;
        pageHasBody_ = false;
    }

    void finishPage() {
        y_ = bodyBottom_;
        put(std::move(footer_));
        footer_ = Band{};
    }

    // A group header waits for the band after it: it goes onto the page where the first line of
    // that band goes, so that it never stands alone at the foot of a page.
    void placeSection(const ReportSection* s, const BandContext& ctx) {
        if (!s || !s->visible) return;
        Band band = measure(*s, ctx);
        if (!band.hasContent) {
            if (!held_.empty()) held_.push_back(std::move(band));  // its space stays under its header
            else takeSpace(band);
            return;
        }
        // A band that starts a page takes the headers held for it along.
        if (pendingBreak_ || (s->pageBreak == PageBreak::Before && pageHasBody_)) newPage();
        pendingBreak_ = false;
        if (s->kind == SectionKind::GroupHeader && s->pageBreak != PageBreak::After) {
            held_.push_back(std::move(band));
            return;
        }
        releaseHeld(&band);
        flow(std::move(band));
        if (s->pageBreak == PageBreak::After) pendingBreak_ = true;
    }

    // Empty space: taken when it fits, never the cause of a new page.
    void takeSpace(const Band& band) {
        if (band.height <= bodyBottom_ - y_ + kEps) y_ += band.height;
    }

    // Places the held group headers: on a new page when not even the first line of `next` (none
    // at the end of the report) would follow them on this one.
    void releaseHeld(const Band* next) {
        if (held_.empty()) return;
        double height = 0;
        for (const Band& b : held_) height += b.height;
        const double room = bodyBottom_ - y_ - height;
        const bool fits = !next ? room >= -kEps
                                : room + kEps >= next->height ||
                                      (!next->section->keepTogether && room > kEps && split(*next, room));
        if (!fits && pageHasBody_) newPage();
        std::vector<Band> held = std::move(held_);
        held_.clear();
        for (Band& b : held) {
            if (b.hasContent) flow(std::move(b));
            else takeSpace(b);
        }
    }

    // Puts a band on the pages from the current place on, split where a page ends.
    void flow(Band band) {
        const ReportSection* s = band.section;
        for (;;) {
            const double avail = bodyBottom_ - y_;
            if (band.height <= avail + kEps) {
                put(std::move(band));
                break;
            }
            const double freshBody = bodyBottom_ - bodyTop_;
            if (pageHasBody_ && s->keepTogether && band.height <= freshBody + kEps) {
                newPage();
                continue;
            }
            auto parts = split(band, avail);
            // On a page of its own a band that starts with a heading is cut where the page ends.
            if (!parts && !pageHasBody_) parts = split(band, avail, false);
            if (!parts) {
                if (pageHasBody_) {
                    newPage();
                    continue;
                }
                put(std::move(band));  // taller than the page and uncuttable: drawn as far as it goes
                break;
            }
            put(std::move(parts->first));
            pageHasBody_ = true;
            newPage();
            band = std::move(parts->second);
        }
        pageHasBody_ = true;
    }

    const ReportLayout& layout_;
    const SourceSnapshot& rows_;
    QDateTime time_;
    int totalPages_;
    RenderedReport& out_;
    const ReportSection *reportHeader_ = nullptr, *pageHeader_ = nullptr, *detail_ = nullptr,
                        *pageFooter_ = nullptr, *reportFooter_ = nullptr;
    std::vector<const ReportSection*> groupHeaders_, groupFooters_;
    double y_ = 0, bodyTop_ = 0, bodyBottom_ = 0;
    Band footer_;
    std::vector<Band> held_;  // group headers waiting for the band after them
    bool pageHasBody_ = false;
    bool pendingBreak_ = false;
    int nextRow_ = -1;
    int lastRow_ = -1;
};

QStringList boundFields(const ReportLayout& layout, const std::vector<GroupLevel>& levels) {
    QStringList fields;
    for (const auto& s : layout.sections)
        for (const auto& c : s.controls) {
            if ((c.kind != ControlKind::TextBox && c.kind != ControlKind::Function) || c.dataField.isEmpty()) continue;
            bool computed = false;
            for (const auto& l : levels)
                for (const auto& sum : l.sums)
                    if (sum.name.compare(c.dataField, Qt::CaseInsensitive) == 0) computed = true;
            if (!computed) fields << c.dataField;
        }
    for (const auto& l : levels)
        for (const auto& sum : l.sums) fields << sum.field;
    return fields;
}

bool asksPageCount(const ReportLayout& layout) {
    for (const auto& s : layout.sections)
        for (const auto& c : s.controls)
            if (c.kind == ControlKind::Label && c.caption.contains(QLatin1String("%P"))) return true;
    return false;
}

}  // namespace

QString expandCaptionCodes(const QString& caption, int page, int pages, const QDateTime& printTime,
                           const QString& title) {
    QString out;
    out.reserve(caption.size() + 16);
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar ch = caption[i];
        if (ch != QLatin1Char('%') || i + 1 >= caption.size()) {
            out += ch;
            continue;
        }
        switch (caption[i + 1].unicode()) {
        case 'p': out += QString::number(page); break;
        case 'P': out += QString::number(pages); break;
        case 'd': out += QLocale::c().toString(printTime.date(), QStringLiteral("M/d/yyyy")); break;
        case 'T': out += QLocale::c().toString(printTime.time(), QStringLiteral("h:mm:ss AP")); break;
        case 'i': out += title; break;
        default: out += ch; continue;
        }
        ++i;
    }
    return out;
}

QString displayText(const Value& value, const QString& format) {
    if (value.isNull() || value.isEmpty()) return {};
    if (format.isEmpty()) return QString::fromStdString(textOf(value));
    return QString::fromStdString(Format(value, format.toStdString()));
}

RenderedReport renderReport(const ReportLayout& layout, const ReportSource& source, const QDateTime& printTime) {
    const SourceSnapshot rows = SourceSnapshot::read(source, boundFields(layout, source.levels()));

    RenderedReport out;
    out.paper = layout.paper;
    out.orientation = layout.orientation != Orientation::Default ? layout.orientation
                      : Utilities::GetPrinterOrientation() == 2              ? Orientation::Landscape
                                                                             : Orientation::Portrait;
    QSizeF paper = QPageSize(layout.paper).size(QPageSize::Inch) * kTwipsPerInch;
    if (out.orientation == Orientation::Landscape) paper.transpose();
    // A layout wider than the paper is shrunk to fit it, margins included.
    const double needed = layout.width + layout.marginLeft + layout.marginRight;
    out.scale = needed > paper.width() ? paper.width() / needed : 1.0;
    out.pageWidth = paper.width() / out.scale;
    out.pageHeight = paper.height() / out.scale;

    int pages = 0;
    const int passes = asksPageCount(layout) ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        out.pages.clear();
        Layouter(layout, rows, printTime, pages, out).run();
        if (out.pageCount() == pages) break;  // the count the captions used is the count laid out
        pages = out.pageCount();
    }
    return out;
}

std::vector<DisplayItem> RenderedReport::items() const {
    std::vector<DisplayItem> all;
    for (const auto& p : pages) all.insert(all.end(), p.items.begin(), p.items.end());
    return all;
}

std::vector<DisplayItem> RenderedReport::find(const QString& control, int page) const {
    std::vector<DisplayItem> found;
    for (int i = 0; i < pageCount(); ++i) {
        if (page > 0 && i + 1 != page) continue;
        for (const auto& it : pages[static_cast<size_t>(i)].items)
            if (it.control.compare(control, Qt::CaseInsensitive) == 0) found.push_back(it);
    }
    return found;
}

RenderedReport RenderedReport::pageRange(int from, int to) const {
    RenderedReport part = *this;
    const int first = std::clamp(from, 1, pageCount() + 1) - 1;  // pages before the range
    const int last = std::clamp(to, first, pageCount());
    part.pages.assign(pages.begin() + first, pages.begin() + last);
    return part;
}

QStringList RenderedReport::texts(int page) const {
    QStringList out;
    if (page < 1 || page > pageCount()) return out;
    for (const auto& it : pages[static_cast<size_t>(page - 1)].items)
        if (it.kind == DisplayItem::Kind::Text) out << it.text;
    return out;
}

}  // namespace corvanta::printing
