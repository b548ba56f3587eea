#include "screens/selpa/nps_lci_chooser.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/qt_text.h"
#include "core/text_box_limit.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"

namespace corvanta::screens {

namespace {

NpsChooser& installed() {
    static NpsChooser c;
    return c;
}

std::string trimmed(const QLineEdit* box) { return box->text().trimmed().toStdString(); }

// A box of the form, taking what the column it is stored in holds.
QLineEdit* addBox(QFormLayout* form, const char* name, const char* caption, const char* table, const char* column) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    limitToColumn(*box, table, column);
    form->addRow(caption, box);
    return box;
}


}  // namespace

NpsChooserDialog::NpsChooserDialog(NpsChooserKind kind, int16_t providerType, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    setObjectName("frmNpsChooser");
    setWindowTitle("Add New Record");
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    const bool agency = providerType == 1;
    providerRows_ = read("select Code, Name, Address, City, State, Zip from NpsDirectory where NpsNpaTypeID = ? "
                         "order by Name, Code",
                         {Value(providerType)});
    auto* providerBox = new QGroupBox(agency ? "Nonpublic Agency (NPA)" : "Nonpublic School (NPS)");
    providerBox->setObjectName("fraProvider");
    auto* providerForm = new QFormLayout(providerBox);
    lstProvider_ = new QListWidget;
    lstProvider_->setObjectName("lstProvider");
    for (const Entry& e : providerRows_)
        lstProvider_->addItem(QString::fromStdString(e.code + "  " + e.name));
    providerForm->addRow(lstProvider_);
    // The screen's table that the chosen details go into.
    const bool costPool = kind == NpsChooserKind::CostPool;
    const char* table = costPool ? "SeCostPool" : "SeNpsLci";
    provider_.name = addBox(providerForm, "txtProviderName", agency ? "NPA Name" : "NPS Name", table, "Name");
    provider_.code =
        addBox(providerForm, "txtProviderCode", "Certification Code", table, costPool ? "LicenseNumber" : "Code");
    if (costPool) {
        provider_.address = addBox(providerForm, "txtProviderAddress", "Address", table, "Address");
        provider_.city = addBox(providerForm, "txtProviderCity", "City", table, "City");
        provider_.state = addBox(providerForm, "txtProviderState", "State", table, "State");
        provider_.zip = addBox(providerForm, "txtProviderZip", "Zip Code", table, "Zip");
    }
    columns->addWidget(providerBox);
    connect(lstProvider_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(providerRows_.size())) fill(provider_, providerRows_[static_cast<size_t>(row)]);
    });

    if (kind == NpsChooserKind::NpsLci) {
        lciRows_ = read("select LicenseNumber, Name, Address, City, State, Zip from LciDirectory order by Name, "
                        "LicenseNumber",
                        {});
        auto* lciBox = new QGroupBox("Licensed Children's Institution (LCI)");
        lciBox->setObjectName("fraLci");
        auto* lciForm = new QFormLayout(lciBox);
        lstLci_ = new QListWidget;
        lstLci_->setObjectName("lstLci");
        for (const Entry& e : lciRows_) lstLci_->addItem(QString::fromStdString(e.code + "  " + e.name));
        lciForm->addRow(lstLci_);
        lci_.name = addBox(lciForm, "txtLciName", "LCI Name", table, "LCIName");
        lci_.address = addBox(lciForm, "txtLciAddress", "LCI Address", table, "LCIAddress");
        lci_.city = addBox(lciForm, "txtLciCity", "LCI City", table, "LCICity");
        lci_.state = addBox(lciForm, "txtLciState", "LCI State", table, "LCIState");
        lci_.zip = addBox(lciForm, "txtLciZip", "LCI Zip Code", table, "LCIZip");
        lci_.code = addBox(lciForm, "txtLciLicense", "LCI State License Number", table, "LCILicenseNumber");
        columns->addWidget(lciBox);
        connect(lstLci_, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && row < static_cast<int>(lciRows_.size())) fill(lci_, lciRows_[static_cast<size_t>(row)]);
        });
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("cmdOK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cmdCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &NpsChooserDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NpsChooserDialog::reject);
    layout->addWidget(buttons);
}

std::vector<NpsChooserDialog::Entry> NpsChooserDialog::read(const std::string& sql, const std::vector<Value>& params) {
    std::vector<Entry> out;
    auto rs = gAdoUtils().Conn().query(sql, params);
    for (; rs && !rs->eof(); rs->moveNext()) {
        auto at = [&](int i) {
            const Value v = rs->value(i);
            return v.isNull() ? std::string() : textOf(v);
        };
        out.push_back({at(0), at(1), at(2), at(3), at(4), at(5)});
    }
    return out;
}

void NpsChooserDialog::fill(const Boxes& b, const Entry& e) {
    const std::pair<QLineEdit*, const std::string*> pairs[] = {{b.code, &e.code},       {b.name, &e.name},
                                                               {b.address, &e.address}, {b.city, &e.city},
                                                               {b.state, &e.state},     {b.zip, &e.zip}};
    for (const auto& [box, text] : pairs)
        if (box) box->setText(QString::fromStdString(*text));
}

bool NpsChooserDialog::listed(const std::vector<Entry>& list, const Boxes& b) {
    // Taken from the directory: its code and name as listed (without regard to case, as stored).
    const std::string code = upperText(trimmed(b.code)), name = upperText(trimmed(b.name));
    for (const Entry& e : list)
        if (upperText(e.code) == code && upperText(e.name) == name) return true;
    return false;
}

void NpsChooserDialog::accept() {
    AppState& a = app();
    a.gNpsName = trimmed(provider_.name);
    a.gNpsCode = trimmed(provider_.code);
    const int16_t providerAdded = listed(providerRows_, provider_) ? 0 : -1;
    if (kind_ == NpsChooserKind::CostPool) {
        a.gNpsAddress = trimmed(provider_.address);
        a.gNpsCity = trimmed(provider_.city);
        a.gNpsState = trimmed(provider_.state);
        a.gNpsZipCode = trimmed(provider_.zip);
        a.gNpsUserAdded = providerAdded;
    } else {
        a.gUserAddedNpsNpa = providerAdded;
        a.gLciName = trimmed(lci_.name);
        a.gLciAddress = trimmed(lci_.address);
        a.gLciCity = trimmed(lci_.city);
        a.gLciState = trimmed(lci_.state);
        a.gLciZip = trimmed(lci_.zip);
        a.gLciLicenseNumber = trimmed(lci_.code);
        a.gUserAddedLci = listed(lciRows_, lci_) ? 0 : -1;
    }
    QDialog::accept();
}

NpsChooser setNpsChooser(NpsChooser chooser) {
    std::swap(installed(), chooser);
    return chooser;
}

void showNpsChooser(QWidget* parent) {
    if (installed()) {
        installed()();
        return;
    }
    const bool costPool = app().gNewRecTable == "SeCostPool";
    NpsChooserDialog dialog(costPool ? NpsChooserKind::CostPool : NpsChooserKind::NpsLci,
                            costPool ? int16_t{0} : app().gNpsNpaTypeID, parent);
    dialog.exec();
}

}  // namespace corvanta::screens
