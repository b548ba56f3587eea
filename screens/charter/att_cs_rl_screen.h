#pragma once
// frmATT_CS_RL: the charter school revenue-limit attendance screen (state form 41, table
// ATT_CS_RL), the single-record kind of the host: one row per charter, fiscal year and period,
// written through the wide-row writer. Beside the host's chain it keeps the charter status
// answers: the first year of operation with the date instruction commenced, and whether the
// charter ceased operation during the year (stored as OptionDay, always Yes at the Annual report),
// and the days of operation: one count for the year, or per attendance track the track's days and
// the ADA it reported by grade span, one track on show at a time.
#include <QString>

#include "screens/framework/entry_form.h"

namespace corvanta::screens {

class AttCsRlSectionAPage;
class CharterStatusQuestions;
class DaysOfOperationPage;

ScreenConfig attCsRlConfig();

// The date instruction commenced as stored: the mask's blanks and prompt characters removed
// ("7_/4_/2003" becomes "7/4/2003"); a mask left empty stays as it is.
QString tidiedDater(const QString& masked);

class AttCsRlScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit AttCsRlScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

    AttCsRlSectionAPage* sectionAPage() const;
    CharterStatusQuestions& questions() const;
    DaysOfOperationPage* daysPage() const;
    // The track whose values the days-of-operation page shows ("" when none).
    const QString& CurrentTrack() const { return currentTrack_; }

protected:
    bool bSaveRecord() override;
    void beforeRowWrite(Recordset& rs) override;
    bool RunCalculation() override;
    Params* engineParams() override;
    bool editCheckAllowed() override;
    void afterFormSaved(bool checkFollows) override;
    bool pageEntrySendsTab(int pageIndex) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The first-year answer from the date on show: Yes for a date, No otherwise.
    void ceasedYes();
    void ceasedNo();
    void cancel();
    void deleteRow();
    void print();
    void checkSave();
    // The days of operation of the stored row (or none) on page 3.
    void ShowDaysOfOperation();
    void onSingleTrack();
    void onMultiTrack();
    void onTrackChange();
    bool daysChecksPass();

    Params params_;
    QString dater_;  // the date to store, once the save has judged it
    QString currentTrack_;
    bool showing_ = false;  // the stored row is coming on show: its choices are the program's
    bool checkAllowed_ = false;  // the Check/Save under way passed the prior period's state
};

// Registers the screen under its form name "ATT_CS_RL".
void registerAttCsRlScreen();

}  // namespace corvanta::screens
