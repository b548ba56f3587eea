// Working with the two lists: where the last mouse press fell, the LEA list's click (the record
// selector or any cell but the first makes the LEA current and opens the entry-screen list; the
// first column toggles the LEA's selection flag) and the four Select All and Deselect All buttons. Selection flags are
// written through the lists' own recordsets, row by row, at once.
#include <QPushButton>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "dialogs/wait_window.h"
#include "dialogs/window_input.h"
#include "engines/interface/convert.h"
#include "mainwin/main_menus.h"
#include "mainwin/main_window.h"
#include "mainwin/record_grid.h"

namespace corvanta {

namespace {

std::string upperText(const Value& v) {
    std::string s = v.isNull() ? std::string() : textOf(v);
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Sets SELECTED to `value` on every row that does not hold it already, in any letter case.
void selectAll(Recordset& rs, const std::string& value) {
    const std::string upper = value == "Yes" ? "YES" : "NO";
    if (rs.absolutePosition() != 1) rs.moveFirst();
    for (; !rs.eof(); rs.moveNext()) {
        if (upperText(rs.value("SELECTED")) == upper) continue;
        rs.setValue("SELECTED", Value(value));
        rs.update();
    }
    if (rs.recordCount() > 0) rs.moveFirst();
}

}  // namespace

void MainWindow::dgLEA_MouseDown(int row, int column) {
    // A press off the rows keeps the row pressed before.
    if (row != -1) dgLEARowValue = static_cast<int16_t>(row);
    // The whole row shows as selected, so a press on any cell but the selection flag's acts as
    // the record selector: it makes the LEA current and opens its entry screens.
    dgLEAColValue = static_cast<int16_t>(column > 0 && row >= 0 ? -1 : column);
}

void MainWindow::dgLEA_Click() {
    Trap t("frmMain", "dgLEA_Click");
    auto& g = app().gGlobalParam;
    auto finish = [&] {
        ShowWaitMsg("");
        takeBackInput(*this);
        RefreshTitle();
    };
    bool end = false;
    t.step([&] { dgLEA->setColumnWidthTwips("lea_type", 0); });
    t.step([&] {
        end = dgLEA->currentRowIndex() < 0 || dgLEARowValue < 0 || !rsDist || rsDist->recordCount() <= 0 ||
              rsDist->absolutePosition() < 1 || dgLEAColValue > 0;
    });
    if (end || t.left()) return;
    t.step([&] {
        if (dgLEAColValue != -1) return;
        // The record selector opens the entry-screen list for this LEA.
        dgForms->setEnabled(true);
        dgForms->setToolTip(QString());
        cmdSelection[0]->setEnabled(true);
        cmdSelection[1]->setEnabled(true);
        saveLeaPosition();
        if (rsForm && rsForm->recordCount() >= 1) {
            rsForm->setAbsolutePosition(1);
            dgForms->setCurrentRowIndex(0);
        }
    });
    t.step([] { ShowWaitMsg("Please wait..."); });
    t.step([&] {
        if (dgLEAColValue != -1) return;
        end = true;
        const int32_t school = CLng(rsDist->value("school_id"));
        g.SchoolId = school;
        const Value name = rsDist->value("school_name");
        g.SchoolName = school == 0 || name.isNull() ? std::string() : textOf(name);
        for (const char* item : {"mnuPeriod", "mnuNew_Import", "mnuNew_Export", "mnuNew_Print"}) menus().setEnabled(item, true);
        finish();
    });
    if (end || t.left()) return;
    t.step([&] {
        if (!rsDist->eof()) return;
        end = true;
        finish();
    });
    if (end || t.left()) return;
    if (dgLEAColValue == 0) {
        t.step([&] {
            if (dgLEA->currentRowIndex() != dgLEARowValue) moveLeaTo(dgLEARowValue + 1);
        });
        t.step([&] {
            const Value selected = rsDist->value("SELECTED");
            const bool yes = !selected.isNull() && textOf(selected) == "Yes";
            rsDist->setValue("SELECTED", Value(yes ? "No" : "Yes"));
            rsDist->update();
        });
        t.step([&] {
            dgLEA->refreshRows();
            layoutLeaColumns();
        });
        t.step([&] { SelpaRefreshGrid(); });
        t.step([&] { finish(); });
        return;
    }
    // The record selector with a current column: the list stays read-only.
    t.step([&] { finish(); });
}

void MainWindow::cmdSelection_Click(int index) {
    Trap t("frmMain", "cmdSelection_Click");
    const std::string value = index == 0 || index == 2 ? "Yes" : "No";
    t.step([&] {
        setEnabled(false);
        ShowWaitMsg("Please wait...");
    });
    if (index == 0 || index == 1) {
        t.step([&] {
            if (!rsForm) return;
            selectAll(*rsForm, value);
            dgForms->refreshRows();
        });
    } else {
        t.step([&] {
            if (!rsDist) return;
            // The walk leaves the current LEA and its entry-screen list as they were.
            const int position = rsDist->absolutePosition();
            dgLEA->unbind();
            mblnLEABathMode = true;
            selectAll(*rsDist, value);
            if (position > 1) rsDist->move(position - 1);
            mblnLEABathMode = false;
            dgLEA->bind(*rsDist);
            layoutLeaColumns();
        });
        mblnLEABathMode = false;
    }
    t.step([&] { SelpaRefreshGrid(); });
    t.step([&] {
        setEnabled(true);
        ShowWaitMsg("");
    });
}

}  // namespace corvanta
