#pragma once
// frmBatch, "Calculate Revenue Limit ": recalculates every revenue-limit result of the logon
// user's LEAs in one run. The user picks a batch type, may enter the local property taxes and
// presses Start; the window checks the inputs, clears the old results, runs the type's sequence
// of calculation steps (batch/sequences.h) and shows the LEA, the step and a progress bar. Abort
// stops a run between steps; Delete removes the results without recalculating.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QDialog>
#include <QFont>
#include <QHash>

#include "core/global_param.h"
#include "core/my_collection.h"
#include "core/wide_row_writer.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace corvanta {
class DesignLayout;
class clsCalculate;
class Database;
class Recordset;
namespace screens {
class NumericBox;
}

namespace batch {

inline const std::string kDistrictBatch = "District Revenue Limit";
inline const std::string kCountyBatch = "County Revenue Limit";
inline const std::string kCharterBatch = "Charter Revenue Limit";

// The window heights in twips: collapsed, and with the tax frame shown.
inline constexpr int kCollapsedHeight = 3075;
inline constexpr int kTaxHeight = 4890;

// The arguments of one calculation step; those a step does not name stay 0 or empty.
struct StepArgs {
    std::string MyTable;
    int32_t lngDistId = 0;
    int16_t Intfrmno = 0;
    int32_t lngSchoolId = 0;
    int32_t lngRocp = 0;
    int32_t lngRocpDist = 0;
    int16_t LogUserGroup = 0;
    std::string RocpName, RocpDistName, RocpSchoolName, DateApproved;
    int16_t FeFhType = 0;
    bool isDeniedList = false;
    int32_t DenialCode = 0;
};

class BatchWindow : public QDialog {
    Q_OBJECT

public:
    explicit BatchWindow(QWidget* parent = nullptr);
    ~BatchWindow() override;

    // Puts the window into its idle state.
    void ResetBatchWindow();
    // One calculation step for one LEA: seed or select, add a missing row, step columns,
    // context, parameters, the engine, write-back with certification keys. False when the
    // step's writes failed and were rolled back (the log then names it).
    bool Base_Revenue(const StepArgs& args);
    // Deletes the results of the chosen batch type in the logon LEA's scope (mode 0 before a run,
    // 1 for Delete), every table or none. True when they were deleted; false when the deletion
    // failed (told in the error box or kept in writeRefused) and nothing was deleted.
    bool ClearCalculatedResults(int16_t mode);

    // Read by the sequences.
    bool AbortRequested = false;
    GlobalParam GParam;
    GlobalParam mBatchParam;
    std::string batchType() const;
    // Sets the progress display of a step.
    void showStep(const std::string& caption);
    void showProgress(float width, const std::string& percent);
    void showLea(const std::string& name);
    // Steps whose writes failed in the current run ("Processing [...]" of each), for the log.
    std::string failedSteps;
    bool runFailed = false;
    // SQLite's description of the first failure to store anything in the current run or deletion
    // (the database read-only, full or locked past the wait); the run stops there. Empty otherwise.
    std::string writeRefused;
    // Each result table's own name and whether it has a primary key, by upper-case code, looked
    // up once per run (the schema does not change during a run).
    struct ResultTable {
        std::string name;
        std::optional<bool> keyed;             // looked up when first needed
        std::optional<MyCollection> columns;   // the columns a certification key reads
        std::optional<WideRowTable> wide;      // the table as the wide-row writer finds it
    };
    std::map<std::string, ResultTable> resultTables;
    ResultTable& tableOf(Database& db, const std::string& code);
    bool isKeyed(Database& db, const std::string& code);
    const MyCollection& columnsOf(Database& db, const std::string& code);
    const WideRowTable& wideTableOf(Database& db, const std::string& code);

    QLabel* lblBatchName = nullptr;
    QLabel* lblPercent = nullptr;
    QLabel* lblStatus = nullptr;
    QFrame* Shape1 = nullptr;
    QComboBox* cboBatch = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdAbort = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdTax = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    screens::NumericBox* txtLocRev = nullptr;
    screens::NumericBox* txtMisc = nullptr;
    screens::NumericBox* txtTotCharter = nullptr;

    bool running() const { return running_; }
    float barWidth() const { return barWidth_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void cmdStart_Click();
    void cmdAbort_Click();
    void cmdDelete_Click();
    void cmdTax_Click();
    void fillTaxBoxes();
    bool startChecks();
    void setHeightTwips(int twips);
    // The window as wide as its texts need, within the screen; see fitWidth.
    void fitWidth();
    // The width a label of the caption's font needs for the text.
    int textWidth(const QString& text) const;
    DesignLayout* places_ = nullptr;  // the form's places, grown for the desktop's font
    DesignLayout* captionPlaces_ = nullptr;  // those of the step caption's frame
    QString caption_;       // the step caption whole, as last given
    QString shownCaption_;  // as shown: cut where the screen has no room for it whole
    int captionWidth_ = 0;  // the widest the caption has been since the window was last reset
    bool captionCut_ = false;   // a caption was cut to the screen's room: the width kept is that room
    bool percentKept_ = false;  // the percentage keeps the room of its widest since then
    struct FitFor {
        int room = 0;
        QFont font;
        bool operator==(const FitFor&) const = default;
    };
    std::optional<FitFor> fittedFor_;  // the screen's room and the font the caption was last fitted for
    std::optional<FitFor> fitsFor_;    // those fits_ hold for
    // (The screen by the area it gives, never by its address: a screen unplugged may leave its
    // address to another.)
    struct Room {
        QRect geometry, frame, screenArea;
        bool visible = false;
        bool operator==(const Room&) const = default;
    };
    std::optional<Room> roomAt_;  // the window as the room was last looked up for
    QRect area_;
    int room_ = 0;
    struct Fit {
        QString shown;  // the caption as shown, cut where it must be
        int width = 0;  // the width kept for it
    };
    // By the caption and the width kept before it: how it was fitted.
    QHash<std::pair<QString, int>, Fit> fits_;
    QLabel* captionMeasure_ = nullptr;  // hidden: measures a caption as the caption's label shows it
    bool fitting_ = false;
    bool layoutAsked_ = false;  // a layout request came: a control's need changed
    void setButtons(bool enabled);

    // The calculation engine of the current run: one object for the whole run, so that it reads
    // what does not change during the run (the state parameters) once.
    std::unique_ptr<clsCalculate> engine_;
    bool running_ = false;       // inside Start's handler, from its first check to its end
    bool closePending_ = false;  // a close confirmed during a run: done when Start returns
    float barWidth_ = 0;
};

// Opens the window modally (the main window's batch command).
void showBatchWindow();

}  // namespace batch
}  // namespace corvanta
