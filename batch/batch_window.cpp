#include "batch/batch_window.h"

#include <QApplication>
#include <QDateTime>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>

#include "batch/run_record.h"
#include "batch/sequences.h"
#include "batch/storage_failure.h"
#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/outer_size.h"
#include "core/design_layout.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "core/window_placement.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/framework/numeric_box.h"

namespace corvanta::batch {

namespace {

constexpr int kBarTwips = 7815;
// The step captions a window remembers as fitted; past that it starts afresh.
constexpr qsizetype kRememberedFits = 1024;

GlobalParam& gp() { return app().gGlobalParam; }

bool hasRows(const BoundSql& q) {
    auto rs = openQuery(q);
    return rs && !rs->eof();
}

void letEventsRun() { QCoreApplication::processEvents(); }

QLabel* label(DesignLayout* places, const char* name, const char* text, int x, int y, int w, int h) {
    auto* l = new QLabel(QString::fromUtf8(text), places->parentWidget());
    l->setObjectName(name);
    places->place(l, x, y, w, h);
    return l;
}

}  // namespace

BatchWindow::BatchWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmBatch");
    setWindowTitle("Calculate Revenue Limit ");
    // The form's places; a text the desktop's font makes larger widens its control and moves the
    // controls beside and below it on as far as it needs, and the window with them.
    places_ = new DesignLayout(this);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto* inFrame1 = new DesignLayout(Frame1);
    captionPlaces_ = inFrame1;
    label(inFrame1, "Label1", "Select Revenue Limit Calculation Type", 120, 300, 3600, 300);
    cboBatch = new QComboBox(Frame1);
    cboBatch->setObjectName("cboBatch");
    inFrame1->place(cboBatch, 3840, 240, 4000, 330);
    lblStatus = label(inFrame1, "lblStatus", "", 120, 900, 7800, 300);
    lblBatchName = label(inFrame1, "lblBatchName", "", 120, 1450, 6600, 300);
    captionMeasure_ = new QLabel(Frame1);
    captionMeasure_->hide();
    lblPercent = label(inFrame1, "lblPercent", "", 6840, 1450, 1000, 300);
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* Picture1 = new QFrame(Frame1);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameShape(QFrame::Box);
    inFrame1->place(Picture1, 120, 2200, kBarTwips, 170);
    places_->place(Frame1, 120, 60, 8090, 2535);
    Shape1 = new QFrame(Picture1);
    Shape1->setObjectName("Shape1");
    Shape1->setStyleSheet("background-color: #000080;");
    Shape1->setGeometry(0, 0, 0, twips(170));

    auto button = [this](const char* name, const char* text, int top) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        places_->place(b, 8400, top, 1335, 400);
        return b;
    };
    cmdStart = button("cmdStart", "&Start", 150);
    cmdDelete = button("cmdDelete", "&Delete", 650);
    cmdAbort = button("cmdAbort", "&Abort", 1150);
    cmdTax = button("cmdTax", "&Tax param", 1650);
    cmdClose = button("cmdClose", "&Close", 2150);

    Frame2 = new QGroupBox("Tax Parameters", this);
    Frame2->setObjectName("Frame2");
    auto* inFrame2 = new DesignLayout(Frame2);
    auto box = [inFrame2](const char* name, const char* labelName, const char* caption, int top, const char* format) {
        label(inFrame2, labelName, caption, 240, top, 3900, 300);
        label(inFrame2, (std::string(labelName) + "Dollar").c_str(), "$", 4300, top, 200, 300);
        auto* b = new screens::NumericBox(inFrame2->parentWidget());
        b->setObjectName(name);
        b->setAccessibleName(caption);
        b->setDisplayFormat(format, 0);
        b->setDigits(12);
        inFrame2->place(b, 4500, top - 30, 2200, 330);
        return b;
    };
    txtLocRev = box("txtLocRev", "Label2", "Local Property Taxes", 360, "#,##0");
    txtMisc = box("txtMisc", "Label3", "Miscellaneous Funds 50%", 820, "#,##0");
    txtTotCharter = box("txtTotCharter", "Label4", "Total Charter Schools in Lieu Taxes", 1280, "#,##0;(#,##0)");
    places_->place(Frame2, 120, 2760, 8090, 1700);
    fitWidth();

    txtTotCharter->installEventFilter(this);
    connect(cmdStart, &QPushButton::clicked, this, &BatchWindow::cmdStart_Click);
    connect(cmdAbort, &QPushButton::clicked, this, &BatchWindow::cmdAbort_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &BatchWindow::cmdDelete_Click);
    connect(cmdTax, &QPushButton::clicked, this, &BatchWindow::cmdTax_Click);
    connect(cmdClose, &QPushButton::clicked, this, &BatchWindow::close);
    connect(cboBatch, &QComboBox::activated, this, [this] { ResetBatchWindow(); });

    // Form_Load: the types the logon group may run, the first one selected.
    const int32_t group = gp().LogonUserGroup;
    if (group == 2) cboBatch->addItems({"County Revenue Limit", "District Revenue Limit", "Charter Revenue Limit"});
    if (group == 3) cboBatch->addItems({"District Revenue Limit", "Charter Revenue Limit"});
    if (group == 4) cboBatch->addItem("Charter Revenue Limit");
    if (cboBatch->count() > 0) cboBatch->setCurrentIndex(0);
    if (group == 3) fillTaxBoxes();
    else cmdTax->setEnabled(false);
    ResetBatchWindow();
    // Runs of this county, year and period that did not finish left their results incomplete.
    trap("frmBatch", "Form_Load", [&] {
        const std::string unfinished = unfinishedRunsMessage(gAdoUtils().Conn(), gp());
        if (!unfinished.empty()) MessageService::exclamation(unfinished);
    });
}

