/*
 * Runs one window in three modes, chosen by the mode text in the app state: entering a new
 * contact, editing the logged-on user's own record, and showing an imported contact that cannot be
 * changed. The first show runs Form_Load, which fills the boxes for the mode; after that the picks
 * run downward from group to county to district to school, each one resetting boxes below it.
 * Saving passes ValidateEntries, writes to the database and ends in CloseAfterSave and done(),
 * which runs Form_Unload once. The mode is read afresh at each step, so it must be set before the
 * window is shown and stay unchanged while it is open.
 */
#include "dialogs/contact_dialog.h"

#include <algorithm>
#include <cctype>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/box_shown_text.h"
#include "core/box_text_room.h"
#include "core/certified_numbers.h"
#include "core/cut_text_tip.h"
#include "dialogs/bound_combo.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/lea_pick_lists.h"
#include "core/masked_box.h"
#include "dialogs/logon_dialog.h"
#include "core/message_service.h"
#include "core/text_box_limit.h"
#include "dialogs/program_banner.h"
#include "core/utilities.h"
#include "core/window_placement.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"

namespace corvanta {

namespace {

constexpr char kNewUserModule[] = "frmNewUser";
constexpr char kNewUser[] = "New User";
constexpr char kEdit[] = "Edit";
constexpr char kImportContact[] = "ImportContact";
constexpr char kUpdateUser[] = "Update User";

// The boxes' width where their texts fit it.
constexpr int kBoxWidth = 300;

// The writer lives in a function-local static, so it exists from the first call on, whatever the
// order of other static set-up. The reference lets setStatusUserNameWriter replace it in place;
// saveEdit tests for an empty writer before calling it.
StatusUserNameWriter& statusUserNameWriter() {
    static StatusUserNameWriter writer;
    return writer;
}

// Ties a group's shown text to its stored code and to the way its district is found. The text is
// also a key: the click handlers and the save compare it with the same literals, so a changed text
// must be changed there too.
struct GroupRule {
    const char* text;
    int32_t code;
    // Joined into the SQL of cboCounty_Click as it stands, not bound as a parameter, so it must
    // stay a constant of this table.
    const char* districtCondition;  // LEA kinds the district list offers
    bool districtFromCounty;        // the district is the county's first row, not a pick
};

// Non-charter: CHARTER_TYPE 0 or Null.
constexpr char kSchoolDistrictRows[] = "LEA_TYPE = 3 AND (CHARTER_TYPE = 0 OR CHARTER_TYPE IS NULL)";
// The first row is also the fallback of cboCounty_Click for an unknown group text, so School
// District must stay first. County Office and County Auditor list the same districts and differ
// only in their codes, 2 and 7.
constexpr GroupRule kGroups[] = {
    {"School District", 3, kSchoolDistrictRows, false},
    {"Charter School", 4, "LEA_TYPE IN (2, 3, 4)", false},
    {"SELPA", 5, "LEA_TYPE = 5 AND (CHARTER_TYPE = 0 OR CHARTER_TYPE IS NULL)", false},
    {"County Office", 2, "LEA_TYPE = 2", true},
    {"County Auditor", 7, "LEA_TYPE = 2", true},
};

// The comparison is exact, case included. Null means an unknown text, which each caller must
// handle.
const GroupRule* ruleOf(const std::string& text) {
    for (const GroupRule& r : kGroups)
        if (text == r.text) return &r;
    return nullptr;
}

// The old Trim: spaces only.
std::string trimSpaces(const std::string& s) {
    // For two spaces, "Ann Lee" and one space, b is 2 and the last non-space is at 8, so 8 - 2 + 1
    // = 7 characters are kept.
    const size_t b = s.find_first_not_of(' ');
    // An empty or all-space text has no first character to keep; without this return, substr would
    // throw on npos.
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string std_(const QString& s) { return s.toStdString(); }
QString q_(const std::string& s) { return QString::fromStdString(s); }

// Three answers pass through: no value for an incomplete number, an empty text for a box left
// blank, else the number. ValidateEntries rests on that difference, and the save methods
// dereference the result only after it has passed.
std::optional<std::string> numberOf(const MaskedBox& box) {
    const std::optional<QString> number = box.number();
    if (!number) return std::nullopt;
    return std_(*number);
}

// True lets the key reach the box. Only unaccented letters, digits and the space pass as
// characters, so "é", "-" and "." are refused. A paste shortcut counts as a control key here;
// ValidateEntries looks at the whole name again when saving.
bool keyAllowedInName(const QString& text) {
    if (text.isEmpty()) return true;  // keys without a character: arrows, Delete, Home ...
    const QChar c = text.at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;  // backspace and control shortcuts
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == ' ';
}

}  // namespace

// Hands back the former writer so that the caller can restore it later. It must be moved out
// before the new one takes its place.
StatusUserNameWriter setStatusUserNameWriter(StatusUserNameWriter writer) {
    StatusUserNameWriter old = std::move(statusUserNameWriter());
    statusUserNameWriter() = std::move(writer);
    return old;
}

// 0 stands for an unknown group, and saveNewContact stores Null for it, so no row of kGroups may
// use the code 0.
int32_t userGroupCode(const std::string& groupText) {
    const GroupRule* r = ruleOf(groupText);
    return r ? r->code : 0;
}

// An unknown code gives an empty text, which chooseGroup takes as nothing to choose.
std::string userGroupText(int32_t code) {
    for (const GroupRule& r : kGroups)
        if (r.code == code) return r.text;
    return std::string();
}

// Builds and wires the boxes without reading data or looking at the mode. That leaves time between
// construction and the first show for the callers to set the preset values that Form_Load reads.
ContactWindow::ContactWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmNewUser");
    setWindowTitle(kNewUser);

