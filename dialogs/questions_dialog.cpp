/*
 * Shows a certifier the statement and Yes/No questions for their logon group, and keeps the
 * answers with their comments in one row of TolvLeaNotes. The constructor builds a hidden frame
 * for each certifier kind from a table; the first show reveals the frame of the logon group and
 * loads its row. Yes and No then open or empty the comment boxes, and OK checks the comments and
 * writes the row through the recordset that the load left open. The caller must set the keys and
 * names before the first show, because the query uses them there.
 */
#include "dialogs/questions_dialog.h"

#include <cmath>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QVBoxLayout>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/twips.h"
#include "core/window_placement.h"
#include "dialogs/x11_stacking.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"
#include "engines/interface/recordset.h"

namespace corvanta {

namespace {

// One stored question with the object names of its controls. The message is what OK shows when the
// answer is Yes and the comment is blank.
struct QuestionSlot {
    const char* question;
    const char* yesName;
    const char* noName;
    const char* commentName;
    const char* message;
};

// One kind of certifier: the group is matched against the logon user's group, and the type is the
// value of the row's TYPE column, in the query as well as in a new row.
struct CertifierKind {
    int32_t group;
    const char* name;
    const char* caption;
    const char* type;
    int left;  // twips
    const char* statement;
    const char* verification;
    const char* verifyYes;
    const char* verifyNo;
    // The position decides the columns: index 0 is Qn1 and Qn1Comments, index 1 is Qn2. The
    // printed numbers run one ahead, since "1." is the verification, which has no column; the
    // county's "3." is thus stored in Qn2. Reordering entries would attach stored answers to other
    // questions.
    std::vector<QuestionSlot> questions;
};

constexpr char kExceptionsQuestion[] =
    "2. Do you wish to note any exceptions to the data you are certifying and submitting?";
constexpr char kExceptionsMessage[] =
    "Please provide details of any exceptions to the data you are certifying and submitting";
constexpr char kEachProgram[] = "1. Have you verified the certificate numbers for each program?";

// Built once, at the first call, and handed out by reference. Its texts are string literals, so
// the pointers that frames and slots copy from it stay valid for the whole run.
const std::vector<CertifierKind>& certifierKinds() {
    static const std::vector<CertifierKind> kinds = {
        {2, "fraCounty", "County Superintendent/Designee", "COUNTY", 500,
         "As the County Superintendent, I hereby certify in accordance with Education Code sections 41601 and "
         "42129, that to the best of my knowledge and belief, and with any exceptions noted, the data submitted "
         "herein are true and correct and that all data have been reported in accordance with state and federal "
         "laws and regulations.",
         "1. Have you verified the certificate numbers for all school districts, charters, county auditor, or "
         "SELPAs?",
         "Option1", "Option2",
         {{"2. Have you modified any of the data received from a school district or SELPA or County Auditor?",
           "optYes1County", "optNo1County", "txtQn1CommentsCounty",
           "Please provide details of any modification of data received from a school district or SELPA or County "
           "Auditor"},
          {"3. Do you wish to note any exceptions to the data you are certifying and submitting?", "optYes2County",
           "optNo2County", "txtQn2CommentsCounty", kExceptionsMessage},
          {"4. Has any school district modified the data received from any charter school?", "optYes3County",
           "optNo3County", "txtQn3CommentsCounty",
           "Please provide details of school district modified the data received from any charter school"},
          {"5. Have you modified any of the data received from any chartering entity or any charter school?",
           "optYes4County", "optNo4County", "txtQn4CommentsCounty",
           "Please provide details of any data modified by you received from any chartering entity or any charter "
           "school"}}},
        {3, "fraDistrict", "School District Superintendent/Designee", "DISTRICT", 700,
         "As the School district superintendent, I hereby certify in accordance with Education Code Section 41601 "
         "and 42129, that to the best of my knowledge and belief, and with any exceptions noted, the data submitted "
         "herein are true and correct and that all data have been reported in accordance with state and federal "
         "laws and regulations.",
         "1. Have you verified the certificate numbers for all charter schools or SELPAs?", "Option4", "Option3",
         {{kExceptionsQuestion, "optYes1District", "optNo1District", "txtQn1CommentsDistrict", kExceptionsMessage},
          {"3. Have you modified any of the data received from any charter school?", "optYes2District",
           "optNo2District", "txtQn2CommentsDistrict",
           "Please provide details of any data modified by you received from any charter school"}}},
        {4, "fraCharter", "Charter School Administrator/Designee", "CHARTER", 650,
         "As an official of the charter school who is responsible for reporting attendance, I hereby certify in "
         "accordance with 5 VAM 11966, that to the best of my knowledge and belief, and with any exceptions noted, "
         "the data submitted herein are true and correct and that all data submitted herein are reported for "
         "pupils whose attendance is eligible for public funding.",
         kEachProgram, "Option5", "Option6",
         {{kExceptionsQuestion, "optYes1Charter", "optNo1Charter", "txtQn1CommentsCharter", kExceptionsMessage}}},
        {5, "fraSELPA", "SELPA Administrator/Designee", "SELPA", 650,
         "As the SELPA Administrator, I hereby certify that to the best of my knowledge and belief, and with any "
         "exceptions noted, the data submitted herein are true and correct and that all data have been reported "
         "in accordance with state and federal laws and regulations.",
         kEachProgram, "Option9", "Option10",
         {{kExceptionsQuestion, "optYes1SELPA", "optNo1SELPA", "txtQn1CommentsSELPA", kExceptionsMessage}}},
        {7, "fraTax", "County Auditor/Designee", "TAX", 650,
         "As the County Auditor, I hereby certify that to the best of my knowledge and belief, and with any "
         "exceptions noted, the data submitted herein are true and correct and that all data have been reported "
         "in accordance with state and federal laws and regulations.",
         kEachProgram, "Option8", "Option7",
         {{kExceptionsQuestion, "optYes1Tax", "optNo1Tax", "txtQn1CommentsTax", kExceptionsMessage}}},
    };
    return kinds;
}

// The old Trim: spaces only.
bool blank(const QString& text) {
    // An empty text counts as blank, but a tab or a line break does not: "  " is blank, "\n" is
    // not.
    for (const QChar c : text)
        if (c != ' ') return false;
    return true;
}

// The database holds line ends as CR LF while the text boxes work with LF alone; "a\r\nb" is shown
// as "a\nb", and storedText turns it back.
QString shownText(const std::string& stored) {
    QString s = QString::fromStdString(stored);
    s.replace("\r\n", "\n");
    return s;
}
// Expects text as a box returns it, with bare LF. Text that already held CR LF would get a second
// CR.
std::string storedText(const QString& shown) {
    QString s = shown;
    s.replace("\n", "\r\n");
    return s.toStdString();
}

// A comment box asks for room for two lines of its text at whatever font it has, and takes what
// the frame leaves beyond that. Taking the focus (its Yes, OK's reminder, Tab), it scrolls into
// view whole where its frame's contents scroll, not only its cursor line as the view itself does;
// its top, where the view cannot hold it all.
class CommentBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    QSize sizeHint() const override { return {QPlainTextEdit::sizeHint().width(), twoLines()}; }
    // The minimum equals the hint in height, so a crowded frame cannot squeeze the box below two
    // lines; its contents grow taller than the view and scroll instead.
    QSize minimumSizeHint() const override { return {QPlainTextEdit::minimumSizeHint().width(), twoLines()}; }

protected:
    void focusInEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusInEvent(e);
        QScrollArea* view = nullptr;
        // Climbs to the nearest enclosing scroll area. A box outside one, or in one with no widget
        // yet, is left where it is.
        for (QWidget* p = parentWidget(); p && !view; p = p->parentWidget()) view = qobject_cast<QScrollArea*>(p);
        if (!view || !view->widget()) return;
        // The box's place in the coordinates of the scrolled contents, the same pixels that the
        // scroll bar counts in.
        const QRect box(mapTo(view->widget(), QPoint(0, 0)), size());
        QScrollBar* bar = view->verticalScrollBar();
        const int shown = view->viewport()->height();
        // The bottom is brought in first and the top last, so the top wins when both cannot fit.
        // With a view 100 high, at 0, and a box from 50 to 169, this line scrolls to 70 and the
        // next one back to 50.
        if (box.bottom() >= bar->value() + shown) bar->setValue(box.bottom() + 1 - shown);
        if (box.top() < bar->value()) bar->setValue(box.top());
    }

private:
    // Two lines as the box's document lays them, with the document's margin above and below: its
    // lines stand a fraction of a pixel further apart than the font's line spacing, and the box
    // scrolls the first line away where the second does not fit below it with room to spare.
    int twoLines() const {
        // Lays out a single sample line in the box's font to measure it; the letter itself does
        // not matter, only the line's height.
        QTextLayout layout(QStringLiteral("X"), font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        layout.endLayout();
        // The rounding up comes after both lines and margins are added, so no fraction is lost:
        // lines of 16.3 with a margin of 4 give 40.6, hence 41, before the frame and the viewport
        // margins.
        const qreal lineHeight = line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0);
        const QMargins m = viewportMargins();
        return int(std::ceil(2 * lineHeight + 2 * document()->documentMargin())) + 2 * frameWidth() + m.top() +
               m.bottom();
    }
};

