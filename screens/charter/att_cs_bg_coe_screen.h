#pragma once
// frmAttCsBgCoe: the county-office charter block grant attendance screen (state form 49, table
// ATTCSBGCOE), the single-record kind of the host: one row per charter of a county office, fiscal
// year and period, written through the wide-row writer. Beside the host's chain it keeps the
// charter status answers (first year of operation with its date; ceased operation, stored as
// OptionDay and always Yes at the Annual report) and the days of operation: single-track days, or
// per track A to E the track's days and P-2 ADA, of which page 3 shows one track at a time. The
// form's key covers its ADA allocation rows (ATTCSBGCOEADA), which a delete takes along.
#include <functional>

#include <QString>

#include "screens/framework/entry_form.h"

namespace corvanta::screens {

class AttCsBgCoeSectionAPage;
class CharterStatusQuestions;
class DaysOfOperationPage;

ScreenConfig attCsBgCoeConfig();

// The ADA allocation window frmAttCoeBgADA of the charter, shown modally over the global context;
// none installed: "&ADA Allocation" says it is not available yet.
using AdaAllocationWindow = std::function<void()>;
AdaAllocationWindow setAdaAllocationWindow(AdaAllocationWindow window);

class AttCsBgCoeScreen : public EntryScreenForm {
    Q_OBJECT
public:
    explicit AttCsBgCoeScreen(QWidget* parent = nullptr);

    void load(const GlobalParam& context) override;

    AttCsBgCoeSectionAPage* sectionAPage() const;
    CharterStatusQuestions& questions() const;
    DaysOfOperationPage* daysPage() const;
    // The track whose columns page 3 shows ("" before any).
    const QString& LoadedTrack() const { return loadedTrack_; }
    bool IsRecordLoaded() const { return recordLoaded_; }

protected:
    bool bSaveRecord() override;
    void beforeRowWrite(Recordset& rs) override;
    bool RunCalculation() override;
    Params* engineParams() override;
    bool editCheckAllowed() override;
    bool pageEntrySendsTab(int pageIndex) override;
    std::string deletePrompt() override;
    void deleteDependentRows() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool checksPass();
    // The save commands: the host's, then the single-track refresh and the track flag.
    void save(bool check);
    void cancel();
    void deleteRow();
    void adaAllocation();
    void print();
    // The stored answers and days onto the pages (opening and cancel).
    void showDaysOfOperation();
    void daysFromRow(bool clear);
    void zeroDays();
    // Events of the pages.
    void ceasedYes();
    void ceasedNo();
    void onSingleTrack();
    void onMultiTrack();
    void onTrackChange();

    Params params_;
    QString loadedTrack_;
    bool recordLoaded_ = false;
    bool loading_ = false;  // the opening puts the stored answers back: nothing goes into the row
    bool saved_ = false;    // the last save landed
    bool checkRefused_ = false;  // the last Check/Save was refused before its check
    int32_t leaSchoolId_ = 0, leaDistrictId_ = 0;
};

// Registers the screen under its form name "ATTCSBGCOE".
void registerAttCsBgCoeScreen();

}  // namespace corvanta::screens