    Frame1_ = new QFrame(this);
    Frame1_->setObjectName("Frame1");
    Frame1_->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(Frame1_);

    auto lineEdit = [this](const char* name) {
        auto* e = new QLineEdit(Frame1_);
        e->setObjectName(name);
        e->installEventFilter(this);
        return e;
    };
    auto pickList = [this](const char* name) {
        auto* b = new BoundCombo(Frame1_, false);
        b->setObjectName(name);
        return b;
    };
    auto shownName = [this](const char* name) {
        // The plain boxes that show the names in the Edit and ImportContact modes.
        auto* c = new QComboBox(Frame1_);
        c->setObjectName(name);
        // Editable so that setEditText can show a name without any list rows; disabled so that the
        // user cannot change it.
        c->setEditable(true);
        c->setEnabled(false);
        return c;
    };
    auto label = [this](const char* name, const char* caption) {
        auto* l = new QLabel(caption, Frame1_);
        if (name) l->setObjectName(name);
        return l;
    };

    txtContact_ = lineEdit("txtContact");
    cboUserGroup_ = new QComboBox(Frame1_);
    cboUserGroup_->setObjectName("cboUserGroup");
    // Made before the pick lists, so these three lie beneath them in the stacking order. Form_Load
    // brings them into view by hiding the pick lists in Edit mode and by raising these in
    // ImportContact mode.
    Combo1_ = shownName("Combo1");
    Combo2_ = shownName("Combo2");
    Combo3_ = shownName("Combo3");
    cboCounty_ = pickList("cboCounty");
    cboSDistId_ = pickList("cboSDistId");
    cboSchool_ = pickList("cboSchool");
    // The masks in the program's notation: "0" a digit that must be given, "9" one that may be
    // left blank (the area code, the extension).
    auto maskedBox = [this](const char* name, const char* mask) {
        auto* e = new MaskedBox(QString::fromLatin1(mask), Frame1_);
        e->setObjectName(name);
        e->installEventFilter(this);
        // What the mask refuses (a letter, a "+", a digit past the number) is heard (the box beeps).
        connect(e, &MaskedBox::refused, this, &ContactWindow::keyRefused);
        return e;
    };
    // This mask is 21 positions long and the fax mask 14. eventFilter selects by those counts, so
    // a changed mask needs its count changed there as well.
    txtPhone_ = maskedBox("txtPhone", "(999) 000-0000 x 9999");
    txtFax_ = maskedBox("txtFax", "(999) 000-0000");
    txtEmail_ = lineEdit("txtEmail");
    Label3_ = label("Label3", "School District");