// One Yes/No pair, exclusive, neither chosen at first.
std::pair<QRadioButton*, QRadioButton*> yesNoPair(QWidget* parent, const char* yesName, const char* noName,
                                                  QHBoxLayout* row) {
    auto* yes = new QRadioButton("Yes", parent);
    yes->setObjectName(yesName);
    auto* no = new QRadioButton("No", parent);
    no->setObjectName(noName);
    // Radio buttons under one parent exclude each other by default. All pairs of a frame share a
    // parent, so without a group for each pair, answering one question would clear the others.
    auto* group = new QButtonGroup(parent);
    group->addButton(yes);
    group->addButton(no);
    row->addWidget(yes);
    row->addWidget(no);
    return {yes, no};
}

}  // namespace

// Builds the frames for all certifier kinds, connects the answers once every slot exists, and
// reads no data; that waits for the first show.
QuestionsWindow::QuestionsWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmQuestions");
    setWindowTitle("Data modification");
    // A fixed border and no close box: OK and Cancel are the only ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    centreOnScreen(*this);
    setFixedSize(twips(9400), twips(7500));

    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setObjectName("cmdOK");
    // Stays off until a verification question is answered Yes, and goes off again at its No.
    cmdOK_->setEnabled(false);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    // Push buttons in a dialog are auto-default otherwise, and Enter could then press one of them
    // without its being chosen.
    for (QPushButton* b : {cmdOK_, cmdCancel_}) b->setAutoDefault(false);
    // Side by side at the foot's right, as large as their captions need at the desktop's font.
    const QSize button = QSize(100, 30).expandedTo(cmdOK_->sizeHint()).expandedTo(cmdCancel_->sizeHint());
    const int top = height() - 10 - button.height();
    cmdCancel_->setGeometry(width() - 8 - button.width(), top, button.width(), button.height());
    cmdOK_->setGeometry(cmdCancel_->x() - 8 - button.width(), top, button.width(), button.height());

    for (const CertifierKind& kind : certifierKinds()) {
        Frame frame;
        frame.group = kind.group;
        frame.type = kind.type;
        frame.box = new QGroupBox(kind.caption, this);
        frame.box->setObjectName(kind.name);
        frame.box->setGeometry(twips(kind.left), twips(120), twips(8535), twips(6615));
        // Frames lie over nearly the same area; only the one that Form_Load picks is shown.
        frame.box->hide();
        // The frame keeps the form's size at any font: where it cannot hold its texts whole and each
        // comment box two lines, its contents scroll.
        auto* view = new QScrollArea(frame.box);
        view->setFrameShape(QFrame::NoFrame);
        view->setWidgetResizable(true);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Its contents take the focus, never the view: a Tab lands on a control that shows it.
        view->setFocusPolicy(Qt::NoFocus);
        (new QVBoxLayout(frame.box))->addWidget(view);
        // Created without a parent: setWidget below hands it to the scroll area, which owns it
        // from then on.
        auto* contents = new QWidget;
        auto* layout = new QVBoxLayout(contents);
        layout->setContentsMargins(0, 0, 0, 0);

        auto* statement = new QLabel(kind.statement, contents);
        statement->setWordWrap(true);
        layout->addWidget(statement);

        auto* verifyRow = new QHBoxLayout;
        auto* verifyLabel = new QLabel(kind.verification, contents);
        verifyLabel->setWordWrap(true);
        verifyRow->addWidget(verifyLabel, 1);
        auto [verifyYes, verifyNo] = yesNoPair(contents, kind.verifyYes, kind.verifyNo, verifyRow);
        layout->addLayout(verifyRow);
        // The verification answer is not stored: it only governs OK.
        connect(verifyYes, &QRadioButton::toggled, this, [this](bool on) {
            if (on) cmdOK_->setEnabled(true);
        });
        connect(verifyNo, &QRadioButton::toggled, this, [this](bool on) {
            if (on) cmdOK_->setEnabled(false);
        });

        for (const QuestionSlot& s : kind.questions) {
            Slot slot;
            auto* row = new QHBoxLayout;
            auto* question = new QLabel(s.question, contents);
            question->setWordWrap(true);
            row->addWidget(question, 1);
            std::tie(slot.yes, slot.no) = yesNoPair(contents, s.yesName, s.noName, row);
            layout->addLayout(row);
            slot.comments = new CommentBox(contents);
            slot.comments->setObjectName(s.commentName);
            slot.comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Tab moves on to the next control rather than typing a tab character into the
            // comment.
            slot.comments->setTabChangesFocus(true);
            slot.comments->setEnabled(false);
            // The stretch shares the frame's spare height among the comment boxes, as the question
            // rows have none.
            layout->addWidget(slot.comments, 1);
            slot.message = s.message;
            frame.answers.push_back(slot);
        }
        layout->addStretch(0);
        view->setWidget(contents);
        frames_.push_back(std::move(frame));
    }

    // The answer pairs: Yes opens the comment with the comment stored at load, No empties it.
    for (Frame& frame : frames_) {
        for (size_t k = 0; k < frame.answers.size(); ++k) {
            // Points into the frame's answers, which the connections below keep using. Nothing may
            // be added to or removed from them after this.
            Slot* slot = &frame.answers[k];
            connect(slot->yes, &QRadioButton::toggled, this, [this, slot, k](bool on) {
                // A change of answer toggles both buttons of the pair, one off and one on; acting
                // on the switch-on alone runs each handler once.
                if (on) answerYes(*slot, k);
            });
            connect(slot->no, &QRadioButton::toggled, this, [this, slot](bool on) {
                if (on) answerNo(*slot);
            });
        }
    }

    // A control that Tab brings the focus to from outside its frame's view (from Cancel, say) comes
    // into view; a comment box brings itself into view whole.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The focus can also go to nothing or to another window's control. The latter lies in none
        // of this dialog's views and so moves none of them.
        if (!now || dynamic_cast<CommentBox*>(now)) return;
        for (QScrollArea* view : findChildren<QScrollArea*>())
            if (view->widget() && view->widget()->isAncestorOf(now)) view->ensureWidgetVisible(now, 0, 0);
    });
    connect(cmdOK_, &QPushButton::clicked, this, &QuestionsWindow::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QuestionsWindow::cmdCancel_Click);
}

