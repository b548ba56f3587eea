/*
 * Lays out and runs the page where a charter's school days and ADA are entered, either for a
 * single track or track by track. The layout functions choose tables of lines,
 * daysOfOperationPageSpec turns them into controls, and DaysOfOperationPage opens and closes those
 * controls as the mode, the track and the period change. The page shows one track at a time, while
 * a row holds the columns of five; the track_columns functions carry values between the two. Mode
 * and track changes are raised as signals, which connectCharterDays ties to the host, and a host
 * can refuse a track change through gTrackChangeBlocked.
 */
#include "screens/charter/days_of_operation_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "screens/charter/charter_status_questions.h"

namespace corvanta::screens {

namespace {

// The ReportPeriod value that SetLEAType treats as the Annual report.
constexpr int32_t kDaysOfOperationAnnual = 3;
const DisplayFormat kDaysFormat{"#,##0", 0};
const DisplayFormat kTrackAdaFormat{"#,##0.00; (#,##0.00)", 2};

// The ten ADA boxes in the order the enabling handles them.
const char* const kAdaBoxes[] = {"G1to3ADA", "G1to3ClassADA", "G4to6ADA",  "G4to6ClassADA", "G7to8ADA",
                                 "G7to8ClassADA", "G9to12ADA", "G9to12ClassADA", "KADA", "KClassADA"};

const char* const kSchoolDays = "Number of school days from July 1 through June 30";

// The block grant page's lines D-1 to D-12: the classroom-based kindergarten box stands 15 twips
// right of the others, its labels and the last caption a little below their boxes' tops.
const DaysLine kBlockGrantLines[] = {
    {.number = 1, .column = "NumberOfSchDayST", .caption = kSchoolDays, .top = 480, .tag = "AS", .tab = 2,
     .captionTop = 540},
    {.number = 2, .column = "NumberOfSchDayMT", .caption = kSchoolDays, .top = 2160, .tag = "AM", .tab = 6},
    {.number = 3, .column = "KADA", .caption = "Kindergarten", .top = 2880, .tag = "AM", .tab = 7},
    {.number = 4, .column = "KClassADA", .caption = "Classroom-based", .top = 3240, .tag = "AM", .tab = 8,
     .captionTop = 3270, .numberTop = 3270, .boxLeft = 8460},
    {.number = 5, .column = "G1to3ADA", .caption = "Grades 1 - 3", .top = 3660, .tag = "AM", .tab = 9},
    {.number = 6, .column = "G1to3ClassADA", .caption = "Classroom-based", .top = 4050, .tag = "A", .tab = 10},
    {.number = 7, .column = "G4to6ADA", .caption = "Grades 4 - 6", .top = 4440, .tag = "AM", .tab = 11},
    {.number = 8, .column = "G4to6ClassADA", .caption = "Classroom-based", .top = 4830, .tag = "AM", .tab = 12},
    {.number = 9, .column = "G7to8ADA", .caption = "Grades 7 -  8", .top = 5220, .tag = "AM", .tab = 13},
    {.number = 10, .column = "G7to8ClassADA", .caption = "Classroom-based", .top = 5610, .tag = "AM", .tab = 14},
    {.number = 11, .column = "G9to12ADA", .caption = "Grades 9 - 12", .top = 6120, .tag = "AM", .tab = 15},
    {.number = 12, .column = "G9to12ClassADA", .caption = "Classroom-based", .top = 6480, .tag = "AM", .tab = 16,
     .captionTop = 6510},
};

// The charter revenue-limit page's lines C-1 to C-12: the ADA lines 390 twips apart from C-3 on,
// their captions 195 high; Tab takes the track list between C-1 and C-2.
const DaysLine kRevenueLimitLines[] = {
    {.number = 1, .column = "NumberOfSchDayST", .caption = kSchoolDays, .top = 480, .tag = "AS", .tab = 1,
     .captionTop = 540},
    {.number = 2, .column = "NumberOfSchDayMT", .caption = kSchoolDays, .top = 2160, .tag = "AM", .tab = 3},
    {.number = 3, .column = "KADA", .caption = "Kindergarten", .top = 2880, .tag = "AM", .tab = 4, .captionHeight = 195},
    {.number = 4, .column = "KClassADA", .caption = "Classroom-based", .top = 3270, .tag = "AM", .tab = 5,
     .captionHeight = 195},
    {.number = 5, .column = "G1to3ADA", .caption = "Grades 1 - 3", .top = 3660, .tag = "AM", .tab = 6,
     .captionHeight = 195},
    {.number = 6, .column = "G1to3ClassADA", .caption = "Classroom-based", .top = 4050, .tag = "A", .tab = 7,
     .captionHeight = 195},
    {.number = 7, .column = "G4to6ADA", .caption = "Grades 4 - 6", .top = 4440, .tag = "AM", .tab = 8,
     .captionHeight = 195},
    {.number = 8, .column = "G4to6ClassADA", .caption = "Classroom-based", .top = 4830, .tag = "AM", .tab = 9,
     .captionHeight = 195},
    {.number = 9, .column = "G7to8ADA", .caption = "Grades 7 -  8", .top = 5220, .tag = "AM", .tab = 10,
     .captionHeight = 195},
    {.number = 10, .column = "G7to8ClassADA", .caption = "Classroom-based", .top = 5610, .tag = "AM", .tab = 11,
     .captionHeight = 195},
    {.number = 11, .column = "G9to12ADA", .caption = "Grades 9 - 12", .top = 6000, .tag = "AM", .tab = 12,
     .captionHeight = 195},
    {.number = 12, .column = "G9to12ClassADA", .caption = "Classroom-based", .top = 6390, .tag = "AM", .tab = 13,
     .captionHeight = 195},
};

// The county office page's lines C-1 to C-12: Tab runs down the twelve boxes in line order.
const DaysLine kCountyOfficeLines[] = {
    {.number = 1, .column = "NumberOfSchDayST", .caption = kSchoolDays, .top = 480, .tag = "AS", .tab = 1,
     .captionTop = 540},
    {.number = 2, .column = "NumberOfSchDayMT", .caption = kSchoolDays, .top = 2160, .tag = "AM", .tab = 2},
    {.number = 3, .column = "KADA", .caption = "Kindergarten", .top = 2880, .tag = "AM", .tab = 3},
    {.number = 4, .column = "KClassADA", .caption = "Classroom-based", .top = 3270, .tag = "AM", .tab = 4},
    {.number = 5, .column = "G1to3ADA", .caption = "Grades 1 - 3", .top = 3660, .tag = "AM", .tab = 5},
    {.number = 6, .column = "G1to3ClassADA", .caption = "Classroom-based", .top = 4050, .tag = "A", .tab = 6},
    {.number = 7, .column = "G4to6ADA", .caption = "Grades 4 - 6", .top = 4440, .tag = "AM", .tab = 7},
    {.number = 8, .column = "G4to6ClassADA", .caption = "Classroom-based", .top = 4830, .tag = "AM", .tab = 8},
    {.number = 9, .column = "G7to8ADA", .caption = "Grades 7 -  8", .top = 5220, .tag = "AM", .tab = 9},
    {.number = 10, .column = "G7to8ClassADA", .caption = "Classroom-based", .top = 5610, .tag = "AM", .tab = 10},
    {.number = 11, .column = "G9to12ADA", .caption = "Grades 9 - 12", .top = 6000, .tag = "AM", .tab = 11},
    {.number = 12, .column = "G9to12ClassADA", .caption = "Classroom-based", .top = 6360, .tag = "AM", .tab = 12},
};

// The tags "A", "AS" and "AM" used by the tables above all pass, so SetLEAType sweeps each of
// their boxes.
bool tagged(QWidget* w) {
    const QString tag = w->property("Tag").toString();
    return tag.contains('A') || tag.contains('B');
}

}  // namespace

// The position in kTracks gives the letter: the first track is 'A', the third 'C'. The letter is
// the prefix of the track's columns, so the order of kTracks must match them. A text that names no
// track gives 0, which is no column prefix; a caller has to test for it before using the functions
// of track_columns.
char trackLetter(const QString& track) {
    for (size_t i = 0; i < kTracks.size(); ++i)
        if (track == kTracks[i]) return static_cast<char>('A' + i);
    return 0;
}

// Null and empty are tested before CDbl converts; zero and negative values answer false like a
// blank.
bool storedPositive(const Value& v) { return !v.isNull() && !v.isEmpty() && CDbl(v) > 0; }

DaysOfOperationLayout blockGrantDaysLayout() {
    DaysOfOperationLayout l;
    l.className = "ctlATT_CS_BG_U_3";
    l.gradeSpanLines.assign(std::begin(kBlockGrantLines), std::end(kBlockGrantLines));
    // The waiver and the options follow the end sentinel: on an hours row with no mode chosen the
    // focus stays there, and the next Tab reaches them.
    l.endTab = 17;
    return l;
}

namespace {

// The page of a charter screen with one row per charter: lines C-1 to C-12 entered on that row,
// their numbers at 7920, on a canvas a little taller than the block grant page's.
DaysOfOperationLayout oneRowDaysLayout(const char* className, const std::vector<DaysLine>& lines) {
    // "C" makes the line numbers C-1, C-2 and so on. With byRecordType false SetLEAType passes
    // over its record-type branch, and with frameTagged false it leaves the page's clip window out
    // of its sweep.
    DaysOfOperationLayout l;
    l.className = className;
    l.linePrefix = "C";
    l.byRecordType = false;
    l.frameTagged = false;
    l.gradeSpanLines = lines;
    l.canvasHeight = 7080;
    l.numberLeft = 7920;
    return l;
}

}  // namespace

DaysOfOperationLayout revenueLimitDaysLayout() {
    DaysOfOperationLayout l = oneRowDaysLayout(
        "ctlATT_CS_RL_3", std::vector<DaysLine>(std::begin(kRevenueLimitLines), std::end(kRevenueLimitLines)));
    // The track list takes tab 2, the gap the table leaves between C-1 at 1 and C-2 at 3. The end
    // sentinel, 14, is one past the last box at 13, and the waiver at 59 lies beyond it. A line
    // added to the table moves these numbers too.
    l.trackTab = 2;
    l.waiverTab = 59;
    l.endTab = 14;
    return l;
}

DaysOfOperationLayout countyOfficeDaysLayout() {
    DaysOfOperationLayout l = oneRowDaysLayout(
        "ctlAttCsBgCoe_3", std::vector<DaysLine>(std::begin(kCountyOfficeLines), std::end(kCountyOfficeLines)));
    // The options, the track list and the waiver all stand beyond the end sentinel at 13, so the
    // tab indexes before it belong to the twelve boxes alone.
    l.option1Tab = 36;
    l.option2Tab = 37;
    l.trackTab = 39;
    l.waiverTab = 61;
    l.endTab = 13;
    return l;
}

// The host is the context of each connection, so the handlers stop being called once it is
// destroyed. Call this once for a pair of controls: a second call would connect the handlers again
// and run them twice for each event. On the one GUI thread the handlers run inside the emit, which
// trackSelected relies on when it reads the refusal right after MultiTrackClicked.
void connectCharterDays(QObject& host, CharterStatusQuestions& questions, DaysOfOperationPage& days,
                        CharterDaysHandlers h) {
    QObject::connect(&questions, &CharterStatusQuestions::OptionDayYesChosen, &host, h.ceasedYes);
    QObject::connect(&questions, &CharterStatusQuestions::OptionDayNoChosen, &host, h.ceasedNo);
    QObject::connect(&days, &DaysOfOperationPage::SingleTrackCheck, &host, h.singleTrack);
    QObject::connect(&days, &DaysOfOperationPage::MultiTrackCheck, &host, h.multiTrack);
    QObject::connect(&days, &DaysOfOperationPage::MultiTrackClicked, &host, h.trackChange);
}

namespace track_columns {

namespace {
// The prefixes of the five tracks in a row: column('C', "KADA") gives "CKADA". The loops below run
// to the string's end, so another letter here would need its columns in every table they serve.
const char* const kLetters = "ABCDE";
std::string column(char track, const char* name) { return std::string(1, track) + name; }
}  // namespace

// One track with days above zero is enough. ADA without days does not make a multi-track row, nor
// does a row of zeros or blanks.
bool isMultiTrackRow(const Recordset& rs) {
    for (const char* t = kLetters; *t; ++t) {
        const Value v = rs.value(column(*t, "NumberOfSchDayMT"));
        if (storedPositive(v)) return true;
    }
    return false;
}

// Copies one track of the row to the boxes, a blank as 0. `track` must be one of the letters in
// kLetters, since it is put in front of the column names as it is.
void show(DaysOfOperationPage& page, const Recordset& rs, char track) {
    for (const char* name : kTrackValues) {
        const Value v = rs.value(column(track, name));
        page.setValue(name, v.isNull() || v.isEmpty() ? 0.0 : CDbl(v));
    }
}

// Zeroes the boxes and clears both modes, but keeps the chosen track and the waiver, which
// clearPage resets as well. Clearing a mode raises no event, because the page acts only on a mode
// being switched on.
void dropDays(DaysOfOperationPage& page) {
    zeroPage(page);
    page.setSingleTrack(false);
    page.setMultiTrack(false);
}

// The modes go first, so no mode is in force when the track is emptied. Emptying a chosen track
// runs trackSelected, which closes the multi-track boxes and forgets the track; no
// MultiTrackClicked follows.
void clearPage(DaysOfOperationPage& page) {
    page.setSingleTrack(false);
    page.setMultiTrack(false);
    page.setSelectedTrack("");
    page.setSBEAppWa(0);
    zeroPage(page);
}

// Any stored value above zero ticks the box; null, empty and 0 clear it. If the tick changes, the
// page raises SBEChecked, just as for a click.
void showWaiver(DaysOfOperationPage& page, const Recordset& rs) {
    page.setSBEAppWa(storedPositive(rs.value("CHECKSBEAppWa")) ? 1 : 0);
}

// Clears the shown values of both modes; the row keeps its own until one of the functions below
// writes to it.
void zeroPage(DaysOfOperationPage& page) {
    for (const char* name : kTrackValues) page.setValue(name, 0);
    page.setValue("NumberOfSchDayST", 0);
}

// Covers the columns of all five tracks, not only the one on show, and leaves the row's
// NumberOfSchDayST alone.
void zeroAll(Recordset& rs) {
    for (const char* name : kTrackValues)
        for (const char* t = kLetters; *t; ++t) rs.setValue(column(*t, name), Value(int32_t{0}));
}

// Single-track days and track values exclude each other in a row. With 180 days the five tracks
// are zeroed and 180 is stored. With 0 days the tracks are zeroed too, except at Annual, where
// they keep their values and only NumberOfSchDayST becomes 0. Days below zero are stored as 0.
void singleTrackIntoRow(const DaysOfOperationPage& page, Recordset& rs, bool annual) {
    const double single = page.NumberOfSchDayST();
    if (!annual || single > 0) zeroAll(rs);
    rs.setValue("NumberOfSchDayST", single > 0 ? Value(single) : Value(int32_t{0}));
}

// Writes the track given and no other, so the values of the remaining tracks survive a save. The
// caller must pass the letter of the track whose values the boxes hold: after the list has moved
// on, that is the former track.
void intoRow(const DaysOfOperationPage& page, Recordset& rs, char track) {
    for (const char* name : kTrackValues) rs.setValue(column(track, name), Value(page.value(name)));
}

// Fills gaps only: a column that holds a number keeps it.
void nullsToZero(Recordset& rs) {
    for (const char* name : kTrackValues)
        for (const char* t = kLetters; *t; ++t)
            if (rs.value(column(*t, name)).isNull()) rs.setValue(column(*t, name), Value(int32_t{0}));
}

}  // namespace track_columns

PageSpec daysOfOperationPageSpec(const DaysOfOperationLayout& layout) {
    PageSpec page;
    page.className = layout.className;
    page.canvasWidth = 10560;
    page.canvasHeight = layout.canvasHeight;
    // The sentinel's index has to follow the boxes that Tab should reach, so it comes from the
    // layout along with their tabs.
    page.endTabIndex = layout.endTab;

    // Both buttons join the group "TrackMode", and their tag "A" puts them in the sweep of
    // SetLEAType. They carry no caption of their own; the heading labels added after each call
    // name them.
    auto option = [&](const char* name, int top, int tab) {
        FieldSpec f;
        f.name = name;
        f.kind = FieldKind::Option;
        f.group = "TrackMode";
        f.left = 240;
        f.top = top;
        f.width = 255;
        f.height = 255;
        f.tabIndex = tab;
        f.tag = "A";
        page.fields.push_back(f);
    };
    option("Option1", 240, layout.option1Tab);
    page.labels.push_back({"lblFields1", "Single Track", 540, 240, 1110, 195, LabelStyle::Heading, {}});
    option("Option2", 1080, layout.option2Tab);
    page.labels.push_back({"lblFields1", "Multi Track", 600, 1080, 990, 195, LabelStyle::Heading, {}});

    FieldSpec waiver;
    waiver.name = "CHECKSBEAppWa";
    waiver.kind = FieldKind::Check;
    waiver.left = 7920;
    waiver.top = 1200;
    waiver.width = 255;
    waiver.height = 255;
    waiver.tabIndex = layout.waiverTab;
    waiver.tag = "AM";
    page.fields.push_back(waiver);
    page.labels.push_back({"Label2", "SBE Approved Waiver", 8400, 1200, 2175, 255, LabelStyle::Caption, {}});

    page.labels.push_back({"Label1", "Select Track", 240, 1560, 1695, 255, LabelStyle::Caption, {}});
    FieldSpec track;
    track.name = "cboTrack";
    track.kind = FieldKind::Combo;
    track.left = 8445;
    track.top = 1560;
    track.width = 1500;
    track.height = 315;
    track.tabIndex = layout.trackTab;
    track.tag = "AM";
    track.toolTip = "Select Track:";
    // The list takes its texts from kTracks, the same array trackLetter searches, so a chosen item
    // can be turned into its letter.
    track.items.assign(kTracks.begin(), kTracks.end());
    page.fields.push_back(track);
    page.labels.push_back(
        {"lblFields", layout.adaHeading, 240, 2640, layout.lines.empty() ? 1725 : 3000, 195, LabelStyle::Heading,
         layout.adaHeading + ":"});

    // A layout with lines of its own replaces the grade-span lines entirely; the two are never
    // mixed. The constructor makes the same choice when it collects the ADA boxes.
    const bool own = !layout.lines.empty();
    const std::vector<DaysLine>& lines = own ? layout.lines : layout.gradeSpanLines;
    for (const DaysLine& l : lines) {
        const bool days = l.number <= 2;
        FieldSpec f;
        f.name = std::string("txt") + l.column;
        f.format = days ? kDaysFormat : kTrackAdaFormat;
        f.digits = days ? 3 : 7;
        f.left = l.boxLeft ? l.boxLeft : 8445;
        f.top = l.top;
        f.tabIndex = l.tab;
        f.tag = l.tag;
        const std::string caption = l.caption;
        f.toolTip = l.toolTip ? std::string(l.toolTip) : caption + ":";
        page.fields.push_back(f);
        // The first caption stands 60 twips further right than the rest.
        const int captionLeft = l.number == 1 ? 300 : 240;
        const int captionTop = l.captionTop ? l.captionTop : l.top;
        if (own) {
            // Long captions take two lines; the label's tooltip is the box's.
            const int height = caption.size() > 70 ? 435 : 300;
            page.labels.push_back({"lblFields", caption, captionLeft, l.number == 1 ? 540 : captionTop, 7500, height,
                                   LabelStyle::Caption, f.toolTip});
        } else {
            page.labels.push_back({"lblFields", caption, captionLeft, captionTop, 6300,
                                   l.captionHeight ? l.captionHeight : 300, LabelStyle::Caption,
                                   l.number == 3 ? caption : caption + ":"});
        }
        // A line's own label wins over the prefix and number; otherwise prefix "C" and number 5
        // give "C-5".
        const std::string line = l.lineLabel ? std::string(l.lineLabel) : layout.linePrefix + "-" + std::to_string(l.number);
        // The line's own position comes first. Failing that, a page with its own lines uses 7920
        // and pays no heed to layout.numberLeft, which serves the grade-span pages alone.
        const int numberLeft = l.numberLeft ? l.numberLeft : own ? 7920 : layout.numberLeft;
        page.labels.push_back({"lblFields1", line, numberLeft, l.numberTop ? l.numberTop : l.top,
                               l.numberWidth ? l.numberWidth : 420, 195,
                               LabelStyle::LineNumber, {}});
    }
    return page;
}

DaysOfOperationPage::DaysOfOperationPage(const DaysOfOperationLayout& layout, QWidget* parent)
    : EntryPage(daysOfOperationPageSpec(layout), parent), layout_(layout) {
    // programBoxes_ holds the ADA boxes that open and close together with the multi-track days.
    // The two day lines stay out of it, because each belongs to a different mode.
    if (layout.lines.empty()) {
        programBoxes_.assign(std::begin(kAdaBoxes), std::end(kAdaBoxes));
    } else {
        for (const DaysLine& l : layout.lines)
            if (l.number > 2) programBoxes_.push_back(l.column);
    }
    // The methods below use these four pointers without testing them, so the page table must go on
    // supplying controls with these names and kinds.
    option1_ = qobject_cast<QAbstractButton*>(field("Option1"));
    option2_ = qobject_cast<QAbstractButton*>(field("Option2"));
    waiver_ = qobject_cast<QCheckBox*>(field("CHECKSBEAppWa"));
    track_ = qobject_cast<QComboBox*>(field("cboTrack"));
    // Choosing a track shows stored values: it is not the user's change (choosing a mode or the
    // waiver is).
    disconnect(track_, &QComboBox::activated, this, &EntryPage::PropChanged);
    // toggled also follows setChecked, so a mode set by the host runs the same steps as a click.
    // The test on `on` drops the signal of the button that loses its check.
    connect(option1_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) trap(spec().className, "Option1_Click", [&] { singleTrackChosen(); });
    });
    connect(option2_, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) trap(spec().className, "Option2_Click", [&] { multiTrackChosen(); });
    });
    // currentIndexChanged also follows a change made in code, so setSelectedTrack passes through
    // trackSelected like a choice from the list.
    connect(track_, &QComboBox::currentIndexChanged, this,
            [this] { trap(spec().className, "cboTrack_Click", [&] { trackSelected(); }); });
    connect(waiver_, &QCheckBox::stateChanged, this, &DaysOfOperationPage::SBEChecked);
}

