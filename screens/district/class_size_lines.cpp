// The "Grades K-3" tab of the class size penalty window: the kindergarten ('K') and grades 1-3
// ('O') class lines of the grade and period chosen, one at a time, and the delete rule shared with
// the grades 4-8 row.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <string>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/district/class_size_window.h"
#include "screens/framework/numeric_box.h"

namespace corvanta::screens {

namespace {

// The digits of the whole figure a box holds, as the line's limits count them: 7.0 and 12. are
// the whole figures 7 and 12, of one and two digits.
size_t figureDigits(const NumericBox* box) {
    // Sign and decimals are dropped before counting: 100 gives "100", three digits, and 0.75 gives
    // "0", one digit. Zero therefore counts as one digit and has to be refused by a separate
    // check.
    const double whole = std::trunc(std::fabs(classSizeBoxNumber(box)));
    return std::to_string(static_cast<long long>(whole)).size();
}

}  // namespace

// Lists and boxes are made once; later loads only change their values and enabled state. The lists
// are filled before their signals are connected, because a combo box selects its first item when
// items are added, and that must not start a load while the boxes do not exist yet.
void ClassSizePenaltyWindow::buildKto3Tab(QWidget* tab) {
    auto label = [tab](const char* name, const char* text, int left, int top, int width) {
        auto* l = new QLabel(text, tab);
        l->setObjectName(name);
        l->setGeometry(twipsRect(left, top, width, 300));
        return l;
    };
    label("Label1", "Select Kindergarten or Grades 1-3", 400, 300, 3200);
    cboGrade_ = new QComboBox(tab);
    cboGrade_->setObjectName("cboGrade");
    // The order is part of the logic: loading and saving read index 0 as grade 'K' and any other
    // as 'O', so the items cannot be reordered or extended alone.
    cboGrade_->addItems({"Kindergarten", "Grades 1-3"});
    cboGrade_->setGeometry(twipsRect(400, 620, 3200, 330));
    label("lblPeriod", "Select Full Second or Less than Full Second Period", 4400, 300, 4600);
    cboFullPeriod_ = new QComboBox(tab);
    cboFullPeriod_->setObjectName("cboFullPeriod");
    // The stored column runs against its name: index 0, the full period, is kept as FULL_PERIOD 0,
    // and the shorter period as 1.
    cboFullPeriod_->addItems({"Full Second Period", "Less than Full Second Period"});
    cboFullPeriod_->setGeometry(twipsRect(4400, 620, 3600, 330));
    // A choice in either list loads the lines once both are chosen and the span admits them.
    connect(cboGrade_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // fillingLists_ keeps changes made by the program from loading lines; only a change made
        // while it is off goes on.
        if (fillingLists_) return;
        if (ApplyGradeSpan()) LoadClassLines(false, 0);
    });
    connect(cboFullPeriod_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        // A period chosen before a grade does nothing yet. The grade list needs no such test for
        // the period, since LoadClassLines itself returns while either list is without a choice.
        if (fillingLists_ || cboGrade_->currentIndex() < 0) return;
        if (ApplyGradeSpan()) LoadClassLines(false, 0);
    });

    struct Line {
        const char* number;
        const char* caption;
        const char* name;
        const char* format;
        int decimals;
        NumericBox** box;
    };
    const Line lines[] = {
        {"A-1", "Average Class Enrollment Size", "txtAVG_CLASS_ENROLL_SIZE", "#,##0", 0, &avg_},
        {"A-2", "Number of Classes of this Size", "txt_NO_CLASSES_SIZE", "#,##0", 0, &classes_},
        {"A-3", "Fraction of period in session", "txt_FRACTION", "#,##0.00", 2, &fraction_},
    };
    int top = 1500;
    int index = 0;
    for (const Line& line : lines) {
        // The name is built in a temporary string, which is enough because the label takes its own
        // copy before the statement ends.
        label(("lblFields1_" + std::to_string(index)).c_str(), line.number, 400, top, 600);
        label(("lblFields_" + std::to_string(index)).c_str(), line.caption, 1100, top, 4200);
        auto* box = new NumericBox(tab);
        box->setObjectName(line.name);
        box->setAccessibleName(line.caption);
        box->setDisplayFormat(line.format, line.decimals);
        // No minus sign: a class line has no negative size, count or fraction. The length limits
        // are the save's checks, which speak of digits; the keyboard takes a few more.
        box->setDigits(line.decimals ? 3 : 7);
        box->setNegativesAllowed(false);
        box->setGeometry(twipsRect(5400, top, 1500, 300));
        // The first keystroke that counts as an edit puts the tab into its editing state, which
        // only Save or Cancel ends.
        connect(box, &NumericBox::edited, this, [this] {
            isDirty_ = true;
            SetEditingState();
        });
        *line.box = box;
        top += 500;
        ++index;
    }
}

