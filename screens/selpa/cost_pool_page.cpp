// The page of the extraordinary cost pool screen: lines show the nonpublic school the
// row was added for, lines are the student's dates, TRENDAX id, costs and the
// necessary-small-SELPA threshold, bound by name to the columns of SeCostPool.
#include <QDate>
#include <QLabel>
#include <QLineEdit>

#include "core/ado_utils.h"
#include "core/text_box_limit.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "core/utilities.h"
#include "engines/interface/database.h"
#include "screens/framework/enabling_rules.h"
#include "screens/framework/page_style.h"
#include "screens/selpa/cost_pool_screen.h"

namespace corvanta::screens {

namespace {

constexpr int kCostPoolCaptionLeft = 180, kCostPoolCaptionWidth = 4200;
constexpr int kLineLeft = 4440, kLineWidth = 420;
constexpr int kValueLeft = 5280;
constexpr int kTrendaxLength = 12;

struct CostPoolLine {
    const char* number;
    const char* caption;
    int top;
};
constexpr CostPoolLine kCostPoolLines[] = {
    {"A-1", "NPS Name", 240},
    {"A-2", "NPS Address", 855},
    {"A-3", "NPS City", 1200},
    {"A-4", "NPS State", 1650},
    {"A-5", "NPS Zip Code", 2040},
    {"A-6", "NPS Certification Code", 2460},
    {"A-7", "Student Birth Date", 2850},
    {"A-8", "Student Placement Date", 3240},
    {"A-9", "TRENDAX Student ID", 3630},
    {"A-10", "Total Nonpublic School Costs for this Student", 4020},
    {"A-11", "Threshold for Necessary Small SELPAs [E.C.56836.21 (b)(1)]", 4440},
};

// The school's six value labels: name, top, width, height, tooltip. The form sizes the
// certification code's label (885 wide) for its designed caption "NPS Code"; it is kept wider so
// that the longer codes a school may hold show whole.
struct ValueLabel {
    const char* name;
    int top, width, height;
    const char* toolTip;
};
constexpr ValueLabel kValues[] = {
    {"lblNPSName", 240, 5055, 495, ""},
    {"lblNPSAddress", 840, 5055, 285, ""},
    {"lblNPSCity", 1200, 5055, 375, ""},
    {"lblNPSState", 1650, 900, 195, "NPS State:"},
    {"lblNPSZipCode", 2040, 1215, 195, "NPS Zip Code:"},
    {"lblNPSCode", 2460, 2400, 195, "NPS Certification Code:"},
};

// The LEA's directory row of the year marks it a necessary small SELPA.
bool necessarySmallSelpa(const GlobalParam& g) {
    const Value n = gAdoUtils().Conn().scalar(
        "select count(*) from QEL_LEAS where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
        "SCHOOL_ID = ? and NSSELPA = -1",
        {Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear), Value(g.SchoolId)});
    return CLng(n) > 0;
}

}  // namespace

