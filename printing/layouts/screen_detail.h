#pragma once
// Entry-screen layouts generated from the screens' own page tables: per page its headings, per
// line its caption, line number and one bound box per value column, in the order and wording of
// the screen. What a printed form does differently from its screen (a fixed title over a page, a
// line the form does not print, a caption of its own) is a small override table beside it.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engines/interface/recordset.h"
#include "printing/report_layout.h"
#include "screens/framework/field_table.h"

namespace corvanta::printing {

struct LayoutOverrides {
    std::vector<std::string> pageTitles;          // per page: a bold title above its lines ("" none)
    std::set<std::string> hiddenLines;            // line numbers ("A-3") that do not print
    std::map<std::string, std::string> captions;  // line number -> the printed caption
    // Stored total columns whose boxes the screen closes: they print their figures in the field's
    // format, not shaded as cells the state form leaves empty.
    std::set<std::string> totals;
    // Texts the printed form words otherwise than its screen (a heading, a column heading or a
    // caption, by the screen's text) -> the printed text.
    std::map<std::string, std::string> texts;
};

// Where the value columns print: the first column of a page at 6160, the second at 8180.
inline constexpr int kFirstValueLeft = 6160, kFirstValueWidth = 1890;
inline constexpr int kSecondValueLeft = 8180, kSecondValueWidth = 1905;
inline constexpr int kCaptionLeft = 180, kCaptionWidth = 4995;
inline constexpr int kLineLeft = 5444, kLineWidth = 510;

// The controls of the detail, top to bottom.
std::vector<ReportControl> screenDetail(const std::vector<screens::PageSpec>& pages, const LayoutOverrides& overrides);

// A frame layout whose detail is generated from the pages.
ReportLayout entryScreenLayout(const QString& name, int width, const std::vector<screens::PageSpec>& pages,
                               const LayoutOverrides& overrides);

// The empty row of a blank report, in memory (printing never writes to the data): every column the
// layout binds, Null.
std::unique_ptr<Recordset> blankRow(const ReportLayout& layout);

}  // namespace corvanta::printing