// ------------------------------------------------------------------ properties

bool DaysOfOperationPage::SingleTrack() const { return option1_->isChecked(); }
bool DaysOfOperationPage::MultiTrack() const { return option2_->isChecked(); }

// Switching a mode on runs its steps through toggled, but only when it was off before; setChecked
// on a checked button emits nothing.
void DaysOfOperationPage::setOption(QAbstractButton* b, bool on) {
    // An exclusive group cannot clear its checked button by itself.
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    if (!on && exclusive) group->setExclusive(false);
    b->setChecked(on);
    if (!on && exclusive) group->setExclusive(true);
}

void DaysOfOperationPage::setSingleTrack(bool on) { setOption(option1_, on); }
void DaysOfOperationPage::setMultiTrack(bool on) { setOption(option2_, on); }

// Runs the single-track steps again for a mode that is already chosen. Since setting a checked
// button emits nothing, the mode is switched off and on to make toggled fire. It does so only
// while the single-track days are 0.
void DaysOfOperationPage::refreshSingleTrack() {
    if (NumberOfSchDayST() != 0 || MultiTrack() || !SingleTrack()) return;
    setSingleTrack(false);
    setSingleTrack(true);
}

QString DaysOfOperationPage::SelectedTrack() const { return track_->currentText(); }