// With no choice made the index is -1 and the answer is false, the same as for the shorter period,
// so callers must first know that a period is chosen.
bool ClassSizePenaltyWindow::fullPeriodChosen() const { return cboFullPeriod_->currentIndex() == 0; }

// The selects are built in layers, each adding its text and its values together. The question
// marks are matched by position, so a condition and its value must always be added in the same
// call.
BoundSql ClassSizePenaltyWindow::BuildDistrictSelect() const {
    const GlobalParam& g = gparam_;
    return {"select * from BRL_SD_CSP_NEW where FISCAL_YEAR = ? and PERIOD_ID = ? and COUNTY_ID = ? and "
            "SCHOOL_DISTRICT_ID = ?",
            {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID)}};
}

// Narrowed to the school but not to a grade, so the count taken for the form's status covers the
// class lines and the 'F' row alike.
BoundSql ClassSizePenaltyWindow::BuildFormSelect() const {
    BoundSql sql = BuildDistrictSelect();
    sql += {" and SCHOOL_ID = ?", {Value(gparam_.SchoolId)}};
    return sql;
}

// The rows of the tab shown: the class lines of the chosen grade and period, or the 'F' row.
BoundSql ClassSizePenaltyWindow::selectionOfTab() const {
    BoundSql sql = BuildFormSelect();
    if (currentTab() == Grades4to8) {
        sql += {" and full_period = 0  and grade = 'F'", {}};
        return sql;
    }
    sql += {" and GRADE = ? and FULL_PERIOD = ?",
            {Value(cboGrade_->currentIndex() == 0 ? "K" : "O"), Value(int32_t(fullPeriodChosen() ? 0 : 1))}};
    return sql;
}

// The number of rows a selection holds.
int32_t ClassSizePenaltyWindow::rowsOf(const BoundSql& selection) {
    // The selection is wrapped whole as a subquery, so its parameters pass through in unchanged
    // order.
    return gAdoUtils().Conn().scalar("select count(*) from (" + selection.text + ")", selection.params).longValue();
}

// Loads the rows of the shown tab and brings boxes, buttons and flags in line with them. A
// position of 0 asks for no particular row: (false, 0) stays on the first, (true, 0) goes to the
// last, and (false, 3) returns to the third.
void ClassSizePenaltyWindow::LoadClassLines(bool moveToLast, int position) {
    Trap t(kClassSizeModule, "LoadClassLines");
    if (currentTab() == GradesKto3 && (cboGrade_->currentIndex() < 0 || cboFullPeriod_->currentIndex() < 0)) return;
    // When the rows cannot be read the method stops here, leaving the boxes and the editing flags
    // as they were.
    if (!t.step([&] { const BoundSql sql = selectionOfTab();
        formRs_ = gAdoUtils().openRecordset(sql.text, sql.params); })) return;
    if (currentTab() == Grades4to8) {
        auto* del = findChild<QPushButton*>("cmdDelete2");
        if (formRs_->eof()) {
            pupils_->setValue("0");
            teachers_->setValue("0");
            del->setEnabled(false);
        } else {
            pupils_->setValue(QString::fromStdString(textOf(formRs_->value("AVG_CLASS_ENROLL_SIZE"))));
            teachers_->setValue(QString::fromStdString(textOf(Value(CDbl(formRs_->value("FRACTION_IN_SESSION"))))));
            del->setEnabled(true);
        }
    } else {
        // Cleared before the rows are looked at, so an empty grade shows the starting figures and
        // not those of the line shown before.
        ClearClassLineFields();
        if (formRs_->eof()) {
            avg_->setEnabled(false);
            classes_->setEnabled(false);
            if (fullPeriodChosen())
                Utilities::DisableControl(fraction_);
            else
                fraction_->setEnabled(false);
            // Without a line there is nothing to edit, find, move to or delete; only Add New,
            // enabled below for both cases, leads on.
            EnableFind(false);
            EnableMoveButtons(false);
            text2_->setText("0 of 0");
            findChild<QPushButton*>("cmdDelete")->setEnabled(false);
            findChild<QPushButton*>("cmdSave")->setEnabled(false);
            mnuSave_->setEnabled(false);
            MessageService::information("Click Add New to add a new record");
        } else {
            if (moveToLast) formRs_->moveLast();
            // A position beyond the rows now held is ignored, and the row reached so far stays
            // current. It comes after the move to the last row, so a valid position wins if both
            // are given.
            if (position > 0 && position <= formRs_->recordCount()) formRs_->setAbsolutePosition(position);
            ShowClassLine();
            enableLineFields(true);
            ShowRecordPosition();
            EnableFind(true);
            findChild<QPushButton*>("cmdDelete")->setEnabled(true);
        }
        findChild<QPushButton*>("cmdAddNew")->setEnabled(true);
    }
    // A load ends any new record, pending edit and running search, so the next Find begins again
    // at the first row.
    isNewRecord_ = false;
    findHasMatched_ = false;
    findInProgress_ = false;
    isDirty_ = false;
}

