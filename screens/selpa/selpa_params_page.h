#pragma once
// ctlLeaSelpaParams_1: the one page of the SELPA parameters screen. Lines of a SELPA
// member's parameters, each with its state's original value (box "txt<column>Actual", shown only,
// never stored) beside the value in use (box "txt<column>", the one the user edits; A-5, the
// total of, is shown only). Above them the header of the row shown: county, district
// and SELPA region with the county and district names.
#include <string>
#include <vector>

#include "screens/framework/entry_page.h"
#include "screens/framework/field_table.h"

namespace corvanta::screens {

inline constexpr const char* kSelpaParamsPage = "ctlLeaSelpaParams_1";

// One line of the page: the column of both tables it shows, where its boxes stand and how they
// show the value.
struct SelpaParamLine {
    const char* line;     // "A-1"
    const char* caption;
    const char* column;   // of LeaSelpaParams and LeaSelpaParamsActual
    int top;              // the original-value box (and the caption)
    int newTop;           // the new-value box
    DisplayFormat format;
    bool dollar;          // an amount: "$" before the original value
    int originalLeft = 7050;
};

// Lines in line order.
const std::vector<SelpaParamLine>& selpaParamLines();
PageSpec selpaParamsPageSpec();

class SelpaParamsPage : public EntryPage {
public:
    explicit SelpaParamsPage(QWidget* parent = nullptr);

    // The header of the row shown; each writes one label.
    void setAuCty(int32_t county);          // "00": at least two digits
    void setDistid(int32_t district);
    void setSELPAcodeId(const std::string& region);
    void setDistName(const std::string& name);
    void setAuCtyName(const std::string& name);
    QString headerText(const char* label) const;
};

}  // namespace corvanta::screens
