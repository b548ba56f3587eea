/*
 * Lets the user choose the keys of a record to be added and hands them to the calling screen
 * through the application state. The form number decides which boxes show, what they list and
 * whether a choice is preset, so it must be set before the dialog is first shown. A change in the
 * first box refills the second on most forms, and on the small-school forms a change in the second
 * refills the third. Add checks the choice, looks for an existing row in the target table, writes
 * the keys and closes with Accepted; a refusal leaves the dialog open.
 */
#include "dialogs/new_record_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "dialogs/bound_combo.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/lea_pick_lists.h"
#include "core/message_service.h"
#include "core/design_layout.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "core/window_placement.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

constexpr char kNewRecordModule[] = "frmNewRec";

// The form's size and its pick boxes' column (twips): the pick boxes widened for whole district
// names ("Coldwater Joint Union High School District").
constexpr int kFormWidth = 8400, kFormHeight = 3255;
// The boxes end at 2280 + 5880 = 8160, which leaves 240 twips of the 8400 wide form as right
// margin. fitToScreen derives the same margin from these constants, so change them together.
constexpr int kBoxLeft = 2280, kBoxWidth = 5880;

// Built at the first call, so a source can be installed from another file's start-up code whatever
// the order in which statics are set up.
LeaSelpaRegionSource& leaSelpaRegionSource() {
    static LeaSelpaRegionSource source;
    return source;
}

// Calling an empty std::function throws, so the test comes first: with no source installed the
// region is an empty string.
std::string leaSelpaRegion() { return leaSelpaRegionSource() ? leaSelpaRegionSource()() : std::string(); }

bool isOneOf(int32_t f, std::initializer_list<int32_t> forms) {
    for (int32_t x : forms)
        if (f == x) return true;
    return false;
}

// Strips blanks alone, where QString::trimmed would also take tabs and line breaks. A text of
// blanks counts as no choice.
QString trimmedSpaces(const QString& s) {
    int b = 0, e = static_cast<int>(s.size());
    while (b < e && s.at(b) == ' ') ++b;
    while (e > b && s.at(e - 1) == ' ') --e;
    return s.mid(b, e - b);
}

// A box value as the number the query and the hand-over take: a text that is no number (an
// empty bound value) is a type mismatch.
int32_t number(const std::string& text) { return CLng(Value(text)); }

// A HashedValue ("district:school", each part possibly with a leading blank).
struct HashedKey {
    int32_t district = 0;
    int32_t school = 0;
};
// Cuts at the first colon: "12: 345" gives district 12 and school 345. A text without a colon,
// such as that of an empty box, raises an error, so the callers parse before they write any key.
HashedKey splitHashed(const std::string& hashed) {
    const size_t colon = hashed.find(':');
    if (colon == std::string::npos) throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range");
    const QString district = QString::fromStdString(hashed.substr(0, colon)).trimmed();
    const QString school = QString::fromStdString(hashed.substr(colon + 1)).trimmed();
    // School ids of this state exceed 16 bits: both parts are read as 32-bit numbers.
    return {number(district.toStdString()), number(school.toStdString())};
}

// The hourglass and a disabled dialog while the existence query runs; both restored however it ends.
class BusyDialog {
public:
    explicit BusyDialog(QWidget* w) : w_(w) {
        Utilities::ScreenMouseEnabled(false);
        w_->setEnabled(false);
    }
    // Runs while an exception unwinds too, so a failed query has the dialog usable again before
    // the handler around the click deals with the error.
    ~BusyDialog() {
        Utilities::ScreenMouseEnabled(true);
        w_->setEnabled(true);
    }

private:
    QWidget* w_;
};

}  // namespace

// The school key beside gNewRecKey1 and gNewRecKey2. Add sets it for forms 88, 89, 95 and 96; the
// other forms and Cancel leave it as it was, so it has a meaning only after one of those four was
// accepted.
int32_t& gNewRecSchoolID() {
    static int32_t id = 0;
    return id;
}

