#include "screens/district/residence_screen.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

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

// The district types whose fields open by the residence district's span (compared exactly).
bool spansByResidence(const std::string& districtType) { return districtType == "UNIFIED" || districtType == "UNIF"; }

QLabel* headerLabel(QWidget* canvas, const char* name, const QString& text, int left, int top, bool bold,
                    const std::string& toolTip = {}) {
    auto* l = new QLabel(text, canvas);
    l->setObjectName(name);
    if (bold) l->setFont(headingFont());
    l->setToolTip(QString::fromStdString(toolTip));
    l->move(twips(left), twips(top));
    l->adjustSize();
    return l;
}

void residenceSetSized(QLabel* l, const QString& text) {
    l->setText(text);
    l->adjustSize();
}

// The first name of the open directory rows where `column` equals the number in `text`; empty
// when the text is no number or no row carries it. A failed look-up leaves `label` as it was.
void showName(QLabel* label, const QString& text, const char* column, const char* nameColumn, bool schoolDistrictsOnly) {
    ignoreErrors([&] {
        const QString id = text.trimmed();
        bool numeric = false;
        const double n = id.toDouble(&numeric);
        Value name;
        if (numeric)
            name = gAdoUtils().Conn().scalar(std::string("select ") + nameColumn + " from QEL_LEAS where STAT_TYPE = 'OPEN' and " +
                                                 (schoolDistrictsOnly ? "LEA_TYPE = 3 and " : "") +
                                                 column + " = ? limit 1",
                                             {Value(n)});
        residenceSetSized(label, name.isNull() || name.isEmpty() ? QString() : QString::fromStdString(textOf(name)));
    });
}

// The residence id as a whole number (halves to even); nothing when the text is no number.
bool residenceId(const QString& text, int32_t& id) {
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    if (ok) id = CLng(Value(n));
    return ok;
}

}  // namespace

// ------------------------------------------------------------------ page 1 with its header

ResidencePage::ResidencePage(PageSpec spec, const ResidenceHeader& h, QWidget* parent)
    : EntryPage(std::move(spec), parent), schoolDistrictsOnly_(h.schoolDistrictsOnly),
      setsResidenceGlobals_(h.setsResidenceGlobals) {
    QWidget* c = canvas();
    headerLabel(c, h.countyCaptionName.c_str(), "County of Residence", h.captionLeft, h.countyTop, h.boldCaptions,
                h.countyToolTip);
    headerLabel(c, h.districtCaptionName.c_str(), "District of Residence", h.captionLeft, h.districtTop,
                h.boldCaptions, h.districtToolTip);
    countyId_ = headerLabel(c, h.countyIdName.c_str(), {}, h.idLeft, h.countyTop, true);
    countyName_ = headerLabel(c, h.countyNameName.c_str(), {}, h.nameLeft, h.countyTop, true);
    districtId_ = headerLabel(c, h.districtIdName.c_str(), {}, h.districtIdLeft ? h.districtIdLeft : h.idLeft,
                              h.districtTop, true);
    districtName_ = headerLabel(c, h.districtNameName.c_str(), {}, h.nameLeft, h.districtTop, true);
    // Boxes of the form's size keep it whatever they show (a fixed size is what adjustSize keeps).
    if (h.boxHeight)
        for (auto [box, width] : {std::pair{countyId_, h.idWidth}, std::pair{districtId_, h.idWidth},
                                  std::pair{countyName_, h.nameWidth}, std::pair{districtName_, h.nameWidth}})
            if (width) box->setFixedSize(twips(width), twips(h.boxHeight));
}

void ResidencePage::setRES_COUNTY_ID(const QString& text) {
    if (setsResidenceGlobals_) ignoreErrors([&] { residenceId(text, app().gResCountyID); });
    ignoreErrors([&] {
        int32_t id = 0;
        residenceSetSized(countyId_, residenceId(text, id) ? QString::fromStdString(Format(Value(id), "00")) : text);
    });
    showName(countyName_, countyId_->text(), "COUNTY_ID", "COUNTY_NAME", schoolDistrictsOnly_);
    if (countyId_->text().trimmed().isEmpty()) residenceSetSized(countyName_, {});
}

void ResidencePage::setRES_SCHOOL_DISTRICT_ID(const QString& text) {
    if (setsResidenceGlobals_) ignoreErrors([&] { residenceId(text, app().gResSchoolDistrictID); });
    residenceSetSized(districtId_, text);
    // The district is looked up by its id alone, whatever its county.
    showName(districtName_, text, "SCHOOL_DISTRICT_ID", "SCHOOL_DISTRICT_NAME", schoolDistrictsOnly_);
    if (districtId_->text().trimmed().isEmpty()) residenceSetSized(districtName_, {});
}

std::function<EntryPage*(QWidget*)> residencePageMaker(std::function<PageSpec()> spec, ResidenceHeader header) {
    return [spec = std::move(spec), header = std::move(header)](QWidget* parent) {
        return new ResidencePage(spec(), header, parent);
    };
}

// ------------------------------------------------------------------ the host

