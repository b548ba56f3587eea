/*
 * Chooses the layout of a blank report, fills in its heading, footer and job name, and prints it.
 * blankRouteFor turns a form name into a choice, and PrintBlankReport reads that choice's layout
 * name and ownLayout flag, but not its route. Depending on the flag it makes the layout itself or
 * uses the one handed in; both paths share the label helpers and end in printBlankAndWait. The
 * labels are read from the current row of the source, so the source is moved to its first row
 * before they are filled.
 */
#include "printing/blank_report_headers.h"

#include <QCoreApplication>
#include <vector>

#include "core/app_state.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/format.h"
#include "engines/interface/vb_error.h"
#include "printing/report_factory.h"
#include "printing/report_frame.h"

namespace corvanta::printing {

namespace {

QString blankText(const std::string& s) { return QString::fromStdString(s); }
std::string blankFormUpper(const std::string& s) { return blankText(s).toUpper().toStdString(); }

// The routes by form name, tested in order; `exact` compares the stored name as it is, otherwise
// in upper case. The own-layout forms make their layout once the data source holds a row.
struct BlankRouteRule {
    // Must be written in upper case where `exact` is false, because only the stored name is
    // raised: "RocpSchool" becomes "ROCPSCHOOL" and matches.
    const char* form;
    bool exact;
    BlankRoute route;
    const char* layout;
    bool ownLayout;
};

// Whole names are compared, so "ROCPSCHOOL" does not catch "ROCPSCHOOLREVLOCAL" and their order is
// free.
constexpr BlankRouteRule kBlankRoutes[] = {
    {"BRL_SD_NSES_ADA", true, BlankRoute::Generic, "rptBRL_SD_NSES_ADA", true},
    {"BRL_SD_NSHS_ADA", true, BlankRoute::Generic, "rptBRL_SD_NSHS_ADA", true},
    {"BRL_SD_NSCHS_ADA", true, BlankRoute::Generic, "rptBRL_SD_NSCHS_ADA", true},
    {"ROCPLOCAL", false, BlankRoute::EntryScreen, "", false},
    {"INFANTFUNDING", false, BlankRoute::InfantFunding, "", false},
    {"ATT_CS_BG_U", false, BlankRoute::Generic, "rptATT_CS_BG_U", false},  // rptATT_CS_BG_E below
    {"CS_BA", false, BlankRoute::Generic, "rptCS_BA_Blank", false},
    {"BRL_SD_CSP_NEW", true, BlankRoute::Generic, "rptJ7_1TO3_BLANK", true},
    {"ROCPSCHOOL", false, BlankRoute::Generic, "rptRocpSchool", true},
    {"ROCPSCHOOLREVLOCAL", false, BlankRoute::Generic, "rptRocpSchoolBlank", true},
};

// The forms whose body fields (the third section's controls named "T...") are hidden: `exact`
// as above.
constexpr std::pair<const char*, bool> kHiddenBodyForms[] = {
    {"SCICS", false},      {"ATTCSBGCOE", false}, {"SECOSTPOOL", false}, {"SENPSLCI", false},
    {"ATT_CS_BG_U", true}, {"ATT_CS_BG_EHS", true}, {"ATT_CS_RL", true},
};

bool formNameMatches(const std::string& form, const char* name, bool exact) {
    return exact ? form == name : blankFormUpper(form) == name;
}

QString blankField(Recordset& rs, const char* name) { return frame::fieldText(rs, name); }

// Works only on layouts handed in to PrintBlankReport; the own-layout path does not call it. A
// form outside the list returns before the sections are looked at, so a layout with fewer than
// three raises an error only for a listed form. The name test ignores case and the kind of
// control: whatever starts with "T" or "t" is hidden.
void hideBlankBodyFields(Report& r, const std::string& form) {
    bool hidden = false;
    for (const auto& [name, exact] : kHiddenBodyForms) hidden = hidden || formNameMatches(form, name, exact);
    if (!hidden) return;
    if (r.layout().sections.size() < 3) throw VbError(9, "Subscript out of range");
    for (ReportControl& c : r.layout().sections[2].controls)
        if (c.name.toUpper().startsWith(QLatin1Char('T'))) c.visible = false;
}

void blankFooterLabels(Report& r, const BlankHeaderContext& context) {
    frame::caption(r, "Sec45", "lblVersion") = QString::number(context.mainContext.ReportYear) + "-" + blankText(app().gVersionText);
    frame::caption(r, "Sec45", "label4") = context.banner;
}

// The caption (the print job's name) names the program and the LEA printed, so that every job of a
// run carries its own: the school, else the district, else the county of the blank row.
void blankReportCaption(Report& r, Recordset& row, const BlankProgramRow& program, const BlankHeaderContext& context) {
    const GlobalParam& g = context.mainContext;
    QStringList parts{blankText(program.displayName), blankText(g.FiscalYearText), blankText(g.PeriodText)};
    if (!context.noLea) {
        const Value school = row.value("qel_leas.school_id");
        const bool isSchool = !school.isNull() && CDbl(school) > 0;
        parts << blankField(row, "county_name") << blankField(row, isSchool ? "school_name" : "school_district_name");
    }
    r.setCaption(parts.join(QStringLiteral(" \\ ")));
}

// Prints without a dialog after the pause, then waits until the job has gone out.
void printBlankAndWait(Report& r, bool setPortrait) {
    QCoreApplication::processEvents();
    Utilities::Time_Process();
    if (setPortrait) r.setOrientation(Orientation::Portrait);
    r.printReport(false);
    // Each of the four rounds handles events at least once, even with no job pending, and then
    // goes on until asyncCount is zero.
    for (int i = 0; i < 4; ++i)
        do QCoreApplication::processEvents();
        while (r.asyncCount() > 0);
}

}  // namespace

// The first matching rule wins, and a name in no rule gets a default-constructed choice.
BlankRouteChoice blankRouteFor(const std::string& formName, const std::string& districtType, bool noLea) {
    for (const BlankRouteRule& r : kBlankRoutes) {
        if (!formNameMatches(formName, r.form, r.exact)) continue;
        BlankRouteChoice choice{r.route, r.layout, r.ownLayout};
        // With an LEA of type "ELEMENTARY" the form gets rptATT_CS_BG_E; with "UNIFIED", or with
        // no LEA, it keeps the table's layout. The type is compared as it is, case included. The
        // std::string is needed because comparing two char pointers would compare addresses.
        if (std::string(r.form) == "ATT_CS_BG_U" && !noLea && districtType != "UNIFIED") choice.layout = "rptATT_CS_BG_E";
        return choice;
    }
    return {};
}

void blankHeaderLabels(Report& r, Recordset& row, const BlankProgramRow& program, bool ownLayout,
                       const BlankHeaderContext& context) {
    const GlobalParam& g = context.mainContext;
    frame::caption(r, "Section1", "lblFormName") = blankText(program.title);
    // Without an LEA the labels stay as prompts to be filled in by hand, and the return comes
    // before a column of the row is read.
    if (context.noLea) {
        frame::caption(r, "Section1", "lblDistrictName") = QStringLiteral("District: ");
        frame::caption(r, "Section1", "lblCountyName") = QStringLiteral("County: ");
        frame::caption(r, "Section1", "LBLFISCALYEAR") = frame::blankFiscalYearLabel();
        r.control(u"Section1", u"LBLPERIOD").visible = false;
        return;
    }
    const Value districtName = row.value("school_district_name");
    const Value school = row.value("qel_leas.school_id");
    const bool isSchool = !school.isNull() && CDbl(school) > 0;
    // An own layout names the district alone and leaves the label empty when the name is null.
    // Other layouts print the "District: " prefix in either case and add the school after " : ".
    if (ownLayout) {
        frame::caption(r, "Section1", "lblDistrictName") =
            districtName.isNull() ? QString() : "District: " + blankField(row, "school_district_name");
    } else {
        frame::caption(r, "Section1", "lblDistrictName") = "District: " + blankField(row, "school_district_name") +
                                                    (isSchool ? " : " + blankField(row, "school_name") : QString());
    }
    frame::caption(r, "Section1", "lblCountyName") = "County: " + blankField(row, "county_name");
    frame::caption(r, "Section1", "lblCountyID") = blankText(Format(row.value("qel_leas.county_id"), "00"));
    frame::caption(r, "Section1", "lblDistrictID") = blankField(row, "qel_leas.school_district_id");
    // A district's row empties the label, so the layout's own text does not print. For school 123
    // with charter 45 an own layout shows "0000123", another layout "0000123  0045".
    if (!isSchool) frame::caption(r, "Section1", "lblSchoolID").clear();
    else if (ownLayout) frame::caption(r, "Section1", "lblSchoolID") = blankText(Format(school, "0000000"));
    else
        frame::caption(r, "Section1", "lblSchoolID") =
            blankText(Format(school, "0000000")) + "  " + blankText(Format(row.value("charter_no"), "0000"));
    frame::caption(r, "Section1", "LBLFISCALYEAR") = frame::fiscalYearLabel(g.FiscalYearText);
    frame::caption(r, "Section1", "LBLPERIOD") = blankText(g.PeriodText);
    const std::string upper = blankFormUpper(program.formName);
    // Only these two forms, and only in a layout handed in, have the three SELPA labels filled.
    if (!ownLayout && (upper == "SECOSTPOOL" || upper == "SENPSLCI")) {
        frame::caption(r, "Section1", "lblName") = blankField(row, "SELPA_Name");
        frame::caption(r, "Section1", "lblAu") = blankField(row, "SELPA_AU_Name");
        frame::caption(r, "Section1", "lblLea") = blankField(row, "school_district_name");
    }
}

void PrintBlankReport(std::unique_ptr<Report> layout, const BlankRouteChoice& route, BlankReportSource& source,
                      const BlankProgramRow& program, const BlankHeaderContext& context) {
    // Removes the seed row on each way out: the early return for an empty source, a thrown error
    // and the normal end. It is declared ahead of the first return for that reason, and it holds a
    // reference, so `source` must outlive the call.
    struct ClearsSeed {
        BlankReportSource& s;
        ~ClearsSeed() { RemoveBlankSeedRow(s); }
    } clearsSeed{source};
    if (!source.rows || source.rows->recordCount() <= 0) return;  // nothing to print for the program
    source.rows->moveFirst();
    const std::string& form = program.formName;
    if (route.ownLayout) {
        // Replaces the layout handed in, if there was one; the unique_ptr destroys the old one
        // here.
        layout = makeLayout(route.layout);
        if (!layout) throw VbError(2501, "The report " + route.layout + " is not available.");
        Report& r = *layout;
        r.setDataSource(ReportSource::borrowed(*source.rows));
        blankHeaderLabels(r, *source.rows, program, true, context);
        blankFooterLabels(r, context);
        blankReportCaption(r, *source.rows, program, context);
        r.setOrientation(form == "BRL_SD_CSP_NEW" ? Orientation::Landscape : Orientation::Portrait);
        if (form == "RocpSchool") r.control(u"Section3", u"Text3").visible = false;
        printBlankAndWait(r, false);
        return;
    }
    if (!layout) throw VbError(2501, "No report layout for " + form + ".");
    Report& r = *layout;
    blankHeaderLabels(r, *source.rows, program, false, context);
    blankFooterLabels(r, context);
    blankReportCaption(r, *source.rows, program, context);
    r.setDataSource(ReportSource::borrowed(*source.rows));
    hideBlankBodyFields(r, form);
    // Portrait is set here whatever orientation the layout came with.
    printBlankAndWait(r, true);
}

}  // namespace corvanta::printing