// The previous source goes back to the caller, who can install it again when done.
LeaSelpaRegionSource setLeaSelpaRegionSource(LeaSelpaRegionSource source) {
    LeaSelpaRegionSource old = std::move(leaSelpaRegionSource());
    leaSelpaRegionSource() = std::move(source);
    return old;
}

// Creates the controls of every form, the special ones hidden, and reads no form number; Form_Load
// adapts them at the first show. Since each control exists, the handlers can read a box's text
// without asking whether the form uses it.
NewRecordWindow::NewRecordWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNewRec");
    setWindowTitle("Add New Record");
    // The form's places; a text the desktop's font makes larger widens its control, moves the
    // controls beside or below it on as far as it needs, and the window with them.
    places_ = new DesignLayout(this);
    // A child hidden explicitly stays hidden when the dialog is shown, so the special controls
    // wait for Form_Load to show them.
    auto place = [places = places_](QWidget* w, int left, int top, int width, int height, bool shown) {
        places->place(w, left, top, width, height);
        w->setVisible(shown);
    };
    auto label = [this, &place](const char* name, const char* caption, int left, int top, int width, bool shown) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(name);
        place(l, left, top, width, 315, shown);
        return l;
    };
    auto pickBox = [this, &place](const char* name, int top, bool shown) {
        auto* b = new BoundCombo(this, true);
        b->setObjectName(name);
        place(b, kBoxLeft, top, kBoxWidth, 315, shown);
        return b;
    };

    Option1_ = new QRadioButton("Elementary/High School", this);
    Option1_->setObjectName("Option1");
    place(Option1_, 1440, 120, 3000, 315, false);
    Option2_ = new QRadioButton("Unified", this);
    Option2_->setObjectName("Option2");
    place(Option2_, 4800, 120, 1500, 315, false);
    Label4_ = label("Label4", "Type", 120, 480, 900, false);
    Combo1_ = new QComboBox(this);
    Combo1_->setObjectName("Combo1");
    // 1080 + 7080 = 8160, the same right edge as the pick boxes.
    place(Combo1_, 1080, 480, 7080, 315, false);
    Label5_ = label("Label5", "Report amount of taxes being ", 945, 720, 2400, false);
    Label6_ = label("Label6", "", 3360, 720, 4800, false);
    Label2_ = label("Label2", "County of Residence ", 120, 960, 2040, true);
    first_ = pickBox("dcoRES_COUNTY_ID", 960, true);
    Label1_ = label("Label1", "District of Residence ", 120, 1440, 2040, true);
    second_ = pickBox("dcoRES_SCHOOL_DISTRICT_ID", 1440, true);
    Label3_ = label("Label3", "Small High School", 120, 1920, 2040, false);
    third_ = pickBox("dcoSCHOOL", 1920, false);
    for (QLabel* l : {Label2_, Label1_, Label3_}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The tax direction's text at the top of its place, which the form lets reach into the row below.
    for (QLabel* l : {Label5_, Label6_}) l->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdAddNew_ = new QPushButton("&Add Record", this);
    cmdAddNew_->setObjectName("cmdAddNew");
    place(cmdAddNew_, 2640, 2520, 1455, 435, true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    place(cmdCancel_, 4500, 2520, 1455, 435, true);
    // Push buttons in a QDialog are auto-default from the start, so Enter pressed in a box could
    // trigger one of them. With this off, a record is added by a deliberate click or key on the
    // button.
    for (QPushButton* b : {cmdAddNew_, cmdCancel_}) b->setAutoDefault(false);
    setFixedSize(places_->grownSize({twips(kFormWidth), twips(kFormHeight)}));

    // Connected before Form_Load runs, so a preset that makes a box report a change also goes
    // through these handlers. The third box needs none: its value is read when Add is clicked.
    connect(first_, &BoundCombo::changed, this, &NewRecordWindow::dcoRES_COUNTY_ID_Change);
    connect(second_, &BoundCombo::changed, this, &NewRecordWindow::dcoRES_SCHOOL_DISTRICT_ID_Change);
    connect(cmdAddNew_, &QPushButton::clicked, this, &NewRecordWindow::cmdAddNew_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &NewRecordWindow::cmdCancel_Click);
}

int32_t NewRecordWindow::RES_COUNTY_ID() const { return app().gResCountyID; }
// A value that does not convert to a number leaves the earlier id in place. The id lives in the
// application state, not in the window, and so outlasts it.
void NewRecordWindow::setRES_COUNTY_ID(const Value& v) {
    ignoreErrors([&] { app().gResCountyID = CLng(v); });
}
int32_t NewRecordWindow::RES_SCHOOL_DISTRICT_ID() const { return app().gResSchoolDistrictID; }
void NewRecordWindow::setRES_SCHOOL_DISTRICT_ID(const Value& v) {
    ignoreErrors([&] { app().gResSchoolDistrictID = CLng(v); });
}

void NewRecordWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The form loads at the first show alone; a window hidden and shown again keeps its choices.
    // The flag is set before the load, so a show event arriving meanwhile cannot start a second
    // one, and event() leaves the size alone until then.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
        // The form's controls and captions now shown take the room they need, at once.
        fitToScreen();
    }
}

