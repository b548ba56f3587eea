#pragma once
// DaysOfOperationPage: the "Days of Operation" page the charter screens share. A charter reports
// its school days either as one count for the year (single track) or, when it runs several
// attendance tracks, per track "Track A" to "Track E": the track's days and the ADA it reported
// by grade span, each followed by its classroom-based part. The page shows one track at a time;
// the host moves the chosen track's values between its row and the page when the page tells it
// that the mode (SingleTrackCheck, MultiTrackCheck) or the track (MultiTrackClicked) changed,
// and may refuse a change of track by setting gTrackChangeBlocked while the event runs.
//
// Tags: "B" the frame, "A" the mode options (and one ADA box), "AM" the multi-track set, "AS" the
// single-track box. SetLEAType enables from the period and the charter's ceased-operation answer
// (and, on the block grant screen, the record type of the row on show). The boxes are not bound to columns by name (no column
// is named after a box): the host loads and stores them through the properties.
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <QString>

#include "engines/interface/recordset.h"
#include "screens/framework/entry_page.h"
#include "screens/framework/field_table.h"
#include "engines/interface/recordset.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;

namespace corvanta::screens {

// A line of the page: its number ("D-<n>"), its box's column, the caption at its left, its top,
// Tag and tab index. Lines 1 and 2 are the day counts; the others the per-track ADA. Tables give
// each value by its name (designated initializers), so that one left out cannot shift the next
// into its neighbour's place.
struct DaysLine {
    int number = 0;
    const char* column = "";
    const char* caption = "";
    int top = 0;
    const char* tag = "AM";
    int tab = 0;
    const char* toolTip = nullptr;    // the box's tooltip when not the caption followed by ":"
    const char* lineLabel = nullptr;  // the line number's text when not "<prefix>-<n>"
    // Where the line's labels and box stand, where a screen's form puts them apart from the
    // page's usual places (0: the usual place).
    int captionTop = 0, captionHeight = 0;
    int numberLeft = 0, numberTop = 0, numberWidth = 0;
    int boxLeft = 0;
};

// What differs between the screens that place the page.
struct DaysOfOperationLayout {
    std::string className;                         // "ctlATT_CS_BG_U_3": the module of its error reports
    std::string linePrefix = "D";                  // the line numbers "D-1" to "D-12"
    std::string adaHeading = "ADA reported at P-2";
    // The block grant screen keeps several kinds of row and enters the days on one of them only;
    // a screen with one row per charter enters them on that row.
    bool byRecordType = true;
    // Whether the enabling sweeps the page's frame with its tagged controls.
    bool frameTagged = true;
    // The screen's own lines and head (the county-program charter); none: the grade-span lines of
    // `gradeSpanLines` (one per grade-span ADA box), each at the place its screen's form gives it.
    std::vector<DaysLine> lines{};
    std::vector<DaysLine> gradeSpanLines{};
    int option1Tab = 61, option2Tab = 62, waiverTab = 60, trackTab = 5;
    // The end sentinel's tab index: the controls after it are reached only past the page's end.
    int endTab = std::numeric_limits<int>::max();
    int canvasHeight = 6960;
    int numberLeft = 7905;  // the line numbers of the shared lines
};

// The page as each charter screen's form lays it out.
DaysOfOperationLayout blockGrantDaysLayout();
DaysOfOperationLayout revenueLimitDaysLayout();
DaysOfOperationLayout countyOfficeDaysLayout();

// The eleven per-track values in the order the host moves them; the column of track T is the
// track's letter followed by the name ("CKADA").
inline constexpr std::array<const char*, 11> kTrackValues = {
    "G1to3ADA", "G1to3ClassADA", "G4to6ADA",  "G4to6ClassADA", "G7to8ADA",        "G7to8ClassADA",
    "G9to12ADA", "G9to12ClassADA", "KADA",    "KClassADA",     "NumberOfSchDayMT"};
inline constexpr std::array<const char*, 5> kTracks = {"Track A", "Track B", "Track C", "Track D", "Track E"};
inline constexpr int16_t kDaysRecordType = 2;  // the record type whose rows report the days

// The column letter of a track text ("Track C" -> 'C'); 0 for anything else, "" included.
char trackLetter(const QString& track);

// A stored figure above 0 (days, a yes/no flag); Null and empty are not.
bool storedPositive(const Value& v);

PageSpec daysOfOperationPageSpec(const DaysOfOperationLayout& layout);

class DaysOfOperationPage;

class CharterStatusQuestions;

// The events a charter host answers: the ceased-operation answers of its status questions and the
// page's mode and track choices.
struct CharterDaysHandlers {
    std::function<void()> ceasedYes, ceasedNo, singleTrack, multiTrack, trackChange;
};
// Connects them to the host's handlers, for the host's lifetime.
void connectCharterDays(QObject& host, CharterStatusQuestions& questions, DaysOfOperationPage& days,
                        CharterDaysHandlers handlers);

// The hosts' moves between the page and a row's track columns (TrackColumns).
namespace track_columns {
// Any of the five tracks has school days: the row reports by track.
bool isMultiTrackRow(const Recordset& rs);
// The eleven values of `track` ('A'..'E') onto the page; a track never saved holds Nulls, shown as 0.
void show(DaysOfOperationPage& page, const Recordset& rs, char track);
// The eleven values and the single-track days of the page set to 0.
void zeroPage(DaysOfOperationPage& page);
// The page gives up its days and its mode: every value 0, neither mode chosen.
void dropDays(DaysOfOperationPage& page);
// Nothing of a row on the page: neither mode, no track, no waiver, every value 0.
void clearPage(DaysOfOperationPage& page);
// The row's SBE waiver answer (CHECKSBEAppWa) onto the page.
void showWaiver(DaysOfOperationPage& page, const Recordset& rs);
// The page's single-track days into the row: at P-1 and P-2 the tracks are cleared, at the Annual
// report single-track days clear them; NumberOfSchDayST takes the days, 0 when there are none.
void singleTrackIntoRow(const DaysOfOperationPage& page, Recordset& rs, bool annual);
// All 55 track columns set to 0.
void zeroAll(Recordset& rs);
// The page's eleven values into the columns of `track`.
void intoRow(const DaysOfOperationPage& page, Recordset& rs, char track);
// Track columns without a value set to 0.
void nullsToZero(Recordset& rs);
}  // namespace track_columns

class DaysOfOperationPage : public EntryPage {
    Q_OBJECT
public:
    explicit DaysOfOperationPage(const DaysOfOperationLayout& layout, QWidget* parent = nullptr);