    // A label and its box share a grid row because only the box, placed last, moves the counter
    // on. New lines must keep that order.
    int row = 0;
    grid->addWidget(label(nullptr, "Contact Name"), row, 0);
    grid->addWidget(txtContact_, row++, 1);
    grid->addWidget(label(nullptr, "User Group"), row, 0);
    grid->addWidget(cboUserGroup_, row++, 1);
    // Each plain box lies in the place of its pick list, behind it.
    grid->addWidget(label(nullptr, "County"), row, 0);
    grid->addWidget(Combo1_, row, 1);
    grid->addWidget(cboCounty_, row++, 1);
    grid->addWidget(Label3_, row, 0);
    grid->addWidget(Combo2_, row, 1);
    grid->addWidget(cboSDistId_, row++, 1);
    grid->addWidget(label(nullptr, "School"), row, 0);
    grid->addWidget(Combo3_, row, 1);
    grid->addWidget(cboSchool_, row++, 1);
    grid->addWidget(label(nullptr, "Phone"), row, 0);
    grid->addWidget(txtPhone_, row++, 1);
    grid->addWidget(label(nullptr, "Fax"), row, 0);
    grid->addWidget(txtFax_, row++, 1);
    grid->addWidget(label(nullptr, "E-Mail"), row, 0);
    grid->addWidget(txtEmail_, row++, 1);
    grid->setColumnMinimumWidth(1, kBoxWidth);
    for (QWidget* box : boxes()) tipCutText(box);  // (the pick lists' own tips stand)

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);  // Enter moves between the fields; it presses no button
        return b;
    };
    cmdSave_ = button("cmdSave", "&OK");
    cmdCancel_ = button("cmdCancel", "&Cancel");
    cmdOK_ = button("cmdOK", "&OK");
    cmdOK_->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1_);
    layout->addLayout(buttons);

    setTabOrder(txtContact_, cboUserGroup_);
    setTabOrder(cboUserGroup_, cboCounty_);
    setTabOrder(cboCounty_, cboSDistId_);
    setTabOrder(cboSDistId_, cboSchool_);
    setTabOrder(cboSchool_, txtPhone_);
    setTabOrder(txtPhone_, txtFax_);
    setTabOrder(txtFax_, txtEmail_);
    setTabOrder(txtEmail_, cmdSave_);
    setTabOrder(cmdSave_, cmdCancel_);

    // This signal also comes when code changes the index, so chooseGroup runs the same set-up as a
    // user's pick. An index of -1 means no group and is passed over.
    connect(cboUserGroup_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) cboUserGroup_Click();
    });
    // activated comes only from the user's pick, so the setText calls inside the handlers do not
    // set off the next handler in turn.
    connect(cboCounty_, &QComboBox::activated, this, [this] { cboCounty_Click(); });
    connect(cboSDistId_, &QComboBox::activated, this, [this] { cboSDistId_Click(); });
    connect(cmdSave_, &QPushButton::clicked, this, &ContactWindow::cmdSave_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &ContactWindow::cmdCancel_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &ContactWindow::cmdOK_Click);
}

ContactWindow::~ContactWindow() = default;

std::string ContactWindow::mode() const { return app().gContactEditMode; }

std::optional<std::string> ContactWindow::phoneText() const { return numberOf(*txtPhone_); }
std::optional<std::string> ContactWindow::faxText() const { return numberOf(*txtFax_); }

void ContactWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window can get several show events, for instance after being hidden; loading again would
    // overwrite what the user typed. The flag is set before Form_Load so that a show event during
    // loading cannot start it twice, and done() reads it to know that there is something to
    // unload.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
        widenForTexts();  // (which lays out the buttons the mode shows at once as well)
    }
}

// Holds the boxes a mode hides as well; widenForTexts skips those itself, while the constructor
// gives all of them a tool tip.
std::vector<QWidget*> ContactWindow::boxes() const {
    return {txtContact_, cboUserGroup_, cboCounty_, cboSDistId_, cboSchool_, Combo1_, Combo2_, Combo3_, txtPhone_, txtFax_, txtEmail_};
}