bool NewRecordWindow::event(QEvent* e) {
    // The base class goes first, so that the layout has dealt with the request before the window
    // is measured.
    const bool handled = QDialog::event(e);
    // A text changed (a box shows a longer name): the window holds it, as at its opening.
    if (e->type() == QEvent::LayoutRequest && loaded_) fitToScreen();
    return handled;
}

// The window as large as its texts need, but a name a pick box shows widens it only within the
// screen's available width: beyond, the box keeps the room there is (the form's margin kept at its
// right) and its tool tip holds the whole name (as a pick box's tool tip does wherever it cuts its text). (A window that widens moves left as far as it must:
// the program's placement does that for every window.)
void NewRecordWindow::fitToScreen() {
    places_->activate();  // each box where its caption leaves it
    const QRect area = availableScreenArea(this);
    const QMargins frame = windowFrameMargins(*this);
    const int room = area.width() - frame.left() - frame.right();
    for (BoundCombo* box : {first_, second_, third_}) {
        // Worked in twips: a room of 12000 and a box at 2280 allow 12000 - 240 - 2280 = 9480. The
        // limit never falls below the design width of 5880, even on a narrow screen, and an empty
        // screen area sets no limit.
        const int most =
            area.isEmpty() ? QWIDGETSIZE_MAX : std::max(twips(kBoxWidth), room - twips(kFormWidth - kBoxLeft - kBoxWidth) - box->x());
        // Maximum and window size are set only when they differ. A change brings a new layout
        // request and event() calls back here, so without these tests the two could keep each
        // other going.
        if (box->maximumWidth() != most) box->setMaximumWidth(most);
    }
    // Measured after the maximum widths are set, because they bound how far a long name can widen
    // the window.
    const QSize size = places_->grownSize({twips(kFormWidth), twips(kFormHeight)});
    if (size != this->size()) setFixedSize(size);
    places_->activate();
}

