// The page of the NPS/LCI screen: lines show the provider (a nonpublic school or
// agency) and the licensed children's institution of the row, lines are bound by name
// to ADA, TuitionCosts, PupilCount and RelatedCosts. The boxes tagged "C" (ADA and tuition costs)
// are a school's: they are open for type NPS and grey for type NPA.
#include <QLabel>

#include "core/app_state.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "screens/framework/page_style.h"
#include "screens/selpa/nps_lci_screen.h"

namespace corvanta::screens {

namespace {

constexpr int kNpsLciCaptionLeft = 180, kNpsLciCaptionWidth = 4100;
constexpr int kValueLeft = 5160, kValueWidth = 5295;
constexpr int kBoxLeft = 5145;
// ADA and money take a blank before the negative section; the pupil count has none.
const DisplayFormat kMoneyFormat{"#,##0.00; (#,##0.00)", 2};
const DisplayFormat kPupilFormat{"#,##0", 0};

// The line numbers stand at 4455 (A-3 at 4440); those of at 4395.
constexpr int kNumberLeft = 4455, kNumberWidth = 420;

struct TextLine {
    const char* number;
    const char* captionName;
    const char* caption;
    const char* label;     // the value label
    const char* property;  // the page's property
    int top, height;
    int numberLeft = kNumberLeft;
};
constexpr TextLine kTextLines[] = {
    {"A-1", "lblName", "NPS/NPA Name", "lblNPSName", "NpsName", 120, 495},
    {"A-2", "lblCode", "NPS/NPA Certification Code", "lblNPSCode", "NpsCode", 720, 300},
    {"A-3", "lblFields", "LCI Name", "lblLCIName", "LCIName", 1080, 615, 4440},
    {"A-4", "lblFields", "LCI Address", "lblLCIAddress", "LCIAddress", 1680, 300},
    {"A-5", "lblFields", "LCI City", "lblLCICity", "LCICity", 2040, 300},
    {"A-6", "lblFields", "LCI State", "lblLCIState", "LCIState", 2400, 300},
    {"A-7", "lblFields", "LCI Zip Code", "lblLCIZipCode", "LCIZipCode", 2775, 300},
    {"A-8", "lblFields", "LCI State License Number", "lblLCILicense", "LCILicense", 3105, 375},
};

struct AmountLine {
    const char* number;
    const char* caption;
    const char* name;
    const char* tag;
    bool dollar;
    int top;
    int numberLeft;
};
constexpr AmountLine kAmountLines[] = {
    {"A-9", "ADA", "txtADA", "C", false, 3480, kNumberLeft},
    {"A-10", "Tuition Costs", "txtTuitionCosts", "C", true, 3900, 4395},
    {"A-11", "Pupil Count", "txtPupilCount", "", false, 4275, 4395},
    {"A-12", "Related Costs", "txtRelatedCosts", "", true, 4680, 4395},
};

// The boxes tagged "C" follow the provider type: open for a school, grey for an agency.
void schoolBoxesByType(EntryPage& page, GlobalParam&) {
    const int16_t type = app().gNpsNpaTypeID;
    for (QWidget* f : page.fields()) {
        if (!f->property("Tag").toString().contains(QLatin1Char('C'))) continue;
        if (type == 0) Utilities::EnableControl(f);
        else if (type == 1) Utilities::DisableControl(f);
    }
}

}  // namespace

PageSpec npsLciPageSpec() {
    PageSpec page;
    page.className = "ctlSeNpsLci_1";
    page.canvasWidth = 10680;
    page.canvasHeight = 5400;
    for (const TextLine& l : kTextLines) {
        page.labels.push_back({l.captionName, l.caption, kNpsLciCaptionLeft, l.top, kNpsLciCaptionWidth, 300, LabelStyle::Caption,
                               std::string(l.caption) + ":"});
        page.labels.push_back({"lblFields1", l.number, l.numberLeft, l.top, kNumberWidth, 300, LabelStyle::LineNumber, {}});
    }
    int tab = 1;
    for (const AmountLine& l : kAmountLines) {
        page.labels.push_back({"lblFields", l.caption, kNpsLciCaptionLeft, l.top, kNpsLciCaptionWidth, 300, LabelStyle::Caption,
                               std::string(l.caption) + ":"});
        page.labels.push_back({"lblFields1", l.number, l.numberLeft, l.top, kNumberWidth, 300, LabelStyle::LineNumber, {}});
        if (l.dollar) page.labels.push_back({"lblDollar", "$", 4845, l.top, 300, 300, LabelStyle::Caption, {}});
        FieldSpec f;
        f.name = l.name;
        f.format = std::string(l.name) == "txtPupilCount" ? kPupilFormat : kMoneyFormat;
        f.left = kBoxLeft;
        f.top = l.top;
        f.tabIndex = tab++;
        f.tag = l.tag;
        f.toolTip = std::string(l.caption) + ":";
        // The amounts take ten digits; the pupil count, a whole-number column, nine.
        f.digits = std::string(l.name) == "txtPupilCount" ? kWholeColumnDigits : 10;
        page.fields.push_back(f);
    }
    page.rules.push_back(schoolBoxesByType);
    return page;
}

NpsLciPage::NpsLciPage(QWidget* parent) : EntryPage(npsLciPageSpec(), parent) {
    for (const TextLine& l : kTextLines) {
        auto* v = new QLabel(canvas());
        v->setObjectName(l.label);
        v->setProperty("property", l.property);
        v->setFont(headingFont());
        v->setGeometry(twips(kValueLeft), twips(l.top), twips(kValueWidth), twips(l.height));
        v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        v->setWordWrap(l.height > 300);
    }
}

QLabel* NpsLciPage::valueLabel(const char* property) const {
    for (const TextLine& l : kTextLines)
        if (std::string(l.property) == property) return canvas()->findChild<QLabel*>(l.label);
    return nullptr;
}

QString NpsLciPage::valueText(const char* property) const {
    const QLabel* l = valueLabel(property);
    return l ? l->text() : QString();
}

void NpsLciPage::setValueText(const char* property, const QString& text) {
    if (QLabel* l = valueLabel(property)) l->setText(text);
}

void NpsLciPage::clearValueTexts() {
    for (const TextLine& l : kTextLines) setValueText(l.property, {});
}

void NpsLciPage::SetCaptions() {
    const bool school = app().gNpsNpaTypeID == 0;
    if (auto* name = canvas()->findChild<QLabel*>("lblName")) name->setText(school ? "NPS Name" : "NPA Name");
    if (auto* code = canvas()->findChild<QLabel*>("lblCode"))
        code->setText(school ? "NPS Certification Code" : "NPA Certification Code");
}

}  // namespace corvanta::screens
