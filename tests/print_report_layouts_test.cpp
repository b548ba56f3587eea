// Every report layout the system delivers, made by the report factory by its name and laid out on
// an empty row: its sections in order and the texts the printed form carries (headings, first and
// last line numbers, fixed captions), read back from the laid-out pages. Then the certification
// exception report of two LEAs as text.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engines/interface/value.h"
#include "printing/layouts/screen_detail.h"
#include "printing/report.h"
#include "printing/report_factory.h"
#include "support/report_fixture.h"

namespace print_report_layouts_test {

namespace {

using namespace corvanta;
using namespace corvanta::printing;

// The section names of the shared frame, and the frame with one group level around its detail.
const std::vector<const char*> kF = {"Section2", "Section1", "Section3", "Sec45", "Sect65"};
// Section6 and Section7 are the group pair here, placed directly around the detail Section3. The
// test compares the names as an ordered list, so a section that is renamed or moved fails just as
// a missing one does.
const std::vector<const char*> kG = {"Section2", "Section1", "Section6", "Section3", "Section7", "Sec45", "Sect65"};
// The same shape as kG, but the pair around Section3 is named Section4 and Section5. A layout row
// has to pick the list its layout really uses: rptATTCOECCSESUMMARY_11 takes kG, while
// rptCS_BACHARTERSUMMARY_11 takes kF4.
const std::vector<const char*> kF4 = {"Section2", "Section1", "Section4", "Section3", "Section5", "Sec45", "Sect65"};

// What one layout is expected to be. The rows fill it by position, so a later member can only be
// given once those before it are: the rptCS_BA row ends in 12816, nullptr, nullptr, 16, which is
// the width, no caption, no factory name and 16 fields. A new member belongs at the end, with a
// default, or the values of existing rows shift into the wrong members.
struct LayoutCase {
    // Used three ways: to make the layout, to check the name the report then carries, and to label
    // the failures of its row.
    const char* name;
    // The full list in layout order. A section that is hidden when printing still has to be
    // listed, because the names are read from the layout and not from the pages.
    std::vector<const char*> sections;
    std::vector<const char*> texts;  // each printed somewhere on the laid-out pages
    // Zero means not checked, which is also what a row passes when it only needs to reach a later
    // member: rptStatus gives 0 and then its caption.
    int width = 0;                   // checked where given
    const char* caption = nullptr;   // the preview window's title, where it is not the name
    // This can differ from the layout's own name: "SENPSLCIREPORT" has to yield rptSeNpsLciReport.
    // With nullptr the lookup through GetReport is skipped.
    const char* factory = nullptr;   // the report name the factory makes it by, where it has one
    // The default is -1 and not 0, so that a row could also demand a layout with no bound fields
    // at all.
    int fields = -1;                 // bound text boxes and sums, where checked
    // For layouts that resemble another one: rptCS_BA_Blank must print the bare "A-1" but not the
    // caption "A-1 : Regular ADA Total" that rptCS_BA prints.
    std::vector<const char*> absent = {};  // texts no page carries
};

// Shared by the three charter school rows whose form asks this question, so that they all expect
// exactly the same wording.
const char* const kCease = "Did the charter school cease operation during the current fiscal year?";

// The rows copy kF, kG and kF4 when this table is initialised. Objects in one source file are
// initialised in the order they are defined, so those lists have to stay above it. The line
// numbers in a row mark the ends of the runs a form prints and not every line: rptATT_SDSUMMARY_22
// names A-11, A-17, B-1 and B-3 for the lines A-11 to A-17 and B-1 to B-3.
const std::vector<LayoutCase> kLayouts = {
    // entry-screen layouts
    {"rptATT_SD", kF, {"Regular Elementary and High School ADA", "A-1", "A-17", "B-1", "B-6", "C-1", "C-8", "D-1", "D-11"}},
    {"rptATT_SD_BS", kF, {"County of Residence", "District of Residence", "A-1", "A-17", "B-1", "B-7"}},
    {"rptATT_SD_SUPP", kF, {"Regular Elementary and High School (ADA)", "A-1", "A-16", "B-1", "B-7"}},
    {"rptATT_CS_RL", kF, {"Regular Elementary and High School - Resident", "A-1", "A-50", "B-1", "B-8", "C-1", "C-12", kCease}},
    {"rptATT_CS_BG_U_11", kF, {"Elementary and High School / NPS/LCI ADA - Resident", "A-1", "A-43", "B-1", "B-10"}},
    {"rptATT_CS_BG_U_22", kF, {"Elementary and High School / NPS/LCI ADA - Non Resident", "A-1", "A-43", "B-1", "B-10"}},
    {"rptATT_CS_BG_U_33", kF,
     {"Supplemental Instructional Hours  Summer School/Before School/After School/Saturday/Intersession", "C-1", "C-7",
      "D-1", "D-12", kCease}},
    {"rptAttCsBgCoe", kF, {"A-1", "A-42", "B-1", "B-7", "C-1", "C-12", kCease}},
    {"rptAttCoeBgADA", kF, {"A-1", "A-10"}},
    {"rptAttCoeCcSe", kF, {"A-1", "A-8"}},
    {"rptAttCoeCHCcSe", kF, {"A-1", "A-16"}},
    {"rptSciCs", kF, {"Elementary and High School (Use divisors 70/135/175)", "A-1", "A-34", "B-1", "B-12", "C-1", "C-9"}},
    {"rptCS_BA", kF,
     {"County of Residence", "District of Residence", "A-1", "A-6", "A-1 : Regular ADA Total",
      "A-2 : Classroom-based ADA reported in line A-1",
      "A-3 : Special Ed-NonPublic, Nonsectarian Schools/Licensed children's Institutions ADA per E.C. 56836.16 "
      "reported in Regular ADA total",
      "A-4 : Classroom-based ADA reported in line A-3", "A-5 : Extended Year ADA Total",
      "A-6 : Classroom-based ADA reported in line A-5"},
     12816, nullptr, nullptr, 16},
    {"rptEDS_CS", kF,
     {"Pupils who are eligible for free and reduced price meals pursuant to federal eligibility criteria", "A-1", "A-2"}},
    {"rptSE_SDCOE_ROCPH", kF,
     {"Average Daily Attendance Accumulated in Regular School Year", "Expenditures for Program           [Only for Annual]",
      "A-1", "A-4"}},
    {"rptGATE", kF,
     {"The submitting LEA hereby certifies that its GATE plan has been approved by the State Board of Education and it "
      "is participating in the GATE program consistent with the approved plan"}},
    {"rptHighRiskYouth", kF,
     {"First Time Offenders [E.C. 47760]", "Transitioning Youth  [E.C. 47765]", "A-1", "A-5", "B-1", "B-5"}},
    {"rptRocpSchool", kF, {"A-1", "A-4"}},
    {"rptBRL_SD_CSP_NEW", {"Section2", "Section1", "Section3", "Sec45", "Section66"},
     {"1   Average Class Enrollment Size", "11     Modified Excess Enrollment", "(9)*(10)",
      "Kindergarten Excess Enrollment Calculation", "Grades 4-8 Average Enrollment Calculation"}},
    {"rptSeNpsLciMainSummary", kF, {"SELPA Name", "A-1", "A-12"}},
    {"rptSeNpsLciReport", kF,
     {"SELPA Name", "SELPA AU", "LEA", "CDS CODE", "A-1", "NPS/NPA Name", "A-12", "Related Costs", "A-13", "A-16"}, 14394,
     nullptr, "SENPSLCIREPORT", 17},
    {"rptSeNpsLciEstimateSummary2", {"Section2", "Section1", "Section3", "Sec45", "Section4"},
     {"SELPA Name", "Total SELPA Reimbursement",
      "This estimate does not include revenue limit deductions for LEAs outside your county"},
     10185, nullptr, "SENPSLCIESTIMATEREPORTSUMMARY2", 4},
    {"rptSeNpsLciFormSummary", kF,
     {"NPS/NPA  Certification code & name", "Name & address of LCI/FFH where pupils reside", "TOTALS"}},
    // blank layouts
    {"rptATT_CS_BG_U", kF, {"A-1", "A-43", "B-1", "B-10", "C-1", "C-7", "D-1", "D-12"}},
    // The blank supplement: the headings, two empty amounts, and the line numbers alone in its footer.
    {"rptCS_BA_Blank", kF, {"County of Residence", "District of Residence", "A-1", "A-2", "A-3", "A-4", "A-5", "A-6"},
     10224, nullptr, nullptr, 2, {"A-1 : Regular ADA Total", "A-6 : Classroom-based ADA reported in line A-5"}},
    {"rptJ7_1TO3_BLANK", {"Section4", "Section1", "Section14", "Sec45", "Section5"}, {"Corvanta"}},
    {"rptRocpSchoolBlank", kF, {"ROC/P", "ROCP District", "Small High School", "A-1"}},
    {"rptBRL_SD_NSES_ADA", kF,
     {"CDS Code", "School District Report of Average Daily Attendance for New Small Elementary School ADA",
      "Number of FTE Certificated Teachers", "ADA Total"}},
    {"rptBRL_SD_NSHS_ADA", kF,
     {"CDS Code", "School District Report of Average Daily Attendance for New Necessary Small High School",
      "Number of FTE Certificated Employees", "ADA Total"}},
    {"rptBRL_SD_NSCHS_ADA", kF,
     {"CDS Code", "School District Report of Average Daily Attendance for New Necessary Continuation High School",
      "Date", "Ada Total"}},
    // summary layouts
    {"rptATT_SDSUMMARY_11", kG, {"A-1", "A-10", "Section 1 Page 1 of 1"}},
    {"rptATT_SDSUMMARY_22", kG, {"A-11", "A-17", "B-1", "B-3", "Section 2 Page 1 of 1"}},
    {"rptATT_SDSUMMARY_33", kG, {"B-4", "B-6", "C-1", "C-7", "Section 3 Page 1 of 1"}},
    {"rptATT_SDSUMMARY_44", kG, {"C-2", "C-8", "Section 4 Page 1 of 1"}},
    {"rptATT_SDSUMMARY_55", kG, {"C-8", "D-1", "D-9", "Section 4 Page 1 of 1"}},
    {"rptATT_SDSUMMARY_66", kG, {"D-10", "D-11", "Section 5 Page 1 of 1"}},
    {"rptATT_SD_BSSUMMARY_11", kG, {"A-1", "A-10"}},
    {"rptATT_SD_BSSUMMARY_22", kG, {"A-11", "A-17", "B-1", "B-3"}},
    {"rptATT_SD_BSSUMMARY_33", kG, {"B-4", "B-7"}},
    {"rptATT_SD_SUPPSUMMARY_11", kG, {"A-1", "A-10"}},
    // The supplement's sections take the same runs of lines as the basic aid choice's: the form has
    // which a run ending at A-15 would leave unprinted.
    {"rptATT_SD_SUPPSUMMARY_22", kG, {"A-11", "A-16", "A-17", "B-1", "B-3", "Section 2 Page 1 of 1"}},
    {"rptATT_SD_SUPPSUMMARY_33", kG, {"B-4", "B-5", "B-6", "B-7", "Section 3 Page 1 of 1"}},
    {"rptATT_CS_RLSUMMARY_11", kG, {"A-1", "A-10", "Section 1 Page 1 of 1"}},
    {"rptATT_CS_RLSUMMARY_22", kG, {"A-11", "A-20"}},
    {"rptATT_CS_RLSUMMARY_33", kG, {"A-21", "A-30"}},
    {"rptATT_CS_RLSUMMARY_44", kG, {"A-31", "A-40"}},
    {"rptATT_CS_RLSUMMARY_55", kG, {"A-33", "A-40", "Section 5 Page 1 of 1"}},
    {"rptATT_CS_RLSUMMARY_66", kG, {"A-41", "A-50"}},
    {"rptATT_CS_RLSUMMARY_77", kG, {"B-1", "B-8"}},
    {"rptATT_CS_RLSUMMARY_88", kG, {"B-7", "B-8", "Section 8 Page 1 of 1"}},
    {"rptATT_CS_BG_USUMMARY_11", kG, {"A-1", "A-8"}},
    {"rptATT_CS_BG_USUMMARY_22", kG, {"A-9", "A-16"}},
    {"rptATT_CS_BG_USUMMARY_33", kG, {"A-17", "A-21"}},
    {"rptATT_CS_BG_USUMMARY_44", kG, {"A-22", "A-29"}},
    {"rptATT_CS_BG_USUMMARY_55", kG, {"A-30", "A-37"}},
    {"rptATT_CS_BG_USUMMARY_66", kG, {"A-38", "B-1", "B-6"}},
    {"rptATT_CS_BG_USUMMARY_77", kG, {"B-7", "B-14"}},
    {"rptATT_CS_BG_USUMMARY_88", kG, {"B-15", "B-20", "C-1", "C-2"}},
    {"rptATT_CS_BG_USUMMARY_99", kG, {"C-3", "C-9"}},
    {"rptATT_CS_BG_EHSSUMMARY_11", kG, {"A-1", "A-8", "Section 1 Page 1 of 1"}},
    {"rptATT_CS_BG_EHSSUMMARY_22", kG, {"A-9", "A-16", "Section 2 Page 1 of 1"}},
    {"rptATT_CS_BG_EHSSUMMARY_33", kG, {"A-17", "A-19", "B-1", "B-4", "Section 3 Page 1 of 1"}},
    {"rptATT_CS_BG_EHSSUMMARY_44", kG, {"B-5", "B-10", "C-1", "Section 4 Page 1 of 1"}},
    {"rptATT_CS_BG_EHSSUMMARY_55", kG, {"C-2", "C-9", "Section 5 Page 1 of 1"}},
    {"rptATTCOECCSESUMMARY_11", kG, {"A-1", "A-8", "Grand Total"}},
    {"rptATTCOECHCCSESUMMARY_11", kG, {"A-1", "A-8", "Grand Total"}},
    {"rptCS_BACHARTERSUMMARY_11", kF4, {"A-1", "A-6", "Total ADA and Classroom based ADA"}},
    {"rptROCPSUMMARY", kF4, {"A-1", "A-4", "Sub Total", "Grand Total", "Section 1 Page 1 of 1"}},
    {"rptEDS_CSSUMMARY_11", kG, {"A-1", "A-2", "County Total", "Section 1 Page 1 of 1"}},
    {"rptSE_SDCOE_ROCPSUMMARY_11", kG, {"A-1 ADA", "A-4 Expenditures", "County Total", "Section 1 Page 1 of 1"}},
    {"rptSciCsTrack", kF4, {"TRACK", "Number of School Days from July 1 through June 30", "A-1", "A-34", "C-9", "D-1", "D-46"}},
    // certification, exception, status and edit-check layouts
    {"rptTolvLeaNotes", kF4,
     {"1.Have you modified any of the data received from a school district or SELPA?",
      "2. Do you wish to note any exceptions to the data you are certifying and submitting?",
      "3. Has any school district modified the data received from any charter school?",
      "4. Have you modified any of the data received from the chartering entity or any charter school?", "Comments"},
     14340},
    {"rptTolvLeaNotesDistrict", kF4,
     {"1. Do you wish to note any exceptions to the data you are certifying and submitting?",
      "2. Have you modified any of the data received from any charter?", "Comments"},
     14340},
    {"rptTolvLeaNotesCharter", kF4,
     {"1. Do you wish to note any exceptions to the data you are certifying and submitting?", "Comments"}, 14340},
    {"rptStatus", {"Section6", "Section2", "Section4", "Section1", "Section5", "Section3", "Section7"},
     {"LEA Programs Status - Attendance", "1  : Attendance School District", "18 : Attendance COE Charter School - Revenue Limit"},
     0, "LEA Status Report"},
    // the worksheets no print asks for
    {"rptATT_CS_BG_EHS", kF,
     {"GATE Calculation", "1999-2000 Per ADA Amount", "Minimum Funding Guarantee", "Deficit Factor", "A-1", "A-12"},
     10260, "GATE"},
    {"rptFundsTr", kF,
     {"County Special Day Class Transfer", "County NPS/LCI Transfer  [E.C. 56366(a)(7)]", "County Community School Transfer",
      "Total COE Transfer (A-3 + B-2 + C-2 + D-3)"},
     10515},
    {"rptOneTime", kF, {"P-1 K-12 Base Revenue Limit per ADA", "One-Time Adjustment", "Prorated One-Time Adjustment"}, 10224},
    {"rptRocpDistrict", kF, {"Allocated ADA", "ROC/P NAME", "ROC/P DISTRICT"}},
    {"rptRocpAll", kF, {"Prior Year Funded ROC/P ADA", "A-1", "A-7", "E-1", "R-1"}, 10200},
    {"rptRocpAllSmall", kF, {"Total concurrently enrolled ROC/P ADA in small high schools", "A-1", "A-3", "N-1"}, 10230},
    {"rptRocpAllSmallSchl", kF,
     {"Employee Proration", "Prorated Small High School Service Allocation (A-6 * A-7)", "A-1", "A-8"}, 10335},
    {"rptHighRiskYouthBP", kF, {"A-1", "A-13", "B-1", "B-13"}, 10239},
    {"rptSeNpsLci", kF, {"[E.C. 56155-56163; 56836.16; 56836.20]", "A-1", "A-12"}},
    {"rptSeCostPool", kF,
     {"SELPA Name", "TRENDAX Student ID", "Threshold for Necessary Small SELPAs [E.C. 56836.21(b)(1)]", "A-1", "A-11"}},
    // The P-1 lines and the P-2 lines under their headings, the averaged units
    // the operated DIS full-time equivalents A-19 and the totals A-20.
    {"rptInfantFundingAllocation", {"Section5", "Section1", "Section3", "Sec45", "Section6"},
     {"Comparison of Units Allocated to Units Operated for all settings", "Total SELPA Infant Program Entitlement",
      "Allocated", "Operated", "P-1", "A-1", "A-6", "P-2", "A-7", "A-12", "A-13", "A-18", "A-19", "A-20", "B-1", "B-5",
      "B-16", "C-1", "C-17"},
     10410, nullptr, "INFANTFUNDINGALLOCATIONDATA", 75},
    {"rptInfantFundingTransfer", kF, {"C-1", "C-4"}},
    {"rptInfantFundingJustification", {"Section1", "Section3", "Sec45"}, {"Programmatic Justification"}, 10410},
};

// An empty row of every column the layout binds, in as many group levels as it has group headers.
ReportSource emptyRow(const ReportLayout& layout) {
    // Only the headers are counted. Counting footers as well would give a group that has both two
    // levels instead of one.
    size_t groups = 0;
    for (const ReportSection& s : layout.sections)
        if (s.kind == SectionKind::GroupHeader) ++groups;
    // The row is built from the layout's own bindings, so a column added to a layout needs no
    // change here. All the levels are copies of one without fields, which is enough for a single
    // row, where no group can change. A layout without group headers gets an empty list of levels.
    return ReportSource(blankRow(layout), std::vector<GroupLevel>(groups, GroupLevel{"Command1", {}, {}}));
}

// Both tests need the built-in layouts registered, on top of what the report fixture provides: the
// print time, the messages raised and a folder for output.
class ReportLayoutsTest : public corvanta::testing::ReportFixture {
protected:
    // GoogleTest runs this before each test, so the layouts are registered again for the second
    // test in the same process. registerBuiltInLayouts therefore has to bear repeated calls.
    void SetUp() override {
        ReportFixture::SetUp();
        registerBuiltInLayouts();
    }
};

// All the layouts are checked in one test, so a failure in one must not end the loop. That is why
// the body uses EXPECT and ADD_FAILURE with continue, where an ASSERT would leave the remaining
// layouts unchecked.
TEST_F(ReportLayoutsTest, EveryLayoutIsMadeByNameWithItsSectionsAndPrintsItsTexts) {
    for (const LayoutCase& c : kLayouts) {
        // Adds the layout's name to every failure reported until the end of this pass. Without it
        // a failed comparison would not tell which row of the table it belongs to.
        SCOPED_TRACE(c.name);
        std::unique_ptr<Report> report = makeLayout(c.name);
        // Everything below dereferences the report, so a name that makes nothing is recorded as a
        // failure and the loop goes on to the next row.
        if (!report) {
            ADD_FAILURE() << "no layout";
            continue;
        }
        EXPECT_EQ(report->name(), c.name);
        // Both lists are turned into QString before they are compared. Vectors of const char*
        // would compare addresses and not the text.
        std::vector<QString> sections, expected;
        for (const ReportSection& s : report->layout().sections) sections.push_back(s.name);
        for (const char* s : c.sections) expected.push_back(s);
        EXPECT_EQ(sections, expected);
        if (c.width) EXPECT_EQ(report->layout().width, c.width);
        if (c.caption) EXPECT_EQ(report->caption(), c.caption);
        if (c.factory) {
            // The pointer is tested before its name is read, so a factory name that makes nothing
            // fails the check instead of crashing the test run.
            const std::unique_ptr<Report> made = GetReport(c.factory);
            EXPECT_TRUE(made && made->name() == c.name) << c.factory;
        }
        if (c.fields >= 0) {
            // Each text box or function control adds one, since the bool from the comparison
            // counts as 0 or 1. Other kinds of control, such as fixed captions, add nothing. This
            // catches a bound field that was dropped or doubled, which an empty row would not show
            // in the printed texts.
            int fields = 0;
            for (const ReportSection& s : report->layout().sections)
                for (const ReportControl& k : s.controls)
                    fields += k.kind == ControlKind::TextBox || k.kind == ControlKind::Function;
            EXPECT_EQ(fields, c.fields);
        }

        // The data and the print time are set before render, which lays out the pages from them.
        // With a blank row, the texts found afterwards come from the layout itself and not from
        // data.
        report->setDataSource(emptyRow(report->layout()));
        report->setPrintTime(corvanta::testing::ReportFixture::printTime());
        const auto rendered = report->render();
        if (!rendered) {
            ADD_FAILURE() << "not laid out";
            continue;
        }
        // Pages are numbered from 1. The texts of all pages go into one list first, so an expected
        // text may stand on any page and an absent one is looked for on all of them.
        QStringList printed;
        for (int p = 1; p <= rendered->pageCount(); ++p) printed << rendered->texts(p);
        // The list is searched for a whole item, not for part of one: "A-1" is not satisfied by
        // "A-10" or by "A-1 : Regular ADA Total". An expected text therefore has to match the
        // printed item exactly, including runs of spaces as in "11     Modified Excess
        // Enrollment".
        for (const char* t : c.texts) EXPECT_TRUE(printed.contains(QString::fromUtf8(t))) << t;
        for (const char* t : c.absent) EXPECT_FALSE(printed.contains(QString::fromUtf8(t))) << t;
    }
    // Checked once after the loop, so it covers every layout made and rendered above. A failure
    // here carries no layout name, because the trace ends with each pass.
    EXPECT_TRUE(messageTexts().empty());
}

// The LEA rows of the exception report as the print selects them: the answers under their
// group of LEA keys (the group header keeps the keys, the detail names the LEA).
std::unique_ptr<Recordset> twoLeas() {
    using corvanta::testing::memoryRows;
    // The values follow the order of the 13 columns, so a column added to the first list needs a
    // value at the same place in both rows. The two LEAs share COUNTY_ID 19 and differ in
    // SCHOOL_DISTRICT_ID, which puts them in separate groups. Their names and comments have no
    // wording in common that the test searches for, so any text found can be traced to one row.
    return memoryRows(
        {{"qn1", FieldType::Text}, {"qn2", FieldType::Text}, {"qn3", FieldType::Text}, {"qn4", FieldType::Text},
         {"SCHOOL_ID", FieldType::Text}, {"SCHOOL_DISTRICT_ID", FieldType::Text}, {"COUNTY_ID", FieldType::Long},
         {"SCHOOL_DISTRICT_NAME", FieldType::Text}, {"SCHOOL_NAME", FieldType::Text}, {"Qn1Comments", FieldType::Text},
         {"Qn2Comments", FieldType::Text}, {"Qn3Comments", FieldType::Text}, {"Qn4Comments", FieldType::Text}},
        {{Value("YES"), Value("NO"), Value("NO"), Value("YES"), Value(""), Value("19  62003"), Value(19),
          Value("Ashgrove Elementary"), Value(""), Value("Corrected the juvenile hall ADA"), Value(""), Value(""),
          Value("Charter rows re-entered")},
         {Value("NO"), Value("YES"), Value("NO"), Value("NO"), Value("1930003"), Value("19  62004"), Value(19),
          Value("Dunmere Unified"), Value("Dunmere Charter"), Value(""), Value("Late P-2 count"), Value(""),
          Value("")}});
}

// Follows the report through to a PDF file and reads its text back, so it checks what reaches the
// page and not only the layout. The first LEA has to fill page 1 and the second page 2, with
// nothing of one on the other's page.
TEST_F(ReportLayoutsTest, TheExceptionReportNamesEachLeaInItsDetailOnAPageOfItsOwn) {
    std::unique_ptr<Report> report = makeLayout("rptTolvLeaNotes");
    ASSERT_TRUE(report);
    // Read before any data is set, so the flag can only come from making the layout. Section4 is
    // the header of the LEA group. If it were visible, the keys it holds would print above the
    // detail line that already names the LEA.
    EXPECT_FALSE(report->section(u"Section4").visible) << "hidden when the report is made";
    // One level with five key fields. A difference in any of them separates two LEAs, so a
    // district and a charter school under it would not fall together even though they share the
    // county and district keys.
    report->setDataSource(ReportSource(
        twoLeas(), {GroupLevel{"Command1",
                               {"COUNTY_ID", "SCHOOL_DISTRICT_ID", "SCHOOL_ID", "SCHOOL_DISTRICT_NAME", "SCHOOL_NAME"},
                               {}}}));
    report->setPrintTime(corvanta::testing::ReportFixture::printTime());
    const std::string pdf = dir.path() + "/exceptions.pdf";
    // An ASSERT, because all the checks below read this file and would only add misleading
    // failures if it had not been written.
    ASSERT_TRUE(report->exportPdf(QString::fromStdString(pdf)));
    const std::string all = corvanta::testing::pdfText(pdf);
    // The last two arguments are the first and last page to read, so each string holds the text of
    // a single page.
    const std::string first = corvanta::testing::pdfText(pdf, 1, 1), second = corvanta::testing::pdfText(pdf, 2, 2);
    // pdfInfo hands the value back as text, hence the comparison with "2" and not with a number.
    EXPECT_EQ(corvanta::testing::pdfInfo(pdf, "Pages:"), "2");
    // The page is held by reference, so the strings it refers to have to be declared before the
    // cases and outlive them.
    struct Case {
        const std::string& page;
        std::vector<std::string> shown, absent;
    };
    // Each page is searched for its own LEA's texts and for the other one's. The second half
    // matters: if both LEAs ran on together, the shown texts alone could still be found.
    const Case cases[] = {
        {first, {"62003", "Ashgrove Elementary", "Corrected the juvenile hall ADA", "Charter rows re-entered"},
         {"Dunmere", "Late P-2 count"}},
        {second, {"62004", "Dunmere Unified", "1930003", "Dunmere Charter", "Late P-2 count"},
         {"Ashgrove", "juvenile hall"}},
    };
    for (const Case& c : cases) {
        // Here a text may be found anywhere within the page's string, unlike in the layout test,
        // so "62003" matches although the district key in the data has more in front of it.
        for (const std::string& s : c.shown) EXPECT_NE(c.page.find(s), std::string::npos) << s << "\n" << c.page;
        for (const std::string& s : c.absent) EXPECT_EQ(c.page.find(s), std::string::npos) << s << "\n" << c.page;
        // Counts every occurrence by searching again from one character past the last hit. None of
        // the row values contains "Comments" with a capital C, so only the captions are counted:
        // four on each page, including for questions whose comment was left out.
        size_t comments = 0;
        for (size_t at = c.page.find("Comments"); at != std::string::npos; at = c.page.find("Comments", at + 1)) ++comments;
        EXPECT_EQ(comments, 4u) << "one caption per question";
        EXPECT_EQ(c.page.find("LEA:"), std::string::npos) << "no header of ids";
    }
    // The LEA's keys print once: in its line, not in a header above it.
    size_t keys = 0;
    // Searches the whole document and not just page 2, so a repeat on either page would be
    // counted. The digits occur in one value only, the second LEA's district key, so a count of 2
    // would mean that the key was printed a second time, and 0 that the detail line lost it.
    for (size_t at = all.find("62004"); at != std::string::npos; at = all.find("62004", at + 1)) ++keys;
    EXPECT_EQ(keys, 1u);
}

}  // namespace

}  // namespace print_report_layouts_test
