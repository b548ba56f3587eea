// The calculation worksheets: one generic page of lines, and per worksheet its table of lines
// (the result columns in the order the calculation writes them, under the lines the printed
// worksheet gives them).
#include "printing/layouts/worksheet_layouts.h"

#include <iterator>

#include "printing/layouts/layout_frame.h"
#include "printing/layouts/screen_detail.h"

namespace corvanta::printing {

namespace {

// The section after the semicolon formats negative values, so -1234.5 prints as (1,234.50) rather
// than with a minus sign.
constexpr const char* kWsAda = "#,##0.00;(#,##0.00)";         // ADA and money per ADA
constexpr const char* kWsWhole = "#,##0;(#,##0)";              // dollars, days, hours
constexpr const char* kWsProration = "#,##0.0000;(#,##0.0000)";
constexpr const char* kWsFactor = "#,##0.000000000;(#,##0.000000000)";
// A one-row line moves the page down by 300 + 40 = 340. The gap also leaves room for the rule
// drawn at the bottom edge of the value row.
constexpr int kWsRow = 300, kWsRowGap = 40;

// The empty third member, the field, is what marks a heading: worksheetLayout tests it and then
// prints the caption alone, across the page. A result line must therefore name a field.
WorksheetLine wsHeading(const char* text) { return {"", text, "", ""}; }

// The formulas in the captions are printed text; nothing here calculates them. Each value comes
// from the result column named beside it, so a change to the calculation needs its caption changed
// by hand. With A-2 at 900.00 and A-3 at 100.00, A-4 should arrive as 1,000.00, and with A-1 at
// 7.50, A-5 as 7,500. This is the one worksheet with a title row.
const WorksheetSpec kGate{
    "rptATT_CS_BG_EHS", 10260, "GATE Calculation", "GATE", {},
    {
        {"A-1", "1999-2000 Per ADA Amount", "PerADAAmt1999_00", kWsAda},
        {"A-2", "Prior Year P-2 ADA of the LEA", "PYP2ADA_District", kWsAda},
        {"A-3", "Prior Year P-2 ADA of its Charter Schools", "PYP2ADA_Charter", kWsAda},
        {"A-4", "Total Prior Year P-2 ADA (A-2 + A-3)", "TotalPYP2ADA", kWsAda},
        {"A-5", "1999-2000 Per ADA Amount times Total Prior Year P-2 ADA (A-1 * A-4)",
         "PerADAAmt1999_00_times_TotalPYP2ADA", kWsWhole},
        {"A-6", "Statewide Per ADA Amount", "StateWidePerADAAmt", kWsAda},
        {"A-7", "Total Prior Year P-2 ADA times Statewide Per ADA Amount (A-4 * A-6)",
         "TotalPYP2ADA_times_StateWidePerADAAmt", kWsWhole},
        {"A-8", "1998-99 Total GATE Allowance", "Allow1998_99", kWsWhole},
        {"A-9", "Minimum Funding Guarantee", "MinFundGuarantee", kWsWhole},
        {"A-10", "Deficit Factor", "GATEDeficitFactor", kWsFactor},
        {"A-11", "Estimated Funding", "DistFunding", kWsWhole},
        {"A-12", "Adjusted Funding", "AdjustDistFunding", kWsWhole},
    }};

// A-1 is the rate for blocks A, B and C, while block D brings its own in D-1. The two NPS/LCI
// blocks have the same captions and differ in their columns: block B reads NpsLciADA56366 and
// TotNpsLciTrans1, block C reads NpsLciADA and TotNpsLciTrans2. E-1 has no heading of its own and
// prints straight after D-3.
const WorksheetSpec kFundsTransfer{
    "rptFundsTr", 10515, "", "", {},
    {
        wsHeading("County Special Day Class Transfer"),
        {"A-1", "Revenue Limit per ADA", "RevLtPerADA", kWsAda},
        {"A-2", "County Special Day Class ADA", "SpEdADA", kWsAda},
        {"A-3", "County Special Day Class Transfer (A-1 * A-2)", "TotSpEdTrans", kWsWhole},
        wsHeading("County NPS/LCI Transfer  [E.C. 56366(a)(7)]"),
        {"B-1", "County NPS/LCI ADA", "NpsLciADA56366", kWsAda},
        {"B-2", "County NPS/LCI Transfer (A-1 * B-1)", "TotNpsLciTrans1", kWsWhole},
        wsHeading("County NPS/LCI Transfer"),
        {"C-1", "County NPS/LCI ADA", "NpsLciADA", kWsAda},
        {"C-2", "County NPS/LCI Transfer (A-1 * C-1)", "TotNpsLciTrans2", kWsWhole},
        wsHeading("County Community School Transfer"),
        {"D-1", "County Revenue Limit per ADA", "BaseRevLt", kWsAda},
        {"D-2", "County Community School ADA", "CommSchlAda", kWsAda},
        {"D-3", "County Community School Transfer (D-1 * D-2)", "TotCommSchlTrans", kWsWhole},
        {"E-1", "Total COE Transfer (A-3 + B-2 + C-2 + D-3)", "TotCoeTrans", kWsWhole},
    }};

// With no title, keys or headings, A-1 prints at the very top of the detail.
const WorksheetSpec kOneTime{
    "rptOneTime", 10224, "", "", {},
    {
        {"A-1", "P-1 K-12 Base Revenue Limit per ADA", "BaseRevLtPerADA", kWsAda},
        {"A-2", "One-Time Adjustment", "OneTimeAdj", kWsWhole},
        {"A-3", "Prorated One-Time Adjustment", "ProratedOneTimeAdj", kWsWhole},
    }};

// The members are caption, id field, id format and name field. The format "00" pads the id to two
// digits, so 7 prints as 07.
const WorksheetKey kWsRocpKey{"ROC/P", "ROP", "00", "ROPNAME"};

// By its captions, the sheet limits base ADA first and treats the rest as growth. With B-1 at
// 300,000 and A-7 at 100, B-2 is 3,000; E-2 at 0.9 makes E-3 90; D-1 at 95 then gives E-4 90 and
// F-1 5. Watch the similar columns: BaseRevenueLimit1 is a rate per ADA and BaseRevenueLimit2 is
// dollars, while ROCPRevLt is M-1 and ROCPRevenueLimit is Q-1. K-3 is an amount of ADA despite its
// caption, since K-4 multiplies it by a rate and L-1 subtracts it from ADA.
const WorksheetSpec kRocpAll{
    "rptRocpAll", 10200, "", "", {kWsRocpKey},
    {
        {"A-1", "Prior Year Base ADA", "PriorYearBaseADA", kWsAda},
        {"A-2", "Prior Year Growth Funding", "PriorYearGrowthFunding", kWsWhole},
        {"A-3", "Prior Year Excess Growth Funding", "PriorYearExcessGrowthFunding", kWsWhole},
        {"A-4", "Total Prior Year Growth Funding (A-2 + A-3)", "TotalPriorYearGrowthFunding", kWsWhole},
        {"A-5", "Prior Year Statewide Average Revenue Limit per Growth ADA", "StatewideAverageRevenueLimitGrowth", kWsAda},
        {"A-6", "Prior Year Funded Growth ADA (A-4 / A-5)", "PriorYearFundedGrowthADA", kWsAda},
        {"A-7", "Prior Year Funded ROC/P ADA", "PriorYearFundedADA", kWsAda},
        {"B-1", "Prior Year ROC/P Revenue Received, CalWORKs Revenue Excluded", "TotalROCPRevenueReceivedCalWORKSRevenue", kWsWhole},
        {"B-2", "Prior Year Weighted Average Base Revenue Limit per ADA (B-1 / A-7)",
         "PriorYearWeightedAverageBaseRevenueLimitPerADA", kWsAda},
        {"B-3", "Cost-of-Living Adjustment per ADA", "COLAPerADA", kWsAda},
        {"B-4", "Base Revenue Limit per ADA (B-2 + B-3)", "BaseRevenueLimit1", kWsAda},
        {"C-1", "Estimated Statewide Average Revenue Limit per Growth ADA",
         "EstimatedStatewideAverageRevenueLimitGrowthPerADA", kWsAda},
        {"D-1", "Estimated Annual ROC/P ADA", "EstimatedAnnualADA", kWsAda},
        {"E-1", "Prior Year ROC/P Revenue Received, CalWORKs Revenue Excluded (B-1)",
         "TotalROCPRevenueReceivedCalWORKSRevenue", kWsWhole},
        {"E-2", "Estimated Adjustment Factor", "ROCPEstAdjFActor", kWsFactor},
        {"E-3", "Fundable ROC/P Base ADA (E-1 * E-2 / B-2)", "FundableROCPBaseADA", kWsAda},
        {"E-4", "Funded Base ADA (lesser of E-3 and D-1)", "ROCPBaseADA", kWsAda},
        {"F-1", "ROC/P Growth ADA (D-1 - E-4)", "ROCPGrowthADA", kWsAda},
        {"G-1", "Guaranteed Minimum Growth ADA", "GuaranteedMinimumGrowthADA", kWsAda},
        {"G-2", "Prior Year P-2 Grades 9 - 12 ADA of the Districts Served", "PriorYearP2Grades9to12ServedByROCP", kWsAda},
        {"G-3", "Growth Multiplier per ADA", "FundedGrowthROCPFactor", kWsFactor},
        {"G-4", "G-2 * G-3", "TotalPriorYearP2Grades9to12ServedByROCP", kWsWhole},
        {"G-5", "Funded Growth Allocation (G-4 / C-1)", "FundedGrowthAllocation", kWsAda},
        {"G-6", "Greater of G-1 and G-5", "FundDiff", kWsAda},
        {"H-1", "Actual Funded ADA", "ActualFundedADA", kWsAda},
        {"H-2", "Declining ADA Allocation (H-1 - A-7)", "ActualFundedADALessThePriorYearFundedADA", kWsAda},
        {"I-1", "Total Growth ADA (G-6 + H-2)", "TotGrowthADA", kWsAda},
        {"I-2", "Allowed Growth ADA (lesser of F-1 and I-1)", "AllowedGrowthADA", kWsAda},
        {"I-3", "Excess Growth ADA (F-1 - I-2)", "ExcessGrowthADA", kWsAda},
        {"J-1", "Base Revenue Limit (B-4 * E-4)", "BaseRevenueLimit2", kWsWhole},
        {"J-2", "Funded Growth Revenue Limit (C-1 * I-2)", "FundedGrowthRevenueLimit", kWsWhole},
        {"J-3", "Total ROC/P Revenue Limit (J-1 + J-2)", "TotalROCPRevenueLimit1", kWsWhole},
        {"K-1", "Approved CalWORKs ADA", "ApprovedCalWORKSADA", kWsAda},
        {"K-2", "Estimated CalWORKs ADA", "EstiCalWorks", kWsAda},
        {"K-3", "CalWORKs Allocation", "CalWORKSAllocation", kWsAda},
        {"K-4", "CalWORKs Revenue Limit (B-4 * K-3)", "RevLtCalWorkADA", kWsWhole},
        {"L-1", "Allowed Excess Growth ADA (I-3 - K-3)", "EligExcessADA", kWsAda},
        {"L-2", "Revenue Limit per Excess Growth ADA", "RevLtperExcessADA", kWsAda},
        {"L-3", "Excess Growth Revenue Limit (L-1 * L-2)", "ExcessGrowthRL", kWsWhole},
        {"M-1", "ROC/P Revenue Limit (J-3 + K-4 + L-3)", "ROCPRevLt", kWsWhole},
        {"N-1", "Prior Year Excess ROC/P Reserve", "GreaterOfSmallROCPOrTotalROCPRevenueLimit", kWsWhole},
        {"O-1", "Excess Taxes", "ExcessLocalIncome", kWsWhole},
        {"P-1", "Local Income per ADA", "EstimatedAmountOfExcessLocalIncomePerADA", kWsAda},
        {"P-2", "Entitlement of Excess Local Income ((E-4 + I-2) * P-1)", "EntitlementOfExcessLocalIncome", kWsWhole},
        {"Q-1", "ROC/P Revenue Limit (M-1 + N-1 + O-1 + P-2)", "ROCPRevenueLimit", kWsWhole},
        {"R-1", "Amount per ADA for the Participating Districts (Q-1 / D-1)", "AmountPerADA", kWsFactor},
    }};

// The closing lines read the same columns as kRocpAll under other numbers: N-1, O-1, P-1, P-2, Q-1
// and R-1 there are J-1, K-1, L-1, L-2, M-1 and N-1 here. Renaming one of those columns means
// changing both tables. B-3 feeds two separate comparisons: with B-3 at 90, C-3 at 80 and D-2 at
// 85, C-4 is 80, D-3 is 85 and D-4 is 5.
const WorksheetSpec kRocpAllSmall{
    "rptRocpAllSmall", 10230, "", "", {kWsRocpKey},
    {
        {"A-1", "Current Year ROC/P Revenue, CalWORKs Revenue Excluded", "ROCPRL1", kWsWhole},
        {"A-2", "Prior Year ROC/P Revenue Received, CalWORKs Revenue Excluded", "ROCPRL2", kWsWhole},
        {"A-3", "Estimated Adjustment Factor", "ROCPEstAdjFActor", kWsFactor},
        {"B-1", "Estimated Annual ROC/P ADA", "EstAnnADA", kWsAda},
        {"B-2", "Total concurrently enrolled ROC/P ADA in small high schools", "CYROCPADASS", kWsAda},
        {"B-3", "Base ADA (B-1 - B-2)", "BaseADA", kWsAda},
        {"C-1", "Funded ROC/P ADA", "FundedROCPADA", kWsAda},
        {"C-2", "Prior Year Concurrently Enrolled Annual ROC/P ADA in Small High Schools", "TotAnnROCPADA", kWsAda},
        {"C-3", "Current Year Fundable Base ADA", "CYFundableBaseADA", kWsAda},
        {"C-4", "Current Year Base ADA (lesser of B-3 and C-3)", "CYBaseADA", kWsAda},
        {"C-5", "Excess ADA", "ExcessADA", kWsAda},
        {"D-1", "Prior Year Funded ADA", "PYFundedADA", kWsAda},
        {"D-2", "Prior Year Fundable Base ADA", "PYFundableBaseADA", kWsAda},
        {"D-3", "Lesser of D-2 and B-3", "PYBeforeExcess", kWsAda},
        {"D-4", "Base ADA Above the Prior Year Fundable Base ADA (B-3 - D-3)", "BaseADAPrev", kWsAda},
        {"E-1", "State Average ROC/P Revenue Limit per ADA", "StateAvgRLADA", kWsAda},
        {"E-2", "Current Year ROC/P Base Revenue Limit per ADA", "ROCPBRL1", kWsAda},
        {"E-3", "Prior Year ROC/P Base Revenue Limit per ADA", "ROCPBRL2", kWsAda},
        {"E-4", "Cost-of-Living Adjustment per ADA", "COLA", kWsAda},
        {"E-5", "ROC/P Revenue Limit per ADA", "ROCPRLperADA", kWsAda},
        {"E-6", "Revenue Limit per Base ADA (greater of E-1 and E-5)", "RLperBaseADA", kWsAda},
        {"F-1", "Revenue Limit for Base ADA", "RLforBaseADA", kWsWhole},
        {"G-1", "Revenue Limit per Excess Growth ADA", "RLperExcessADA", kWsAda},
        {"G-2", "Revenue Limit for Excess ADA", "RLforExcessADA", kWsWhole},
        {"H-1", "ROC/P Revenue Limit (F-1 + G-2)", "ROCPRL", kWsWhole},
        {"I-1", "Total Small High School Service Allocations", "TotSmallHighSchlAll", kWsWhole},
        {"I-2", "Small ROC/P Revenue Limit (H-1 + I-1)", "SmallROCPRL", kWsWhole},
        {"J-1", "Prior Year Excess ROC/P Reserve", "GreaterOfSmallROCPOrTotalROCPRevenueLimit", kWsWhole},
        {"K-1", "Excess Taxes", "ExcessLocalIncome", kWsWhole},
        {"L-1", "Local Income per ADA", "EstimatedAmountOfExcessLocalIncomePerADA", kWsAda},
        {"L-2", "Entitlement of Excess Local Income", "EntitlementOfExcessLocalIncome", kWsWhole},
        {"M-1", "ROC/P Revenue Limit (I-2 + J-1 + K-1 + L-2)", "ROCPRevenueLimit", kWsWhole},
        {"N-1", "Amount per ADA (M-1 / B-1)", "AmountPerADA", kWsFactor},
    }};

// Three key rows identify the sheet, and they push A-1 down to 3 * 340 + 120 = 1140. The school id
// is padded to seven digits, while the ROC/P district id has an empty format. A-7 is a ratio with
// four decimals: an A-6 of 10,000 at 0.7500 gives 7,500 in A-8.
const WorksheetSpec kRocpSmallSchool{
    "rptRocpAllSmallSchl", 10335, "", "",
    {kWsRocpKey, {"ROC/P District", "ROP_DISTRICT", "", "ROPDISTNAME"}, {"Small High School", "SCHOOL_ID", "0000000", "ROPSCHOOL"}},
    {
        {"A-1", "Prior Year Concurrently Enrolled Annual ROC/P ADA in the Small High School",
         "ConcurrentlyEnrolledAnnualROPADAInTheSmallSchool", kWsAda},
        {"A-2", "Total Grades 9 - 12 ADA in the Small High School", "ActualEstimatedADAGrades9to12InTheSchool", kWsAda},
        {"A-3", "Concurrently Enrolled ROC/P ADA in the Small High School",
         "EstimatedAnnualConcurrentlyEnrolledROPADAInTheSchool", kWsAda},
        {"A-4", "Full Time Equivalent Certificated ROC/P Employees at the School",
         "FullTimeEquivalentCertifiedROPEmployeesAtSchool", kWsAda},
        {"A-5", "Full Time Equivalent Certificated ROC/P Employees Required for Full Funding",
         "FullTimeEquivalentCertifiedROPEmployeesRequiredForFullFund", kWsAda},
        {"A-6", "Small High School Service Allocation", "SmallSchoolROPServiceAllocation", kWsWhole},
        {"A-7", "Employee Proration", "EmployeeProration", kWsProration},
        {"A-8", "Prorated Small High School Service Allocation (A-6 * A-7)", "ProratedSmallROPServiceAllocation", kWsWhole},
    }};

// Both programs compute the same thirteen lines, the first-time offenders (A) from their own
// inputs, the transitioning youth (B) from theirs.
std::vector<WorksheetLine> highRiskLines() {
    // The letter starts the line numbers and the suffix ends the column names; these and the
    // heading are all that differ between the two programs.
    struct Program {
        const char* heading;
        const char* letter;
        const char* suffix;
    };
    // The column is only a stem until the program's suffix is added: NumberOfSchDays becomes
    // NumberOfSchDaysFT on line A-1 and NumberOfSchDaysTY on line B-1.
    struct Line {
        const char* caption;
        const char* column;
        const char* format;
    };
    static const Program programs[] = {{"First Time Offenders [E.C. 47760]", "A", "FT"},
                                       {"Transitioning Youth  [E.C. 47765]", "B", "TY"}};
    static const Line lines[] = {
        {"Number of Instructional Days", "NumberOfSchDays", kWsWhole},
        {"Supplemental Academic Hours", "SuppAcademicHours", kWsWhole},
        {"Funding for Supplemental Academic Hours", "FundingSuppAcademicHours", kWsWhole},
        {"Non-Academic Supervised Activity Hours on Instructional Days", "NonAcademicHoursInsDays", kWsWhole},
        {"Non-Academic Supervised Activity Hours on Non-Instructional Days", "NonAcademicHoursNonInsDays", kWsWhole},
        {"Total Non-Academic Supervised Activity Hours", "TotNonAcademicSuppHours", kWsWhole},
        {"Funding for Non-Academic Supervised Activity Hours", "FundingNonAcademicSuppHours", kWsWhole},
        {"Total Funding on Hours", "TotalFundingonHours", kWsWhole},
        {"Grant Award Cap", "GrantAwardCap", kWsWhole},
        {"Total Student Days of Enrollment", "DaysOfEnrollment", kWsWhole},
        {"Student Years", "StudentYears", kWsAda},
        {"Program Cap", "ProgramCap", kWsWhole},
        {"Total Funding (least of lines 8, 9 and 12)", "TotalFunding", kWsWhole},
    };
    std::vector<WorksheetLine> out;
    // Each program adds its heading and then its thirteen lines, 28 entries in all, in print
    // order.
    for (const Program& p : programs) {
        out.push_back(wsHeading(p.heading));
        for (size_t i = 0; i < std::size(lines); ++i)
            out.push_back({std::string(p.letter) + "-" + std::to_string(i + 1), lines[i].caption,
                           std::string(lines[i].column) + p.suffix, lines[i].format});
    }
    return out;
}

}  // namespace

// Builds the page from top to bottom with y as the running position: the title if there is one,
// the key rows, then the lines. Each block adds its own height to y, so a new block must do the
// same or the next one prints over it. The finished controls go into the shared frame, and the
// layout is returned by value, so each call builds a new one.
ReportLayout worksheetLayout(const WorksheetSpec& s) {
    const FontSpec captionFont = arial(8.25), lineFont = arial(8.25, true), headingFont = arial(9, true),
                   value = courier(9, false);
    std::vector<ReportControl> detail;
    int y = 0;
    // Tests the first character, so an empty title takes no space, but the pointer must not be
    // null. A title moves what follows down to 420.
    if (*s.title) {
        detail.push_back(label("lblTitle", s.title, kCaptionLeft, y, 9720, kWsRow, courier(9.75), Align::Center));
        y += kWsRow + 120;
    }
    for (const WorksheetKey& k : s.keys) {
        // Control names are built from the field names, so two keys of one worksheet must not
        // share a field. The txtKey prefix keeps them apart from the value boxes, which are named
        // by line number.
        const QString id = k.idField, name = k.nameField;
        detail.push_back(label("lbl" + id, k.caption, kCaptionLeft, y, 2400, kWsRow, captionFont));
        detail.push_back(textBox("txtKey" + id, id, 2640, y, 960, kWsRow, value, k.idFormat));
        detail.push_back(textBox("txtKey" + name, name, 3720, y, 6300, kWsRow, value));
        y += kWsRow + kWsRowGap;
    }
    // Sets the keys apart from the first line; a worksheet without keys gets no extra space.
    if (!s.keys.empty()) y += 120;
    // Headings have no line number to be named by, so a counter keeps their names distinct:
    // lblHeading1 to lblHeading4 on the funds transfer sheet.
    int headings = 0;
    for (const WorksheetLine& l : s.lines) {
        // A heading takes one row and skips the number, value box and rule below.
        if (l.field.empty()) {
            detail.push_back(label(QStringLiteral("lblHeading%1").arg(++headings), QString::fromStdString(l.caption), kCaptionLeft, y, 9720, kWsRow,
                                   headingFont, Align::Left, true));
            y += kWsRow + kWsRowGap;
            continue;
        }
        const QString line = QString::fromStdString(l.line), caption = QString::fromStdString(l.caption);
        // A caption of more than 60 characters gets a box 540 high instead of 300, enough for a
        // second row of text, and the next line starts 580 lower instead of 340. The limit is a
        // character count, not a measured width, so recheck it if the caption font or width
        // changes.
        const int height = caption.size() > 60 ? 2 * kWsRow - 60 : kWsRow;
        // The line number goes into the names of all four controls of a line, so it must be unique
        // within its worksheet.
        detail.push_back(label("cap" + line, caption, kCaptionLeft, y, kCaptionWidth, height, captionFont, Align::Left, true));
        detail.push_back(label("lin" + line, line, kLineLeft, y, kLineWidth, kWsRow, lineFont, Align::Center));
        // A field may print under two lines (the ROC/P worksheet repeats B-1 as E-1): box names keep the line.
        detail.push_back(textBox("txt" + line, QString::fromStdString(l.field), kSecondValueLeft, y, kSecondValueWidth,
                                 kWsRow, value, QString::fromStdString(l.format), Align::Right));
        // Placed by the row height and not by the caption's height, so the rule stays directly
        // under the value when the caption takes two rows.
        detail.push_back(rule("ln" + line, kSecondValueLeft, y + kWsRow, kSecondValueWidth));
        y += height + kWsRowGap;
    }
    FrameSpec frame;
    frame.name = s.name;
    frame.width = s.width;
    // The local list is given up here, so add any further controls before this point.
    frame.detail = std::move(detail);
    ReportLayout layout = frameLayout(frame);
    // The caption is not part of what FrameSpec is given here, so it is set on the layout that
    // frameLayout returns.
    layout.caption = s.caption;
    return layout;
}

// Pairs each layout name with a function that builds the layout when called, so listing the
// worksheets builds none of them. The tables are filled during static initialization and their
// names are read here, so call this only after that has finished.
std::vector<std::pair<std::string, std::function<ReportLayout()>>> worksheetLayouts() {
    std::vector<std::pair<std::string, std::function<ReportLayout()>>> out;
    // The lambda keeps a copy of the pointer, which stays valid because the tables live as long as
    // the program. A new table must be added to this list to be offered by name.
    for (const WorksheetSpec* s : {&kGate, &kFundsTransfer, &kOneTime, &kRocpAll, &kRocpAllSmall, &kRocpSmallSchool})
        out.emplace_back(s->name, [s] { return worksheetLayout(*s); });
    // This worksheet has no stored table; its lines are put together again on each build. The name
    // is written twice, as the lookup key and as the layout's own name, and the two must stay the
    // same.
    out.emplace_back("rptHighRiskYouthBP", [] {
        return worksheetLayout({"rptHighRiskYouthBP", 10239, "", "", {}, highRiskLines()});
    });
    return out;
}

}  // namespace corvanta::printing