// The fraction opens only for the shorter period. A full period is always 1, and the save writes 1
// whatever the box shows.
void ClassSizePenaltyWindow::enableLineFields(bool on) {
    avg_->setEnabled(on);
    classes_->setEnabled(on);
    if (on && !fullPeriodChosen())
        Utilities::EnableControl(fraction_);
    else
        Utilities::DisableControl(fraction_);
}

// With no current row the boxes keep what they hold, so callers that need them emptied clear them
// first.
void ClassSizePenaltyWindow::ShowClassLine() {
    if (!formRs_ || formRs_->eof() || formRs_->bof()) return;
    avg_->setValue(QString::fromStdString(textOf(formRs_->value("AVG_CLASS_ENROLL_SIZE"))));
    classes_->setValue(QString::fromStdString(textOf(formRs_->value("NO_CLASSES_SIZE"))));
    fraction_->setValue(QString::fromStdString(textOf(Value(CDbl(formRs_->value("FRACTION_IN_SESSION"))))));
}

void ClassSizePenaltyWindow::ClearClassLineFields() {
    avg_->setValue("0");
    classes_->setValue("0");
    // The starting fraction depends on the period: 1 for the full one, where it is final, and 0
    // for the shorter one, which the save refuses until a real fraction is typed.
    fraction_->setValue(fullPeriodChosen() ? "1" : "0");
}

// Needs a loaded recordset on a row, with positions counted from 1. At 1 of 1 no move button is
// open, at 1 of 5 only those forward, at 5 of 5 only those back, at 3 of 5 all four.
void ClassSizePenaltyWindow::ShowRecordPosition() {
    const int pos = formRs_->absolutePosition();
    const int count = formRs_->recordCount();
    text2_->setText(QString("%1 of %2").arg(pos).arg(count));
    auto set = [this](bool back, bool forward) {
        findChild<QPushButton*>("cmdMoveFirst")->setEnabled(back);
        findChild<QPushButton*>("cmdMovePrevious")->setEnabled(back);
        findChild<QPushButton*>("cmdMoveNext")->setEnabled(forward);
        findChild<QPushButton*>("cmdMoveLast")->setEnabled(forward);
    };
    // The single row has to be tested first, since it is both the first and the last and would
    // otherwise open the forward buttons.
    if (pos == 1 && count == 1)
        set(false, false);
    else if (pos == 1)
        set(false, true);
    else if (pos == count)
        set(true, false);
    else if (pos >= 2 && count >= 2)
        set(true, true);
}

void ClassSizePenaltyWindow::EnableMoveButtons(bool on) {
    for (const char* name : {"cmdMoveFirst", "cmdMoveLast", "cmdMovePrevious", "cmdMoveNext"})
        findChild<QPushButton*>(name)->setEnabled(on);
}

void ClassSizePenaltyWindow::EnableFind(bool on) {
    find_->setEnabled(on);
    findChild<QPushButton*>("cmdFIND")->setEnabled(on);
}

