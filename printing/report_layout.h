#pragma once
// A report layout as data: a banded page definition of sections holding labels, bound text
// boxes, sum functions, rules and bars, all placed in twips (1440 to the inch) from the top left
// corner of their section. Layouts are built from tables of controls; the print code then writes
// captions, visibility and bindings by name, names matched without regard to case.
#include <QColor>
#include <QPageSize>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>
#include <vector>

namespace corvanta::printing {

class Report;
class ReportError;

inline constexpr int kTwipsPerInch = 1440;
// The paper the reports are laid out for, and that the program's own PDF files take. A printer
// takes its own paper, onto which the pages are fitted.
inline constexpr QPageSize::PageSizeId kPrintPaper = QPageSize::Letter;

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class ControlKind { Label, TextBox, Function, Line, Shape };
enum class Align { Left, Right, Center };
enum class PageBreak { None, Before, After };
// Default takes the orientation the program set for its next print job (Utilities::SetPrinterOrientation).
enum class Orientation { Default = 0, Portrait = 1, Landscape = 2 };

// Fonts are named as the layouts name them ("Courier New", "Arial"); report_fonts.h maps them to
// the fonts installed here.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double points = 7.5;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The fill of the layouts' bars and shaded cells.
inline const QColor kRuleFill(64, 0, 64);

struct ReportControl {
    ControlKind kind = ControlKind::Label;
    QString name;
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    QString caption;                  // label text; may hold the codes %p %P %d %T %i
    QString dataField;                // text box: the column shown; function: the column summed
    QString dataMember;               // the child level of a grouped source (kept for the print code)
    QString format;                   // display format of a bound value; empty: the plain text form
    std::optional<FontSpec> font;     // none: the layout's base font
    Align align = Align::Left;
    bool canGrow = false;             // grows downwards to show the whole text
    bool keepWithNext = false;        // a heading: never the last thing above a page break
    bool opaque = false;              // filled with backColor behind the text
    QColor backColor = Qt::white;     // also the fill of a shape
    QColor foreColor = Qt::black;     // text and line colour
};

struct ReportSection {
    SectionKind kind = SectionKind::Detail;
    QString name;
    int height = 0;
    bool visible = true;
    bool keepTogether = false;        // moved whole to the next page rather than split
    PageBreak pageBreak = PageBreak::None;
    std::vector<ReportControl> controls;

    // Raises VbError 9 naming the control when the section has none of that name.
    ReportControl& control(QStringView name);
    const ReportControl& control(QStringView name) const;
    ReportControl* findControl(QStringView name);
    const ReportControl* findControl(QStringView name) const;
};

struct ReportLayout {
    QString name;                     // "rptErrorLog"
    QString caption;                  // preview window title; empty: the name
    QString title;                    // the report title, caption code %i
    int width = 0;                    // width of the report's sections, twips
    int marginLeft = 720, marginTop = 720, marginRight = 720, marginBottom = 720;
    FontSpec baseFont;
    Orientation orientation = Orientation::Default;
    QPageSize::PageSizeId paper = kPrintPaper;
    std::vector<ReportSection> sections;  // report header, page header, group headers, detail, group footers, page footer, report footer

    // Events of the layout's own code: Initialize when an instance is made, Error when a job fails
    // (clearing showError keeps the run time from showing its own message).
    std::function<void(Report&)> onInitialize;
    std::function<void(Report&, const ReportError&, bool& showError)> onError;

    // Raise VbError 9 naming the section or control when the layout has none of that name.
    ReportSection& section(QStringView name);
    const ReportSection& section(QStringView name) const;
    ReportSection* findSection(QStringView name);
    const ReportSection* findSection(QStringView name) const;
    // A control by its name in whichever section holds it (names are unique in a layout).
    ReportControl& control(QStringView name);
    ReportControl* findControl(QStringView name);
};

// Builders for the layouts' control tables.
ReportControl label(const QString& name, const QString& caption, int left, int top, int width, int height,
                    const FontSpec& font, Align align = Align::Left, bool canGrow = false);
ReportControl textBox(const QString& name, const QString& dataField, int left, int top, int width, int height,
                      const FontSpec& font, const QString& format = {}, Align align = Align::Left,
                      bool canGrow = false);
ReportControl sumOf(const QString& name, const QString& dataField, int left, int top, int width, int height,
                    const FontSpec& font, const QString& format = {}, Align align = Align::Right);
ReportControl rule(const QString& name, int left, int top, int width);
ReportControl bar(const QString& name, int left, int top, int width, int height, const QColor& fill = kRuleFill);

inline FontSpec courier(double points, bool bold = true) { return {QStringLiteral("Courier New"), points, bold}; }
inline FontSpec arial(double points, bool bold = false) { return {QStringLiteral("Arial"), points, bold}; }

}  // namespace corvanta::printing
