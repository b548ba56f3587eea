/*
 * Shows the position in a recordset as "3 of 5" and lets the user move, add, delete, store and
 * cancel, keeping the buttons in step with the rows. The move handlers change the recordset, call
 * rs_MoveComplete to refresh text and buttons, then emit a signal. A field change through setField
 * marks the bar dirty, which disables the moves until Update or Cancel clears the mark. Update,
 * Cancel and the delete handler share dirty_, isNewRecord_ and addNewPosition_ with
 * cmdAddNew_Click. Errors of the recordset are either ignored step by step or handled through a
 * Trap.
 */
#include "core/ado_nav.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/standard_icon.h"
#include "core/twips.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

constexpr const char* kModule = "ctlAdoNav";

// Takes twips and converts each figure, so the layout in the constructor does not depend on screen
// resolution.
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

// The parent owns the button and deletes it with itself, which is why the destructor has nothing
// to free.
QToolButton* moveButton(QWidget* parent, const char* name, const char* tip, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(standardIcon(parent->style(), icon));
    b->setIconSize(QSize(16, 16));
    return b;
}

QPushButton* button(QWidget* parent, const char* name, const char* face, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(face), parent);
    b->setObjectName(name);
    // An empty tip sets none, as for Update. The tip must not be null, since its first character
    // is read.
    if (*tip) b->setToolTip(tip);
    return b;
}

// Number fields whose Null becomes 0 on Update: the integers, single, double, decimal, numeric.
bool zeroWhenNull(FieldType t) {
    return t == FieldType::Integer || t == FieldType::Long || t == FieldType::Double || t == FieldType::Decimal;
}

}  // namespace