// Everything that could change the current row is closed while a line is being edited. The update
// finds its row through the recordset's current row, so a move or a search in between would direct
// the entry at another line.
void ClassSizePenaltyWindow::SetEditingState() {
    if (currentTab() != GradesKto3) return;
    findChild<QPushButton*>("cmdSave")->setEnabled(true);
    mnuSave_->setEnabled(true);
    findChild<QPushButton*>("cmdCancel")->setEnabled(true);
    DisableTabOptions();
    for (const char* name : {"cmdAddNew", "cmdDelete"}) findChild<QPushButton*>(name)->setEnabled(false);
    // Both lists are locked because the save reads grade and period from them; a new choice would
    // also reload the lines and drop the entry.
    cboFullPeriod_->setEnabled(false);
    cboGrade_->setEnabled(false);
    enableMenusOfPrint(false);
    EnableMoveButtons(false);
    EnableFind(false);
}

// The recordset is not touched, so Cancel can go back to the line shown before. Save and Cancel
// open at once, but isDirty_ is set only when a box is edited.
void ClassSizePenaltyWindow::cmdAddNew_Click() {
    trap(kClassSizeModule, "cmdAddNew_Click", [this] {
        isNewRecord_ = true;
        text2_->setText("New");
        enableLineFields(true);
        // Clearing gives the new line its starting fraction, 1 or 0 by the chosen period, in place
        // of the one left by the line before.
        ClearClassLineFields();
        SetEditingState();
        avg_->setFocus();
    });
}

// Stops at the first failing check, after telling the user why, and changes no data. Zero is
// refused before the lengths are counted, because it would pass as a figure of one digit.
bool ClassSizePenaltyWindow::ValidateClassLine() {
    // A fraction typed into the size or the count is refused in its box before the line's checks.
    if (!NumericBox::figuresWhole(*avg_->parentWidget())) return false;
    if (classSizeBoxNumber(avg_) == 0 || classSizeBoxNumber(classes_) == 0) {
        MessageService::information("Invalid data. Cannot save");
        return false;
    }
    // 99 is the largest size that passes; 100 has three digits and is refused.
    if (figureDigits(avg_) > 2) {
        MessageService::information("Average Class Enrollment Size cannot have more than two digits");
        return false;
    }
    if (figureDigits(classes_) > 4) {
        MessageService::information("Number of Classes of this Size cannot have more than four digits");
        return false;
    }
    // Both ends are excluded: 0.01 and 0.99 pass, while 0 and 1 do not, 1 being the full period's
    // own value. For a full period the box is not checked, as its content is not used.
    if (!fullPeriodChosen() && (classSizeBoxNumber(fraction_) <= 0 || classSizeBoxNumber(fraction_) >= 1)) {
        MessageService::information("Fraction of period in session for less than full second period should be "
                                    "greater than 0 and less than 1");
        return false;
    }
    return true;
}

// The form's status after a change of its rows: changed and checked now, its rows counted. A save
// records the check as passed without errors; a delete leaves the error and warning counts as
// they stand.
void ClassSizePenaltyWindow::recordFormStatus(bool clearCounts) {
    // Callers run this inside their open transaction, so the rows counted already include the
    // insert or lack the deleted line, and the status is kept or dropped together with that
    // change.
    setNow();
    gparam_.NumRecord = static_cast<int16_t>(rowsOf(BuildFormSelect()));
    if (clearCounts) {
        gparam_.NumError = 0;
        gparam_.NumWarning = 0;
    }
    OnFormClose(gparam_);
}

