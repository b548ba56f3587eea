#pragma once
// The blank entry-screen report of one program for one LEA (or with placeholders when no LEA is
// selected): the route by form name, the layout, the page-header and footer labels, the hidden
// body fields, the orientation, and the print straight to the printer.
#include <QString>
#include <memory>
#include <string>

#include "core/global_param.h"
#include "printing/blank_report_source.h"
#include "printing/report.h"

namespace corvanta::printing {

// What the blank reports read of one row of the main window's entry-screen list.
struct BlankProgramRow {
    Value selected, formNo;
    std::string formName, displayName, title;
};

enum class BlankRoute {
    Generic,        // the layout over the blank data source
    EntryScreen,    // the entry-screen data report of the form, blank (ROC/P ADA by district)
    InfantFunding,  // the three infant-funding reports, blank
};

struct BlankRouteChoice {
    BlankRoute route = BlankRoute::Generic;
    std::string layout;       // the layout's own name; empty: the report factory's for the form name
    bool ownLayout = false;   // made only once the data source holds a row; headers of their own
};

// The route of a program by its FORM_NAME; `districtType` is the LEA row's (the charter block
// grant prints the unified layout for a unified LEA and without an LEA, else the elementary one).
BlankRouteChoice blankRouteFor(const std::string& formName, const std::string& districtType, bool noLea);

// What the labels read besides the data source: the main window's context and its banner.
struct BlankHeaderContext {
    const GlobalParam& mainContext;  // fiscal year, period, report year and the caption's values
    QString banner;                  // the footer's program line
    bool noLea = false;              // placeholders in place of the LEA
};

// Labels, binds and prints the layout of a generic-route program. `layout` is the route's (null
// for the own-layout forms, which make theirs here, and when the factory has none). A source
// without rows prints nothing. A source with rows but no layout raises VbError 2501. The blank
// row's flag is cleared at the end, whatever happened.
void PrintBlankReport(std::unique_ptr<Report> layout, const BlankRouteChoice& route, BlankReportSource& source,
                      const BlankProgramRow& program, const BlankHeaderContext& context);

// The page-header labels of the blank report (exposed for the print step and its tests).
void blankHeaderLabels(Report& r, Recordset& row, const BlankProgramRow& program, bool ownLayout,
                       const BlankHeaderContext& context);

}  // namespace corvanta::printing
