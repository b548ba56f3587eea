#include "screens/selpa/gate_charter_dialog.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"
#include "screens/framework/page_style.h"
#include "screens/selpa/gate_rows.h"

namespace corvanta::screens {

namespace {

constexpr const char* kGateCharterDialogModule = "frmGateCharter";

Date now() {
    const QDateTime t = QDateTime::currentDateTime();
    return Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                           t.time().second());
}


}  // namespace

GateCharterDialog::GateCharterDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(kGateCharterDialogModule);
    setWindowTitle("Gate charter");
    setFont(pageFont());
    setFixedSize(twips(9345), twips(3540));

    auto label = [this](const char* name, const char* text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFont(headingFont());
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setGeometry(r);
    };
    label("Label1", "List of Eligible Charter School(s)", twipsRect(795, 120, 2775, 195));
    label("Label2", "List of Participating Charter School(s) in GATE", twipsRect(5085, 120, 3975, 195));

    auto list = [this](const char* name, int left) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setSortingEnabled(false);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setGeometry(twipsRect(left, 600, 4290, 2205));
        return l;
    };
    left_ = list("lstSchools", 50);
    right_ = list("lstSelected", 4920);

    auto button = [this](const char* name, const char* caption, QRect r, void (GateCharterDialog::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(r);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
        return b;
    };
    QPushButton* rightAll = button("cmdRightAll", ">>", twipsRect(4440, 720, 375, 375), &GateCharterDialog::MoveAllSchoolsRightGate);
    QPushButton* rightOne = button("cmdRight", ">", twipsRect(4440, 1240, 375, 375), &GateCharterDialog::MoveSchoolsRightGate);
    QPushButton* leftOne = button("cmdLeft", "<", twipsRect(4440, 1760, 375, 375), &GateCharterDialog::MoveSchoolsLeftGate);
    QPushButton* leftAll = button("cmdLeftAll", "<<", twipsRect(4455, 2280, 375, 375), &GateCharterDialog::MoveAllSchoolsLeftGate);
    QPushButton* save = button("cmdAddNew", "&Add / Update Charter School(s)", twipsRect(2160, 3000, 2535, 435),
                               &GateCharterDialog::cmdAddNew_Click);
    save->setDefault(true);
    QPushButton* close = button("cmdCancel", "&Close", twipsRect(4860, 3000, 1455, 435), &GateCharterDialog::cmdCancel_Click);

    connect(left_, &QListWidget::itemDoubleClicked, this, [this] { MoveSchoolsRightGate(); });
    connect(right_, &QListWidget::itemDoubleClicked, this, [this] { MoveSchoolsLeftGate(); });

    setTabOrder(rightAll, rightOne);
    setTabOrder(rightOne, right_);
    setTabOrder(right_, leftOne);
    setTabOrder(leftOne, leftAll);
    setTabOrder(leftAll, save);
    setTabOrder(save, close);
    setTabOrder(close, left_);
}

void GateCharterDialog::load() {
    Trap t(kGateCharterDialogModule, "Form_Load");
    t.step([&] {
        listsChanged_ = false;
        setWindowTitle("GATE - Schools List");
    });
    t.step([&] {
        gparam_ = GlobalParam{};
        app().gGlobalParam.CopyTo(gparam_);
    });
    t.step([&] { LoadSchoolLists(); });
    t.step([&] { Utilities::ScreenMouseEnabled(true); });
    t.step([&] {
        // Nothing to move and nothing to save, for the life of the dialog.
        if (left_->count() == 0 && right_->count() == 0)
            for (const char* name : {"cmdRightAll", "cmdRight", "cmdLeftAll", "cmdLeft", "cmdAddNew"})
                findChild<QPushButton*>(name)->setEnabled(false);
    });
}

void GateCharterDialog::LoadSchoolLists() {
    fillList(left_, false);
    fillList(right_, true);
}

// The open charter schools of the whole county (of any sponsoring district): eligible ones are
// funded through the county ('N') and have no charter row; participating ones have one, whatever
// their funding type.
void GateCharterDialog::fillList(QListWidget* list, bool participating) {
    list->clear();
    const GlobalParam& g = gparam_;
    std::string sql =
        "select d.COUNTY_ID, d.SCHOOL_DISTRICT_ID as DISTRICT_ID, d.SCHOOL_ID, d.SCHOOL_DISTRICT_NAME as "
        "DISTRICT_NAME, d.SCHOOL_NAME from QEL_LEAS d where d.STAT_TYPE = 'OPEN' and d.FISCAL_YEAR = ? and "
        "d.COUNTY_ID = ? and d.LEA_TYPE = 4 and d.CHARTER_ID = 'Y'";
    sql += participating ? " and d.SCHOOL_ID in" : " and d.CharterFundingType = 'N' and d.SCHOOL_ID not in";
    sql += " (select SCHOOL_ID from Gate where County_id = ? and SCHOOL_ID <> 0 and Fiscal_Year = ? and "
           "period_id = ?) order by d.SCHOOL_NAME";
    const std::unique_ptr<Recordset> rs = DataAccess().GetRecordset(
        sql, gConnectString(), gAdoUtils().connection(), false,
        {Value(g.ReportYear), Value(g.CountyID), Value(g.CountyID), Value(g.ReportYear), Value(g.ReportPeriod)});
    for (; !rs->eof(); rs->moveNext()) {
        const Value district = rs->value("DISTRICT_ID");
        const Value school = rs->value("SCHOOL_ID");
        const std::string text =
            textOf(district) + "    " + Format(school, "0000000") + "    " + textOf(rs->value("SCHOOL_NAME"));
        auto* item = new QListWidgetItem(QString::fromStdString(text), list);
        // The ids travel with the item: no reading them back from its text.
        item->setData(kDistrictRole, static_cast<qlonglong>(district.longValue()));
        item->setData(kSchoolRole, static_cast<qlonglong>(school.longValue()));
    }
}