// saveSucceeded_ starts false and turns true only after the commit, so a refused check, a
// duplicate or a database error all leave it false.
void ClassSizePenaltyWindow::cmdSave_Click() {
    Trap t(kClassSizeModule, "cmdSave_Click");
    saveSucceeded_ = false;
    if (!ValidateClassLine()) return;
    const double size = classSizeBoxNumber(avg_), count = classSizeBoxNumber(classes_);
    const double fraction = fullPeriodChosen() ? 1.0 : classSizeBoxNumber(fraction_);
    int positionBefore = 0;
    bool written = false;
    t.step([&] {
        Database& db = gAdoUtils().Conn();
        BoundSql same = selectionOfTab();
        // Within one grade and period a line is known by its size and fraction. Two lines of size
        // 24 may stand side by side with fractions 0.50 and 0.75, but not both with 0.50; in a
        // full period, where the fraction is 1, the size alone must be unique.
        same.text = "select count(*) from (" + same.text + ") where AVG_CLASS_ENROLL_SIZE = ? and FRACTION_IN_SESSION = ?";
        same.params.insert(same.params.end(), {Value(size), Value(fraction)});
        const int matches = db.scalar(same.text, same.params).longValue();
        if (isNewRecord_) {
            if (matches > 0) {
                MessageService::information("Record already exists. Cannot save");
                // Leaves only the step; written is still false, so the method ends below with the
                // entry and the editing state kept for correction.
                return;
            }
        } else if (matches > 0) {
            // Only the line itself may match, and only its number of classes may have changed.
            const bool itself = CDbl(formRs_->value("AVG_CLASS_ENROLL_SIZE")) == size &&
                                CDbl(formRs_->value("FRACTION_IN_SESSION")) == fraction &&
                                CDbl(formRs_->value("NO_CLASSES_SIZE")) != count;
            // Changing 3 classes of size 24 to 4 matches the line itself and passes. Changing size
            // 24 to 25 while a line of 25 exists is refused, and so is a save with all three
            // figures unchanged.
            if (!itself) {
                MessageService::information("Record already exists. Cannot update");
                return;
            }
        }
        // The line and the form's status land together.
        Transaction tx(db);
        const GlobalParam& g = gparam_;
        const std::string grade = cboGrade_->currentIndex() == 0 ? "K" : "O";
        const int16_t period = fullPeriodChosen() ? 0 : 1;
        if (isNewRecord_) {
            db.execute("insert into BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                       "GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) values "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID),
                        Value(g.SchoolId), Value(grade), Value(period), Value(size), Value(count), Value(fraction)});
        } else {
            // Remembered for the reload, which returns to the edited line. Positions start at 1,
            // so a value still 0 afterwards means that a new line was inserted.
            positionBefore = formRs_->absolutePosition();
            // The row is found by its old size and fraction from the recordset, not by the boxes:
            // going from 24 to 26 sets 26 where the size is 24. The recordset must therefore still
            // stand on the line being edited.
            db.execute("update BRL_SD_CSP_NEW set AVG_CLASS_ENROLL_SIZE = ?, NO_CLASSES_SIZE = ?, "
                       "FRACTION_IN_SESSION = ? where FISCAL_YEAR = ? and PERIOD_ID = ? and COUNTY_ID = ? and "
                       "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and GRADE = ? and FULL_PERIOD = ? and "
                       "AVG_CLASS_ENROLL_SIZE = ? and FRACTION_IN_SESSION = ?",
                       {Value(size), Value(count), Value(fraction), Value(g.ReportYear), Value(g.ReportPeriod),
                        Value(g.CountyID), Value(g.DistrictID), Value(g.SchoolId), Value(grade), Value(period),
                        formRs_->value("AVG_CLASS_ENROLL_SIZE"), formRs_->value("FRACTION_IN_SESSION")});
        }
        recordFormStatus(true);
        tx.commit();
        written = true;
    });
    if (!written) return;
    // A new line shows the last row, an edited one its former position.
    t.step([&] { LoadClassLines(positionBefore == 0, positionBefore); });
    // Opens again what the editing state closed. Add New, Delete, Find and the move buttons are
    // missing here because the reload has already set them.
    t.step([&] {
        for (const char* name : {"cmdCancel", "cmdSave"}) findChild<QPushButton*>(name)->setEnabled(false);
        mnuSave_->setEnabled(false);
        EnableTabs();
        cboFullPeriod_->setEnabled(true);
        cboGrade_->setEnabled(true);
        enableMenusOfPrint(true);
    });
    saveSucceeded_ = true;
    findInProgress_ = false;
    findChild<QPushButton*>("cmdAddNew")->setFocus();
    SetPriorYearMode();
}

// Nothing is read from the database: the recordset still stands on the line shown before the edit
// or before Add New, and its values are put back.
void ClassSizePenaltyWindow::cmdCancel_Click() {
    trap(kClassSizeModule, "cmdCancel_Click", [this] {
        ClearClassLineFields();
        if (formRs_ && !formRs_->eof() && !formRs_->bof()) {
            ShowClassLine();
            // Replaces the fraction just shown with one rounded to two decimals, the number this
            // box displays, so it has to follow ShowClassLine.
            fraction_->setValue(QString::fromStdString(
                textOf(Utilities::RoundValue(formRs_->value("FRACTION_IN_SESSION"), 2))));
            enableLineFields(true);
            ShowRecordPosition();
            findChild<QPushButton*>("cmdDelete")->setEnabled(true);
            EnableFind(true);
        } else {
            // With no line to return to, the boxes close again and the move buttons stay as the
            // editing state left them, closed.
            enableLineFields(false);
            EnableFind(false);
            text2_->setText("0 of 0");
            MessageService::information("Click Add New to add a new record");
        }
        findChild<QPushButton*>("cmdSave")->setEnabled(false);
        mnuSave_->setEnabled(false);
        isNewRecord_ = false;
        isDirty_ = false;
        EnableTabs();
        findChild<QPushButton*>("cmdAddNew")->setEnabled(true);
        findChild<QPushButton*>("cmdCancel")->setEnabled(false);
        cboFullPeriod_->setEnabled(true);
        cboGrade_->setEnabled(true);
        enableMenusOfPrint(true);
        findInProgress_ = false;
        findChild<QPushButton*>("cmdAddNew")->setFocus();
    });
}