void NewRecordWindow::Form_Load() {
    trap(kNewRecordModule, "Form_Load", [&] {
        const GlobalParam& g = app().gGlobalParam;
        const int32_t F = g.FormNo;
        const int32_t group = g.UserGroup;
        const QString countyName = QString::fromStdString(g.CountyName);

        if (F == 26) setWindowTitle("Add New record for each participating district");

        const bool taxes = F == 29;
        Label5_->setVisible(taxes);
        Label6_->setVisible(taxes);
        if (taxes) {
            Label6_->setText(g.ReportPeriod != 3 ? "disbursed to :" : "received from :");
            QFont bold = Label6_->font();
            bold.setBold(true);
            Label6_->setFont(bold);
        }

        if (F == 45) {  // the charter block grant: the charter's own county and district, a record type
            Label1_->hide();
            Label2_->hide();
            for (QWidget* w : std::initializer_list<QWidget*>{Label4_, Combo1_, Option1_, Option2_}) w->show();
            // The district type settles the radio button and disables the other one, and decides
            // which record types are offered. With any other district type the list stays empty.
            if (g.DistrictType == "UNIFIED") {
                Option2_->setChecked(true);
                Option1_->setEnabled(false);
                Combo1_->addItems({kTypeResident, kTypeNonResident, kTypeHoursDays});
            } else if (g.DistrictType == "ELEMENTARY" || g.DistrictType == "HIGH") {
                Option1_->setChecked(true);
                Option2_->setEnabled(false);
                Combo1_->addItems({kTypeElemHigh, kTypeHoursDays});
            }
            // A combo box selects its first item when items are added to it. Clearing that makes
            // the user choose, and lets Add recognise a missing type by the empty text.
            Combo1_->setCurrentIndex(-1);
            first_->setEnabled(false);
            // Both boxes are filled although they end up hidden, since Add reads the residence
            // keys from them. The county comes first: the district list is built from its bound
            // value.
            first_->setRowSource(getRS_Counties(), "COUNTY", "COUNTY_ID");
            first_->setText(countyName);
            second_->setEnabled(false);
            second_->setRowSource(getRS_Districts(first_->boundValue()), "DISTRICT", "DISTRICT_ID");
            second_->setText(QString::fromStdString(g.DistrictName));
            first_->hide();
            second_->hide();
            return;
        }

        // Used by form 94 with false and by forms 95 and 96 with true. The first box then holds a
        // ROC/P instead of a county, and its bound value becomes the ROP key of the query in
        // cmdAddNew_Click.
        auto rocpBoxes = [&](bool smallOnly) {
            Label2_->setText("ROC/P");
            Label1_->setText("School District");
            first_->setRowSource(getRS_ROCPCounties(smallOnly), "school_district_name", "school_district_id");
            // A county-office or district user works on its own ROC/P: the first one is preset and locked.
            if ((group == 2 || group == 3) && first_->count() > 0) {
                first_->setText(first_->itemText(0));
                first_->setEnabled(false);
            }
        };

        if (F == 29) {
            first_->setRowSource(getRS_TaxCounties(), "COUNTY", "COUNTYID");
        } else if (F == 30) {
            first_->setEnabled(false);
            first_->setRowSource(getRS_TaxCounties(), "COUNTY_NAME", "COUNTY_ID");
            first_->setText(countyName);
        } else if (F == 7) {
            first_->setEnabled(false);
            first_->setRowSource(getRS_Counties(), "COUNTY", "COUNTY_ID");
            first_->setText(countyName);
        } else if (F == 94) {
            rocpBoxes(false);
        } else if (F == 95 || F == 96) {
            Label3_->show();
            third_->show();
            rocpBoxes(true);
        } else if (F == 102 && app().gInfantFundingPage == 1) {
            // The first box plays no part here: Add takes both key parts from the second one's
            // "district:school" value.
            Label2_->hide();
            first_->hide();
            Label1_->setText("Select SELPA district");
            second_->setRowSource(getRS_SELPADistricts(leaSelpaRegion(), true), "SELPA_DISTRICT_NAME", "HashedValue");
        } else if (F == 88 || F == 89 || F == 891) {
            Label2_->hide();
            first_->hide();
            Label1_->setText("SELPA");
            second_->setRowSource(getRS_SELPAAus(std::string()), "SELPA_AU_NAME", "HashedValue");
        } else if (F == 102 && app().gInfantFundingPage == 2) {
            // Transfer type 1 words the labels for a transfer in, any other value for a transfer
            // out. Both lists are filled at once from the same region, as the first box's change
            // handler does nothing for form 102.
            const bool in = app().gInfantTransferType == 1;
            const std::string region = leaSelpaRegion();
            Label2_->setText(in ? "Select sending SELPA AU" : "Select receiving SELPA AU");
            first_->setRowSource(getRS_SELPAAus(region), "SELPA_AU_NAME", "HashedValue");
            Label1_->setText(in ? "Select Transferring in SELPA district" : "Select Transferring out SELPA district");
            second_->setRowSource(getRS_SELPADistricts(region, false), "SELPA_DISTRICT_NAME", "HashedValue");
        } else {
            first_->setRowSource(getRS_Counties(), "COUNTY", "COUNTY_ID");
            first_->setEnabled(true);
        }

        // Forms 23 and 26 have come through the last branch above, so the county list is in place
        // before its text is set. Form 23 may still change the county; form 26 may not.
        if (F == 23) first_->setText(countyName);
        if (F == 26) {
            first_->setText(countyName);
            first_->setEnabled(false);
        }
    });
}