BatchWindow::~BatchWindow() = default;

std::string BatchWindow::batchType() const {
    return cboBatch->currentIndex() < 0 ? std::string() : cboBatch->currentText().toStdString();
}

void BatchWindow::fillTaxBoxes() {
    trap("frmBatch", "Form_Load", [&] {
        const GlobalParam& g = gp();
        auto rs = openQuery({"SELECT * FROM DistLoRev WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                             "AND SCHOOL_ID = ? AND COUNTY_ID = ?",
                             {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.DistrictID), Value(g.SchoolId),
                              Value(g.CountyID)}});
        auto text = [&](const char* column) {
            if (!rs || rs->eof()) return QStringLiteral("0");
            const Value v = rs->value(column);
            return v.isNull() ? QStringLiteral("0") : QString::fromStdString(textOf(v));
        };
        txtLocRev->setValue(text("LoPropTax"));
        txtMisc->setValue(text("MiscFund"));
    });
}

// The heights of the Part are the outer window's. The tax parameters show only in the taller
// window: in the other, grown for the desktop's font as far as the buttons need, their frame's top
// would show at its foot.
void BatchWindow::setHeightTwips(int t) {
    Frame2->setVisible(t >= kTaxHeight);
    setFixedHeight(places_->grownHeight(twips(insideHeightTwips(t))));
}

// The caption goes to its label as fitWidth shows it, whole or cut: a caption cut to the room kept
// never stands whole in the label first, which would lay the window out twice.
void BatchWindow::showStep(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    if (text != caption_ || lblBatchName->text() != shownCaption_) {
        caption_ = text;
        shownCaption_ = lblBatchName->text();
        fittedFor_.reset();
    }
    fitWidth();
}

// A caption, and each cut of it tried, is measured by a hidden label of its own as the caption's
// label would show it, once for the program (by its text and font).
int BatchWindow::textWidth(const QString& text) const {
    static QHash<std::pair<QString, QFont>, int> widths;
    const std::pair<QString, QFont> key{text, lblBatchName->font()};
    if (const auto known = widths.constFind(key); known != widths.cend()) return *known;
    captionMeasure_->setFont(lblBatchName->font());
    captionMeasure_->setText(text);
    if (widths.size() >= kRememberedFits) widths.clear();
    return *widths.insert(key, captionMeasure_->sizeHint().width() + 1);
}