void DaysOfOperationPage::setSelectedTrack(const QString& track) {
    // The empty text selects no track; a text that names no item is not taken.
    const int index = track.isEmpty() ? -1 : track_->findText(track);
    if (index < 0 && !track.isEmpty()) return;
    // Index -1 leaves the list with no text, which the rest of the page reads as no track chosen.
    track_->setCurrentIndex(index);
}

int DaysOfOperationPage::SBEAppWa() const { return waiver_->isChecked() ? 1 : 0; }
void DaysOfOperationPage::setSBEAppWa(int on) { waiver_->setChecked(on != 0); }

// ------------------------------------------------------------------ modes and tracks

void DaysOfOperationPage::setMultiTrackSetEnabled(bool on) {
    // Handles the multi-track boxes alone; the track list, the waiver and the single-track days
    // are set by the callers.
    for (const std::string& name : programBoxes_) field(name)->setEnabled(on);
    field("NumberOfSchDayMT")->setEnabled(on);
}

void DaysOfOperationPage::singleTrackChosen() {
    {
        // A fresh list: no track chosen, and nothing of the old choice remembered.
        const QSignalBlocker quiet(track_);
        // The list is blocked here because clear and addItem change the current index, and each
        // change would otherwise run trackSelected in the middle of the rebuild.
        track_->clear();
        for (const char* t : kTracks) track_->addItem(t);
        track_->setCurrentIndex(-1);
    }
    // With the list's signals held back trackSelected could not do this. If the old track stayed
    // remembered, choosing that same track later would count as no change and its values would not
    // be asked for.
    lastTrack_.clear();
    waiver_->setChecked(false);
    waiver_->setEnabled(false);
    track_->setEnabled(false);
    setMultiTrackSetEnabled(false);
    field("NumberOfSchDayST")->setEnabled(true);
    // The event comes last, so the host's handler meets the finished state and can still alter it.
    emit SingleTrackCheck();
}

