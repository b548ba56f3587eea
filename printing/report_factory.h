#pragma once
// The report factory: a fresh layout instance by report name. The report names are the forms'
// table names and a few report words, compared in upper case; each maps to a layout, which is
// made only once the layout has been registered (the layouts land with their screens and
// reports). A name without a registered layout, and "TAX", answer nothing.
#include <functional>
#include <memory>
#include <string>

#include "printing/report.h"

namespace corvanta::printing {

using LayoutBuilder = std::function<ReportLayout()>;

// Registers (or replaces) the builder of a layout by its name ("rptATT_SD"); an empty builder
// removes it. Answers the builder it replaced. Layout names are compared without regard to case.
LayoutBuilder registerLayout(const std::string& layoutName, LayoutBuilder builder);
// A new instance of a registered layout by its own name; null when none is registered.
std::unique_ptr<Report> makeLayout(const std::string& layoutName);

// The layout name the factory maps a report name to; empty for "TAX" and unknown names.
std::string layoutNameFor(const std::string& reportName);

// GetReport: a new, independent instance of the report's layout; null when the name maps to no
// layout or its layout has not landed. A failure while making it goes to the error handler
// (modMain, GetReport): Retry makes it again, Ignore answers null.
std::unique_ptr<Report> GetReport(const std::string& reportName);

// Registers the layouts built so far (entry screens, GATE, class size penalty, the special reports,
// the certification prints). Idempotent.
void registerBuiltInLayouts();

}  // namespace corvanta::printing