// The window opens as wide as the texts the program put in its boxes need, as far as the screen
// has room; a box that still cuts its text holds it in its tool tip. What the user types later
// scrolls inside its box, which keeps its size. The width is a size, not the window's least: the
// window's frame is known only once the window manager has framed it, after this, and the window
// placement then bounds the window by the screen less that frame (as it bounds every window made as
// wide as its screen before its frame was known).
void ContactWindow::widenForTexts() {
    layout()->activate();  // the boxes as wide as the window now makes them
    // With a window 480 wide, a column of 300 and a longest text needing 420, the new width is 480
    // + 420 - 300 = 600, before the screen's bound.
    int need = kBoxWidth;
    for (QWidget* box : boxes())
        if (box->isVisibleTo(this)) need = std::max(need, boxWidthFor(box, boxShownText(box)));
    // The boxes' column takes all the window's width beyond its least.
    int width = this->width() + need - txtEmail_->width();
    // An empty area means that no screen size is known, and the width then stays unbounded here.
    if (const QRect area = availableScreenArea(this); !area.isEmpty()) {
        const QMargins frame = windowFrameMargins(*this);
        width = std::min(width, area.width() - frame.left() - frame.right());
    }
    // The window only grows; texts that need less room than it has leave it alone.
    if (width > this->width()) resize(width, height());
    layout()->activate();
}

void ContactWindow::addGroupItem(const std::string& text) {
    // Adding an item chooses nothing; only choosing one runs the group's set-up.
    const QSignalBlocker quiet(cboUserGroup_);
    // Qt makes the first item added to an empty box the current one. Putting the old index back,
    // -1 for none, undoes this while the signals are still blocked.
    const int current = cboUserGroup_->currentIndex();
    cboUserGroup_->addItem(q_(text));
    cboUserGroup_->setCurrentIndex(current);
}

// The new item is the last one, so count() - 1 selects it. addGroupItem's signal block has ended
// by then, so the change of index runs cboUserGroup_Click.
void ContactWindow::chooseGroup(int32_t code) {
    const std::string text = userGroupText(code);
    if (text.empty()) return;
    addGroupItem(text);
    cboUserGroup_->setCurrentIndex(cboUserGroup_->count() - 1);
}

// Edit with a stored row and ImportContact fill the boxes and return early. New User, and Edit
// without a row, fall through to the shared set-up at the end.
void ContactWindow::Form_Load() {
    Trap t(kNewUserModule, "Form_Load");
    GlobalParam& g = app().gGlobalParam;
    const std::string m = mode();
    // The name and the e-mail take what their CONTACTS columns hold, which is what the certified
    // file carries; the masks of the phone and the fax hold fewer characters than their columns.
    ignoreErrors([&] {
        limitToColumn(*txtContact_, "CONTACTS", "CONTACT");
        limitToColumn(*txtEmail_, "CONTACTS", "EMAIL");
    });

    if (m == kEdit) {
        std::unique_ptr<Recordset> row;
        t.step([&] {
            setWindowTitle("User Information");
            row = gAdoUtils().Conn().query("SELECT * FROM CONTACTS WHERE id = ?", {Value(g.logonUserid)});
        });
        if (t.left()) return;
        if (row && row->recordCount() > 0) {
            t.step([&] {
                cboCounty_->hide();
                cboSDistId_->hide();
                cboSchool_->hide();
                cboUserGroup_->setEnabled(false);
                Combo1_->setEditText(q_(g.CountyName));
                Combo2_->setEditText(q_(g.DistrictName));
                // Code 4 is the Charter School, the one group for which ValidateEntries demands a
                // school of a new contact.
                if (g.LogonUserGroup == 4) Combo3_->setEditText(q_(g.SchoolName));
                // Kept exactly as stored: saveEdit finds the export records by this text and uses
                // it to tell a changed name from a kept one.
                loadedName_ = textOf(row->value("contact"));
                hasLoadedName_ = true;
                txtContact_->setText(q_(loadedName_));
                // This runs cboUserGroup_Click even though the box is disabled. The handler clears
                // only the pick lists, which are hidden by now, so the names just put in the plain
                // boxes stay.
                chooseGroup(g.LogonUserGroup);
                const std::string phone = textOf(row->value("phone"));
                const std::string fax = textOf(row->value("fax"));
                const std::string email = textOf(row->value("email"));
                txtPhone_->setNumber(q_(phone));
                txtFax_->setNumber(q_(fax));
                txtEmail_->setText(q_(email));
                g.UserPhone = phone;
                g.UserFax = fax;
                g.UserEMail = email;
            });
            return;
        }
    } else if (m == kImportContact) {
        t.step([&] {
            setWindowTitle("Contact Information");
            txtContact_->setText(q_(textOf(presetContact_)));
        });
        t.step([&] {
            chooseGroup(CLng(Value(textOf(presetGroup_))));
            cboUserGroup_->setEnabled(false);
        });
        t.step([&] {
            for (auto [box, preset] : {std::pair{Combo1_, &presetCounty_}, std::pair{Combo2_, &presetDistrict_},
                                       std::pair{Combo3_, &presetSchool_}}) {
                box->raise();
                box->setEditText(q_(textOf(*preset)));
            }
            // The certified file's texts, each part in its own places; any other text as it stands.
            const std::string phone = textOf(presetPhone_), fax = textOf(presetFax_);
            txtPhone_->setNumber(q_(storedPhoneOf(phone).value_or(phone)));
            txtFax_->setNumber(q_(storedFaxOf(fax).value_or(fax)));
            txtEmail_->setText(q_(textOf(presetEmail_)));
        });
        t.step([&] {
            // Disabling the frame disables every box in it at once. The buttons belong to the
            // window and not to the frame, so cmdOK_ can still be pressed.
            Frame1_->setEnabled(false);
            cmdOK_->setVisible(true);
            cmdSave_->setVisible(false);
            cmdCancel_->setVisible(false);
        });
        return;
    } else {
        g.FormNo = 0;
    }

    // New User, and Edit without a stored row (then titled "Update User").
    t.step([&] { cboCounty_->setRowSource(getRS_Counties(), "COUNTY", "COUNTY_ID"); });
    t.step([&] {
        GParam = GlobalParam();
        if (m == kEdit) {
            g.CopyTo(GParam);
            app().gCaller = kUpdateUser;
            setWindowTitle(kUpdateUser);
        } else {
            app().gCaller = std_(windowTitle());
        }
    });
    t.step([&] {
        // The hook holds this window's pointer, so Form_Unload must clear it before the window is
        // gone. It is set before OnFormOpen so that groups can already be added while that runs.
        windowLinks().contactAddUserGroup = [this](const std::string& text) { addGroupItem(text); };
        OnFormOpen(GParam);
    });
    t.step([&] {
        // The three lists start closed: choosing a group opens the county, and picking a county
        // opens the district where the group allows a pick.
        cboCounty_->setEnabled(false);
        cboSDistId_->setEnabled(false);
        cboSchool_->setEnabled(false);
    });
}