QuestionsWindow::~QuestionsWindow() = default;

// The ids are turned to whole numbers here, once, and serve both as the query's parameters and as
// the keys of a new row. A change after the first show would not reload the answers.
void QuestionsWindow::setCtyId(const Value& v) { CtyId_ = CLng(v); }
void QuestionsWindow::setDistid(const Value& v) { distid_ = CLng(v); }
void QuestionsWindow::setPeriodId(const Value& v) { PeriodId_ = CLng(v); }
void QuestionsWindow::setYearId(const Value& v) { YearId_ = CLng(v); }
void QuestionsWindow::setSchId(const Value& v) { SchId_ = CLng(v); }
void QuestionsWindow::setSchDistName(const Value& v) { SchDistName_ = CStr(v); }
void QuestionsWindow::setSchName(const Value& v) { SchName_ = CStr(v); }

// Answers nullptr for a group without a frame, such as 6, so callers must test the result. The
// group is read anew at each call.
QuestionsWindow::Frame* QuestionsWindow::logonFrame() {
    const int32_t group = app().gGlobalParam.LogonUserGroup;
    for (Frame& f : frames_)
        if (f.group == group) return &f;
    return nullptr;
}

// Puts back the comment as loaded, not as last typed: after "abc" was loaded and edited to "abcd",
// No and then Yes give "abc" again. During the load it does nothing, because Form_Load fills the
// boxes itself.
void QuestionsWindow::answerYes(Slot& slot, size_t k) {
    if (LoadMarker == "LOAD") return;
    // Must come before setFocus, since a disabled widget does not take the focus.
    slot.comments->setEnabled(true);
    slot.comments->setPlainText(shownText(StoredComments[k]));
    slot.comments->setFocus();
}

