#pragma once
// frmLeaSelpaParams, "SELPA Parameters": the forecasting screen on which a county office, a
// district or a SELPA reviews the SELPA parameters of the members its logon may see for the
// context's fiscal year (LeaSelpaParams), each beside the state's original (LeaSelpaParamsActual,
// the row of the same key; zeros when there is none). Save stores the shown row's new values and
// its IPSU total; Restore puts the originals back over the whole selection, in one transaction.
// No calculation, edit check or status row follows either.
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "core/global_param.h"
#include "engines/interface/recordset.h"

class QAction;
class QPushButton;

namespace corvanta {
class TabCombo;
}

namespace corvanta::screens {

class RecordNavigator;
class SelpaParamsPage;

inline constexpr const char* kSelpaParamsTable = "LeaSelpaParams";
inline constexpr const char* kSelpaParamsActualTable = "LeaSelpaParamsActual";
inline constexpr int32_t kSelpaParamsHelp = 117;

class SelpaParamsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SelpaParamsWindow(QWidget* parent = nullptr);
    ~SelpaParamsWindow() override;

    // The opener's context: read, never copied, never written.
    void setGlobeParam(GlobalParam& context) { gparam_ = &context; }
    void load();  // Form_Load

    bool IsDirty() const { return dirty_; }
    Recordset* FormRecordset() const { return rs_.get(); }
    SelpaParamsPage* page() const { return page_; }
    RecordNavigator* navigator() const { return navigator_; }
    TabCombo* ctlTabCombo1() const { return tabCombo_; }
    QPushButton* button(const std::string& name) const;
    QAction* action(const std::string& name) const;

    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void cmdRecalculate_Click();  // "&Save"
    void cmdRestore_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void mnuPrint_Click();
    void mnuHelpFile_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row filter of the logon's group: its condition and parameters; false for a group that
    // has no rows on this screen.
    bool rowFilter(std::string& where, std::vector<Value>& params) const;
    void openFormRecordset();
    bool hasRow() const;
    void showHeader();
    // Fills the new-value boxes from the current row, or zeros.
    void fillNewValues(bool clear);
    // Fills the original-value boxes from the LeaSelpaParamsActual row of the current row's key.
    void fillOriginalValues();
    void showRow();
    void move(void (Recordset::*how)(), const char* procedure);
    // Writes the new values and the IPSU total of the shown row; false when nothing was stored.
    bool bSaveRecord();
    bool restoreOriginals();
    void ShowRecordState();
    void EnableNavigation(bool enabled);
    void markDirty();
    void Resize();
    void inputOff();
    void inputOn();
    bool queryUnload();

    GlobalParam* gparam_ = nullptr;
    std::unique_ptr<Recordset> rs_;
    bool dirty_ = false;
    bool closing_ = false;
    QWidget* client_ = nullptr;
    TabCombo* tabCombo_ = nullptr;
    SelpaParamsPage* page_ = nullptr;
    QWidget* picFormheader_ = nullptr;
    RecordNavigator* navigator_ = nullptr;
};

// The main window's opener: the window for the opener's context, modally.
void runSelpaParamsWindow(GlobalParam& context);

}  // namespace corvanta::screens
