#pragma once
// What the residence screens' pages share: where their two columns stand, and the regular ADA
// page of lines, whose forms differ only in a few captions, tooltips and places.
#include <set>
#include <string>
#include <vector>

#include "screens/framework/field_table.h"

namespace corvanta::screens {

// The residence pages' columns: captions at 180, line numbers at 6105, boxes at 6825 and 8445.
TwoColumnStyle residenceColumns(const DisplayFormat& format = kAdaFormat);

// A label of the page, found by its name and text, where the form puts it apart from its line's
// columns (twips).
struct LabelPlace {
    std::string name, text;
    int left, top, width, height;
};
// A box, found by its column, where the form puts it apart from its line.
struct BoxPlace {
    std::string column;
    int left, top;
};

// What one form's regular ADA page has of its own.
struct RegularAdaVariant {
    std::string className;          // "ctlATT_SD_BS_1": the module of the page's error reports
    std::string regularHeading;     // over lines
    std::string extendedHeading;    // over lines
    std::string a16Caption, a17Caption;
    int a17Top = 9120;
    std::set<std::string> colonLines;  // lines whose boxes' tooltip is the caption followed by ":"
    int a16CaptionHeight = 300;        // a caption of two lines is taller
    // The form's own places of single labels and boxes, over the page's columns.
    std::vector<LabelPlace> labelPlaces{};
    std::vector<BoxPlace> boxPlaces{};
};

// Page 1, "Regular ADA": the 34 boxes of lines under the residence header.
PageSpec residenceRegularAdaPage(const RegularAdaVariant& variant);

}  // namespace corvanta::screens