void NewRecordWindow::dcoRES_COUNTY_ID_Change() {
    // Every step that fails is skipped; nothing is reported.
    const int32_t F = app().gGlobalParam.FormNo;
    // The two boxes of this form are independent; going on would clear a district already chosen.
    if (F == 102) return;
    // Cleared before the refill, so that a district of the former county cannot stay beside the
    // new one. Clearing and refilling are guarded separately: if one fails, the other still runs.
    ignoreErrors([&] { second_->setText(QString()); });
    if (F == 29 || F == 30) {
        ignoreErrors([&] {
            second_->setRowSource(getRS_DistrictsForCOETax(first_->boundValue()), "DISTRICT", "DISTRICT_ID");
        });
    } else if (F == 94 || F == 95 || F == 96) {
        ignoreErrors([&] {
            second_->setRowSource(getRS_DistrictsForROCP(first_->boundText(), static_cast<int16_t>(F)),
                                  "school_district_name", "school_DISTRICT_ID");
        });
        if (F == 95 && app().gGlobalParam.UserGroup == 3) {
            // A district user's small ROC/P school lies in its own district.
            ignoreErrors([&] {
                // Takes the first row of the list filled just above, so it must come after that
                // refill.
                second_->setEnabled(false);
                second_->setText(QString::fromStdString(textOf(second_->rowValue(0, "school_district_name"))));
            });
        }
    } else {
        ignoreErrors([&] { second_->setRowSource(getRS_Districts(first_->boundValue()), "DISTRICT", "DISTRICT_ID"); });
    }
}

void NewRecordWindow::dcoRES_SCHOOL_DISTRICT_ID_Change() {
    trap(kNewRecordModule, "dcoRES_SCHOOL_DISTRICT_ID_Change", [&] {
        const int32_t F = app().gGlobalParam.FormNo;
        // For forms 88 and 89 the first box is hidden and empty, so the county test below would
        // reject each choice; for form 102 the second box does not depend on the first.
        if (F == 102 || F == 89 || F == 88) return;
        if (trimmedSpaces(first_->text()).isEmpty()) {
            // Clearing the second box, here or in the county handler, can bring this handler up
            // again. The empty text ends that round before a message appears.
            if (trimmedSpaces(second_->text()).isEmpty()) return;
            MessageService::information("County not selected");
            second_->setText(QString());
            second_->update();
            return;
        }
        if (F == 95 || F == 96) {
            // The old school goes first, because the new list depends on both the district and the
            // ROC/P.
            third_->setText(QString());
            third_->setRowSource(getRS_SchoolForROCP(second_->boundText(), first_->boundText()), "school_name",
                                 "school_ID");
        }
    });
}

// Shows the message and returns false; the click handler drops that value and returns, so the
// dialog stays open with its entries.
bool NewRecordWindow::refuse(const char* message) {
    MessageService::information(message);
    return false;
}