// The step caption changes while the window is open. The window widens for a caption that needs
// more room, within the screen, and keeps that width until it is reset, so that it does not narrow
// and widen again at every step; where the screen has no room for the whole caption it is cut
// within the room there is (the whole caption in its tool tip). The buttons so stay in their column
// at the window's right.
void BatchWindow::fitWidth() {
    if (fitting_) return;
    fitting_ = true;
    if (lblBatchName->text() != shownCaption_) {
        caption_ = lblBatchName->text();
        fittedFor_.reset();
    }
    const QSize design(twips(9900), 0);
    // The screen's room, looked up again only where the window moved, was resized, framed or
    // shown, or its screen's area changed.
    const QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (const Room at{geometry(), frameGeometry(), screen ? screen->availableGeometry() : QRect(), isVisible()};
        at != roomAt_) {
        area_ = availableScreenArea(this);
        const QMargins frame = windowFrameMargins(*this);
        room_ = area_.width() - frame.left() - frame.right();
        roomAt_ = at;
    }
    const QRect& area = area_;
    const int room = room_;
    // The caption is measured and cut once for its text, font and screen: a window that changed
    // nothing of them leaves it alone, so that its own changes ask for no further layout.
    const FitFor fitFor{room, lblBatchName->font()};
    // A run shows the same captions for every LEA: each is fitted once for the width kept so far.
    const bool roomChanged = fitFor != fitsFor_;
    if (roomChanged) {
        fits_.clear();
        fitsFor_ = fitFor;
        captionCut_ = false;
    }
    const std::pair<QString, int> fitKey{caption_, captionWidth_};
    bool refit = layoutAsked_;  // whether the window's width may have to change
    layoutAsked_ = false;
    // Cuts the caption within the width kept for it until the window, `width` wide, has room on the
    // screen, or the caption is down to its place of the form (the caption's room and the window's
    // width go together but for a pixel here and there).
    // The caption cut to show within `width` (the label may need a pixel or two more than the
    // text's advance).
    auto cutTo = [&](int width) {
        QString cut;
        for (int target = width - 1; target > 0; --target) {
            cut = lblBatchName->fontMetrics().elidedText(caption_, Qt::ElideRight, target);
            if (textWidth(cut) <= width) break;
        }
        lblBatchName->setText(cut);
    };
    auto shown = [&] {
        shownCaption_ = lblBatchName->text();
        lblBatchName->setToolTip(shownCaption_ != caption_ ? caption_ : QString());
        // (A width kept where a caption was cut is the screen's room.)
        captionCut_ = captionCut_ || shownCaption_ != caption_;
    };
    auto cutToRoom = [&](int width) {
        for (int tries = 0; !area.isEmpty() && width > room && captionWidth_ > twips(6600) && tries < 8; ++tries) {
            captionWidth_ = std::max(twips(6600), captionWidth_ - std::max(1, width - room));
            cutTo(captionWidth_);
            captionPlaces_->keepWidth(lblBatchName, captionWidth_);
            width = places_->grownSize(design).width();
        }
        shown();
    };
    if (const auto known = fits_.constFind(fitKey); fitFor != fittedFor_ && known != fits_.cend()) {
        refit = refit || known->width != captionWidth_;  // (a caption shown whole or cut needs no more)
        if (lblBatchName->text() != known->shown) lblBatchName->setText(known->shown);
        captionWidth_ = known->width;
        captionPlaces_->keepWidth(lblBatchName, captionWidth_);
        shown();
        fittedFor_ = fitFor;
    } else if (fitFor != fittedFor_) {
        const int kept = captionWidth_;
        if (captionCut_ && !refit && !roomChanged && textWidth(caption_) > kept) {
            // The window stands at the screen's room, the caption cut to it: a longer one is cut
            // to the same width, laying nothing out.
            cutTo(kept);
            shown();
        } else {
            if (lblBatchName->text() != caption_) lblBatchName->setText(caption_);
            captionWidth_ = std::max(captionWidth_, textWidth(caption_));
            captionPlaces_->keepWidth(lblBatchName, captionWidth_);
            // A caption within the width kept so far, for the same room and font, leaves the
            // window as wide as it was, within the screen.
            refit = refit || roomChanged || captionWidth_ != kept;
            cutToRoom(refit ? places_->grownSize(design).width() : 0);
        }
        fittedFor_ = fitFor;
        if (fits_.size() >= kRememberedFits) fits_.clear();
        fits_.insert(fitKey, {shownCaption_, captionWidth_});
    }
    if (refit) {
        int width = places_->grownSize(design).width();
        if (width > room && captionWidth_ > twips(6600) && !area.isEmpty()) {
            // Another text of the caption's frame grew (the percentage): the caption is cut again
            // for what is left, and the fits so far, made beside the narrower text, hold no more.
            cutToRoom(width);
            fits_.clear();
            fits_.insert({caption_, captionWidth_}, {shownCaption_, captionWidth_});
            width = places_->grownSize(design).width();
        }
        if (this->width() != width || minimumWidth() != maximumWidth()) setFixedWidth(width);
    }
    places_->activate();  // the controls at their places at once, also where the width stays
    fitting_ = false;
}

