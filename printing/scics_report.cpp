// The county-program charter form (form 55) with its track rows.
#include <QStringList>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "printing/grouped_query.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"
#include "printing/special_reports.h"

namespace corvanta::printing {

namespace {

using namespace frame;

// The form's columns by which its rows group: one group per school, year and period, lines A-1 to
// C-9 in the group header; the track rows are the detail.
constexpr const char* kGroupColumns[] = {
    "scics.COUNTY_ID",
    "scics.school_id",
    "CountySchoolTuitionFundElementary",
    "CountySchoolTuitionFundHigh",
    "JuvenileHallsHomesCampsElementary",
    "JuvenileHallsHomesCampsHigh",
    "CountyGroupHomeInstitutionPupilsElementary",
    "CountyGroupHomeInstitutionPupilsHigh",
    "CommunitySchoolsPupilsElementary1",
    "CommunitySchoolsPupilsHigh1",
    "CommunitySchoolsPupilsElementary2",
    "ROCPElementary",
    "ROCPHigh",
    "CommunitySchoolsPupilsHigh2",
    "CommunitySchoolsPupilsElementary3",
    "CommunitySchoolsPupilsHigh3",
    "OpportunitySchoolsElementary",
    "OpportunitySchoolsHigh",
    "SpecializedSchoolsElementary",
    "SpecializedSchoolsHigh",
    "TechAGNationalResourceElementary",
    "TechAGNationalResourceHigh",
    "AdultsCorrectionalFacilitiesElementary",
    "AdultsCorrectionalFacilitiesHigh",
    "HandicappedAdultsElementary",
    "HandicappedAdultsHigh",
    "AdultsElementary",
    "MandatoryExpelledPupilsElementary",
    "MandatoryExpelledPupilsHigh",
    "AllOtherPupilsElementary",
    "AllOtherPupilsHigh",
    "Th5hourADAElementary1",
    "Th5hourADAHigh1",
    "Th6hourADAElementary1",
    "Th6hourADAHigh1",
    "Th5hourADAElementary2",
    "Th5hourADAHigh2",
    "Th6hourADAElementary2",
    "AdultsHigh",
    "ADAStudentsCalSafeElementary",
    "ADAStudentsCalSafeHigh",
    "Th6hourADAHigh2",
    "Th7hourADAElementary",
    "Th7hourADAHigh",
    "Th8hourADAElementary",
    "Th8hourADAHigh",
    "ADAIncludedROCPElementary",
    "ADAIncludedROCPHigh",
    "ADAIncludedAdultsElementary",
    "ADAIncludedAdultsHigh",
    "GradesK4IntensiveReadingElementary",
    "GradesK4IntensiveReadingHigh",
    "GradesKto12CoreInstructionElementary",
    "GradesKto12CoreInstructionHigh",
    "Grades712RemedialInstructionElementary",
    "Grades712RemedialInstructionHigh",
    "ApprenticeHoursPursuantHigh",
    "ApprenticeHoursPursuantElementary",
    "ClassCountySchoolTuitionFundElementary",
    "ClassCountySchoolTuitionFundHigh",
    "ClassJuvenileHallsHomesCampsElementary",
    "ClassJuvenileHallsHomesCampsHigh",
    "ClassCountyGroupHomeInstitutionPupilsElementary",
    "ClassCountyGroupHomeInstitutionPupilsHigh",
    "ClassCommunitySchoolsPupilsElementary1",
    "ClassCommunitySchoolsPupilsHigh1",
    "ClassCommunitySchoolsPupilsElementary2",
    "ClassCommunitySchoolsPupilsHigh2",
    "ClassCommunitySchoolsPupilsElementary3",
    "ClassCommunitySchoolsPupilsHigh3",
    "ClassOpportunitySchoolsElementary",
    "ClassOpportunitySchoolsHigh",
    "ClassSpecializedSchoolsElementary",
    "ClassSpecializedSchoolsHigh",
    "ClassTechAGNationalResourceElementary",
    "ClassTechAGNationalResourceHigh",
    "ClassADAStudentsCalSafeElementary",
    "ClassADAStudentsCalSafeHigh",
    "ClassMandatoryExpelledPupilsElementary",
    "ClassMandatoryExpelledPupilsHigh",
    "ClassAllOtherPupilsElementary",
    "ClassAllOtherPupilsHigh",
    "ClassTh5hourADAElementary1",
    "ClassTh5hourADAHigh1",
    "ClassTh6hourADAElementary1",
    "ClassTh6hourADAHigh1",
    "ClassTh5hourADAElementary2",
    "ClassTh5hourADAHigh2",
    "ClassTh6hourADAElementary2",
    "ClassTh6hourADAHigh2",
    "ClassROCPElementary",
    "ClassROCPHigh",
    "ClassAdultsCorrectionalFacilitiesElementary",
    "ClassAdultsCorrectionalFacilitiesHigh",
    "ClassHandicappedAdultsElementary",
    "ClassHandicappedAdultsHigh",
    "ClassAdultsElementary",
    "ClassAdultsHigh",
    "ClassADAIncludedROCPElementary",
    "ClassADAIncludedROCPHigh",
    "ClassADAIncludedAdultsElementary",
    "ClassADAIncludedAdultsHigh",
    "ELEM_SUMMERSCHL_RET_7TO9",
    "HIGH_SUMMERSCHL_RET_7TO9",
    "ELEM_SUMMERSCHL_RET_2TO6",
    "ELEM_SUMMERSCHL_STAR_2TO6",
    "ELEM_SUMMERSCHL_7TO8_INT_PGM",
    "ELEM_SUPPL_INS_HR_TOT",
    "HIGH_SUPPL_INS_HR_TOT",
    "Dater",
    "OptionDay",
    "scics.CERT_KEY"
};

constexpr int kTrackLabels = 46;  // lblScics1 to lblScics46: the zero lines of a school without tracks

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::string GetSciCsFieldList() {
    std::string list;
    for (const char* name : kGroupColumns) list += (list.empty() ? "'" : ",'") + std::string(name) + "'";
    return list + " ";
}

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
            if (school.isNull() || CLng(school) == 0) {
                caption(r, "Section1", "lblSchoolID").clear();
            } else {
                caption(r, "Section1", "lblSchoolID") = q(Format(school, "0000000"));
                caption(r, "Section1", "lblDistrictName") = districtText + " - " + q(g.SchoolName);
            }
        }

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
