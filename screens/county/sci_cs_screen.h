#pragma once
// frmSciCs: the county-program charter screen (state form 55), the single-record kind of the host
// over one SCICS row per charter, fiscal year and period (sections A to C, pages 1 to 3, written
// through the wide-row writer) and its SCICSTRACK rows (section D, page 4): the single-track row
// (TrackNumber 0) with its school days, or one row per attendance track "Track A" to "Track E"
// (1 to 5) with the track's days and its ADA reported at Annual by program. Page 4 shows one row at
// a time. The form's key covers both tables; the row, the track rows and the status row land in
// one write.
#include <QString>

#include "screens/framework/entry_form.h"

namespace corvanta::screens {

class SciCsSectionAPage;
class CharterStatusQuestions;
class DaysOfOperationPage;

ScreenConfig sciCsConfig();

class SciCsScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit SciCsScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

    SciCsSectionAPage* sectionAPage() const;
    CharterStatusQuestions& questions() const;
    DaysOfOperationPage* daysPage() const;
    // The SCICSTRACK rows of the charter, year and period as last read (ascending TrackNumber).
    Recordset* TrackRecordset() const { return tracks_.get(); }
    // The track whose row page 4 shows ("Track A".."Track E"; "" before any).
    const QString& CurrentTrack() const { return currentTrack_; }
    // The record was saved during this opening of the window.
    bool IsSaved() const { return saved_; }

protected:
    void setNewRowKey(Recordset& rs) override;
    bool bSaveRecord() override;
    void beforeRowWrite(Recordset& rs) override;
    bool RunCalculation() override;
    void afterFormSaved(bool checkFollows) override;
    bool editCheckAllowed() override;
    bool pageEntrySendsTab(int pageIndex) override;
    void deleteDependentRows() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool checksPass();
    void writeTrackRows();
    void openTrackRecordset();
    // Puts the row of `trackNumber` current; false when there is none.
    bool findTrackRow(int trackNumber);
    // The window's track loader: the current track row onto page 4 (or page 4's values cleared).
    void loadTrackPage(bool clear);
    void showFirstTrackRow();
    void trackValuesFromRow();
    void zeroTrackValues();
    void showAnswers();
    void save(bool check);
    void cancel();
    void deleteRecord();
    void print();
    // Events of the pages.
    void ceasedYes();
    void ceasedNo();
    void onSingleTrack();
    void onMultiTrack();
    void onTrackChange();

    std::unique_ptr<Recordset> tracks_;
    QString currentTrack_;
    bool saved_ = false;
};

// Registers the screen under its form name "SCICS".
void registerSciCsScreen();

}  // namespace corvanta::screens