void DaysOfOperationPage::multiTrackChosen() {
    waiver_->setEnabled(true);
    track_->setEnabled(true);
    // The boxes stay closed until a track is chosen, since their values would belong to no track;
    // trackSelected opens them then.
    setMultiTrackSetEnabled(!SelectedTrack().isEmpty());
    // The single-track days are closed but keep their value here. A host that wants them zeroed
    // calls clearSingleTrackDays or takeTrackChange.
    field("NumberOfSchDayST")->setEnabled(false);
    emit MultiTrackCheck();
}

void DaysOfOperationPage::trackSelected() {
    const QString text = SelectedTrack();
    // Stops a second round when the list is put back on the remembered track, whether by the
    // handler during the emit or by the refusal below.
    if (text == lastTrack_) return;
    if (!text.isEmpty() && MultiTrack()) {
        setMultiTrackSetEnabled(true);
        // The flag answers this event alone: a refusal of an earlier one must not undo a track
        // the host accepts now.
        app().gTrackChangeBlocked = false;
        emit MultiTrackClicked();
        // The host's handler has run by now, so the flag holds its answer. A refused change
        // returns to the former track if the handler has not done so itself; with no former track
        // the new choice stands.
        if (app().gTrackChangeBlocked && !lastTrack_.isEmpty() && SelectedTrack() != lastTrack_)
            setSelectedTrack(lastTrack_);
    } else {
        setMultiTrackSetEnabled(false);
    }
    // The list is read again because the handler may have moved it. If the second track was on
    // show and a change to the third was refused, the second is what is remembered.
    lastTrack_ = SelectedTrack();
}