// Leaves StoredComments alone, so a later Yes can restore the loaded text. Unlike answerYes it
// also runs during the load, which is why Form_Load sets a box's text after its answer.
void QuestionsWindow::answerNo(Slot& slot) {
    slot.comments->clear();
    slot.comments->setEnabled(false);
}

void QuestionsWindow::showEvent(QShowEvent* e) {
    decorateWithTitleOnly(*this);
    QDialog::showEvent(e);
    if (!loaded_) {
        // Set before the load, so that a show event arriving while it runs cannot start a second
        // one. Showing the same dialog again keeps the answers it has.
        loaded_ = true;
        Form_Load();
    }
}

void QuestionsWindow::keyPressEvent(QKeyEvent* e) {
    // QDialog would reject on Escape by itself, closing the dialog without cmdCancel_Click and so
    // without setting gQuestionsCancelled.
    if (e->key() == Qt::Key_Escape) {  // no close box and no cancel key: the buttons decide
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Spontaneous events come from the window system; a close requested by the program itself still
// goes through.
void QuestionsWindow::closeEvent(QCloseEvent* e) {
    // A window manager that draws a close box all the same: OK and Cancel decide, as without one.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Shows the logon group's frame, reads its row and sets answers and comments from it.
// AnswerRecordset stays open afterwards, as cmdOK_Click writes through it.
void QuestionsWindow::Form_Load() {
    Frame* frame = logonFrame();
    if (frame) frame->box->show();
    // Holds answerYes back while the answers are set below; otherwise each stored Yes would fill
    // its box from StoredComments before that entry is loaded, and pull the focus to itself.
    LoadMarker = "LOAD";

    std::string sql =
        "Select * from TolvLeaNotes where  county_id = ? and school_district_id = ? and fiscal_year=? and "
        "period_id=? AND SCHOOL_ID = ?";
    // The order must follow the question marks of the statement: county, district, year, period,
    // school, and then the type if there is a frame.
    std::vector<Value> params{Value(CtyId_), Value(distid_), Value(YearId_), Value(PeriodId_), Value(SchId_)};
    if (frame) {
        sql += " and type = ? ";
        params.push_back(Value(frame->type));
    }
    // The reads and writes report their own failures, as the recordset services do.
    trap("clsDataAccess", "GetRecordset", [&] {
        DataAccess da;
        AnswerRecordset = da.GetRecordset(sql, gConnectString(), gAdoUtils().connection(), false, params);
    });

    // No recordset counts the same as no row. The null test has to stand first, as the other two
    // use the recordset.
    const bool noRow = !AnswerRecordset || AnswerRecordset->recordCount() < 1 || AnswerRecordset->eof();
    if (noRow) {
        for (Frame& f : frames_) {
            for (Slot& s : f.answers) {
                // A new certification starts with No everywhere, in the hidden frames too. The
                // verification pair is left unanswered, so OK remains off.
                s.no->setChecked(true);
                s.comments->clear();
                s.comments->setEnabled(false);
            }
        }
        StoredComments = {};
    } else if (frame) {
        for (size_t k = 0; k < frame->answers.size(); ++k) {
            Slot& s = frame->answers[k];
            const std::string n = std::to_string(k + 1);
            const Value answer = AnswerRecordset->value("Qn" + n);
            // Only a numeric 1 is a Yes; Null, an empty value, text that is no number, 0 and 2 all
            // give No. The tests before CDbl keep it from values it could not convert.
            const bool yes = !answer.isNull() && !answer.isEmpty() && IsNumeric(answer) && CDbl(answer) == 1;
            (yes ? s.yes : s.no)->setChecked(true);
            StoredComments[k] = textOf(AnswerRecordset->value("Qn" + n + "Comments"));
            // Has to follow setChecked above: choosing No runs answerNo, which clears the box.
            s.comments->setPlainText(shownText(StoredComments[k]));
        }
    }
    for (Frame& f : frames_)
        for (Slot& s : f.answers) s.comments->setEnabled(!blank(s.comments->toPlainText()));
    // From here on a Yes by the user opens and fills its comment box.
    LoadMarker.clear();
}

// Checks the comments, writes the row and closes with Accepted, in that order; a missing comment
// or a failed store leaves the dialog open with its answers.
void QuestionsWindow::cmdOK_Click() {
    AppState& a = app();
    a.gQuestionsCancelled = false;
    Frame* frame = logonFrame();
    if (frame) {
        for (Slot& s : frame->answers) {
            // Checked for all questions before anything is written. The first Yes with a blank
            // comment stops here, with the focus in its box, so the user is reminded of one at a
            // time.
            if (s.yes->isChecked() && blank(s.comments->toPlainText())) {
                MessageService::information(s.message);
                s.comments->setFocus();
                return;
            }
        }
    }
    bool stored = false;
    trap("clsDataAccess", "SubmitRecordset", [&] {
        // Thrown inside the trap so that a load which gave no recordset is reported like a failed
        // write, and stored stays false.
        if (!AnswerRecordset) throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
        Recordset& rs = *AnswerRecordset;
        // The load's test for a missing row, made again: it decides between adding and updating.
        // The keys, names and type are written only to a new row; an existing one keeps its own
        // and gets just the answers.
        if (rs.recordCount() < 1 || rs.eof()) {
            rs.addNew();
            rs["COUNTY_ID"] = Value(CtyId_);
            rs["SCHOOL_DISTRICT_ID"] = Value(distid_);
            rs["FISCAL_YEAR"] = Value(YearId_);
            rs["PERIOD_ID"] = Value(PeriodId_);
            rs["SCHOOL_ID"] = Value(SchId_);
            rs["SCHOOL_DISTRICT_NAME"] = Value(SchDistName_);
            rs["SCHOOL_NAME"] = Value(SchName_);
            if (frame) rs["TYPE"] = Value(frame->type);
        } else {
            rs.moveFirst();
        }
        if (frame) {
            for (size_t k = 0; k < frame->answers.size(); ++k) {
                const std::string n = std::to_string(k + 1);
                // Written as 1 or 0, the form in which Form_Load recognises a Yes. The column
                // number is the index plus one, as there.
                rs["Qn" + n] = Value(int32_t{frame->answers[k].yes->isChecked() ? 1 : 0});
                rs["Qn" + n + "Comments"] = Value(storedText(frame->answers[k].comments->toPlainText()));
            }
        }
        DataAccess da;
        da.SubmitRecordset(rs, gConnectString(), gAdoUtils().connection());
        // Reached only when nothing above has thrown, the submission included.
        stored = true;
    });
    // A store that did not land is not a certification: the dialog stays open.
    if (!stored) return;
    done(QDialog::Accepted);
}

// Writes nothing to the database, and records the cancellation both in the application state and
// in the dialog's result.
void QuestionsWindow::cmdCancel_Click() {
    app().gQuestionsCancelled = true;
    done(QDialog::Rejected);
}

}  // namespace corvanta