PageSpec costPoolPageSpec() {
    PageSpec page;
    page.className = "ctlSeCostPool_1";
    page.canvasWidth = 10680;
    page.canvasHeight = 5220;
    for (const CostPoolLine& l : kCostPoolLines) {
        const bool money = l.top >= 4020;
        page.labels.push_back({"lblFields", l.caption, kCostPoolCaptionLeft, l.top, kCostPoolCaptionWidth,
                               std::string(l.caption).size() > 40 ? 450 : 300, LabelStyle::Caption,
                               std::string(l.caption) + ":"});
        page.labels.push_back({"lblFields1", l.number, money ? 4395 : kLineLeft, l.top, kLineWidth, 300,
                               LabelStyle::LineNumber, {}});
        if (money) page.labels.push_back({"lblDollar", "$", 4860, l.top, 360, 180, LabelStyle::Caption, {}});
    }
    auto field = [](const char* name, FieldKind kind, int top, int tab, const char* tag, std::string toolTip) {
        FieldSpec f;
        f.name = name;
        f.kind = kind;
        f.left = kValueLeft;
        f.top = top;
        f.tabIndex = tab;
        f.tag = tag;
        f.toolTip = std::move(toolTip);
        f.digits = 10;
        return f;
    };
    page.fields.push_back(field("txtStudentBirthDate", FieldKind::Date, 2760, 1, "Z", "Student Birth Date:"));
    page.fields.push_back(field("txtStudentPlacementDate", FieldKind::Date, 3180, 2, "Z", "Student Placement Date:"));
    page.fields.push_back(field("txtTRENDAXStudentID", FieldKind::Text, 3600, 3, "Z", ""));
    page.fields.push_back(field("txtTotalNonPubSinglePlace", FieldKind::Numeric, 4020, 4, "",
                                "Total Nonpublic School Costs for this Student:"));
    page.fields.push_back(field("txtThreSmallSELPA", FieldKind::Numeric, 4440, 5, "",
                                "Threshold for Necessary Small SELPAs [E.C.56836.21 (b)(1)]:"));
    // Line A-11 is entered by a necessary small SELPA only.
    page.rules.push_back(closedWhen({"ThreSmallSELPA"}, [](const GlobalParam& g) { return !necessarySmallSelpa(g); }));
    return page;
}

CostPoolPage::CostPoolPage(QWidget* parent) : EntryPage(costPoolPageSpec(), parent) {
    for (const ValueLabel& v : kValues) {
        auto* l = new QLabel(canvas());
        l->setObjectName(v.name);
        l->setFont(headingFont());
        l->setGeometry(twips(kValueLeft), twips(v.top), twips(v.width), twips(v.height));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(v.height > 300);
        l->setToolTip(v.toolTip);
    }
    if (auto* id = qobject_cast<QLineEdit*>(field("TRENDAXStudentID"))) limitLength(*id, kTrendaxLength);
}

QLabel* CostPoolPage::value(const char* name) const { return canvas()->findChild<QLabel*>(name); }

QString CostPoolPage::NpsName() const { return value("lblNPSName")->text(); }
void CostPoolPage::setNpsName(const QString& text) { value("lblNPSName")->setText(text); }
QString CostPoolPage::NPSAddress() const { return value("lblNPSAddress")->text(); }
void CostPoolPage::setNPSAddress(const QString& text) { value("lblNPSAddress")->setText(text); }
QString CostPoolPage::NPSCity() const { return value("lblNPSCity")->text(); }
void CostPoolPage::setNPSCity(const QString& text) { value("lblNPSCity")->setText(text); }
QString CostPoolPage::NPSState() const { return value("lblNPSState")->text(); }
void CostPoolPage::setNPSState(const QString& text) { value("lblNPSState")->setText(text); }
QString CostPoolPage::NPSZipCode() const { return value("lblNPSZipCode")->text(); }
void CostPoolPage::setNPSZipCode(const QString& text) { value("lblNPSZipCode")->setText(text); }
QString CostPoolPage::NpsCode() const { return value("lblNPSCode")->text(); }
void CostPoolPage::setNpsCode(const QString& text) { value("lblNPSCode")->setText(text); }

QString CostPoolPage::StudentBirthDate() const { return field("StudentBirthDate")->property("text").toString(); }
QString CostPoolPage::StudentPlacementDate() const {
    return field("StudentPlacementDate")->property("text").toString();
}

void CostPoolPage::txtThreSmallSELPA_Enable(bool enabled) {
    QWidget* box = field("ThreSmallSELPA");
    enabled ? Utilities::EnableControl(box) : Utilities::DisableControl(box);
}

bool IsValidMaskedDate(const QString& text) {
    // Month, day and year as typed, each complete, and a date of the calendar.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
    bool okMonth = false, okDay = false, okYear = false;
    const int month = text.mid(0, 2).toInt(&okMonth);
    const int day = text.mid(3, 2).toInt(&okDay);
    const int year = text.mid(6, 4).toInt(&okYear);
    if (!okMonth || !okDay || !okYear || year < 100) return false;
    return QDate(year, month, day).isValid();
}

}  // namespace corvanta::screens
