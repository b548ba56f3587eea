#pragma once
// EntryScreenForm: the host window of an entry screen over one form table, with its pages under
// the page switcher and the button bar below. It holds the screen's own copy of the context
// (GParam), the form's rows (FormRecordset) and the changed mark (IsDirty), and runs the chain
// every screen shares: load, save, post-save calculation and certification, status row, edit
// check, delete, cancel, print, printer set-up, help, notes and the close with its question.
// The single-record kind edits one row per LEA, year and period; the multi-record kind adds Add
// New through frmNewRec, the four move buttons and the "n of m" position.
//
// A screen is a ScreenConfig (table, pages, bar) plus, where it differs, overrides of the
// protected steps. Decisions built in: writes are atomic and a failed write stops the chain
// before anything that would count it as done; what the program writes into the pages never
// marks the screen changed; Cancel ends a pending Add New; a refused save keeps the window open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QEvent>
#include <QPointer>

#include "core/global_param.h"
#include "engines/interface/params.h"
#include "engines/interface/recordset.h"
#include "screens/framework/entry_page.h"
#include "screens/framework/screen_registry.h"

class QAction;
class QPushButton;

namespace corvanta {
class TabCombo;
class Trap;
}

namespace corvanta::screens {

class RecordNavigator;

enum class RecordKind { Single, Multi };

// One page of the screen: its instance name on the host, its tab caption, its help topic and
// how it is made.
struct PageSlot {
    std::string instanceName;  // "ctlATT_SD_11"
    std::string caption;
    int32_t helpContext = 0;
    std::function<EntryPage*(QWidget* parent)> make;
};

// A button of the bar (twips inside the bar).
struct BarButton {
    std::string name, caption, toolTip;
    int left = 0, top = 60, width = 1152, height = 312;
};

enum class EditCheckKind { Rules, NoneCheckDisabled, NoneCheckSaves, NoneCheckDoesNothing };

struct ScreenConfig {
    std::string name;          // "frmATT_SD": the window's name and the module of its error reports
    std::string table;         // "ATT_SD": the form table, and the code the engines and printing take
    std::string module;        // the module of its error reports when not the window's name
    RecordKind kind = RecordKind::Single;
    std::vector<PageSlot> pages;
    std::vector<BarButton> buttons;  // empty: the kind's bar
    int barWidth = 0;                // width of the bar (picFormheader) in twips; 0: the kind's
    int navigatorLeft = 0;           // multi-record: left of the move buttons in the bar
    int navigatorButtonTop = 117;    // multi-record: tops of the move buttons and the position box
    int navigatorTextTop = 87;
    // The wide form tables (charter and county forms): the save and the calculation write the
    // current row alone, through the wide-row writer, instead of every pending change.
    bool wideRowWrite = false;
    // A form without a rule set has no edit check: a save records the form as checked with no
    // findings at the time of the save, and Check/Save stays disabled, does what Save does, or
    // does nothing.
    EditCheckKind editCheck = EditCheckKind::Rules;
    // --- where a screen's save controls, Delete and Cancel differ from the shared path ---
    // Check/Save's button and File menu item that the row state never switches: they stay
    // enabled (a save with no row and no new record stores nothing).
    bool checkSaveButtonFixed = false;
    bool checkSaveMenuFixed = false;
    // Add New's new record enables the save buttons and leaves File > Save as it was.
    bool addNewLeavesSaveMenu = false;
    // Delete with rows left writes the status row with the context's last-modified date (the
    // last save's), not the time of the delete.
    bool deleteKeepsModifiedDate = false;
    // Delete of the last row resets the status row and keeps the form's notes.
    bool deleteKeepsNotes = false;
    // Multi-record: the Tab keystrokes Cancel sends once it has shown the row again and given
    // input back, moving the focus on from the button (into the page, past Close).
    int tabsAfterCancel = 0;
};

// The button bars of the two kinds.
std::vector<BarButton> singleRecordBar();
std::vector<BarButton> multiRecordBar();

class EntryScreenForm : public ScreenWindow {
    Q_OBJECT

public:
    explicit EntryScreenForm(ScreenConfig config, QWidget* parent = nullptr);
    ~EntryScreenForm() override;