// ------------------------------------------------------------------ enabling

void DaysOfOperationPage::SetLEAType(GlobalParam& context) {
    // Decides which controls are open from the record type, the period, the ceased flag and the
    // values on show. It works from general to particular: a sweep over the tagged controls comes
    // first, and the last step corrects it by mode. The days and the track must already be on the
    // page, because that step reads them.
    Trap t(spec().className, "SetLEAType");
    const bool ceased = app().gCharterCeasedOperation;
    QWidget* waiver = waiver_;
    // The waiver and the two modes are kept out of the general opening and closing and get their
    // own rules.
    auto isNamed = [&](QWidget* w) { return w == waiver || w == option1_ || w == option2_; };
    // The frame and every tagged control, in the page's order.
    std::vector<QWidget*> swept;
    if (layout_.frameTagged) swept.push_back(clipWindow());
    for (QWidget* f : fields())
        if (tagged(f)) swept.push_back(f);

    // Where a charter has several record types, a row that is not the days row loses its mode and
    // has the modes and the waiver closed. The other swept controls then follow the ceased flag
    // alone, and the period plays no part.
    if (layout_.byRecordType && app().gCurrentRecordType != kDaysRecordType) {
        t.step([&] {
            setOption(option1_, false);
            setOption(option2_, false);
            option1_->setEnabled(false);
            option2_->setEnabled(false);
            waiver_->setEnabled(false);
            for (QWidget* w : swept)
                if (!isNamed(w)) ceased ? Utilities::EnableControl(w) : Utilities::DisableControl(w);
        });
        return;
    }
    const bool annual = context.ReportPeriod == kDaysOfOperationAnnual;
    t.step([&] {
        if (annual) waiver_->setEnabled(true);
    });
    // Outside Annual the modes and the waiver are passed over here and settled in the last step.
    // The other controls open at Annual, or earlier for a charter that has ceased operation.
    t.step([&] {
        for (QWidget* w : swept) {
            if (isNamed(w)) {
                if (annual) w->setEnabled(true);
                continue;
            }
            annual || ceased ? Utilities::EnableControl(w) : Utilities::DisableControl(w);
        }
    });
    // Has to follow the sweep, whose result it narrows. Days above 0 mean single track, so the
    // multi-track side closes. A chosen track opens that side here only before Annual and for a
    // ceased charter; otherwise the sweep's result stands. With neither, all boxes close until a
    // mode is chosen.
    t.step([&] {
        // The period is read from the application's parameters here but from `context` in the
        // steps above, so both must hold the same period when this is called.
        const bool globalAnnual = app().gGlobalParam.ReportPeriod == kDaysOfOperationAnnual;
        if (NumberOfSchDayST() > 0) {
            waiver_->setEnabled(false);
            track_->setEnabled(false);
            setMultiTrackSetEnabled(false);
            field("NumberOfSchDayST")->setEnabled(true);
        } else if (!SelectedTrack().isEmpty()) {
            if (!globalAnnual && ceased) {
                waiver_->setEnabled(true);
                track_->setEnabled(true);
                setMultiTrackSetEnabled(true);
                field("NumberOfSchDayST")->setEnabled(false);
            }
        } else {
            waiver_->setEnabled(false);
            track_->setEnabled(false);
            setMultiTrackSetEnabled(false);
            field("NumberOfSchDayST")->setEnabled(false);
        }
        // At Annual the sweep has already opened the modes. In other periods the loop below has
        // the last word on the modes and the waiver, whatever the branches above set.
        if (globalAnnual) return;
        for (QWidget* w : {static_cast<QWidget*>(option1_), static_cast<QWidget*>(option2_), waiver})
            w->setEnabled(ceased);
    });
}