ResidenceScreen::ResidenceScreen(const ResidenceScreenSpec& spec, QWidget* parent)
    : EntryScreenForm(spec.config, parent),
      contextTakesNames_(spec.contextTakesNames),
      countyNameColumn_(spec.countyNameColumn),
      districtNameColumn_(spec.districtNameColumn),
      gradeSpan_(spec.gradeSpan) {
    auto* file = findChild<QMenu*>("mnuFile");
    if (!file || spec.hiddenFileItems.empty()) return;
    QAction* before = nullptr;
    for (QAction* a : file->actions())
        if (a->isSeparator()) {
            before = a;
            break;
        }
    for (const HiddenMenuItem& item : spec.hiddenFileItems) {
        auto* a = new QAction(QString::fromStdString(item.text == "-" ? std::string() : item.text), file);
        a->setObjectName(QString::fromStdString(item.name));
        a->setSeparator(item.text == "-");
        if (!item.shortcut.empty()) a->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
        a->setVisible(false);
        file->insertAction(before, a);
    }
}

ResidencePage* ResidenceScreen::residencePage() const { return qobject_cast<ResidencePage*>(page(0)); }

std::string ResidenceScreen::formSql(std::vector<Value>& params) {
    // The rows in key order, so that positions and moves follow the residence.
    return EntryScreenForm::formSql(params) + " order by RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID";
}

void ResidenceScreen::showResidence(const QString& county, const QString& district) {
    if (ResidencePage* p = residencePage()) {
        p->setRES_COUNTY_ID(county);
        p->setRES_SCHOOL_DISTRICT_ID(district);
    }
}

void ResidenceScreen::ApplyGradeSpan(int32_t resCounty, int32_t resDistrict) {
    GlobalParam& g = GParam();
    if (!gradeSpan_) {
        applyEnabling();
        return;
    }
    const bool byResidence = spansByResidence(g.DistrictType);
    const int32_t county = byResidence ? resCounty : g.CountyID;
    const int32_t district = byResidence ? resDistrict : g.DistrictID;
    auto rs = gAdoUtils().Conn().query(
        "select LOWEST_GRADE, HIGHEST_GRADE from QEL_LEAS where STAT_TYPE = 'OPEN' and LEA_TYPE = 3 and FISCAL_YEAR = ? "
        "and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?",
        {Value(g.ReportYear), Value(county), Value(district)});
    if (rs && !rs->eof()) {
        const Value low = rs->value("LOWEST_GRADE"), high = rs->value("HIGHEST_GRADE");
        g.GradeEditLow = low.isNull() ? int16_t{0} : CInt(low);
        g.GradeEditHigh = high.isNull() ? int16_t{12} : CInt(high);
    }
    applyEnabling();
}

void ResidenceScreen::onRowShown() {
    Recordset* rs = FormRecordset();
    if (!hasRow()) {
        showResidence({}, {});
        return;
    }
    const Value county = rs->value("RES_COUNTY_ID"), district = rs->value("RES_SCHOOL_DISTRICT_ID");
    showResidence(QString::fromStdString(textOf(county)), QString::fromStdString(textOf(district)));
    GParam().RescountyId = CLng(county);
    GParam().ReschdistId = CLng(district);
    if (contextTakesNames_) {
        GParam().ResCountyName = textOf(rs->value(countyNameColumn_));
        GParam().ResDistName = textOf(rs->value(districtNameColumn_));
    }
    trap(moduleName(), "ApplyGradeSpan", [&] { ApplyGradeSpan(GParam().RescountyId, GParam().ReschdistId); });
}

void ResidenceScreen::onNewRecord() {
    const AppState& a = app();
    showResidence(QString::number(a.gNewRecKey1), QString::number(a.gNewRecKey2));
    GParam().RescountyId = a.gNewRecKey1;
    GParam().ReschdistId = a.gNewRecKey2;
    trap(moduleName(), "ApplyGradeSpan", [&] { ApplyGradeSpan(a.gNewRecKey1, a.gNewRecKey2); });
}

void ResidenceScreen::setNewRowKey(Recordset& rs) {
    EntryScreenForm::setNewRowKey(rs);
    const AppState& a = app();
    rs.setValue("SCHOOL_ID", Value(int32_t{0}));
    rs.setValue("RES_COUNTY_ID", Value(a.gNewRecKey1));
    rs.setValue("RES_SCHOOL_DISTRICT_ID", Value(a.gNewRecKey2));
    // The names of an open district of the year; a residence the directory does not hold open
    // is saved without names.
    auto names = gAdoUtils().Conn().query(
        "select COUNTY_NAME, SCHOOL_DISTRICT_NAME from QEL_LEAS where FISCAL_YEAR = ? and STAT_TYPE = 'OPEN' and "
        "LEA_TYPE = 3 and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ?",
        {Value(GParam().ReportYear), Value(a.gNewRecKey1), Value(a.gNewRecKey2)});
    if (names && !names->eof()) {
        rs.setValue(countyNameColumn_, names->value("COUNTY_NAME"));
        rs.setValue(districtNameColumn_, names->value("SCHOOL_DISTRICT_NAME"));
    }
}

bool ResidenceScreen::bSaveRecord() {
    if (!IsNewRecord() && hasRow()) {
        // The residence of the row saved stays the hand-over residence.
        Recordset* rs = FormRecordset();
        app().gNewRecKey1 = CLng(rs->value("RES_COUNTY_ID"));
        app().gNewRecKey2 = CLng(rs->value("RES_SCHOOL_DISTRICT_ID"));
    }
    return EntryScreenForm::bSaveRecord();
}

bool ResidenceScreen::RunCalculation() {
    if (!EntryScreenForm::RunCalculation()) return false;
    // A save stands for a form with no findings until a check says otherwise.
    GlobalParam& g = GParam();
    g.EditCheckDate = g.LastModifiedDate;
    g.NumError = 0;
    g.NumWarning = 0;
    return true;
}

}  // namespace corvanta::screens
