/*
 * Builds the description of a two-line entry page from a small local table: each row yields a
 * caption, a line-number label and an entry box sharing one top. A further line needs only another
 * row, provided the canvas height still holds it.
 */
#include "screens/charter/eds_cs_page.h"

namespace corvanta::screens {

PageSpec edsCsPage() {
    struct Line {
        const char* line;
        const char* column;
        const char* caption;
        const char* toolTip;
        // The next row's top must clear top plus captionHeight: A-1 ends at 540 + 600 = 1140,
        // above A-2 at 1260, which ends at 2160 within the 2640 canvas.
        int top, captionHeight;
    };
    const Line lines[] = {
        {"A-1", "PUPIL_FREE_MEAL",
         "Pupils who are eligible for free and reduced price meals pursuant to federal eligibility criteria",
         "Pupils Who Are Eligible for Free and Reduced Price Meals pursuant to federal eligibility criteria:", 540, 600},
        {"A-2", "ENGLISH_LEARNERS",
         "English Language Learners. Children who do not speak English or whose natural language is not English and "
         "who are not able to perform ordinary classroom work in English",
         "English Language Learners. Children who do not speak English or whose natural language is not English and "
         "who are not able to perform ordinary classroom work in English:",
         1260, 900},
    };
    PageSpec page;
    page.className = "ctlEDS_CS_1";
    page.canvasWidth = 10800;
    page.canvasHeight = 2640;
    int tab = 9;
    for (const Line& l : lines) {
        page.labels.push_back({"lblFields", l.caption, 180, l.top, 5800, l.captionHeight, LabelStyle::Caption, l.toolTip});
        page.labels.push_back({"lblFields1", l.line, 6100, l.top, 600, 300, LabelStyle::LineNumber, {}});
        FieldSpec f;
        // The box name derives from the column, as in txtPUPIL_FREE_MEAL, so changing a column
        // renames its box.
        f.name = std::string("txt") + l.column;
        f.format = kCountFormat;
        f.left = 6820;
        f.top = l.top;
        f.tabIndex = tab;
        f.toolTip = l.toolTip;
        page.fields.push_back(f);
        // Row order sets the tab order: A-1 gets 9, A-2 gets 13.
        tab += 4;
    }
    return page;  // no enabling rule: both counts are always entered
}

}  // namespace corvanta::screens