void ContactWindow::cboUserGroup_Click() {
    trap(kNewUserModule, "cboUserGroup_Click", [&] {
        // The ids saved later come from the rows these texts match, so picks made for the former
        // group must not outlive it.
        cboCounty_->setText(QString());
        cboSDistId_->setText(QString());
        cboSchool_->setText(QString());
        const std::string group = std_(cboUserGroup_->currentText());
        if (group == "County Office" || group == "Charter School" || group == "County Auditor") {
            cboSDistId_->setEnabled(false);
            cboSchool_->setEnabled(false);
        } else {
            cboSchool_->setEnabled(false);
        }
        cboCounty_->setEnabled(true);
        // Set on every change, so the caption also returns to its usual text when the user leaves
        // SELPA for another group.
        Label3_->setText(group == "SELPA" ? "SELPA AU" : "School District");
    });
}

void ContactWindow::cboCounty_Click() {
    // Every statement that fails is skipped and reports nothing.
    const std::string group = std_(cboUserGroup_->currentText());
    const GroupRule* rule = ruleOf(group);
    if (!rule) rule = &kGroups[0];  // any other group text lists school districts
    ignoreErrors([&] {
        cboSDistId_->setText(QString());
        cboSDistId_->setEnabled(false);
        cboSchool_->setEnabled(false);
    });
    // Stays null when the query fails. setRowSource then empties the list, so no districts of the
    // formerly picked county remain on offer.
    std::unique_ptr<Recordset> districts;
    ignoreErrors([&] {
        districts = gAdoUtils().openRecordset(
            std::string("SELECT DISTINCT school_district_id AS district_id, school_district_name AS district, "
                        "county_id FROM qel_leas WHERE stat_type = 'OPEN' AND county_id = ? AND fiscal_year = ? "
                        "AND ") +
                rule->districtCondition + " ORDER BY school_district_name",
            {cboCounty_->boundValue(), Value(app().gGlobalParam.ReportYear)});
    });
    ignoreErrors([&] { cboSDistId_->setRowSource(std::move(districts), "DISTRICT", "DISTRICT_ID"); });
    ignoreErrors([&] {
        if (rule->districtFromCounty) {
            // The box stays disabled for these groups and shows the first district by name.
            // Setting the text also selects its row, which is what lets boundValue() answer the
            // district's id when saving. With no rows the text stays blank, and ValidateEntries
            // refuses a new contact.
            if (cboSDistId_->count() > 0) cboSDistId_->setText(cboSDistId_->itemText(0));
        } else {
            cboSDistId_->setEnabled(true);
        }
    });
}

