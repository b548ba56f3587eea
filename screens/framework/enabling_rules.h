#pragma once
// The rules that decide which fields of an entry page the current LEA may fill. Each field's Tag
// carries its codes; a page's SetLEAType runs its rules in order:
// - grade span: a field is enabled exactly when one of its grade codes ("K", "O", "T", "3".."9",
//   "A", "B", "C", separated by ";") is the code of a grade in the district's span; the word
//   "disabled" holds no code, so such a field is never enabled;
// - district type: "disabled" always disables, "elem" disables for a high-school district, "high"
//   for an elementary one; then "$year$", "$pyear$" and "$ppyear$" in captions become fiscal-year texts;
// - period: a field tagged for the Annual report is entered at period 3 only;
// - a screen's own predicates, which disable named fields.
// Enabling greys nothing but the field itself and never touches its value.
#include <functional>
#include <string>
#include <vector>

#include "core/global_param.h"
#include "screens/framework/field_table.h"

class QWidget;

namespace corvanta::screens {

// The code of one grade: 0 "K", 1 "O", 2 "T", 3..9 the digit, 10 "A", 11 "B", 12 "C"; any
// other grade its decimal text.
std::string gradeCode(int grade);
// The codes of the grades low..high run together ("KOT345678"); empty when low > high.
std::string spanCodes(int low, int high);
// True when one element of the Tag (split at ";") occurs in the span codes. An empty element
// counts as found whenever the span is not empty.
bool gradeTagMatches(const std::string& tag, const std::string& span);

// The grade-span rule over every tagged control of the page, with the context's GradeEditLow and
// GradeEditHigh: tagged controls are disabled, then the matching ones enabled.
void applyGradeSpan(QWidget& page, const GlobalParam& context);
// The district-type rule over every tagged control, then the fiscal-year texts in the captions.
void applyDistrictType(QWidget& page, const GlobalParam& context);

EnablingRule gradeSpanRule();
EnablingRule districtTypeRule();
// Controls whose Tag holds `letter` are enabled at the Annual period (3) and disabled otherwise.
EnablingRule annualOnlyRule(const std::string& letter = "A");
// A screen's own condition, given the screen's context.
using ContextPredicate = std::function<bool(const GlobalParam&)>;

// Disables the fields of the named columns, in the order named, when the screen's own predicate
// holds. A predicate that fails is reported (the page's SetLEAType); after Ignore the fields are
// disabled, as when it holds: a field stays closed when its condition cannot be decided.
EnablingRule disableWhen(std::vector<std::string> columns, ContextPredicate predicate);

// Disables the fields of the named columns while the predicate holds and enables them again when
// it does not; a predicate that fails closes them, as disableWhen does.
EnablingRule closedWhen(std::vector<std::string> columns, ContextPredicate predicate);

// The program-wide context's report period is the Annual report (3).
ContextPredicate atAnnualPeriod();

// Predicates of the screens' own rules that read the program-wide context (the LEA, year and
// ROC/P type chosen in the main window, gGlobalParam), not the screen's copy it is given.
// The LEA's ROC/P type is one of `types`.
ContextPredicate rocpTypeIn(std::vector<int32_t> types);
// The LEA directory holds an open row of the fiscal year, county and district with the yes/no
// column `flag` set (-1); a `leaType` other than 0 asks for a row of that LEA type. The query
// runs at every call, so a change in the directory shows at the next layout.
ContextPredicate directoryFlagSet(std::string flag, int32_t leaType = 0);
// True when `predicate` is false (a failure stays a failure).
ContextPredicate isNot(ContextPredicate predicate);

}  // namespace corvanta::screens
