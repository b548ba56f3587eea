#include "screens/district/rocp_school_page.h"

#include <QLabel>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"
#include "screens/framework/page_style.h"

namespace corvanta::screens {

namespace {

const DisplayFormat kRocpFormat{"#,##0.00", 2};
constexpr int kIdWidth = 1200;  // twips: the id labels end at the header's idRight

// What names an id: the directory rows and their name column.
const char* lookupSql(RocpLookup lookup) {
    switch (lookup) {
        case RocpLookup::Rocp:
            return "select SCHOOL_DISTRICT_NAME from QEL_LEAS where LEA_TYPE = 6 and STAT_TYPE = 'OPEN' and "
                   "SCHOOL_DISTRICT_ID = ?";
        case RocpLookup::District:
            return "select SCHOOL_DISTRICT_NAME from QEL_LEAS where (LEA_TYPE = 3 or LEA_TYPE = 2) and "
                   "STAT_TYPE = 'OPEN' and SCHOOL_DISTRICT_ID = ?";
        case RocpLookup::School:
            return "select SCHOOL_NAME from QEL_LEAS where CHARTER_ID = 'N' and LEA_TYPE = 4 and STAT_TYPE = 'OPEN' "
                   "and SCHOOL_ID = ?";
    }
    return "";
}

void rocpSchoolSetSized(QLabel* l, const QString& text) {
    l->setText(text);
    l->adjustSize();
}

// One entry line of a ROC/P page: caption, line number and box, with their tooltips.
struct RocpSchoolLine {
    const char* number;
    const char* caption;
    const char* column;
    int top;
    int captionHeight;
    const char* captionTip;  // null: the caption followed by ":"
    const char* boxTip;      // null: as the caption's
};

void addLines(PageSpec& page, const std::vector<RocpSchoolLine>& lines, const DisplayFormat& format, int lineLeft, int boxLeft) {
    int tab = 0;
    for (const RocpSchoolLine& l : lines) {
        const std::string captionTip = l.captionTip ? l.captionTip : std::string(l.caption) + ":";
        page.labels.push_back(
            {"lblFields", l.caption, 180, l.top, lineLeft - 240, l.captionHeight, LabelStyle::Caption, captionTip});
        page.labels.push_back({"lblFields1", l.number, lineLeft, l.top, 540, 300, LabelStyle::LineNumber, {}});
        FieldSpec f;
        f.name = std::string("txt") + l.column;
        f.format = format;
        f.left = boxLeft;
        f.top = l.top;
        f.tabIndex = tab++;
        f.toolTip = l.boxTip ? l.boxTip : captionTip;
        page.fields.push_back(f);
    }
}

}  // namespace

bool rocpDirectoryName(RocpLookup lookup, const QString& id, int32_t year, QString& name) {
    bool numeric = false;
    const double n = id.trimmed().toDouble(&numeric);
    if (!numeric) return false;
    // The report year's row first: an id that names different LEAs in different years shows the
    // year's; an id the year does not list still shows the name of another year's open row.
    const Value found = gAdoUtils().Conn().scalar(
        std::string(lookupSql(lookup)) + " order by case when FISCAL_YEAR = ? then 0 else 1 end, FISCAL_YEAR desc limit 1",
        {Value(n), Value(year)});
    name = found.isNull() || found.isEmpty() ? QString() : QString::fromStdString(textOf(found));
    return true;
}

RocpPage::RocpPage(PageSpec spec, const RocpHeader& header, QWidget* parent)
    : EntryPage(std::move(spec), parent), idRight_(header.idRight), year_(app().gGlobalParam.ReportYear) {
    QWidget* c = canvas();
    auto make = [&](const std::string& name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, c);
        l->setObjectName(QString::fromStdString(name));
        l->setFont(headingFont());
        l->move(twips(left), twips(top));
        l->adjustSize();
        return l;
    };
    for (const RocpHeaderRow& r : header.rows) {
        make(r.captionName, QString::fromStdString(r.caption), header.captionLeft, r.top);
        QLabel* id = make(r.idName, {}, header.idRight - kIdWidth, r.top);
        id->setAlignment(Qt::AlignRight | Qt::AlignTop);
        id->setFixedWidth(twips(kIdWidth));
        rows_.push_back({r.lookup, id, make(r.nameName, {}, header.nameLeft, r.top)});
    }
}