void ContactWindow::cboSDistId_Click() {
    trap(kNewUserModule, "cboSDistId_Click", [&] {
        const std::string group = std_(cboUserGroup_->currentText());
        ignoreErrors([&] {
            // Emptied first, so that a failing query below leaves no schools of the former
            // district in the list.
            cboSchool_->setRowSource(nullptr, "SCHOOL", "SCHOOL_ID");
            cboSchool_->setEnabled(false);
        });
        if (group == "SELPA") return;  // the SELPA's own school id is looked up when saving
        ignoreErrors([&] {
            cboSchool_->setRowSource(
                gAdoUtils().openRecordset(
                    "SELECT DISTINCT school_id AS school_id, school_name AS school, school_district_id, "
                    "CS_BA_CHARTER_FILL_BY_DIST FROM qel_leas WHERE stat_type = 'OPEN' AND school_district_id = ? "
                    "AND CS_BA_CHARTER_FILL_BY_DIST = 0 AND fiscal_year = ? AND lea_type = 4 AND charter_id = 'Y' "
                    "ORDER BY school_name",
                    {cboSDistId_->boundValue(), Value(app().gGlobalParam.ReportYear)}),
                "SCHOOL", "SCHOOL_ID");
        });
        // SELPA has returned already, so of the groups whose district the user picks, only the
        // Charter School gets an open school list.
        ignoreErrors([&] { cboSchool_->setEnabled(!(group == "School District" || group == "County Office")); });
    });
}