bool BatchWindow::event(QEvent* e) {
    const bool handled = QDialog::event(e);
    // A text or the font changed: the caption and the window follow.
    if (e->type() == QEvent::LayoutRequest) {
        layoutAsked_ = true;
        fitWidth();
    }
    return handled;
}

void BatchWindow::showProgress(float width, const std::string& percent) {
    barWidth_ = width;
    Shape1->setFixedWidth(twips(static_cast<int>(width)));  // cut off at the box's edge
    Shape1->resize(twips(static_cast<int>(width)), Shape1->height());
    lblPercent->setText(QString::fromStdString(percent));
    // From its first percentage on, a run keeps the room of the widest it shows, so that the
    // percentages of later steps change nothing around it (the caption is fitted beside it).
    if (!percent.empty() && !percentKept_) {
        percentKept_ = true;
        captionMeasure_->setFont(lblPercent->font());
        captionMeasure_->setText(QStringLiteral("100 %"));
        captionPlaces_->keepWidth(lblPercent, captionMeasure_->sizeHint().width() + 1);
    }
}

void BatchWindow::showLea(const std::string& name) { lblStatus->setText(QString::fromStdString(name)); }

void BatchWindow::setButtons(bool enabled) {
    cmdStart->setEnabled(enabled);
    cmdClose->setEnabled(enabled);
    cmdDelete->setEnabled(enabled);
    Frame1->setEnabled(enabled);
    cboBatch->setEnabled(enabled);
}

void BatchWindow::ResetBatchWindow() {
    lblBatchName->clear();
    captionWidth_ = 0;
    captionPlaces_->keepWidth(lblBatchName, 0);
    captionCut_ = false;
    percentKept_ = false;
    captionPlaces_->keepWidth(lblPercent, 0);
    fittedFor_.reset();
    fitWidth();
    lblStatus->clear();
    lblPercent->clear();
    cmdAbort->setEnabled(false);
    AbortRequested = false;
    setButtons(true);
    const bool tax = gp().LogonUserGroup == 3 && batchType() == kDistrictBatch;
    Frame2->setEnabled(tax);
    cmdTax->setEnabled(tax);
    Shape1->setVisible(true);
    showProgress(0, lblPercent->text().toStdString());
    lblPercent->clear();
    setHeightTwips(kCollapsedHeight);
}

void BatchWindow::cmdTax_Click() {
    if (gp().LogonUserGroup != 3) return;
    setHeightTwips(kTaxHeight);
    if (gp().ReportPeriod != 3) Utilities::DisableControl(txtMisc);
    txtLocRev->setFocus();
}