    bool bindsByName() const override { return false; }
    void SetLEAType(GlobalParam& context) override;

    // The field properties: NumberOfSchDayST, NumberOfSchDayMT and the ten ADA boxes by name.
    double value(const char* name) const { return fieldValue(name); }
    void setValue(const char* name, double v) { setFieldValue(name, v); }
    double NumberOfSchDayST() const { return fieldValue("NumberOfSchDayST"); }
    double NumberOfSchDayMT() const { return fieldValue("NumberOfSchDayMT"); }

    // The mode properties. Choosing a mode or a track through them acts as the user's choice
    // (the page's handling and its event run); they never count as the user's change.
    bool SingleTrack() const;
    bool MultiTrack() const;
    void setSingleTrack(bool on);
    void setMultiTrack(bool on);
    // After a save: a single-track choice without days sets itself up again (the track list
    // fresh, the tracks closed and cleared by the host's single-track handler).
    void refreshSingleTrack();
    QString SelectedTrack() const;
    void setSelectedTrack(const QString& track);
    int SBEAppWa() const;
    void setSBEAppWa(int on);
    // strTmpTrack: the track a choice was last handled for ("" after the single-track choice).
    const QString& LastTrack() const { return lastTrack_; }
    void clearLastTrack() { lastTrack_.clear(); }

    // The first steps of the hosts on the page's events, the same on every charter screen; each
    // answers whether the host goes on.
    // Single track chosen: the track values emptied and no track chosen. False when the page is
    // not single-track.
    bool clearTracksForSingleTrack();
    // Multi-track chosen: the single-track days emptied. False when the page is not multi-track.
    bool clearSingleTrackDays();
    // Another track chosen in the list. Unsaved edits (`edited`) of the track shown (`shownTrack`,
    // "" for none) would be lost under the other track's values: the list goes back to it,
    // silently, the refusal flagged (gTrackChangeBlocked), and false comes back. With no track
    // shown nothing is lost and the choice is taken: as clearSingleTrackDays.
    bool takeTrackChange(bool edited, const QString& shownTrack);

signals:
    void SingleTrackCheck();
    void MultiTrackCheck();
    void MultiTrackClicked();
    void SBEChecked();

private:
    void singleTrackChosen();
    void multiTrackChosen();
    void trackSelected();
    void setMultiTrackSetEnabled(bool on);  // the per-track ADA boxes and the track's days
    void setOption(QAbstractButton* b, bool on);

    DaysOfOperationLayout layout_;
    QAbstractButton* option1_ = nullptr;
    QAbstractButton* option2_ = nullptr;
    QCheckBox* waiver_ = nullptr;
    QComboBox* track_ = nullptr;
    bool byRecordType_ = true;
    std::vector<std::string> programBoxes_;  // the per-track ADA boxes, in line order
    QString lastTrack_;  // strTmpTrack: the list's text when a track choice was last handled
};

}  // namespace corvanta::screens