// Answers whether deleting the shown line takes the school's last 'K', 'O' or 'F' row while 'S'
// rows exist. It shows no message itself. A false result alone is not enough: failed tells a real
// no from a count that could not be made.
bool ClassSizePenaltyWindow::GiveLastMainRecordMessage(bool& failed) {
    failed = false;
    if (gparam_.SmallDistrict) return false;
    const GlobalParam& g = gparam_;
    try {
        Database& db = gAdoUtils().Conn();
        const int lines = db.scalar("select count(*) from BRL_SD_CSP_NEW where FISCAL_YEAR = ? and PERIOD_ID = ? and "
                                    "COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and GRADE in "
                                    "('K', 'O', 'F')",
                                    {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID),
                                     Value(g.SchoolId)})
                              .longValue();
        // The shown line is still stored at this point, so one row means it is the last. With two
        // rows the 'S' rows stay; with one row and three 'S' rows the answer is true.
        if (lines != 1) return false;
        return db.scalar("select count(*) from BRL_SD_CSP_NEW where FISCAL_YEAR = ? and PERIOD_ID = ? and "
                         "COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and GRADE = 'S'",
                         {Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID), Value(g.DistrictID)})
                   .longValue() > 0;
    } catch (const std::exception&) {
        failed = true;
        return false;
    }
}

// Shared by both tabs, working on the current row of formRs_. It returns true only after the
// commit; no current row, a failed count, a refusal by the user or a database error give false and
// leave the rows as they were.
bool ClassSizePenaltyWindow::deleteShownRow() {
    if (!formRs_ || formRs_->eof() || formRs_->bof()) return false;
    bool failed = false;
    const bool lastLine = GiveLastMainRecordMessage(failed);
    if (failed) {
        // Whether excluded schools would be left behind cannot be told: nothing is deleted.
        MessageService::information("The class size penalty rows could not be counted. Nothing was deleted.");
        return false;
    }
    const std::string question = lastLine ? "This will delete the excluded necessary schools.\rDo you really want to delete?"
                                          : "Do you really want to delete?";
    if (MessageService::show(question, MsgButtons::YesNo, MsgIcon::Question, "Delete?", 1) != answer::Yes) return false;
    bool deleted = false;
    // Errors are reported under the name of the button pressed, since both Delete buttons end up
    // here.
    trap(kClassSizeModule, currentTab() == Grades4to8 ? "cmdDelete2_Click" : "cmdDelete_Click", [&] {
        // The excluded schools, the line and the form's status go together or not at all.
        Database& db = gAdoUtils().Conn();
        Transaction tx(db);
        const GlobalParam& g = gparam_;
        // These rows are removed for the whole district in that year and period, without a
        // condition on the school, matching the way they were counted for the question.
        if (lastLine)
            db.execute("delete from BRL_SD_CSP_NEW where GRADE = 'S' and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? "
                       "and COUNTY_ID = ? and PERIOD_ID = ?",
                       {Value(g.DistrictID), Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod)});
        // The key comes from the stored row and not from the boxes, so figures typed but not saved
        // cannot point the delete at another line.
        db.execute("delete from BRL_SD_CSP_NEW where FISCAL_YEAR = ? and PERIOD_ID = ? and COUNTY_ID = ? and "
                   "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and GRADE = ? and FULL_PERIOD = ? and "
                   "AVG_CLASS_ENROLL_SIZE = ? and FRACTION_IN_SESSION = ?",
                   {formRs_->value("FISCAL_YEAR"), formRs_->value("PERIOD_ID"), formRs_->value("COUNTY_ID"),
                    formRs_->value("SCHOOL_DISTRICT_ID"), formRs_->value("SCHOOL_ID"), formRs_->value("GRADE"),
                    formRs_->value("FULL_PERIOD"), formRs_->value("AVG_CLASS_ENROLL_SIZE"),
                    formRs_->value("FRACTION_IN_SESSION")});
        // Unlike a save, this keeps the error and warning counts; only the time and the number of
        // rows change.
        recordFormStatus(false);
        tx.commit();
        deleted = true;
    });
    if (!deleted) return false;
    // The list of small schools needs reloading only when the 'S' rows went too. The class lines
    // are reloaded in any case, since the recordset still holds the deleted row.
    if (lastLine) LoadSmallSchools();
    LoadClassLines(false, 0);
    return true;
}

