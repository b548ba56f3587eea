#pragma once
// The declarative description of an entry page: its fields (each bound by its name, "txt" + the
// column), its labels and headings, its canvas and its enabling rules. A page is built from this
// table alone (EntryPage); screens hold tables, not widget code. Positions and sizes are twips.
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace corvanta {
class GlobalParam;
}

namespace corvanta::screens {

class EntryPage;

// How a field shows its value when it does not have the focus, and how many decimals it takes.
struct DisplayFormat {
    std::string pattern;
    int decimals = 0;
};
// ADA: thousands separators, two decimals, negatives in parentheses.
inline const DisplayFormat kAdaFormat{"#,##0.00;(#,##0.00)", 2};
// Counts and hours: whole numbers.
inline const DisplayFormat kCountFormat{"#,##0;(#,##0)", 0};

enum class FieldKind { Numeric, Date, Text, Check, Combo, Option };

// The whole-number digits a numeric box takes unless its field says otherwise.
inline constexpr int kBoxDigits = 7;
// The most digits of a box bound to a whole-number (INTEGER, a Long) column: every figure of nine
// digits fits the column, where one of ten may not (the closed totals elsewhere take ten).
inline constexpr int kWholeColumnDigits = 9;

struct FieldSpec {
    std::string name;            // objectName: "txt" + column for bound fields
    FieldKind kind = FieldKind::Numeric;
    DisplayFormat format = kAdaFormat;
    int left = 0, top = 0, width = 1500, height = 300;
    int tabIndex = 0;            // the designed focus order (lower first)
    std::string tag;             // enabling codes; the record binding also reads it ("chk", "cbo", "Z", "I")
    std::string toolTip;
    bool enabled = true;         // designed state: a disabled field is grey until a rule enables it
    int digits = kBoxDigits;     // whole-number digits a numeric field takes from the keyboard
    std::string caption;         // check boxes and option buttons
    std::vector<std::string> items;  // combo boxes
    std::string group;           // option buttons of one group exclude each other
    // The page comes back to its top when the field takes the focus (the first field of a run
    // down the page, whose head would stay hidden).
    bool showsPageTop = false;
    // With showsPageTop, where the form brings the page to its top first and then pages it from
    // the view it showed before, as for any box: a box below that view shows the page one clip
    // window down from its top.
    bool pagesFromOldView = false;

    // The column the field is bound to: its name without "txt".
    std::string column() const { return name.rfind("txt", 0) == 0 ? name.substr(3) : name; }
};

enum class LabelStyle {
    Caption,        // a line's caption: plain, wrapped
    LineNumber,     // "A-1": bold, centred
    ColumnHeading,  // "Elementary": bold, centred
    Heading,        // a section heading: bold
};

struct LabelSpec {
    std::string name;            // lblFields, lblFields1, lblFieldsH, ...
    std::string text;            // may hold "$year$", "$pyear$", "$ppyear$" (the district-type rule fills them)
    int left = 0, top = 0, width = 0, height = 300;
    LabelStyle style = LabelStyle::Caption;
    std::string toolTip;
};

// One enabling rule of a page, run by SetLEAType in the page's order with the screen's context.
using EnablingRule = std::function<void(EntryPage& page, GlobalParam& context)>;

struct PageSpec {
    std::string className;       // "ctlATT_SD_1": the module name of the page's error reports
    int canvasWidth = 10800, canvasHeight = 4020;
    std::vector<FieldSpec> fields;
    std::vector<LabelSpec> labels;
    std::vector<EnablingRule> rules;
    // A label of one text line that its width would cut grows to its text: the form's sizes were
    // made for a narrower font.
    bool keepTextWhole = false;
    // The tab index of the page's end sentinel: a field after it is reached only past the page's
    // end (the host turns to its next page first). None: after every field.
    int endTabIndex = std::numeric_limits<int>::max();
};

// Where a line's labels and boxes stand when the form puts them apart from its page's columns
// (TwoColumnStyle); 0 keeps the column's place or size.
struct LineGeometry {
    int captionTop = 0, captionWidth = 0;
    int lineLeft = 0, lineWidth = 0, lineHeight = 0;
    int elemLeft = 0, highLeft = 0;
};

// One form line of a two-column page (elementary left, high school right): caption and line
// number on the left, then the two boxes at the line's top.
struct TwoColumnLine {
    std::string line;            // "A-1"
    std::string caption;
    int top = 0;
    std::string elem, elemTag;   // column and Tag of the elementary box
    int elemTab = 0;
    std::string high, highTag;
    int highTab = 0;
    bool colon = true;           // the boxes' tooltip is the caption followed by ":"
    std::string highToolTip{};   // a tooltip of the high-school box of its own, when not empty
    int captionHeight = 300;
    int shift = 0;               // twips the line number and both boxes stand right of the columns
    std::string toolTip{};       // the tooltip of the caption and both boxes, when not the caption (":")
    std::string captionToolTip{};  // the caption's own tooltip, when it differs from the boxes'
    LineGeometry at{};
};

// Where the columns of a two-column page stand, and what their boxes take.
struct TwoColumnStyle {
    DisplayFormat format = kAdaFormat;
    int captionLeft = 180, captionWidth = 5800;
    int lineLeft = 6100, lineWidth = 600;
    int elemLeft = 6820, highLeft = 8440;
    int boxWidth = 1500, boxHeight = 300;
    int digits = kBoxDigits, disabledDigits = 10;
};

// Appends the boxes and labels of the lines. A box is designed enabled when its Tag holds codes
// and not the word "disabled".
void addTwoColumnLines(PageSpec& page, const std::vector<TwoColumnLine>& lines, const TwoColumnStyle& style = {});
// The "Elementary" and "High School" headings over the two columns, at `top`.
void addColumnHeadings(PageSpec& page, int top, const TwoColumnStyle& style = {});

}  // namespace corvanta::screens
