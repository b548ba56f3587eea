/*
 * Describes the district's small school ADA forms as data and turns an entry of that table into a
 * page layout or a school list. Callers find their entry by form number or table name and pass it
 * back to smallSchoolPageSpec or smallSchoolPickList. The entry holds texts, limits and positions,
 * while the entry lines and the pick list are chosen by form number in two switches. A new form
 * therefore needs a table entry and a look at both switches, whose default branch serves form 110.
 */
#include "screens/district/small_school_forms.h"

#include "core/lea_pick_lists.h"

namespace corvanta::screens {

namespace {

constexpr const char* kTeachersWarning =
    "Warning - The Number of FTE Certificated Teachers should be greater than 0 and less than or equal to 4.  You may "
    "enter more than 4, however, it will not increase the overall funding amounts.";
// Shared by the high school and the continuation school entries, which both have a staff limit of
// 15; a change of wording reaches both forms.
constexpr const char* kEmployeesWarning =
    "Warning - The Number of FTE Certificated Employees should be greater than 0 and less than or equal to 15.  You "
    "may enter more than 15, however, it will not increase the overall funding amounts.";

// The warnings name 96 and 286 while the tests let up to 96.49 and 286.49 pass: a figure that
// rounds to the limit draws no warning.
const std::vector<SmallSchoolForm> kForms = {
    {"BRL_SD_NSES_ADA", 111, "frmBRL_SD_NSES_ADA", "ctlBRL_SD_NSES_ADA_1", "ctlBRL_SD_NSES_ADA_11", 56, "PrintNSESADA",
     "you must revalidate Necessary Small Elementary School - ADA", "Necessary Small Elementary School [E.C. 42280]",
     120, 5760, 6720, false, 2820, "ELEM_ADA_GRADEK8", false, 4, kTeachersWarning, 96.49,
     "Warning - Elementary School ADA should be greater than 0 and less than or equal to 96.  You may enter more than "
     "96, however, it will not increase the overall funding amounts.",
     false, true, true, "Small Elementary School", "Please select an elementary school"},
    {"BRL_SD_NSHS_ADA", 112, "frmBRL_SD_NSHS_ADA", "ctlBRL_SD_NSHS_ADA_1", "ctlBRL_SD_NSHS_ADA_11", 57, "PrintNSHSADA",
     "you must revalidate Necessary Small High School - ADA", "Necessary Small High School [E.C. 42280]", 120, 5760,
     6720, false, 3780, "HIGH_ADA_GRADE9TO12", true, 15, kEmployeesWarning, 286.49,
     "Warning - High School ADA should be greater than 0 and less than or equal to 286.  You may enter more than 286, "
     "however, it will not increase the overall funding amounts.",
     false, true, true, "Small High School", "Please select a high school", 8895},
    {"BRL_SD_NSCHS_ADA", 110, "frmBRL_SD_NSCHS_ADA", "ctlBRL_SD_NSCHS_ADA_1", "ctlBRL_SD_NSCHS_ADA_11", 55,
     "PrintNSCHSADA", "you must revalidate New Necessary Small Continuation High School - ADA",
     "New Necessary Small Continuation High School", 180, 6240, 6600, true, 4500, "HIGH_ADA", false, 15,
     kEmployeesWarning, 286.49,
     "Warning - High School Continuation Education ADA should be greater than 0 and less than or equal to 286.  You "
     "may enter more than 286, however, it will not increase the overall funding amounts.",
     true, false, false, "School List", "Please select a continuation high school", 9015},
};

// One entry line: caption, line number and box.
struct SmallSchoolFormsLine {
    const char* number;
    const char* caption;
    const char* box;
    FieldKind kind;
    DisplayFormat format;
    // "Z" on the date box and empty on the numeric ones; it is passed unchanged to the field's
    // tag.
    const char* tag;
    bool boxToolTip;  // the date box has no tooltip of its own
};

// The order of the lines is the order on the page and of the tab stops. The numbers A-1 to A-3 are
// plain text, so inserting a line means renumbering those after it by hand.
std::vector<SmallSchoolFormsLine> linesOf(const SmallSchoolForm& f) {
    switch (f.formNo) {
        case 111:
            return {{"A-1", "Number of FTE Certificated Teachers", "txtNumberOfTeacher", FieldKind::Numeric, {"0", 0}, "", true},
                    {"A-2", "Elementary  ADA", "txtELEM_ADA_GRADEK8", FieldKind::Numeric, {"#0.00", 2}, "", true}};
        case 112:
            return {{"A-1", "Number of FTE Certificated Employees", "txtNumberOfTeacher", FieldKind::Numeric, {"#0", 0}, "", true},
                    {"A-2", "High School ADA", "txtHIGH_ADA_GRADE9TO12", FieldKind::Numeric, {"#,##0.00", 2}, "", true}};
        default:
            return {{"A-1", "Date Approved", "txtDATERAPPROVED", FieldKind::Date, {}, "Z", false},
                    {"A-2", "Number of FTE Certificated Employees", "txtNumberOfTeacher", FieldKind::Numeric,
                     {"#,##0; (#,##0)", 0}, "", true},
                    {"A-3", "High School Continuation Education ADA", "txtHIGH_ADA", FieldKind::Numeric,
                     {"#,##0.00; (#,##0.00)", 2}, "", true}};
    }
}

}  // namespace

const std::vector<SmallSchoolForm>& smallSchoolForms() { return kForms; }

// The pointer leads into the constant table, so it stays valid for the life of the program and the
// caller must not delete it. The overload for table names works the same way.
const SmallSchoolForm* smallSchoolForm(int32_t formNo) {
    for (const SmallSchoolForm& f : kForms)
        if (f.formNo == formNo) return &f;
    return nullptr;
}

// The name has to match exactly, upper and lower case included.
const SmallSchoolForm* smallSchoolForm(const std::string& table) {
    for (const SmallSchoolForm& f : kForms)
        if (table == f.table) return &f;
    return nullptr;
}

// Places the headings from the form's own positions and then stacks the entry lines at a fixed
// pitch. The school labels are created without text; only their names and places are settled here.
PageSpec smallSchoolPageSpec(const SmallSchoolForm& form) {
    PageSpec page;
    page.className = form.pageClass;
    page.canvasWidth = 10800;
    page.canvasHeight = form.canvasHeight;
    // The heading's width is what remains before the school id, less a gap of 120. For form 111
    // that is 5760 - 120 - 120 = 5520, so the heading ends at 5640.
    page.labels.push_back({"Label1", form.heading, form.headingLeft, 480, form.schoolIdLeft - form.headingLeft - 120, 300,
                           LabelStyle::Heading, {}});
    // With the right-aligned flag, schoolIdLeft is the right edge of the 900 wide label: for form
    // 110 it runs from 5340 to 6240. Otherwise the label starts at schoolIdLeft.
    page.labels.push_back({"lblSchoolId", "", form.schoolIdRightAligned ? form.schoolIdLeft - 900 : form.schoolIdLeft, 480,
                           900, 300, LabelStyle::Heading, {}});
    page.labels.push_back({"lblSchoolName", "", form.schoolNameLeft, 480, 4000, 300, LabelStyle::Heading, {}});
    // The entry lines stand at 960, 1440 and, on form 110, 1920, with tab stops 1, 2 and 3.
    int top = 960, tab = 1;
    for (const SmallSchoolFormsLine& l : linesOf(form)) {
        // The caption label and its box share this tip; the date box is left without one through
        // boxToolTip.
        const std::string tip = std::string(l.caption) + ":";
        page.labels.push_back({"lblFields", l.caption, 180, top, 5805, 300, LabelStyle::Caption, tip});
        page.labels.push_back({"lblFields1", l.number, 6105, top, 600, 300, LabelStyle::LineNumber, {}});
        FieldSpec f;
        f.name = l.box;
        f.kind = l.kind;
        f.format = l.format;
        f.left = 6840;
        f.top = top;
        f.tabIndex = tab++;
        f.tag = l.tag;
        if (l.boxToolTip) f.toolTip = tip;
        page.fields.push_back(f);
        top += 480;
    }
    return page;
}

// The caller owns the returned recordset. Any form number other than 111 and 112 gets the
// continuation school list, in line with the default branch of linesOf.
std::unique_ptr<Recordset> smallSchoolPickList(const SmallSchoolForm& form) {
    switch (form.formNo) {
        case 111: return getRS_DistrictsHE();
        case 112: return getRS_DistrictsHE2();
        default: return getRS_DistrictsNSCHS();
    }
}

}  // namespace corvanta::screens
