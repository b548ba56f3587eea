// The "Grades 4-8" tab of the class size penalty window: the district's one 'F' row, pupils
// enrolled (B-1, kept in AVG_CLASS_ENROLL_SIZE) and full-time equivalent teachers (B-2, kept in
// FRACTION_IN_SESSION).
#include <QLabel>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/twips.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/district/class_size_window.h"
#include "screens/framework/numeric_box.h"
#include "screens/framework/page_style.h"

namespace corvanta::screens {

namespace {




}  // namespace

// The two rows are laid out from a small table, and the loop also fills pupils_ and teachers_.
// Saving, cancelling and loading the tab go through those two pointers, so the tab has to be built
// before any of them runs.
void ClassSizePenaltyWindow::build4to8Tab(QWidget* tab) {
    auto* heading = new QLabel("Computations for Grades Four through Eight", tab);
    heading->setObjectName("lblHeading48");
    heading->setFont(headingFont());
    heading->setGeometry(twipsRect(400, 300, 6000, 300));
    struct Line {
        const char* number;
        const char* caption;
        const char* name;
        const char* format;
        int decimals;
        // The address of the window's own pointer, through which the loop hands back the box it
        // makes for this row.
        NumericBox** box;
    };
    const Line lines[] = {
        {"B-1", "Total number of pupils enrolled", "txt_NO_PUPILS_ENROLL", "#,##0", 0, &pupils_},
        {"B-2", "Total number of full-time equivalent classroom teachers", "txt_NO_FULLTIME_TEACHERS",
         "#,##0.0; (#,##0.0)", 1, &teachers_},
    };
    int top = 1000;
    for (const Line& line : lines) {
        auto* n = new QLabel(line.number, tab);
        n->setGeometry(twipsRect(400, top, 600, 300));
        auto* c = new QLabel(line.caption, tab);
        c->setGeometry(twipsRect(1100, top, 5200, 300));
        auto* box = new NumericBox(tab);
        box->setObjectName(line.name);
        box->setAccessibleName(line.caption);
        box->setDisplayFormat(line.format, line.decimals);
        box->setDigits(7);
        box->setGeometry(twipsRect(6400, top, 1500, 300));
        // The first edit locks the window onto this row: the other tabs, Delete and printing close
        // until Save or Cancel opens them again. The buttons are looked up by object name when the
        // edit happens, so renaming one breaks this without a compile error.
        connect(box, &NumericBox::edited, this, [this] {
            isDirty_ = true;
            DisableTabOptions();
            findChild<QPushButton*>("cmdDelete2")->setEnabled(false);
            findChild<QPushButton*>("cmdCancel2")->setEnabled(true);
            enableMenusOfPrint(false);
        });
        *line.box = box;
        top += 500;
    }
}

// The outcome is left in grade4to8SaveFailed_: every early exit sets it, and it is cleared only
// once the row is committed.
void ClassSizePenaltyWindow::cmdSave2_Click() {
    Trap t(kClassSizeModule, "cmdSave2_Click");
    // A fraction typed among the pupils is refused in its box before the save's own checks.
    if (!NumericBox::figuresWhole(*pupils_->parentWidget())) {
        grade4to8SaveFailed_ = true;
        return;
    }
    // Zero counts as not filled in, so 120 pupils with 0 teachers is refused just as two empty
    // figures are.
    if (classSizeBoxNumber(pupils_) == 0 || classSizeBoxNumber(teachers_) == 0) {
        MessageService::information("Invalid data. Cannot save");
        grade4to8SaveFailed_ = true;
        return;
    }
    // Set after the commit, so an exception anywhere in the step leaves it false and the save is
    // reported as failed.
    bool written = false;
    t.step([&] {
        Database& db = gAdoUtils().Conn();
        Transaction tx(db);
        const GlobalParam& g = gparam_;
        const std::vector<Value> key{Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID),
                                     Value(g.DistrictID), Value(g.SchoolId)};
        // Update or insert is chosen from the rows already loaded, not from a new count. formRs_
        // is shared with the K-3 tab, so it must have been loaded while the grades 4-8 tab was
        // shown.
        const bool held = formRs_ && formRs_->recordCount() > 0;
        // Both statements take the same seven values in the same order: the two figures, then
        // year, period, county, district and school. A change to the column order of one must be
        // made in the other and here.
        std::vector<Value> params{Value(classSizeBoxNumber(pupils_)), Value(classSizeBoxNumber(teachers_))};
        params.insert(params.end(), key.begin(), key.end());
        if (held)
            db.execute("update BRL_SD_CSP_NEW set AVG_CLASS_ENROLL_SIZE = ?, NO_CLASSES_SIZE = 0, "
                       "FRACTION_IN_SESSION = ? where FISCAL_YEAR = ? and PERIOD_ID = ? and COUNTY_ID = ? and "
                       "SCHOOL_DISTRICT_ID = ? and SCHOOL_ID = ? and GRADE = 'F' and FULL_PERIOD = 0",
                       params);
        else
            db.execute("insert into BRL_SD_CSP_NEW (AVG_CLASS_ENROLL_SIZE, FRACTION_IN_SESSION, FISCAL_YEAR, PERIOD_ID, "
                       "COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, FULL_PERIOD, NO_CLASSES_SIZE) values "
                       "(?, ?, ?, ?, ?, ?, ?, 'F', 0, 0)",
                       params);
        // Runs before the commit and on the same connection, so the row count it records already
        // includes a row inserted just above.
        recordFormStatus(true);
        tx.commit();
        written = true;
    });
    if (!written) {
        grade4to8SaveFailed_ = true;
        return;
    }
    // The reload puts the written row into formRs_; without it a second save after a first insert
    // would try to insert again.
    t.step([&] { LoadClassLines(false, 0); });
    // A step of its own, so the controls are opened again even when the reload before it failed.
    t.step([&] {
        EnableTabs();
        findChild<QPushButton*>("cmdCancel2")->setEnabled(false);
        enableMenusOfPrint(true);
        isDirty_ = false;
    });
    grade4to8SaveFailed_ = false;
    SetPriorYearMode();
}

void ClassSizePenaltyWindow::cmdCancel2_Click() {
    trap(kClassSizeModule, "cmdCancel2_Click", [this] {
        isDirty_ = false;
        EnableTabs();
        findChild<QPushButton*>("cmdCancel2")->setEnabled(false);
        // The stored figures come back from the loaded recordset without a new query. With no row
        // held, both boxes return to zero and Delete stays closed, as there is nothing to delete.
        if (formRs_ && formRs_->recordCount() > 0 && !formRs_->eof()) {
            pupils_->setValue(QString::fromStdString(textOf(formRs_->value("AVG_CLASS_ENROLL_SIZE"))));
            teachers_->setValue(
                QString::fromStdString(textOf(Value(CDbl(formRs_->value("FRACTION_IN_SESSION"))))));
            findChild<QPushButton*>("cmdDelete2")->setEnabled(true);
        } else {
            pupils_->setValue("0");
            teachers_->setValue("0");
        }
        enableMenusOfPrint(true);
    });
}

// The result can be ignored, because the shared delete reloads the tab itself when it succeeds.
void ClassSizePenaltyWindow::cmdDelete2_Click() { deleteShownRow(); }

}  // namespace corvanta::screens