// Changes nothing and answers false unless single track is chosen, so a host can call it without
// testing the mode. Emptying the track also makes the page forget it; the waiver is left alone.
bool DaysOfOperationPage::clearTracksForSingleTrack() {
    if (!SingleTrack()) return false;
    for (const char* name : kTrackValues) setValue(name, 0);
    setSelectedTrack("");
    return true;
}

// The counterpart for multi track: only the single-track days are zeroed, and the track with its
// values stays.
bool DaysOfOperationPage::clearSingleTrackDays() {
    if (!MultiTrack()) return false;
    setValue("NumberOfSchDayST", 0);
    return true;
}

// Answers false when the change is refused, so that the host leaves the new track's values unread.
// A change is refused only if there are edits and a track was on show; a first choice of track
// goes through even with edits. Otherwise the answer is that of clearSingleTrackDays, true while
// multi track is chosen.
bool DaysOfOperationPage::takeTrackChange(bool edited, const QString& shownTrack) {
    if (edited && !shownTrack.isEmpty()) {
        // trackSelected reads the flag once the host's handler returns. Putting the list back
        // calls trackSelected again; when `shownTrack` is the remembered track, that inner call
        // ends at once and leaves the flag standing.
        app().gTrackChangeBlocked = true;
        setSelectedTrack(shownTrack);
        return false;
    }
    return clearSingleTrackDays();
}

}  // namespace corvanta::screens