bool ContactWindow::eventFilter(QObject* watched, QEvent* e) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return QDialog::eventFilter(watched, e);

    if (e->type() == QEvent::FocusIn) {
        // The phone field selects its 21 positions, the fax field its 14, the e-mail field all.
        const int positions = field == txtPhone_ ? 21 : field == txtFax_ ? 14 : field == txtEmail_ ? -1 : 0;
        if (positions != 0) {
            // The box sets its own cursor and selection while it handles the focus or the mouse
            // click, after this filter has returned. The zero timer selects once that is over, and
            // with the field as its context it is dropped if the field is destroyed first.
            QTimer::singleShot(0, field, [field, positions] {
                if (positions < 0) field->selectAll();
                else field->setSelection(0, positions);
            });
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (field == txtContact_) {
        if (enter) {
            // With a stored row the group box is disabled in Edit mode, so Enter goes past it to
            // the phone.
            if (mode() == kEdit) {
                txtPhone_->setFocus();
            } else if (cboUserGroup_->isEnabled()) {
                cboUserGroup_->setFocus();
            }
            return true;
        }
        return !keyAllowedInName(key->text());  // every other character is discarded
    }
    if (enter) {
        Utilities::MySendKeyForm();  // Enter moves on like Tab
        return true;
    }
    return false;
}

// The checks run in order and stop at the first failure with one message. Both save methods rely
// on a true answer to dereference phoneText() and faxText(), so those two tests must stay.
bool ContactWindow::ValidateEntries() {
    const std::string name = trimSpaces(std_(txtContact_->text()));
    // Returns false so that a check can refuse in one statement. The focus moves only to a box
    // that can take it: the pick lists may be disabled, or hidden in Edit mode.
    auto refuse = [](const char* text, QWidget* focus = nullptr, MsgIcon icon = MsgIcon::Information) {
        MessageService::show(text, MsgButtons::OK, icon);
        if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus();
        return false;
    };
    if (name.empty()) return refuse("Contact Name cannot be blank");
    // The cast is needed because isdigit is undefined for negative values, which bytes of
    // non-ASCII letters give where char is signed. The name is already trimmed, so a digit behind
    // leading spaces is caught too.
    if (std::isdigit(static_cast<unsigned char>(name[0]))) {
        MessageService::critical("The first letter in the Contact Name field must be a character");
        txtContact_->setText(q_(name));
        txtContact_->selectAll();
        txtContact_->setFocus();
        return false;
    }
    if (cboUserGroup_->currentText().isEmpty()) return refuse("User Group cannot be blank ", cboUserGroup_);
    // Edit mode does not ask for these, since saveEdit writes none of them.
    if (mode() == kNewUser) {
        if (cboCounty_->text().isEmpty()) return refuse("County name cannot be blank ", cboCounty_);
        if (cboSDistId_->text().isEmpty()) return refuse("District name cannot be blank ", cboSDistId_);
        if (cboUserGroup_->currentText() == "Charter School" && cboSchool_->text().isEmpty())
            return refuse("School name cannot be blank ", cboSchool_);
    }
    // A number read by place is whole (at least its ten digits) or incomplete.
    const std::optional<std::string> phone = phoneText();
    // The phone must be given, while the fax may stay blank: an empty fax still has a value and
    // passes the test for an incomplete number.
    if (phone && phone->empty()) return refuse("Phone field cannot be blank ", txtPhone_);
    if (!phone) return refuse("Incomplete phone number");
    if (!faxText()) return refuse("Incomplete FAX number");
    if (!Utilities::CharacterAsciiKeyCheck(name)) return refuse("Invalid data entry");
    // A text stored longer than its column by an earlier version is shown whole; it is saved only
    // once it fits, so that the certified file can carry it.
    for (auto [box, caption] : {std::pair{txtContact_, "Contact Name"}, std::pair{txtEmail_, "E-Mail"}}) {
        // 0 means that the text fits; any other answer is the column's width, named in the
        // message.
        const int width = textOverColumn(*box);
        if (width == 0) continue;
        refuse((std::string(caption) + " cannot be longer than " + std::to_string(width) + " characters").c_str(), box);
        box->selectAll();
        return false;
    }
    return true;
}

void ContactWindow::cmdSave_Click() {
    trap(kNewUserModule, "cmdSave_Click", [&] {
        // ImportContact matches neither branch and so saves nothing; its window hides this button.
        if (mode() == kNewUser) {
            saveNewContact();
        } else if (mode() == kEdit) {
            saveEdit();
        }
    });
}

void ContactWindow::saveNewContact() {
    if (!ValidateEntries()) return;
    Database& db = gAdoUtils().Conn();
    const std::string name = trimSpaces(std_(txtContact_->text()));

    // Names are unique without regard to case (the column compares so).
    auto same = db.query("SELECT * FROM CONTACTS WHERE CONTACT = ?", {Value(name)});
    // A found row is a clash only if it also equals the name after upperAscii, so "ann lee" is
    // refused when "Ann Lee" is stored.
    if (same->recordCount() > 0 && upperAscii(textOf(same->value("contact"))) == upperAscii(name)) {
        MessageService::critical("Contact name already used. Please enter a different name.");
        return;
    }

    const std::string group = std_(cboUserGroup_->currentText());
    const int32_t code = userGroupCode(group);
    // A group without a school stores 0. Only a SELPA whose row is not found stores Null.
    Value schoolId(int32_t{0});
    if (!cboSchool_->text().isEmpty()) {
        schoolId = cboSchool_->boundValue();
    } else if (group == "SELPA") {
        // The school box is empty for a SELPA, as cboSDistId_Click loads no schools for it, so the
        // id is looked up from the chosen district and county.
        schoolId = db.scalar(
            "SELECT school_id FROM QEL_LEAS WHERE stat_type = 'OPEN' AND lea_type = 5 AND school_district_id = ? "
            "AND school_district_name = ? AND county_id = ? AND fiscal_year = ?",
            {cboSDistId_->boundValue(), Value(std_(cboSDistId_->text())), cboCounty_->boundValue(),
             Value(app().gGlobalParam.ReportYear)});
        if (schoolId.isEmpty()) schoolId = Value::null();  // no SELPA row: left unset
    }
    // The values are bound by position and must keep the order of the column list.
    db.execute(
        "INSERT INTO CONTACTS (CONTACT, USER_GROUP, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, PHONE, FAX, EMAIL, "
        "FISCAL_YEAR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {Value(name), code ? Value(code) : Value::null(), cboCounty_->boundValue(), cboSDistId_->boundValue(),
         schoolId, Value(*phoneText()), Value(*faxText()),
         Value(trimSpaces(std_(txtEmail_->text()))), Value(kEditionFiscalYear)});
    CloseAfterSave();
}

