#pragma once
// frmBRL_SD_CSP_NEW: the class size penalty form of a school district (table BRL_SD_CSP_NEW) in a
// window of its own with three tabs: kindergarten and grades 1-3 class lines ('K', 'O' rows), the
// grades 4-8 pupils and teachers (the one 'F' row) and the excluded small schools ('S' rows). Each
// tab's save writes straight to the table; the form has no edit check, so a save records the
// check as done without errors at the same moment. The district's grade span decides which tab
// takes entries; while a tab holds unsaved edits the other tabs are locked.
#include <memory>
#include <string>

#include "core/global_param.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "screens/framework/screen_registry.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace corvanta::screens {

class NumericBox;

// The letters of the grades low..high of "KLLLMMMMMHHHH" (K kindergarten, L 1-3, M 4-8,
// H 9-12); empty when low lies above high.
std::string gradeGroupSpan(int low, int high);

// The module the window's error reports name, on every tab.
inline constexpr const char* kClassSizeModule = "frmBRL_SD_CSP_NEW";
// A box's number; an empty box, or one that holds no number, reads 0.
double classSizeBoxNumber(const NumericBox* box);

class ClassSizePenaltyWindow : public ScreenWindow {
    Q_OBJECT
public:
    enum Tab { GradesKto3 = 0, Grades4to8 = 1, SmallSchools = 2 };

    explicit ClassSizePenaltyWindow(QWidget* parent = nullptr);
    void load(const GlobalParam& context) override;

    // --- the window ---
    // Whether the district's span admits the entries of the tab shown; sets their enabling.
    bool ApplyGradeSpan();
    void DisableTabOptions();
    void EnableTabs();
    void mnuFile_Save_Click();
    void mnuFile_Print_Click();
    void mnuHelp_Help_Click();
    const GlobalParam& gparam() const { return gparam_; }
    bool IsDirty() const { return isDirty_; }

    // --- kindergarten and grades 1-3 ---
    void LoadClassLines(bool moveToLast, int position);
    bool ValidateClassLine();
    void cmdAddNew_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void cmdFIND_Click();

    // --- grades 4-8 ---
    void cmdSave2_Click();
    void cmdCancel2_Click();
    void cmdDelete2_Click();

    // --- excluded small schools ---
    void LoadSmallSchools();
    bool SaveSmallSchools();  // false when the district may not store excluded schools yet
    void MoveSchoolsRight();
    void MoveAllSchoolsRight();
    void MoveSchoolsLeft();
    void MoveAllSchoolsLeft();
    void cmdSave3_Click();
    void cmdCancel3_Click();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    // Where Enter in one of the five entry fields sends the focus; null for another control.
    QWidget* enterTarget(const QObject* field) const;
    void buildKto3Tab(QWidget* tab);
    void build4to8Tab(QWidget* tab);
    void buildSmallSchoolsTab(QWidget* tab);
    void SSTabGrade_Click();
    bool QueryUnload();
    void FormUnload();
    bool AskSaveKto3();
    int currentTab() const;
    void enableMenusOfPrint(bool on);
    void setNow();

    // kindergarten and grades 1-3
    BoundSql BuildFormSelect() const;
    BoundSql BuildDistrictSelect() const;
    BoundSql selectionOfTab() const;
    static int32_t rowsOf(const BoundSql& selection);
    void ShowClassLine();
    void ClearClassLineFields();
    void ShowRecordPosition();
    void EnableMoveButtons(bool on);
    void EnableFind(bool on);
    void SetEditingState();
    void enableLineFields(bool on);
    void afterMove();
    bool fullPeriodChosen() const;
    // The last-main-record rule; `failed` when a count could not be read.
    bool GiveLastMainRecordMessage(bool& failed);
    // The delete of the row shown on the K-3 or 4-8 tab, with the rule and the questions.
    bool deleteShownRow();
    void recordFormStatus(bool clearCounts);

    // excluded small schools
    void fillSchoolList(QListWidget* list, bool excluded);
    void moveSelected(QListWidget* from, QListWidget* to);
    void moveAll(QListWidget* from, QListWidget* to);
    void schoolsChanged();

    GlobalParam gparam_;
    std::unique_ptr<Recordset> formRs_;
    bool isDirty_ = false;
    bool isNewRecord_ = false;
    bool saveSucceeded_ = false;
    bool grade4to8SaveFailed_ = false;
    bool findInProgress_ = false, findHasMatched_ = false, findRestart_ = false;
    int savedKto3[2] = {-1, -1};
    bool unloaded_ = false;
    bool fillingLists_ = false;

    QTabWidget* tabs_ = nullptr;
    QComboBox* tabCombo_ = nullptr;
    QToolButton* cmdCombo_ = nullptr;
    QToolButton* cmdTab_ = nullptr;
    QWidget* panels_[3] = {};
    QAction* mnuSave_ = nullptr;
    QAction* mnuPrint_ = nullptr;
    QAction* mnuPrinterSetup_ = nullptr;
    QAction* mnuNote_ = nullptr;

    QComboBox* cboGrade_ = nullptr;
    QComboBox* cboFullPeriod_ = nullptr;
    NumericBox* avg_ = nullptr;
    NumericBox* classes_ = nullptr;
    NumericBox* fraction_ = nullptr;
    NumericBox* find_ = nullptr;
    QLabel* text2_ = nullptr;

    NumericBox* pupils_ = nullptr;
    NumericBox* teachers_ = nullptr;

    QListWidget* available_ = nullptr;
    QListWidget* selected_ = nullptr;
};

// Registers the window under its form name "BRL_SD_CSP_NEW".
void registerClassSizePenaltyScreen();

}  // namespace corvanta::screens