    // Form_Load.
    void load(const GlobalParam& context) override;

    const ScreenConfig& config() const { return config_; }
    GlobalParam& GParam() { return gparam_; }
    Recordset* FormRecordset() const { return rs_.get(); }
    bool IsDirty() const { return dirty_; }
    bool IsNewRecord() const { return newRecord_; }
    const std::string& EditMode() const { return editMode_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    EntryPage* page(int index) const;  // 0-based
    EntryPage* page(const std::string& instanceName) const;
    // Turns the switcher to the page (0-based), unless it is on show.
    void showPage(int index);
    TabCombo* ctlTabCombo1() const { return tabCombo_; }
    RecordNavigator* navigator() const { return navigator_; }  // null for the single-record kind
    QPushButton* button(const std::string& name) const;
    QAction* action(const std::string& name) const;

    // The commands of the bar and the menus.
    void cmdRecalculate_Click();  // "&Save"
    void cmdEditCheck_Click();    // "Chec&k/Save"
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdAddNew_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void mnuFile_Print_Click();
    // The print's checks: the record on show saved (unless `recordMustBeSaved` is false: what is
    // printed is what is stored), and the form saved once (its status row has a modification
    // date). Otherwise the user is told why and false comes back.
    bool storedFormPrintable(bool recordMustBeSaved = true);
    void mnuPrinterSetup_Click();
    void mnuNote_Add_Click();
    void mnuHelp_Help_Click();

protected:
    // --- steps a screen may extend ---
    // The rows of the form for the context's key (and their parameters).
    virtual std::string formSql(std::vector<Value>& params);
    // The key of a new row: county, district, fiscal year, period and school of the context.
    virtual void setNewRowKey(Recordset& rs);
    // Stores the pages into the current (or a new) row and the database. False when nothing was
    // stored: then nothing that counts the save as done may follow.
    virtual bool bSaveRecord();
    // Writes the form's rows: the current row alone (wide-row writer) or every pending change.
    void writeFormRows();
    // The engine calculation, the row's certification key, the second write, the form key and
    // the counters, and the pages filled again. False when the engine failed (told) or the write
    // did not land.
    virtual bool RunCalculation();
    // The engine calculation of the rows inside RunCalculation (the form table's code); false
    // when the engine failed, so that nothing of the save is stored. A screen whose save calls
    // no engine answers true.
    virtual bool calculateRows();
    // The parameter collection the engines take; none by default.
    virtual Params* engineParams() { return nullptr; }
    // The prerequisites of the edit check (the cross-form rules of the bookkeeping by default).
    virtual bool editCheckAllowed();
    // Whether entering a page moves the focus on to its first enabled field (always, by default).
    virtual bool pageEntrySendsTab(int pageIndex);
    // Whether leaving a page past its last field turns to the next page (some rows do not enter it).
    virtual bool pageEndTurns(int) { return true; }
    // Multi-record: a row came on show (after a load, a move or a save).
    virtual void onRowShown() {}
    // Multi-record: Cancel showed the current row again, or left the screen without one; by
    // default as any row shown.
    virtual void onRowShownByCancel() { onRowShown(); }
    // Multi-record: Delete showed the first row left, or left the screen without a row; by default
    // as any row shown.
    virtual void onRowShownByDelete() { onRowShown(); }
    // Multi-record: a move button moved to another row, before it comes on show.
    virtual void onRowMoved() {}
    // Multi-record: Add New's dialog (frmNewRec by default), shown modally for the screen's context.
    virtual void showNewRecordChooser();
    // Multi-record: Add New's dialog chose a record (both keys set).
    virtual bool newRecordChosen() const;
    // Multi-record: the pages were prepared for the chosen new record.
    virtual void onNewRecord() {}
    // The save has put the pages into the current row; the screen's own columns follow before
    // the row is written.
    virtual void beforeRowWrite(Recordset&) {}
    // Save and Check/Save: the form's rows, calculation and status row have landed (before the
    // edit check of Check/Save); a screen's own follow-up steps come here.
    virtual void afterFormSaved(bool checkFollows) { (void)checkFollows; }
    // Delete: the question asked before anything goes, and the screen's dependent rows deleted in
    // the delete's transaction, before the form's own row.
    virtual std::string deletePrompt() { return "Do you really want to delete?"; }
    virtual void deleteDependentRows() {}
    // Delete: the form's status row once the row has gone, inside the delete's transaction (with
    // rows left the first is current); false when a write did not land. The last row resets the
    // status row and deletes the form's notes; rows left give it their key, count and the time of
    // the delete. The screen's config may keep the notes or the date.
    virtual bool deletedFormStatus(Trap& t, bool lastRow);
    // Multi-record: whether the form's rows are read when the window opens; a screen that reads
    // them only once the user has chosen what to show opens without rows and without the prompt.
    virtual bool opensRowsAtLoad() const { return true; }
    // The form's group key and record count into the context, over every row of the form; the rows
    // on show by default, the current row kept.
    virtual void countFormRows();
    // Multi-record: whether rows of the form remain that the screen does not show (a delete of the
    // last row on show then keeps the form's status and notes).
    virtual bool otherRowsRemain() { return false; }
    // The rows Check/Save hands to the edit check: the rows on show by default.
    virtual Recordset& editCheckRows() { return *rs_; }
    // Layout of the bar, the switcher and the pages; then the pages' enabling.
    virtual void Resize();
    // The window's least size: its button bars whole.
    void holdBarInView();
    // Runs every page's SetLEAType with the screen's context.
    void applyEnabling();

    // --- shared steps ---
    void openFormRecordset();
    void fillPages(bool clear);
    bool hasRow() const;
    // A screen whose pages are saved apart from the form's rows keeps the changed mark itself.
    void setDirty(bool on) { dirty_ = on; }
    void UpdateNavigation();
    void showCurrentRecord();
    // Input off (the busy pointer, the window's keys, clicks and shortcuts refused) and on again.
    void inputOff();
    void inputOn();
    const std::string& moduleName() const { return config_.module.empty() ? config_.name : config_.module; }
    // The reason for a save made in a prior-year correction period, for the form's rows.
    void askPriorYearCorrection();

    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct InputGuard;
    static bool isUserInput(QEvent::Type type);
    bool ownsInput(QObject* receiver) const;
    void buildMenus();
    void buildBar();
    void buildPages();
    void UseCtl();
    // Cancel, Save and Check/Save (buttons and File menu items; `saveMenu` false leaves File >
    // Save as it is), but for the Check/Save controls the screen keeps as they are.
    void setSaveControlsEnabled(bool enabled, bool saveMenu = true);
    void markDirty();
    void beginNewRecord();
    void move(void (Recordset::*how)(), const char* procedure);
    bool queryUnload();
    void turnBackFrom();
    // The buttons that Tab stops at, in their order.
    std::vector<QWidget*> barStops() const;
    // The keyboard leaves the pages for the buttons: at the first of them, or (coming back with
    // Shift+Tab) at the last.
    void focusBar(bool first);
    void clearFormCounters();
    // The save as one write: the rows, their calculated columns and certification keys, the
    // cleared check state of dependent forms and the status row land together, or nothing does.
    // `checkFollows`: the status row takes what the save changed, not the check counts.
    bool saveForm(Trap& t, bool checkFollows);

    ScreenConfig config_;
    GlobalParam gparam_;
    std::unique_ptr<Recordset> rs_;
    bool dirty_ = false;
    bool newRecord_ = false;
    bool loaded_ = false;
    bool promptedForAddNew_ = false;
    int pageTurns_ = 0;  // page turns in progress, one inside the other
    bool turningBack_ = false;  // Shift+Tab is looking for the last open field of an earlier page
    std::string editMode_;

    QWidget* client_ = nullptr;
    TabCombo* tabCombo_ = nullptr;
    QWidget* picFormheader_ = nullptr;
    QWidget* picControl_ = nullptr;
    RecordNavigator* navigator_ = nullptr;
    std::vector<EntryPage*> pages_;
    QPointer<QWidget> focusBeforeBusy_;
    bool busy_ = false;  // input is off
    bool closeAsked_ = false;  // the window was closed while a command was under way
};

}  // namespace corvanta::screens