void GateCharterDialog::busy(bool on) {
    Utilities::ScreenMouseEnabled(!on);
    left_->setUpdatesEnabled(!on);
    right_->setUpdatesEnabled(!on);
}

// Selected items go from the last to the first, so several arrive in reverse order.
void GateCharterDialog::moveSelected(QListWidget* from, QListWidget* to) {
    if (!from->selectedItems().isEmpty()) listsChanged_ = true;
    busy(true);
    for (int i = from->count() - 1; i >= 0; --i) {
        if (!from->item(i)->isSelected()) continue;
        QListWidgetItem* item = from->takeItem(i);
        item->setSelected(false);
        to->addItem(item);
    }
    busy(false);
}

void GateCharterDialog::moveAll(QListWidget* from, QListWidget* to) {
    if (from->count() > 0) listsChanged_ = true;
    busy(true);
    while (from->count() > 0) {
        QListWidgetItem* item = from->takeItem(0);
        item->setSelected(false);
        to->addItem(item);
    }
    busy(false);
}

void GateCharterDialog::MoveSchoolsRightGate() { moveSelected(left_, right_); }
void GateCharterDialog::MoveAllSchoolsRightGate() { moveAll(left_, right_); }
void GateCharterDialog::MoveSchoolsLeftGate() { moveSelected(right_, left_); }
void GateCharterDialog::MoveAllSchoolsLeftGate() { moveAll(right_, left_); }

bool GateCharterDialog::SaveSchools() {
    Trap t(kGateCharterDialogModule, "SaveSchools");
    Utilities::ScreenMouseEnabled(false);
    setEnabled(false);
    auto ready = [this] {
        setEnabled(true);
        QCoreApplication::processEvents();
        Utilities::ScreenMouseEnabled(true);
    };
    GlobalParam& g = gparam_;
    // The charter rows hang on the GATE form of the county: some LEA of it must have saved it.
    bool formSaved = false;
    t.step([&] {
        formSaved = gAdoUtils()
                        .Conn()
                        .scalar("select count(*) from Gate where Fiscal_Year = ? and County_id = ? and period_id = ?",
                                {Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod)})
                        .longValue() > 0;
    });
    if (!formSaved) {
        ready();
        if (t.left()) return false;
        MessageService::information("Records not saved for Gifted and Talented Education.\r\n"
                                    "Cannot perform this operation now");
        MoveAllSchoolsLeftGate();
        listsChanged_ = false;
        return false;
    }
    bool saved = false;
    t.step([&] {
        // The charter rows and the form's status land together or not at all.
        Database& db = gAdoUtils().Conn();
        Transaction tx(db);
        deleteCountyCharterRows(g);
        std::unique_ptr<Recordset> rows = DataAccess().GetRecordset(
            "select * from Gate where 1 <> 1", gConnectString(), gAdoUtils().connection(), false);
        for (int i = 0; i < right_->count(); ++i) {
            const QListWidgetItem* item = right_->item(i);
            rows->addNew();
            rows->setValue("County_id", Value(g.CountyID));
            rows->setValue("School_District_id", Value(static_cast<int32_t>(item->data(kDistrictRole).toLongLong())));
            rows->setValue("Fiscal_Year", Value(g.ReportYear));
            rows->setValue("period_id", Value(g.ReportPeriod));
            rows->setValue("SCHOOL_ID", Value(static_cast<int32_t>(item->data(kSchoolRole).toLongLong())));
            rows->setValue("GateParticipation", Value(int16_t{0}));
            SetCertKeysInRs("Gate", *rows, true);
        }
        DataAccess().SubmitRecordset(*rows, gConnectString(), gAdoUtils().connection());
        const std::unique_ptr<Recordset> group = gateFormRows(g, true);
        g.CertKey = GetGroupCertKey(*group, GetSortOrder(g));
        g.LastModifiedDate = now();
        g.EditCheckDate = g.LastModifiedDate;
        g.NumRecord = static_cast<int16_t>(group->recordCount());
        g.NumError = 0;
        g.NumWarning = 0;
        UpdateCOEFormsStatus(g, true);
        tx.commit();
        saved = true;
    });
    ready();
    if (!saved) return false;
    MessageService::information("Record(s) saved");
    listsChanged_ = false;
    return true;
}

void GateCharterDialog::cmdAddNew_Click() {
    SaveSchools();
    listsChanged_ = false;
}

void GateCharterDialog::cmdCancel_Click() {
    if (listsChanged_ && MessageService::question("Do you want to save the data?", "Save Data?") == answer::Yes)
        SaveSchools();
    listsChanged_ = false;
    closing_ = true;
    QDialog::reject();
    closing_ = false;
}

void GateCharterDialog::reject() {
    // Escape and the frame's close box take the road of "&Close": moved schools are not dropped
    // without the question.
    if (closing_) {
        QDialog::reject();
        return;
    }
    cmdCancel_Click();
}

}  // namespace corvanta::screens
