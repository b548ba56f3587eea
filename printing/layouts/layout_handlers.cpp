/*
 * Small handlers that adjust a report's visibility, orientation or preview size. The two
 * cease-operation handlers share one control list and read the period from the application state
 * on each call.
 */
#include "printing/layouts/layout_handlers.h"

#include "core/app_state.h"
#include "core/error_handler.h"

namespace corvanta::printing {

namespace {
constexpr int kAnnual = 3;
const char* const kCeaseControls[] = {"txt200", "ln200", "lbl200"};

void setCeaseVisible(Report& report, bool visible) {
    for (const char* name : kCeaseControls) report.control(u"Section3", QString::fromLatin1(name)).visible = visible;
}
}  // namespace

// Hiding first means the early return for Annual leaves the line hidden, whatever its earlier
// state.
void ceaseOperationLine(Report& report) {
    setCeaseVisible(report, false);
    if (app().gGlobalParam.ReportPeriod == kAnnual) return;
    setCeaseVisible(report, true);
}

// For Annual the controls keep the visibility they already had.
void ceaseOperationShowOnly(Report& report) {
    if (app().gGlobalParam.ReportPeriod == kAnnual) return;
    setCeaseVisible(report, true);
}

void landscape(Report& report) { report.setOrientation(Orientation::Landscape); }

void hideSection4(Report& report) { report.section(u"Section4").visible = false; }

void previewSize(Report& report) {
    Trap t(report.name().toStdString(), "Init");
    t.step([&] { report.setPreviewSize(QSize(740, 520)); });
}

}  // namespace corvanta::printing
