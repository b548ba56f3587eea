// The county-program charter form (form 55) with its track rows.
#include <QStringList>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "printing/grouped_query.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "printing/scics_columns.h"
#include "printing/special_reports.h"
#include "core/qt_text.h"

namespace corvanta::printing {

namespace {

using namespace frame;

// Builds the form 55 report for the school held in the program's global context: the rows are
// opened under the grouping columns, the layout's labels are filled in, and the report goes on to
// preview or print. The caller text chooses between the two and also decides whether an empty
// result ends the run. All of the printing happens inside one trap call, so the early return
// leaves that lambda and skips everything after it.
constexpr int kTrackLabels = 46;  // lblScics1 to lblScics46: the zero lines of a school without tracks


}  // namespace

std::string GetSciCsFieldList() {
    std::string list;
    // The comma goes in front of each name but the first, so columns a and b give 'a','b' and then
    // the closing space.
    for (const char* name : scicsGroupColumns()) list += (list.empty() ? "'" : ",'") + std::string(name) + "'";
    return list + " ";
}

// districtId filters just the main rows. The status row, the track check and the count use
// DistrictID from the global context, so the parts of the report agree when both name the same
// district.
void PrintSciCs(int32_t& districtId, std::string& caller) {
    trap("modATT", "PrintSciCs", [&] {
        const GlobalParam& g = app().gGlobalParam;
        const bool fromScreen = caller == "FORM";
        const QString title = QStringLiteral("Attendance COE Charter School - Revenue Limit");
        const QString fiscalYear = fiscalYearLabel(g.FiscalYearText);
        const QString countyText = "County: " + q(g.CountyName);
        const QString districtText = "District: " + q(g.DistrictName);

        GroupLevel level{"Command1", {}, {}};
        for (const QString& name : q(GetSciCsFieldList()).split(QLatin1Char(','))) {
            // The list ends in a space, so a piece is trimmed before its quotes are cut off;
            // otherwise the last name, 'x' plus the space, would come out as x' and not x.
            QString n = name.trimmed();
            level.keys << n.mid(1, n.size() - 2);
        }
        GroupedQuery query{"ScicsIncludeTrack",
                           {{"scics.school_id", Value(g.SchoolId)},
                            {"scics.school_district_id", Value(districtId)},
                            {"scics.county_id", Value(g.CountyID)},
                            {"scics.fiscal_year", Value(g.ReportYear)},
                            {"SCICS.period_id", Value(g.ReportPeriod)}},
                           false,
                           {level},
                           {"TrackNumber"}};
        ReportSource source = openGrouped(query);
        // A batch run logs the empty result and stops here; a call from the screen goes on and
        // previews the form without rows.
        if (source.recordset()->recordCount() <= 0 && !fromScreen) {
            app().gPrintLog += kNoRecordsCaller;
            return;
        }

        auto report = makeLayout("rptSciCsTrack");
        Report& r = *report;
        r.setDataSource(source);
        r.setOrientation(Orientation::Portrait);

        auto status = statusRow(g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, g.SchoolId, 55);
        certificate(r, status.get());

        auto tracks = open("select * from ScicsTrack where school_id = ? and school_district_id = ? and county_id = ? "
                           "and fiscal_year = ? and period_id = ?",
                           {Value(g.SchoolId), Value(g.DistrictID), Value(g.CountyID), Value(g.ReportYear),
                            Value(g.ReportPeriod)});
        const bool noTracks = tracks->recordCount() <= 0;
        for (int i = 1; i <= kTrackLabels; ++i)
            r.control(u"Section3", QStringLiteral("lblScics%1").arg(i)).visible = noTracks;

        headerLabels(r, title, fiscalYear, q(g.PeriodText), g.ReportYear);
        banner(r);
        previewWindow(r, {q(g.FormDisplayName), fiscalYear, q(g.PeriodText), countyText, districtText}, false);

        // The LEA lines come from the status row; without one they keep the layout's texts.
        if (rowsOf(status) > 0) {
            caption(r, "Section1", "lblDistrictName") = districtText;
            caption(r, "Section1", "lblCountyID") = q(Format(status->value("COUNTY_ID"), "00"));
            caption(r, "Section1", "lblCountyName") = countyText;
            caption(r, "Section1", "lblDistrictID") = fieldText(*status, "school_district_id");
            const Value school = status->value("school_id");
            // Null and 0 both mean no school: the number is blanked and the district stands alone.
            // A school id of 1234 prints as 0001234, with the school name after the district.
            if (school.isNull() || CLng(school) == 0) {
                caption(r, "Section1", "lblSchoolID").clear();
            } else {
                caption(r, "Section1", "lblSchoolID") = q(Format(school, "0000000"));
                caption(r, "Section1", "lblDistrictName") = districtText + " - " + q(g.SchoolName);
            }
        }

        // Stays 0 for a preview. For a print it counts the SciCs rows of the whole district, with
        // no condition on the school.
        int32_t count = 0;
        if (!fromScreen)
            count = open("SELECT * FROM SciCs where county_id = ? and fiscal_year = ? and period_id = ? and "
                         "school_district_id = ?",
                         {Value(g.CountyID), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.DistrictID)})
                        ->recordCount();
        outputCallerDriven(r, fromScreen, count);
    });
}

}  // namespace corvanta::printing
