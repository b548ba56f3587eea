#pragma once
// frmATT_CS_BG_U: the charter school block grant attendance screen (state form 45, table
// ATT_CS_BG_U), the multi-record kind of the host. A charter keeps up to three rows per year and
// period, one per record type: 1 elementary and high school ADA (the resident pupils of a unified
// charter), 11 the same for non-resident pupils, 2 supplemental hours with the charter's status
// answers. The row's type decides which page is entered; the caption above the pages names it.
// The form's status row always carries form number 45, whatever layout number (45 unified, 43
// elementary or high school) the rows carry.
#include <QString>

#include "screens/framework/entry_form.h"

class QLabel;

namespace corvanta::screens {

class CharterHoursPage;
class DaysOfOperationPage;

ScreenConfig attCsBgUConfig();

// The date instruction commenced, as typed in its mask ("__/__/____" untouched counts as valid):
// month, day and year must make a real date.
bool IsValidDater(const QString& text);

class AttCsBgUScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit AttCsBgUScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

    QLabel* Label1() const { return label1_; }
    CharterHoursPage* hoursPage() const;
    DaysOfOperationPage* daysPage() const;
    // The track whose values the days-of-operation page shows ("" before any).
    const QString& CurrentTrack() const { return currentTrack_; }

protected:
    void setNewRowKey(Recordset& rs) override;
    bool bSaveRecord() override;
    bool RunCalculation() override;
    Params* engineParams() override;
    bool editCheckAllowed() override;
    bool pageEntrySendsTab(int pageIndex) override;
    bool pageEndTurns(int pageIndex) override;
    void onRowShown() override;
    void onRowShownByCancel() override;
    void onRowShownByDelete() override;
    void onNewRecord() override;
    void onRowMoved() override;
    void beforeRowWrite(Recordset& rs) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // How a row comes on show: as the screen opens, by a move (or a save), or after a delete.
    enum class RowDisplay { Load, Move, Delete };
    void showRow(RowDisplay how);
    void ShowRecordTypeCaption();
    void showNoRow();
    void addNew();
    void print();
    void ceasedAnswered(bool yes);
    void showPageOfType();
    // The days of operation of the row on show, and the page's own events. A ceased hours row
    // without days comes on show as Multi Track when the screen opens, in no track mode by a move.
    void ShowDaysOfOperation(bool ceasedChoosesMultiTrack = true);
    void showDaysAgain();
    void showDaysAfterDelete(const QString& trackShown);
    void showTrackKept(const QString& trackShown);
    void ShowTrackValues(char track);
    void zeroDays();
    void daysIntoRow(Recordset& rs);  // the screen's saver of the days page
    void onSingleTrack();
    void onMultiTrack();
    void onTrackChange();
    bool daysChecksPass();

    QLabel* label1_ = nullptr;
    Params params_;
    bool loading_ = false;
    bool showing_ = false;       // a row is coming on show: its track choices are the program's
    bool initialRecord_ = true;  // no move button used since the screen opened
    bool newRowAnswers_ = false;  // the charter's answers on show are those Add New gave a new row
    QString currentTrack_;
};

// Registers the screen under its form name "ATT_CS_BG_U".
void registerAttCsBgUScreen();

}  // namespace corvanta::screens