void NewRecordWindow::cmdAddNew_Click() {
    trap(kNewRecordModule, "cmdAddNew_Click", [&] {
        AppState& a = app();
        const GlobalParam& g = a.gGlobalParam;
        // GParam is a pointer to the caller's parameters and is tested before it is dereferenced
        // below.
        if (!GParam) throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
        const GlobalParam& h = *GParam;
        // Form_Load laid out the boxes by F, while H belongs to the structure that also supplies
        // the query's county, district, year and period. The tests below use both, so keep each on
        // the number it names.
        const int32_t F = g.FormNo;
        const int32_t H = h.FormNo;
        const int16_t page = a.gInfantFundingPage;
        const QString firstText = first_->text();
        const QString secondText = second_->text();

        // The type is stored before the checks because the form 45 query below filters on it. An
        // empty or unknown text leaves the former type standing.
        if (F == 45) {
            const std::string type = Combo1_->currentText().toStdString();
            if (type == kTypeResident || type == kTypeElemHigh) a.gCurrentRecordType = 1;
            else if (type == kTypeNonResident) a.gCurrentRecordType = 11;
            else if (type == kTypeHoursDays) a.gCurrentRecordType = 2;
        }

        // Tested ahead of the general checks, so that form 102 gets its own wording.
        if (F == 102 && page == 1 && trimmedSpaces(secondText).isEmpty())
            return (void)refuse("Please select a SELPA district");
        if (F == 102 && page == 2) {
            if (trimmedSpaces(firstText).isEmpty()) return (void)refuse("Please select a SELPA AU");
            if (trimmedSpaces(secondText).isEmpty()) return (void)refuse("Please select a SELPA district");
        }
        // The comparison is by name, not by id. The forms listed are exempt: form 45, for one,
        // presets the second box to the user's own district and could otherwise never add a
        // record.
        if (!isOneOf(F, {88, 89, 45, 29, 30, 94, 95, 96, 102}) && secondText.toStdString() == g.DistrictName)
            return (void)refuse("The residence school district can not be the same as the attendance school "
                                "district. Please select a different district of residence");
        const bool rocp = isOneOf(H, {95, 94, 96});
        if (!isOneOf(F, {102, 89, 88}) && firstText.isEmpty())
            return (void)refuse(rocp ? "Please select a ROC/P" : "Please select County of Residence");
        if (secondText.isEmpty()) {
            return (void)refuse(rocp      ? "Please select a school district"
                                : H == 88 ? "Please select a SELPA"
                                : H == 89 ? "Please select a SELPA AU"
                                          : "Please select District of Residence");
        }
        if ((H == 95 || H == 96) && third_->text().isEmpty()) return (void)refuse("Please select a small high school");
        if (H == 45 && Combo1_->currentText().isEmpty()) return (void)refuse("Please select a Type");

        // Does the caller's table already hold a row for this choice?
        bool exists = false;
        {
            // Lives only to the end of this block, so the "already exists" message below appears
            // with the dialog enabled and the normal pointer back.
            BusyDialog busy(this);
            std::string table = a.gNewRecTable;
            std::string tail;
            // The caller's school unless a branch replaces it: form 29 looks under school 0, forms
            // 95 and 96 under the chosen small school, forms 88 and 89 under the school part of
            // the chosen unit.
            Value school(h.SchoolId);
            std::vector<Value> extra;
            const std::string firstValue = first_->boundText();
            const std::string secondValue = second_->boundText();
            auto residence = [&] {
                // The values in extra must stand in the order of the question marks in tail; a
                // branch that adds a condition appends its value last.
                tail = " AND res_county_id = ? AND res_school_district_id = ?";
                extra = {Value(number(firstValue)), Value(number(secondValue))};
            };
            if (H == 29) {
                school = Value(int32_t{0});
                residence();
                tail += " AND TaxType=0";
            } else if (H == 49) {
                residence();
            } else if (H == 94) {
                tail = " AND ROP = ? AND ROP_district = ?";
                extra = {Value(number(firstValue)), Value(number(secondValue))};
            } else if (H == 95 || H == 96) {
                school = Value(number(third_->boundText()));
                tail = " AND ROP = ? AND ROP_district = ?";
                extra = {Value(number(firstValue)), Value(number(secondValue))};
            } else if (F == 102 && page == 1) {
                table = "InfantFundingAllocation";
                const HashedKey d = splitHashed(secondValue);
                tail = " AND SelpaAUDist = ? AND SelpaAUDistSchoolId = ?";
                extra = {Value(d.district), Value(d.school)};
            } else if (F == 102 && page == 2) {
                table = "InfantFundingTransfer";
                const HashedKey au = splitHashed(firstValue);
                const HashedKey d = splitHashed(secondValue);
                // Unit and district each bring two numbers and the transfer type a fifth, so the
                // same pair may exist once for each direction.
                tail = " AND SelpaAU = ? AND SelpaAUSchoolId = ? AND SelpaDist = ? AND SelpaDistSchoolId = ? "
                       "AND TrType = ?";
                extra = {Value(au.district), Value(au.school), Value(d.district), Value(d.school),
                         Value(int32_t{a.gInfantTransferType})};
            } else if (F == 88 || F == 89) {
                const HashedKey unit = splitHashed(secondValue);
                school = Value(unit.school);
                tail = " AND res_school_district_id = ?";
                extra = {Value(unit.district)};
            } else if (F == 45) {
                residence();
                // Unified districts are looked up under form number 45, the others under 43. With
                // the residence pair this makes four extra values.
                tail += " and type =  ? and form_no =  ?";
                extra.push_back(Value(int32_t{a.gCurrentRecordType}));
                extra.push_back(Value(int32_t{g.DistrictType == "UNIFIED" ? 45 : 43}));
            } else {
                residence();
            }
            // The table name comes from the calling screen: only a table of the database is read.
            const std::string known = gAdoUtils().Conn().tableName(table);
            // A table name cannot be passed as a query parameter, so it is looked up in the
            // database and the name found there goes, quoted, into the statement. An unknown name
            // raises an error before any key is written.
            if (known.empty()) throw DbError("The Microsoft Jet database engine cannot find the input table or query '" +
                                             table + "'.");
            std::vector<Value> params{Value(h.CountyID), Value(h.DistrictID), Value(h.ReportYear),
                                      Value(h.ReportPeriod), school};
            // The five fixed values fill the first five question marks and the extra ones follow,
            // as tail closes the statement. Form 45 thus passes nine: five fixed, county,
            // district, type and form number.
            params.insert(params.end(), extra.begin(), extra.end());
            DataAccess da;
            auto rs = da.GetRecordset("Select * from " + quoteIdentifier(known) +
                                          " where  county_id = ? and school_district_id = ? and fiscal_year = ? and "
                                          "period_id = ? AND SCHOOL_ID = ?" + tail,
                                      gConnectString(), gAdoUtils().connection(), false, params);
            exists = !rs->eof() && rs->recordCount() >= 1;
        }
        if (exists) return (void)refuse("Record already exists for this selection");

        if (F == 102 && page == 1) {
            const HashedKey d = splitHashed(second_->boundText());
            a.gNewRecLeaDistrictID = d.district;
            a.gNewRecLeaSchoolID = d.school;
        } else if (F == 102 && page == 2) {
            // Both texts are split before the first field is written, so a malformed one leaves
            // the hand-over untouched. The unit goes to the Lea2 fields, the district to the Lea
            // fields.
            const HashedKey au = splitHashed(first_->boundText());
            const HashedKey d = splitHashed(second_->boundText());
            a.gNewRecLea2DistrictID = au.district;
            a.gNewRecLea2SchoolID = au.school;
            a.gNewRecLeaDistrictID = d.district;
            a.gNewRecLeaSchoolID = d.school;
        } else if (F == 89 || F == 88) {
            const HashedKey unit = splitHashed(second_->boundText());
            a.gNewRecKey2 = unit.district;
            gNewRecSchoolID() = unit.school;
            // The county-office community school screen needs a first key as well: the unit's county.
            if (F == 88) a.gNewRecKey1 = g.CountyID;
        } else {
            // For forms 94, 95 and 96 the first key is the ROC/P's id, for the other forms of this
            // branch the county's.
            a.gNewRecKey1 = number(first_->boundText());
            a.gNewRecKey2 = number(second_->boundText());
            if (F == 95 || F == 96) gNewRecSchoolID() = number(third_->boundText());
        }
        // Reached only when the checks passed and the keys are written, so Accepted tells the
        // caller that they hold this choice.
        done(QDialog::Accepted);
    });
}

// Zeroes the two general keys, so that no earlier choice passes for a new one. The LEA fields and
// the school key are left alone; for them the Rejected result is what counts.
void NewRecordWindow::cmdCancel_Click() {
    trap(kNewRecordModule, "cmdCancel_Click", [&] {
        app().gNewRecKey1 = 0;
        app().gNewRecKey2 = 0;
        done(QDialog::Rejected);
    });
}

}  // namespace corvanta