void ContactWindow::saveEdit() {
    if (!ValidateEntries()) return;
    Database& db = gAdoUtils().Conn();
    GlobalParam& g = app().gGlobalParam;
    const std::string typed = std_(txtContact_->text());
    const std::string name = trimSpaces(typed);

    auto same = db.query("SELECT * FROM CONTACTS WHERE CONTACT = ?", {Value(name)});
    // A found row is no clash when the name is the loaded one apart from case, for then it is the
    // user's own. So "ann lee" can be saved as "Ann Lee".
    if (same->recordCount() > 0 && upperAscii(name) != upperAscii(trimSpaces(loadedName_))) {
        MessageService::critical("Contact name already used. Please enter a different name.");
        return;
    }

    // The export records follow the new name; both writes land together or not at all.
    {
        Transaction tx(db);
        // Comes before the first write, so a record that is gone leaves the export records
        // untouched.
        if (db.scalar("SELECT id FROM CONTACTS WHERE id = ?", {Value(g.logonUserid)}).isEmpty()) return;
        // Without a loaded name, loadedName_ is empty and the update would hit export records
        // whose contact is blank.
        if (hasLoadedName_)
            db.execute("UPDATE EXPORT_FILE_INFO SET contact = ? WHERE contact = ?", {Value(typed), Value(loadedName_)});
        db.execute("UPDATE CONTACTS SET CONTACT = ?, PHONE = ?, FAX = ?, EMAIL = ? WHERE id = ?",
                   {Value(name), Value(*phoneText()), Value(*faxText()), Value(std_(txtEmail_->text())),
                    Value(g.logonUserid)});
        tx.commit();
    }
    // The program's own copies change only after the commit, so a write that throws leaves them in
    // step with the database.
    g.Username = name;
    // What the user just saved is what the next export and certification page carry.
    g.UserPhone = *phoneText();
    g.UserFax = *faxText();
    g.UserEMail = std_(txtEmail_->text());
    if (statusUserNameWriter()) statusUserNameWriter()(name);
    CloseAfterSave();
}

void ContactWindow::CloseAfterSave() {
    // Must come before done(), which runs Form_Unload and with it opens the logon dialog in New
    // User mode.
    if (mode() == kNewUser) gNewContactName() = std_(txtContact_->text());
    done(QDialog::Accepted);
}

void ContactWindow::cmdCancel_Click() { done(QDialog::Rejected); }
// The button shows only in ImportContact mode, where there is nothing to save, so it closes with
// the same result as Cancel.
void ContactWindow::cmdOK_Click() { done(QDialog::Rejected); }

// Escape and the title bar's close button get here too, through QDialog's reject(). The two flags
// let Form_Unload run once at most, and only for a window that was loaded.
void ContactWindow::done(int result) {
    if (loaded_ && !unloaded_) Form_Unload();
    QDialog::done(result);
}

void ContactWindow::Form_Unload() {
    // Set before anything else, because processEvents below can deliver another close, which would
    // otherwise unload a second time.
    unloaded_ = true;
    trap(kNewUserModule, "Form_Unload", [&] {
        windowLinks().contactAddUserGroup = nullptr;
        if (mode() == kNewUser) {
            showLogonDialog();
        } else {
            if (windowLinks().mainEnable) windowLinks().mainEnable();
            QApplication::processEvents();
        }
    });
}

// The window deletes itself on closing, so the returned pointer must not be used after that. The
// mode is not set here: the window opens in whichever one gContactEditMode holds.
ContactWindow* showContactDialog() {
    auto* w = new ContactWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// The mode is set first because Form_Load reads it when exec() shows the window. exec() returns
// only once the window is closed, so it can live on the stack.
void runUserInformationDialog() {
    app().gContactEditMode = kEdit;
    ContactWindow w;
    w.exec();
}

void runContactInformationDialog(const std::string& contactName, int32_t userGroup, const std::string& county,
                                 const std::string& district, const std::string& school, const std::string& phone,
                                 const std::string& fax, const std::string& email) {
    app().gContactEditMode = kImportContact;
    ContactWindow w;
    // The presets must be in place before exec(), since Form_Load reads them once, on the first
    // show.
    w.setContactName(Value(contactName));
    w.setUserGroup(Value(userGroup));
    w.setCounty(Value(county));
    w.setSDist(Value(district));
    w.setSchool(Value(school));
    w.setPhone(Value(phone));
    w.setFax(Value(fax));
    w.setEmail(Value(email));
    w.exec();
}

}  // namespace corvanta
