#include "screens/selpa/selpa_params_page.h"

#include <QLabel>

namespace corvanta::screens {

namespace {

const DisplayFormat kUnits{"#,##0.00; (#,##0.00)", 2};
const DisplayFormat kRatio{"#,##0.0000; (#,##0.0000)", 4};
const DisplayFormat kRate7{"#,##0.0000000; (#,##0.0000000)", 7};
const DisplayFormat kRate9{"#,##0.000000000; (#,##0.000000000)", 9};
const DisplayFormat kPupils{"#,##0; (#,##0)", 0};

// Twips on the canvas. The line numbers of stand at 6360, the others at 6300, each
// ending before the "$" of an amount; the "$" of stands at 6750, those of the second
// half at 6720.
constexpr int kSelpaParamsCaptionLeft = 120, kSelpaParamsCaptionWidth = 6000;
constexpr int kNarrowLineLeft = 6360, kNarrowLineWidth = 390, kLineLeft = 6300, kLineWidth = 420;
constexpr int kFirstDollarLeft = 6750, kSecondDollarLeft = 6720, kDollarWidth = 240;
constexpr int kNewLeft = 8880, kSelpaParamsBoxWidth = 1500;
// Lines give their caption as the boxes' tooltip, the others add a colon.
constexpr int kLastPlainTipLine = 8;
constexpr int kOriginalTab = 64;  // the original values come after every new value
// Whole-number digits a box takes from the keyboard: the entitlements run to eight.
constexpr int kDigits = 10;

}  // namespace

const std::vector<SelpaParamLine>& selpaParamLines() {
    static const std::vector<SelpaParamLine> lines = {
        {"A-1", "Special Day Class (SDC) (1 Aide) Instructional Personnel Service Units (IPSUs)", "InAllocSDC1", 1380, 1380, kUnits, false},
        {"A-2", "Special Day Class (SDC2) (2 Aides) IPSUs", "InAllocSDC2", 1815, 1815, kUnits, false},
        {"A-3", "Resource Specialist Programs (RSP) (1 Aide) IPSUs", "InAllocRs", 2250, 2250, kUnits, false},
        {"A-4", "Designated Instruction && Services (DIS) IPSUs", "InAllocDIS", 2685, 2685, kUnits, false},
        {"A-5", "Total IPSUs", "InAllocTotal", 3195, 3195, kUnits, false},
        {"A-6", "Infant Support Services Ratio (SSR)", "SSR", 3630, 3630, kRatio, false},
        {"A-7", "Infant Non-Severe Support Services Ratio (NSSSR)", "NSSSR", 4065, 4080, kRatio, false},
        {"A-8", "Infant Severe Support Services Ratio (SSSR)", "SSSR", 4500, 4500, kRatio, false},
        {"A-9", "Prior Year SDC Base Rate", "SDCrate", 4935, 4935, kUnits, true},
        {"A-10", "Prior Year RSP Base Rate", "RSPrate", 5370, 5370, kUnits, true},
        {"A-11", "Prior Year DIS Base Rate", "DISrate", 5805, 5805, kUnits, true},
        {"A-12", "Prior Year Aide Base Rate", "Aiderate", 6240, 6240, kUnits, true},
        {"A-13", "Prior Year SELPA total ADA", "TotalK12ADA", 6960, 6960, kUnits, false},
        {"A-14", "Prior Prior Year SELPA total ADA", "TotalADA", 7395, 7395, kUnits, false},
        {"A-15", "Statewide Target Rate (STR)", "Str", 7800, 7800, kRate9, true},
        {"A-16", "SELPA Incidence Multiplier (IM)", "IncidenceMultiplier", 8265, 8280, kRate9, false, 7080},
        {"A-17", "Base", "AllFundsEntitlement", 9000, 9000, kUnits, true},
        {"A-18", "Supplement to Base Rate", "SuppBase", 9405, 9420, kRatio, true},
        {"A-19", "COLA", "COLAperK12ADA", 9840, 9840, kRatio, true},
        {"A-20", "Growth or Declining ADA Adjustment", "DecGrowth", 10245, 10245, kUnits, true},
        {"A-21", "SELPA Base Rate", "BaseRate", 10680, 10680, kRate7, true},
        {"A-22", "PS/RS Rate", "PSRSRate", 11145, 11145, kRate7, true},
        {"A-23", "Low Incidence Disabilities PY December Pupil Count", "LowIncidence", 11580, 11580, kPupils, false},
        {"A-24", "Total Apportionment", "Apportionment", 12045, 12045, kUnits, true},
        {"A-25", "NPS/LCI Entitlement", "NPSLCIEntitlement", 12480, 12480, kUnits, true},
        {"A-26", "NPS Extraordinary Cost Pool Entitlement", "NPSECPEntitlement", 12915, 12915, kUnits, true},
        {"A-27", "2001-02 Supplemental Equilization", "SuppEq200102", 13380, 13380, kUnits, false},
        {"A-28", "Supplement Base Rate", "SupplementtoBaseRate", 13860, 13860, kRate9, false},
    };
    return lines;
}

PageSpec selpaParamsPageSpec() {
    PageSpec page;
    page.className = kSelpaParamsPage;
    page.canvasWidth = 10440;
    page.canvasHeight = 14220;

    // The header: captions, the values of the row shown and the names; designed texts until a row is shown.
    const struct {
        const char* caption;
        const char* captionName;
        const char* value;
        const char* valueText;
        const char* name;
        const char* nameText;
        int top;
    } header[] = {
        {"SELPA County", "lblFieldsHE", "lblCtyId", "SELPA County Id", "lblCtyName", "SELPA County Name", 240},
        {"SELPA AU / District", "lblFieldsHH", "lblDistId", "SELPA District Id", "lblDistName", "SELPA District Id", 540},
        {"SELPA Region", "lblFieldsHH", "lblSelpaCode", "SELPA Region code", nullptr, nullptr, 840},
    };
    for (const auto& h : header) {
        page.labels.push_back({h.captionName, h.caption, 180, h.top, 3600, 300, LabelStyle::Caption, {}});
        page.labels.push_back({h.value, h.valueText, 3960, h.top, 1500, 300, LabelStyle::Caption, {}});
        // The names may run to the canvas's edge, which cuts what lies beyond it.
        if (h.name) page.labels.push_back({h.name, h.nameText, 5520, h.top, 8865, 300, LabelStyle::Caption, {}});
    }
    // The column heads begin a little right of their boxes, so that their texts stand about over them.
    page.labels.push_back({"lblFields", "Original Value", 7200, 960, kSelpaParamsBoxWidth, 300, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFields", "New Value", 8940, 960, kSelpaParamsBoxWidth, 300, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsHH", "SELPA AB 602 Prior Year Values", 120, 6600, 6000, 300, LabelStyle::Heading, {}});
    page.labels.push_back({"lblFieldsHH", "State Estimates", 120, 8640, 6000, 300, LabelStyle::Heading, {}});

    int tab = 1;
    for (const SelpaParamLine& l : selpaParamLines()) {
        std::string tip = l.caption;
        for (size_t at = tip.find("&&"); at != std::string::npos; at = tip.find("&&", at + 1)) tip.erase(at, 1);
        if (tab > kLastPlainTipLine) tip += ":";
        const bool narrow = tab <= 9;
        // A caption of more than one line stands a little higher, level with its boxes.
        const bool twoLines = std::string(l.caption).size() > 70;
        page.labels.push_back({"lblFields", l.caption, kSelpaParamsCaptionLeft, twoLines ? l.top - 60 : l.top, kSelpaParamsCaptionWidth,
                               twoLines ? 420 : 300, LabelStyle::Caption, tip});
        page.labels.push_back({"lblFields1", l.line, narrow ? kNarrowLineLeft : kLineLeft, l.top,
                               narrow ? kNarrowLineWidth : kLineWidth, 300, LabelStyle::LineNumber, {}});
        if (l.dollar)
            page.labels.push_back({"lblFields1", "$", tab <= 12 ? kFirstDollarLeft : kSecondDollarLeft, l.top,
                                   kDollarWidth, 300, LabelStyle::LineNumber, {}});

        FieldSpec original;
        original.name = std::string("txt") + l.column + "Actual";
        original.format = l.format;
        original.left = l.originalLeft;
        original.top = l.top;
        original.width = kSelpaParamsBoxWidth;
        original.tabIndex = kOriginalTab + tab;
        original.tag = "elem";
        original.toolTip = tip;
        original.enabled = false;
        original.digits = kDigits;
        page.fields.push_back(original);

        FieldSpec now = original;
        now.name = std::string("txt") + l.column;
        now.left = kNewLeft;
        now.top = l.newTop;
        now.tabIndex = tab;
        // The total of is the save's to set.
        now.enabled = std::string(l.column) != "InAllocTotal";
        page.fields.push_back(now);
        ++tab;
    }
    return page;
}

SelpaParamsPage::SelpaParamsPage(QWidget* parent) : EntryPage(selpaParamsPageSpec(), parent) {}

namespace {

void setLabel(QWidget& page, const char* name, const QString& text) {
    if (auto* l = page.findChild<QLabel*>(name)) l->setText(text);
}

}  // namespace

void SelpaParamsPage::setAuCty(int32_t county) { setLabel(*this, "lblCtyId", QStringLiteral("%1").arg(county, 2, 10, QChar('0'))); }

void SelpaParamsPage::setDistid(int32_t district) { setLabel(*this, "lblDistId", QString::number(district)); }

void SelpaParamsPage::setSELPAcodeId(const std::string& region) { setLabel(*this, "lblSelpaCode", QString::fromStdString(region)); }

void SelpaParamsPage::setDistName(const std::string& name) { setLabel(*this, "lblDistName", QString::fromStdString(name)); }

void SelpaParamsPage::setAuCtyName(const std::string& name) { setLabel(*this, "lblCtyName", QString::fromStdString(name)); }

QString SelpaParamsPage::headerText(const char* label) const {
    auto* l = findChild<QLabel*>(label);
    return l ? l->text() : QString();
}

}  // namespace corvanta::screens