AdoNav::AdoNav(QWidget* parent) : QWidget(parent) {
    setObjectName("ctlAdoNav");
    resize(twips(3705), twips(1095));
    // The old bar's 8-point face: "Add New" fits its 735-twip button.
    QFont face = font();
    face.setPointSize(8);
    setFont(face);
    cmdMoveFirst_ = moveButton(this, "cmdMoveFirst", "Move First", QStyle::SP_MediaSkipBackward);
    cmdMovePrevious_ = moveButton(this, "cmdMovePrevious", "Move Previous", QStyle::SP_ArrowLeft);
    cmdMoveNext_ = moveButton(this, "cmdMoveNext", "Move Next", QStyle::SP_ArrowRight);
    cmdMoveLast_ = moveButton(this, "cmdMoveLast", "Move Last", QStyle::SP_MediaSkipForward);
    cmdAddNew_ = button(this, "cmdAddNew", "Add New", "Add New Record");
    cmdDelete_ = button(this, "cmdDelete", "Delete", "Delete Current Record");
    text2_ = new QLineEdit(this);
    text2_->setObjectName("Text2");
    text2_->setReadOnly(true);
    text2_->setAlignment(Qt::AlignCenter);
    text2_->setFocusPolicy(Qt::NoFocus);
    cmdUpdate_ = button(this, "cmdUpdate", "Update", "");
    cmdCancel_ = button(this, "cmdCancel", "&Cancel", "Cancel the changes");
    cmdRefresh_ = button(this, "cmdRefresh", "Refresh", "Refresh/Requery data");

    // Neighbouring buttons overlap by 15 twips (0 + 375 against 360), one pixel at 96 dpi, so that
    // no gap shows between them.
    place(cmdMoveFirst_, 0, 60, 375, 255);
    place(cmdMovePrevious_, 360, 60, 375, 255);
    place(cmdMoveNext_, 1485, 60, 375, 255);
    place(cmdMoveLast_, 1845, 60, 375, 255);
    place(cmdAddNew_, 2205, 60, 735, 255);
    place(cmdDelete_, 2925, 60, 735, 255);
    place(text2_, 720, 45, 795, 285);
    place(cmdUpdate_, 840, 420, 735, 255);
    place(cmdCancel_, 1680, 420, 735, 255);
    place(cmdRefresh_, 480, 780, 852, 372);
    // Update, Cancel and Refresh start hidden and no method here shows them, yet their clicks are
    // connected and the enabled state of Update and Cancel is kept up all the same.
    cmdUpdate_->hide();
    cmdUpdate_->setEnabled(false);
    cmdCancel_->hide();
    cmdCancel_->setEnabled(false);
    cmdRefresh_->hide();
    setTabOrder(cmdMoveFirst_, cmdMovePrevious_);
    setTabOrder(cmdMovePrevious_, cmdMoveNext_);
    setTabOrder(cmdMoveNext_, cmdMoveLast_);
    setTabOrder(cmdMoveLast_, cmdAddNew_);
    setTabOrder(cmdAddNew_, cmdDelete_);

    connect(cmdMoveFirst_, &QToolButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connect(cmdMovePrevious_, &QToolButton::clicked, this, [this] { cmdMovePrevious_Click(); });
    connect(cmdMoveNext_, &QToolButton::clicked, this, [this] { cmdMoveNext_Click(); });
    connect(cmdMoveLast_, &QToolButton::clicked, this, [this] { cmdMoveLast_Click(); });
    connect(cmdAddNew_, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { Update(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
}

AdoNav::~AdoNav() = default;

// The one gate to the recordset: with none bound it throws, so a step inside ignoreErrors is
// simply skipped, while setField and requery pass the error on to their caller.
Recordset& AdoNav::bound() const {
    if (!rs_) throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
    return *rs_;
}

// Only makes an empty recordset; the one bound to the bar stays as it is.
std::shared_ptr<Recordset> AdoNav::newRecordSet() const { return std::make_shared<Recordset>(); }

QString AdoNav::positionText() const { return text2_->text(); }

// --- position display and enabling -------------------------------------------------------------

void AdoNav::rs_MoveComplete() {
    Trap t(kModule, "rs_MoveComplete");
    bool offEnds = true;  // a test that cannot be made counts as true
    t.step([&] { offEnds = bound().bof() || bound().eof(); });
    if (t.left()) return;
    // Before the first row, past the last, or with no recordset at all, the moves are shut off.
    // Update and Cancel keep their state on this path, so callers that need them off do it
    // themselves.
    if (offEnds) {
        t.step([&] { text2_->setText("0 of 0"); });
        t.step([&] { EnableNavigation(false); });
        return;
    }
    ignoreErrors([&] { EnableNavigation(true); });
    ignoreErrors([&] {
        const int pos = bound().absolutePosition();
        const int count = bound().recordCount();
        // A row without a position, such as one just added, shows as the one after the last: with
        // 5 rows and an unknown position the text is "6 of 6", against "3 of 5" for the third.
        const int a = pos == adPosUnknown ? count + 1 : pos;
        const int b = pos == adPosUnknown ? count + 1 : count;
        text2_->setText(QString::number(a) + " of " + QString::number(b));
    });
    // A finished move turns these off, so cmdAddNew_Click has to enable them after its call of
    // this method, not before.
    cmdUpdate_->setEnabled(false);
    cmdCancel_->setEnabled(false);
}

void AdoNav::EnableNavigation(bool enable) {
    Trap t(kModule, "EnableNavigation");
    auto setMoves = [&](bool back, bool forward) {
        cmdMovePrevious_->setEnabled(back);
        cmdMoveFirst_->setEnabled(back);
        cmdMoveNext_->setEnabled(forward);
        cmdMoveLast_->setEnabled(forward);
    };
    if (!enable) {
        setMoves(false, false);
    } else {
        // Starts as true, so a count that cannot be read is treated like a set of one row, with
        // nowhere to move.
        bool small = true;
        t.step([&] { small = bound().recordCount() <= 1; });
        if (t.left()) return;
        if (small) {
            setMoves(false, false);
        } else {
            t.step([&] {
                const int pos = bound().absolutePosition();
                const int count = bound().recordCount();
                // With 5 rows, position 1 disables First and Previous, and position 5 disables
                // Next and Last.
                setMoves(pos != 1, pos != count);  // a position of -1 enables all four
            });
            if (t.left()) return;
        }
    }
    // Delete is worked out on every path that gets here, even when the moves are being disabled:
    // it needs at least one row and canDelete_. A failed count leaves it off.
    bool none = true;
    ignoreErrors([&] { none = bound().recordCount() < 1; });
    cmdDelete_->setEnabled(!none && canDelete_);
}

// --- moves ---------------------------------------------------------------------------------

void AdoNav::cmdMoveFirst_Click() {
    // A failed move is ignored; the display is refreshed and the signal sent regardless, so a
    // listener cannot take FirstRecord as proof of a move.
    ignoreErrors([&] { bound().moveFirst(); });
    rs_MoveComplete();
    emit FirstRecord();
}

void AdoNav::cmdMovePrevious_Click() {
    ignoreErrors([&] { bound().movePrevious(); });
    rs_MoveComplete();
    emit PreviousRecord();
    // Tested after the signal, so that the position left by directly connected listeners counts.
    // If it cannot be read, the button goes off.
    bool atStart = true;
    ignoreErrors([&] { atStart = bound().bof(); });
    if (atStart) cmdMovePrevious_->setEnabled(false);
}

void AdoNav::cmdMoveNext_Click() {
    ignoreErrors([&] { bound().moveNext(); });
    rs_MoveComplete();
    emit NextRecord();
    bool atEnd = true;
    ignoreErrors([&] { atEnd = bound().eof(); });
    if (atEnd) cmdMoveNext_->setEnabled(false);
}

void AdoNav::cmdMoveLast_Click() {
    ignoreErrors([&] { bound().moveLast(); });
    rs_MoveComplete();
    emit LastRecord();
}

// --- adding, changing, storing, discarding ---------------------------------------------------

void AdoNav::cmdAddNew_Click() {
    // Remembers the row to return to if the new one is cancelled; 0 means there was none. When the
    // position is over 32767 the throw leaves the earlier addNewPosition_ in place.
    ignoreErrors([&] {
        if (bound().recordCount() >= 1) {
            const int pos = bound().absolutePosition();
            if (pos > 32767) throwOverflow();  // the old 16-bit position: the step is skipped
            addNewPosition_ = pos;
        } else {
            addNewPosition_ = 0;
        }
    });
    if (ignoreErrors([&] { bound().addNew(); })) rs_MoveComplete();
    isNewRecord_ = true;
    // Listeners get the recordset itself and can fill in the new row here.
    emit OnAddNew(rs_);
    cmdUpdate_->setEnabled(true);
    cmdCancel_->setEnabled(true);
    // Lets waiting events run first, since their handlers may change rows or dirty_, which the
    // test below reads.
    QApplication::processEvents();
    QApplication::processEvents();
    bool keep = true;
    ignoreErrors([&] {
        const int count = bound().recordCount();
        // Add New stays enabled while the set is empty or nothing is dirty: 5 rows with a changed
        // field turn it off, 5 rows without one do not.
        keep = count == 0 || (count > 0 && !dirty_);
    });
    cmdAddNew_->setEnabled(keep);
}

void AdoNav::rs_WillChangeField() {
    trap(kModule, "rs_WillChangeField", [&] {
        cmdUpdate_->setEnabled(true);
        cmdCancel_->setEnabled(true);
    }, [&] { setDirty(true); });
}

// The bar is marked before the value is written, so an error from setValue reaches the caller with
// Update and Cancel already enabled.
void AdoNav::setField(const std::string& name, const Value& value) {
    rs_WillChangeField();
    bound().setValue(name, value);
}

void AdoNav::Update() {
    ignoreErrors([&] {
        Recordset& r = bound();
        // This leaves only the filling of Nulls; the store below is still tried.
        if (r.bof() || r.eof()) return;
        for (int i = 0; i < r.fieldCount(); ++i) {
            // Each field has its own guard, so one that refuses the 0 does not keep the rest from
            // being filled.
            if (zeroWhenNull(r.field(i).type) && r.value(i).isNull())
                ignoreErrors([&] { r.setValue(i, Value(static_cast<int16_t>(0))); });
        }
    });
    // A row that could not be stored stays pending and the user is told: the bar keeps its
    // editing state, so the changes are neither lost nor shown as stored.
    bool stored = false;
    Trap t(kModule, "Update");
    t.step([&] {
        bound().update();
        stored = true;
    });
    if (!stored) return;
    isNewRecord_ = false;
    // Clearing the mark also brings back the moves and Add New, so it must wait until the store
    // has succeeded.
    setDirty(false);
    cmdUpdate_->setEnabled(false);
    cmdCancel_->setEnabled(false);
}

// Callers that want their old row back must read the position before this call and move
// afterwards.
void AdoNav::requery() {
    // The rows are read again as they were stored: pending changes go, the first row is current.
    bound().cancelBatch();
    rs_MoveComplete();
}

void AdoNav::Cancel() {
    Trap t(kModule, "Cancel");
    const bool wasNew = isNewRecord_;
    int32_t saved = 0;
    // An existing row's position is read before anything is discarded, because requery goes to the
    // first row. For a new row cmdAddNew_Click has already kept the place.
    if (!wasNew) {
        if (!t.step([&] {
                const int pos = bound().absolutePosition();
                if (pos > 32767) throwOverflow();
                saved = pos;
            }))
            return;
    }
    isNewRecord_ = false;
    if (!t.step([&] { setDirty(false); })) return;
    if (!t.step([&] { bound().cancelUpdate(); })) return;
    if (!t.step([&] { requery(); })) return;
    const bool moved = t.step([&] {
        // The move counts from the first row, where requery ends: a saved position of 4 needs
        // move(3). A new row added from position 1 needs no move.
        if (wasNew && addNewPosition_ > 1) {
            bound().move(addNewPosition_ - 1);
            rs_MoveComplete();
        } else if (!wasNew && saved >= 1) {
            bound().move(saved - 1);
            rs_MoveComplete();
        }
    });
    if (!moved) return;
    // Needed although rs_MoveComplete does the same, because that method returns early when no row
    // is left.
    cmdUpdate_->setEnabled(false);
    cmdCancel_->setEnabled(false);
}

void AdoNav::cmdDelete_Click() {
    {
        Trap t(kModule, "cmdDelete_Click");
        // A count that cannot be read is treated as no records, so nothing is deleted on a guess.
        bool none = true;
        t.step([&] { none = bound().recordCount() < 1; });
        if (t.left()) return;
        if (none) {
            MessageService::show("No record(s) to delete", MsgButtons::OK, MsgIcon::Information, programTitle());
            return;
        }
    }
    if (MessageService::show("Do you really want to delete?", MsgButtons::YesNo, MsgIcon::Question, "Delete?") !=
        answer::Yes)
        return;
    // A new row not yet stored is discarded through Cancel instead of being deleted; listeners
    // still get OnDeleteRecord.
    if (isNewRecord_) {
        ignoreErrors([&] { Cancel(); });
        ignoreErrors([&] { EnableNavigation(true); });
        emit OnDeleteRecord();
        return;
    }
    // A delete that the database refuses is told, and nothing after it runs as if it had landed.
    int before = 0;
    bool deleted = false;
    Trap t(kModule, "cmdDelete_Click");
    t.step([&] {
        // The position is taken while the row still exists, and the flag is set last, so an error
        // in any of these calls leaves deleted false.
        before = bound().absolutePosition();
        bound().deleteRow();
        bound().update();
        deleted = true;
    });
    if (!deleted) return;
    ignoreErrors([&] {
        Recordset& r = bound();
        // The count is taken after the delete. Removing row 5 of 5 gives before = 5 and count = 4,
        // so the new last row is chosen; removing row 2 gives 2 against 4 and moves on to the
        // next.
        const int count = r.recordCount();
        if (count <= 1) r.moveFirst();
        else if (before >= count) r.moveLast();  // the last row went: its new last one
        else r.moveNext();                      // the row that followed the deleted one
    });
    rs_MoveComplete();
    ignoreErrors([&] { EnableNavigation(true); });
    emit OnDeleteRecord();
}

void AdoNav::cmdRefresh_Click() {
    ignoreErrors([&] {
        const int32_t saved = bound().absolutePosition();
        requery();
        // The new set may be shorter: a saved position of 7 with 5 rows goes to the last row,
        // while 3 becomes move(2) from the first.
        if (saved <= bound().recordCount()) {
            bound().move(saved - 1);
        } else {
            bound().moveLast();
        }
        rs_MoveComplete();
    });
}

// --- properties ----------------------------------------------------------------------------

void AdoNav::setDirty(bool value) {
    dirty_ = value;
    if (value) {
        EnableNavigation(false);  // Add New keeps its state
    } else {
        // EnableNavigation does not touch Add New, so it is restored here, and only as far as
        // canAdd_ allows.
        EnableNavigation(true);
        cmdAddNew_->setEnabled(canAdd_);
    }
}

void AdoNav::setCanAdd(bool value) {
    canAdd_ = value;
    cmdAddNew_->setEnabled(value);
    emit propertyChanged("CanAdd");
}

void AdoNav::setCanDelete(bool value) {
    canDelete_ = value;
    // Sets the button from the flag alone; the next EnableNavigation also takes the number of rows
    // into account.
    cmdDelete_->setEnabled(value);
    emit propertyChanged("CanDelete");
}

// The same defaults as in readProperties and writeProperties; change all three together. The
// buttons are not touched here.
void AdoNav::initProperties() {
    canAdd_ = true;
    canDelete_ = false;
}

// A missing key means the default, which is how writeProperties stores one. No propertyChanged is
// sent for values read back.
void AdoNav::readProperties(const QVariantMap& saved) {
    canAdd_ = saved.value("CanAdd", true).toBool();
    cmdAddNew_->setEnabled(canAdd_);
    canDelete_ = saved.value("CanDelete", false).toBool();
    cmdDelete_->setEnabled(canDelete_);
}

// Only values that differ from the defaults are kept; removing the key also clears one left from
// an earlier save, which would otherwise be read back.
void AdoNav::writeProperties(QVariantMap& saved) const {
    if (canAdd_) saved.remove("CanAdd");
    else saved.insert("CanAdd", false);
    if (!canDelete_) saved.remove("CanDelete");
    else saved.insert("CanDelete", true);
}

}  // namespace corvanta