const RocpPage::Row* RocpPage::row(RocpLookup lookup) const {
    for (const Row& r : rows_)
        if (r.lookup == lookup) return &r;
    return nullptr;
}

QString RocpPage::idText(RocpLookup lookup) const {
    const Row* r = row(lookup);
    return r ? r->id->text() : QString();
}

QString RocpPage::nameText(RocpLookup lookup) const {
    const Row* r = row(lookup);
    return r ? r->name->text() : QString();
}

void RocpPage::show(RocpLookup lookup, const QString& id) {
    const Row* r = row(lookup);
    if (!r) return;
    ignoreErrors([&] {
        bool numeric = false;
        const double n = id.trimmed().toDouble(&numeric);
        // The ROC/P and the school show at least two digits; the district as written.
        if (lookup != RocpLookup::District && numeric)
            r->id->setText(QString::fromStdString(Format(Value(n), "00")));
        else
            r->id->setText(id);
    });
    ignoreErrors([&] {
        QString name;
        if (rocpDirectoryName(lookup, r->id->text(), year_, name)) rocpSchoolSetSized(r->name, name);
    });
    if (r->id->text().trimmed().isEmpty()) rocpSchoolSetSized(r->name, {});
}

RocpHeader rocpSchoolHeader() {
    RocpHeader h;
    h.rows = {{RocpLookup::Rocp, "lblFieldsHE", "ROC/P", "lblROP", "lblROPName", 360},
              {RocpLookup::District, "lblFieldsHH", "School District", "lblSD", "lblSDName", 720},
              {RocpLookup::School, "lblFieldsHH1", "Small High School", "lblSchool", "lblSchoolName", 1080}};
    h.captionLeft = 180;
    h.idRight = 6045;
    h.nameLeft = 6105;
    return h;
}

PageSpec rocpSchoolPageSpec() {
    PageSpec page;
    page.className = "ctlRocpSchool_1";
    // Wider than the designed 9360 twips: a long ROC/P name runs past it.
    page.canvasWidth = 10800;
    page.canvasHeight = 4305;
    addLines(page,
             {{"A-1",
               "Prior Year concurrently enrolled annual ROC/P ADA in the small high school (First Year Applicant Only)",
               "PriorYearConcurrentlyEnrolledAnnualROCP", 1860, 540, nullptr, nullptr},
              {"A-2", "Total Grades 9 - 12  ADA in the small high school", "TotalGrades9to12ADASmallHighSchool", 2460, 300,
               "Total Grades 9 - 12  ADA in the small high school", nullptr},
              {"A-3", "Concurrently enrolled ROC/P ADA in the small high school",
               "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", 2940, 300, nullptr, nullptr},
              {"A-4", "Number of ROC/P Full-time equivalent certificated employees at the small high school",
               "NumberROCPCertifiedEmployeesSmallHighSchool", 3420, 540, nullptr,
               "Number of ROC/P Full time equivalent certificated employees at the small high school:"}},
             kRocpFormat, 6255, 6825);
    return page;
}

PageSpec rocpEstimatedAnnualAdaPageSpec() {
    PageSpec page;
    page.className = "ctlRocpSchool_2";
    page.canvasWidth = 10800;
    page.canvasHeight = 1320;
    page.labels = {{"lblFields", "Estimated Annual ADA", 180, 540, 5800, 300, LabelStyle::Caption, "Estimated Annual ADA:"},
                   {"lblFields1", "B-1", 6100, 540, 600, 300, LabelStyle::LineNumber, {}}};
    FieldSpec f;
    f.name = "txtEstimatedAnnualADA";
    f.format = {"#,##0", 0};
    f.left = 6820;
    f.top = 540;
    f.toolTip = "Estimated Annual ADA:";
    page.fields.push_back(f);
    return page;
}

}  // namespace corvanta::screens