bool BatchWindow::startChecks() {
    const GlobalParam& g = gp();
    const std::string type = batchType();
    if (cboBatch->currentIndex() < 0) {
        MessageService::show("Please select a Batch process type!", MsgButtons::OK, MsgIcon::Question);
        return false;
    }
    if (type == kDistrictBatch) {
        BoundSql scope{g.LogonUserGroup == 3 ? " school_district_id = ? and" : "", {}};
        if (g.LogonUserGroup == 3) scope.params.push_back(Value(g.DistrictID));
        scope += {" COUNTY_ID=?  and fiscal_year = ? and period_id = ?",
                  {Value(g.CountyID), Value(g.ReportYear), Value(g.ReportPeriod)}};
        bool present = false, selected = false;
        for (const char* table : {"brl_sd_nshs_ada", "brl_sd_nses_ada"}) {
            auto rs = openQuery(BoundSql{std::string("Select * from ") + table + " where ", {}} += scope);
            if (!rs || rs->eof()) continue;
            present = true;
            rs->setFilter("FundingModel = 0");
            if (!rs->eof()) selected = true;
        }
        if (present && !selected &&
            MessageService::question(
                "There were no selections made in the Small School Funding Model.  \r\n"
                "If you have necessary small schools that should be funded using the small school funding model, "
                "please make appropriate selections in the Small School Funding Model located in the Tools menu. \r\n"
                "Click Yes to Continue Processing or No to Exit Processing") != answer::Yes)
            return false;
    }
    if (g.LogonUserGroup == 3 && type == kDistrictBatch && Val(txtLocRev->value().toStdString()) <= 0) {
        MessageService::information("Local Property Taxes is required!");
        cmdTax->setEnabled(true);
        return false;
    }
    if (g.LogonUserGroup == 2 && (type == kCountyBatch || type == kDistrictBatch)) {
        const BoundSql scope{" COUNTY_ID=?  and fiscal_year = ? and period_id = ?",
                             {Value(g.CountyID), Value(g.ReportYear), Value(g.ReportPeriod)}};
        const bool county = type == kDistrictBatch || g.CountyID == 2 ||
                            hasRows(BoundSql{"Select * from tax where taxtype =0 and ", {}} += scope);
        const bool district = hasRows(BoundSql{"Select * from tax where taxtype =1 and ", {}} += scope);
        const char* text = !county && !district ? "Local Property Taxes is required! for County and District to continue the process"
                           : !district          ? "Local Property Taxes is required! for District to continue the process"
                           : !county            ? "Local Property Taxes is required! for County to continue the process"
                                                : nullptr;
        if (text) {
            MessageService::information(text);
            return false;
        }
    }
    // The calculation engine must exist before anything is cleared: a run without it would only
    // store uncalculated rows over the results it deleted.
    engine_ = engineLoader().createCalculate(gCalculateProgID());
    if (!engine_) {
        MessageService::exclamation("Cannot create calculation object");
        return false;
    }
    engine_->setKeepStateParameters(true);
    engine_->shareConnection(gAdoUtils().connection());
    return true;
}

