/*
 * Lists a form's schools in a dialog and passes the confirmed one back through two fields, which
 * the opener reads once the dialog has ended. The constructor fills the list, and confirming asks
 * the database for a stored row before the dialog accepts. Opening goes through one replaceable
 * runner shared by the whole process, so the picker can be driven without its modal loop.
 */
#include "screens/district/small_school_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/framework/page_style.h"

namespace corvanta::screens {

namespace {
constexpr const char* kSmallSchoolPickerModule = "frmBRL_SD_NSES_ADA_NewRec";

// Whether the school has a stored row of the form for the context's county, district, fiscal
// year and period: the table is read, so only saved rows count.
bool schoolHasRow(const SmallSchoolForm& form, const GlobalParam& g, int32_t school) {
    Database& db = gAdoUtils().Conn();
    // A table name cannot be a bound parameter, so it is resolved and quoted; the keys are bound
    // in the order of the question marks. A row of the same school in another period does not
    // count.
    const Value rows = db.scalar("select count(*) from " + quoteIdentifier(db.tableName(form.table)) +
                                     " where SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ? and PERIOD_ID = ? "
                                     "and SCHOOL_ID = ?",
                                 {Value(g.DistrictID), Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod),
                                  Value(school)});
    return CLng(rows) > 0;
}

PickerRunner& runnerSlot() {
    static PickerRunner r;
    return r;
}
}  // namespace

// Hands back the runner installed before, so that a caller can restore it afterwards; installing
// an empty one brings exec() back.
PickerRunner setPickerRunner(PickerRunner runner) {
    PickerRunner old = std::move(runnerSlot());
    runnerSlot() = std::move(runner);
    return old;
}

void runPicker(SmallSchoolPicker& picker) {
    if (runnerSlot())
        runnerSlot()(picker);
    else
        picker.exec();
}

// Keeps a reference to the context, which must outlive the picker. Without a form for its FormNo
// the list stays empty and Add Record does nothing.
SmallSchoolPicker::SmallSchoolPicker(const GlobalParam& context, QWidget* parent)
    : QDialog(parent), gparam_(context), form_(smallSchoolForm(context.FormNo)) {
    setObjectName(kSmallSchoolPickerModule);
    setWindowTitle("Add New Record");
    setFont(pageFont());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    label_ = new QLabel(this);
    label_->setObjectName("lblSchool");
    list_ = new QComboBox(this);
    list_->setObjectName("dcoSCHOOL");
    list_->setMinimumWidth(320);
    auto* add = new QPushButton("&Add Record", this);
    add->setObjectName("cmdAddNew");
    // Buttons in a QDialog are auto-default; without this, Enter could press one while the list
    // has the focus.
    add->setAutoDefault(false);
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(label_);
    row->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        closeMode_ = false;
        reject();
    });

    trap(kSmallSchoolPickerModule, "Form_Load", [&] {
        if (!form_) return;
        label_->setText(form_->pickerCaption);
        // Every school the form admits; one with a row is refused when it is confirmed.
        std::unique_ptr<Recordset> schools = smallSchoolPickList(*form_);
        if (schools)
            for (schools->moveFirst(); !schools->eof(); schools->moveNext())
                list_->addItem(QString::fromStdString(textOf(schools->value("school_name"))),
                               QVariant::fromValue(int(CLng(schools->value("school_id")))));
        // QComboBox selects the first item added to an empty box; undoing that makes Add Record
        // require a deliberate choice.
        list_->setCurrentIndex(-1);
    });
}

void SmallSchoolPicker::cmdAddNew_Click() {
    trap(kSmallSchoolPickerModule, "cmdAddNew_Click", [&] {
        if (!form_) return;
        // The list takes no typing: a shown text is always a chosen row.
        if (list_->currentIndex() < 0 || list_->currentText().isEmpty()) {
            MessageService::information(form_->pickerMissing);
            return;
        }
        const int32_t school = list_->currentData().toInt();
        if (schoolHasRow(*form_, gparam_, school)) {
            MessageService::information("Record already exists for this selection");
            return;
        }
        // Both results are set before accept() ends the dialog. Closing by the title bar or Esc
        // leaves closeMode_ false, so schoolId_ counts only when it is true.
        closeMode_ = true;
        schoolId_ = school;
        accept();
    });
}

}  // namespace corvanta::screens
