#pragma once
// The field tables of the county-program charter screen (form 55, tables SCICS and SCICSTRACK):
// page 1 "Elementary and High School" (the charter status questions and section A, A-1 to A-34),
// page 2 "ROC/P, Adults and CalWORKS" (section B, B-1 to B-12), page 3 "Supplemental Instructional
// Hours and Other" (section C, C-1 to C-9) and page 4 "Days of Operation" (section D, the shared
// days-of-operation page over one SCICSTRACK row: D-1, D-2 and the ADA reported at Annual by
// program, D-3 to D-46). Pages 2 and 3 keep their designed states; page 1 closes boxes by their
// Tags and the district type, page 4 by the period, the ceased-operation answer and the track.
#include <array>

#include "screens/charter/days_of_operation_page.h"
#include "screens/framework/entry_page.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

class CharterStatusQuestions;

PageSpec sciCsSectionAPage();
PageSpec sciCsSectionBPage();
PageSpec sciCsSectionCPage();
DaysOfOperationLayout sciCsDaysLayout();

// The 44 per-track program columns of SCICSTRACK (lines D-3 to D-46), in line order.
inline constexpr std::array<const char*, 44> kSciCsProgramColumns = {
    "CtySchlTutFund",        "ClassCtySchlTutFund",        "JuvHallsHomes",          "ClassJuvHallsHomes",
    "CtyGrpHome",            "ClassCtyGrpHome",            "CommSchlProbation",      "ClassCommSchlProbation",
    "CommSchlPup",           "ClassCommSchlPup",           "CommSchlPupHomeless",    "ClassCommSchlPupHomeless",
    "Opportunity",           "ClassOpportunity",           "SpecializedSchool",      "ClassSpecializedSchool",
    "Technical",             "ClassTechnical",             "CalSafe",                "ClassCalSafe",
    "CDSMandExp",            "ClassCDSMandExp",            "CDSAllOtherPupil",       "ClassCDSAllOtherPupil",
    "CDSMandExp5thHr",       "ClassCDSMandExp5thHr",       "CDSMandExp6thHr",        "ClassCDSMandExp6thHr",
    "CDSAllOtherPupil5thHr", "ClassCDSAllOtherPupil5thHr", "CDSAllOtherPupil6thHr",  "ClassCDSAllOtherPupil6thHr",
    "ROCP",                  "ClassROCP",                  "AdultsCorr",             "ClassAdultsCorr",
    "HandicappedAdults",     "ClassHandicappedAdults",     "Adults",                 "ClassAdults",
    "CalWorksROCP",          "ClassCalWorksROCP",          "CalWorksAdults",         "ClassCalWorksAdults"};

// Page 1 with the charter status questions. Its set-up closes the boxes tagged "disabled" and, by
// the district type, a column; the date box follows the first-year answer; at the Annual report
// the ceased-operation answers are closed (without the grey of a closed box). Nothing it closes
// opens again.
class SciCsSectionAPage : public EntryPage {
    Q_OBJECT
public:
    explicit SciCsSectionAPage(QWidget* parent = nullptr);

    void SetLEAType(GlobalParam& context) override;
    CharterStatusQuestions& questions() const { return *questions_; }

private:
    CharterStatusQuestions* questions_;
};

// Page 3: the four placeholders of the High School column (ST1, ST3, ST5, ST6) show a grey 0 and
// are bound to no column.
class SciCsSectionCPage : public EntryPage {
    Q_OBJECT
public:
    explicit SciCsSectionCPage(QWidget* parent = nullptr);
};

}  // namespace corvanta::screens
