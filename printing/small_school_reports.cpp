// The necessary small school summaries (forms 110, 111, 112).
#include "core/app_state.h"
#include "core/error_handler.h"
#include "dialogs/wait_window.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "printing/grouped_query.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "printing/special_reports.h"
#include "core/qt_text.h"

namespace corvanta::printing {

namespace {

using namespace frame;

// One routine prints all three small school summaries, and a constant of this type supplies what
// differs between them: form number, data source, title, layout and two switches. The public
// functions pick the constant and pass on the district. The routine opens the grouped rows, stops
// if there are none, then fills the layout from the global context, the first row and the status
// row before it previews or prints. Whether it was called from a screen is read from the shared
// gPrintCaller, so that has to be set before the call.
struct SmallSchoolForm {
    const char* routine;
    int16_t formNo;
    // Serves only to qualify period_id in the query's conditions; the rows themselves are read
    // from summary.
    const char* table;
    const char* summary;  // the saved query: the form's school rows with their directory row
    const char* title;
    const char* layout;
    bool closeWaitWhenEmpty;  // the high-school print closes the wait window as soon as it finds no rows
    bool portrait;            // the continuation print sets its layout's orientation itself
};

constexpr SmallSchoolForm kElementary{"PrintNSESADA", 111, "BRL_SD_NSES_ADA", "BRL_SD_NSES_ADA_Summary",
                                      "Necessary Small Elementary School ADA", "rptBRL_SD_NSES_ADASUMMARY_11", false,
                                      false};
constexpr SmallSchoolForm kHigh{"PrintNSHSADA", 112, "BRL_SD_NSHS_ADA", "BRL_SD_NSHS_ADA_Summary",
                                "Necessary Small High School ADA", "rptBRL_SD_NSHS_ADASUMMARY_11", true, false};
constexpr SmallSchoolForm kContinuation{"PrintNSCHSADA", 110, "BRL_SD_NSCHS_ADA", "BRL_SD_NSCHS_ADA_Summary",
                                        "New Necessary Small Continuation High School - ADA",
                                        "rptBRL_SD_NSCHS_ADASUMMARY_11", false, true};


void printSmallSchool(const SmallSchoolForm& f, int32_t districtId) {
    trap("modATT", f.routine, [&] {
        const GlobalParam& g = app().gGlobalParam;
        const QString fiscalYear = fiscalYearLabel(g.FiscalYearText);
        const QString countyText = "County: " + q(g.CountyName);
        const QString districtText = "District: " + q(g.DistrictName);
        // The comparison is exact, so other text in gPrintCaller, "form" included, takes the
        // printing path.
        const bool fromScreen = app().gPrintCaller == "FORM";

        // Grouped by county and district type; the district is the caller's.
        GroupedQuery query{f.summary,
                           {{"qel_leas.county_id", Value(g.CountyID)},
                            {"qel_leas.school_district_id", Value(districtId)},
                            {"qel_leas.fiscal_year", Value(g.ReportYear)},
                            {std::string(f.table) + ".period_id", Value(g.ReportPeriod)}},
                           false,
                           {GroupLevel{"Command1", {"COUNTY_ID", "county_name", "DISTRICT_TYPE"}, {}}},
                           {"school_id"}};
        ReportSource source = openGrouped(query);
        // A reference into the report's own source, so the captions further down are read from the
        // same rows the report is given.
        Recordset& rows = *source.recordset();
        // Both paths stop on an empty result, so the code below can count on a first row. A screen
        // user gets a message, a batch run gets an entry in the print log.
        if (rows.recordCount() <= 0) {
            if (f.closeWaitWhenEmpty) ShowWaitMsg("");
            if (fromScreen) noRowsMessage(false);
            else app().gPrintLog += kNoRecordsCaller;
            return;
        }

        auto report = makeLayout(f.layout);
        Report& r = *report;
        r.setDataSource(source);
        if (f.portrait) r.setOrientation(Orientation::Portrait);

        auto status = statusRow(g.CountyID, g.DistrictID, g.ReportYear, g.ReportPeriod, g.SchoolId, f.formNo);
        certificate(r, status.get());
        headerLabels(r, f.title, fiscalYear, q(g.PeriodText), g.ReportYear);
        banner(r);
        previewWindow(r, {q(g.FormDisplayName), fiscalYear, q(g.PeriodText), countyText, districtText}, false);

        // The county from the first group; the codes from the status row, when there is one.
        rows.moveFirst();
        // Reads the current row, hence the moveFirst before it. County 7 gives "07", two spaces
        // and the county name.
        caption(r, "Section1", "label1") = q(Format(rows.value("county_id"), "00")) + "  " + fieldText(rows, "county_name");
        caption(r, "Section1", "lblCountyName") = "County: " + fieldText(rows, "county_name");
        caption(r, "Section1", "lblDistrictName") = districtText + " - ";
        // Without a status row these three captions keep the layout's texts.
        if (rowsOf(status) > 0) {
            caption(r, "Section1", "lblCountyID") = q(Format(status->value("COUNTY_ID"), "00"));
            caption(r, "Section1", "lblDistrictID") = fieldText(*status, "school_district_id");
            const Value school = status->value("school_id");
            caption(r, "Section1", "lblSchoolID") =
                school.isNull() || CLng(school) == 0 ? QString() : q(Format(school, "0000000"));
        }

        int32_t count = 0;
        if (!fromScreen) {
            // This second query has no grouping and takes its district from the global context,
            // while the printed rows use districtId. The count matches the printed district when
            // the two are equal.
            GroupedQuery schools;
            schools.from = f.summary;
            schools.where = {{"county_id", Value(g.CountyID)},
                             {"fiscal_year", Value(g.ReportYear)},
                             {"period_id", Value(g.ReportPeriod)},
                             {"school_district_id", Value(g.DistrictID)}};
            count = openRows(schools)->recordCount();
        }
        outputCallerDriven(r, fromScreen, count);
    });
}

}  // namespace

// The three entry points take the district by reference, but it is handed on by value, so the
// caller's variable is left unchanged.
void PrintNSESADA(int32_t& districtId) { printSmallSchool(kElementary, districtId); }
void PrintNSHSADA(int32_t& districtId) { printSmallSchool(kHigh, districtId); }
void PrintNSCHSADA(int32_t& districtId) { printSmallSchool(kContinuation, districtId); }

}  // namespace corvanta::printing
