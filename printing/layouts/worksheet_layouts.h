#pragma once
// The calculation worksheets that the report factory makes by name though no menu prints them:
// the GATE calculation, the county office funds transfer, the one-time adjustment, the ROC/P
// revenue limits and small high school allocation, and both high-risk youth programs. Each is the
// frame with a page of lines (line number, caption, the result column's figure) from a table.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "printing/report_layout.h"

namespace corvanta::printing {

// One line of a worksheet; a line without a field is a bold heading across the page.
struct WorksheetLine {
    std::string line;     // "A-1"; empty for a heading
    std::string caption;
    std::string field;    // the bound result column; empty for a heading
    std::string format;   // display format of the figure
};

// A key row above the lines: a caption, the id and the name the row stores.
struct WorksheetKey {
    const char* caption;
    const char* idField;
    const char* idFormat;
    const char* nameField;
};

struct WorksheetSpec {
    const char* name;
    int width;
    const char* title;    // bold, centred above the lines; empty: none
    const char* caption;  // the preview window's title; empty: the name
    std::vector<WorksheetKey> keys;
    std::vector<WorksheetLine> lines;
};

ReportLayout worksheetLayout(const WorksheetSpec& spec);

std::vector<std::pair<std::string, std::function<ReportLayout()>>> worksheetLayouts();

}  // namespace corvanta::printing