void ClassSizePenaltyWindow::cmdDelete_Click() {
    // The focus moves only after a real delete; when the user says no it stays where it was.
    if (deleteShownRow()) findChild<QPushButton*>("cmdAddNew")->setFocus();
}

// Run after each of the four moves. Besides showing the line it ends a running search, so a Find
// after a manual move starts from the first row and not from the row moved to.
void ClassSizePenaltyWindow::afterMove() {
    text2_->setText(QString("%1 of %2").arg(formRs_->absolutePosition()).arg(formRs_->recordCount()));
    ShowClassLine();
    findHasMatched_ = false;
    findInProgress_ = false;
}

void ClassSizePenaltyWindow::cmdMoveFirst_Click() {
    trap(kClassSizeModule, "cmdMoveFirst_Click", [this] {
        formRs_->moveFirst();
        ShowRecordPosition();
        afterMove();
    });
}

void ClassSizePenaltyWindow::cmdMoveLast_Click() {
    trap(kClassSizeModule, "cmdMoveLast_Click", [this] {
        formRs_->moveLast();
        ShowRecordPosition();
        afterMove();
    });
}

void ClassSizePenaltyWindow::cmdMoveNext_Click() {
    trap(kClassSizeModule, "cmdMoveNext_Click", [this] {
        // Stops at the last row, as one step more would leave the recordset past its end with no
        // line to show.
        if (formRs_->absolutePosition() < formRs_->recordCount()) formRs_->moveNext();
        ShowRecordPosition();
        afterMove();
    });
}

void ClassSizePenaltyWindow::cmdMovePrevious_Click() {
    trap(kClassSizeModule, "cmdMovePrevious_Click", [this] {
        // The same guard at the other end: on row 1 the position is kept.
        if (formRs_->absolutePosition() > 1) formRs_->movePrevious();
        ShowRecordPosition();
        afterMove();
    });
}

// Each press finds the next line with the wanted size. With sizes 20, 24, 20 and a search for 20,
// the first press stops at row 1, the second at row 3, and the third reports the search completed,
// stays on row 3 and lets the next press start over.
void ClassSizePenaltyWindow::cmdFIND_Click() {
    trap(kClassSizeModule, "cmdFIND_Click", [this] {
        if (!formRs_ || formRs_->recordCount() == 0) return;
        const int remembered = formRs_->absolutePosition();
        if (findInProgress_) {
            // Continues behind the last match; staying on it would find the same line again and
            // again.
            formRs_->moveNext();
        } else {
            formRs_->moveFirst();
            findInProgress_ = true;
        }
        // Must come after the step forward, which it overrides, so that a restarted search also
        // looks at the first row.
        if (findRestart_) {
            formRs_->moveFirst();
            findRestart_ = false;
        }
        const double wanted = classSizeBoxNumber(find_);
        while (!formRs_->eof() && CDbl(formRs_->value("AVG_CLASS_ENROLL_SIZE")) != wanted) formRs_->moveNext();
        if (!formRs_->eof()) {
            findHasMatched_ = true;
        } else {
            // The loop ran past the last row. An earlier match in this search makes it completed,
            // none makes it not found.
            MessageService::information(findHasMatched_ ? "Average Class Enrollment Size search completed"
                                                        : "Average Class Enrollment Size was not found");
            // The recordset stands past its end here, so the row is put back before the line and
            // its position are shown below.
            formRs_->setAbsolutePosition(remembered);
            findHasMatched_ = false;
            findInProgress_ = false;
        }
        ShowClassLine();
        ShowRecordPosition();
    });
}

}  // namespace corvanta::screens