void BatchWindow::cmdStart_Click() {
    // A fraction typed into a tax box is refused in its box before the run begins.
    if (!screens::NumericBox::figuresWhole(*Frame2, "The run has not been started.")) return;
    ResetBatchWindow();
    running_ = true;
    setButtons(false);
    Frame2->setEnabled(false);
    const bool taxWasEnabled = cmdTax->isEnabled();
    cmdTax->setEnabled(false);
    cmdAbort->setEnabled(false);
    AbortRequested = false;

    bool checked = false;
    trap("frmBatch", "cmdStart_Click", [&] { checked = startChecks(); });
    if (!checked) {
        // A refused start: the buttons, the type list and the tax frame come back; Tax param only
        // when the tax test refused.
        setButtons(true);
        Frame2->setEnabled(true);
        if (!cmdTax->isEnabled()) cmdTax->setEnabled(false);
        (void)taxWasEnabled;
        running_ = false;
        if (closePending_) close();
        return;
    }

    // A run changes the caption, the percentage and the LEA many times between two looks of the
    // user: the caption's frame works their places out as events run, not at every change.
    captionPlaces_->setDeferred(true);
    const auto atOnce = qScopeGuard([this] { captionPlaces_->setDeferred(false); });
    Shape1->setVisible(true);
    showProgress(0, "");
    lblBatchName->setText("Initializing...");
    Utilities::ScreenMouseEnabled(false);
    Utilities::Time_Process();
    Utilities::Time_Process();
    letEventsRun();
    Utilities::ScreenMouseEnabled(true);

    mBatchParam = GlobalParam();
    GParam = GlobalParam();
    GParam.CopyTo(mBatchParam);
    failedSteps.clear();
    runFailed = false;

    const std::string type = batchType();
    const Sequence* sequence = type == kDistrictBatch  ? &districtSequence()
                               : type == kCountyBatch  ? &countySequence()
                               : type == kCharterBatch ? &charterSequence()
                                                       : nullptr;
    if (sequence && !sequence->available) {
        MessageService::information(type + " is not yet available.");
    } else if (sequence) {
        writeRefused.clear();
        // The run is recorded before anything is cleared (the first write of the run: a database
        // that cannot be written refuses it here, and nothing changes).
        Database& db = gAdoUtils().Conn();
        int64_t runId = 0;
        try {
            // Not waited for on its own: the clearing's commit, which waits for the disk, makes it
            // durable with it (the log keeps commits in order), and without that commit nothing
            // was cleared that the record would have to tell of.
            db.setDurability(Durability::Normal);
            runId = recordRunStart(db, type, gp(),
                                   QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss").toStdString());
            db.setDurability(Durability::Full);
        } catch (...) {
            db.setDurability(Durability::Full);
            writeRefused = storageFailureOf(std::current_exception());
            if (writeRefused.empty()) throw;
            MessageService::critical(writeRefusedMessage(writeRefused, "The calculation did not start; nothing was cleared."));
        }
        if (writeRefused.empty()) ClearCalculatedResults(0);
        if (runId != 0 && !writeRefused.empty())
            MessageService::critical(
                writeRefusedMessage(writeRefused, "The old results could not be cleared; nothing was cleared or calculated."));
        if (writeRefused.empty()) {
            resultTables.clear();
            lblPercent->setText("0 %");
            lblBatchName->setText("Loading...");
            Utilities::ScreenMouseEnabled(true);
            // Batch results are recomputed by a rerun: their commits need not wait for the disk
            // (the user's own saves on this connection go back to full durability after the run).
            db.setDurability(Durability::Normal);
            bool finished = false;
            trap("frmBatch", sequence->procedure, [&] { finished = runSequence(*this, *sequence); });
            // Lost to a power cut, the end of the record would only tell of a run that did finish.
            if (finished) trap("frmBatch", sequence->procedure, [&] { recordRunEnd(db, runId, type, gp()); });
            db.setDurability(Durability::Full);
        }
        Utilities::ScreenMouseEnabled(true);
    }

    setButtons(true);
    if (gp().LogonUserGroup == 3) {
        Frame2->setEnabled(true);
        cmdTax->setEnabled(true);
    }
    cmdAbort->setEnabled(false);
    AbortRequested = false;
    mBatchParam.CopyTo(GParam);
    engine_.reset();
    running_ = false;
    if (closePending_) close();
}

void BatchWindow::cmdAbort_Click() {
    if (MessageService::question(" Are you sure you want to abort this operation?") != answer::Yes) return;
    lblBatchName->setText("Stopping ...Please wait");
    lblPercent->clear();
    Shape1->setVisible(false);
    Frame1->setEnabled(false);
    cmdStart->setEnabled(false);
    cmdClose->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdAbort->setEnabled(false);
    AbortRequested = true;
}

void BatchWindow::reject() { close(); }

// The charter in-lieu box: Enter goes to the local property taxes; a key typed over the whole
// text starts from "0"; the minus key puts the caret in front, so the sign goes first.
bool BatchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtTotCharter || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        txtLocRev->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!txtTotCharter->text().isEmpty() && txtTotCharter->selectedText() == txtTotCharter->text()) {
        txtTotCharter->setValue("0");
        txtTotCharter->selectAll();  // the key then replaces the "0"
    }
    if (key->key() == Qt::Key_Minus) txtTotCharter->setCursorPosition(0);
    return false;
}

void BatchWindow::closeEvent(QCloseEvent* event) {
    if (closePending_ && !running_) {
        event->accept();
        return;
    }
    if (cmdAbort->isEnabled()) {
        if (MessageService::question(" Are you sure you want abort this operation?") != answer::Yes) {
            event->ignore();
            return;
        }
        letEventsRun();
        mBatchParam.CopyTo(GParam);
        letEventsRun();
        AbortRequested = true;
    }
    // The window goes only once Start's handler has returned: a close during a run (confirmed
    // above) or while a run is prepared or stopping waits for it.
    if (running_) {
        closePending_ = true;
        event->ignore();
        return;
    }
    AbortRequested = false;
    event->accept();
    done(QDialog::Accepted);
}

void showBatchWindow() {
    BatchWindow w(QApplication::activeWindow());
    w.exec();
}

}  // namespace corvanta::batch
