#include "screens/charter/att_coe_bg_ada_screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/twips.h"
#include "screens/charter/att_coe_bg_ada_page.h"
#include "screens/charter/att_cs_bg_coe_screen.h"

namespace corvanta::screens {

namespace {

constexpr int kClientWidth = 7635, kClientHeight = 5850;  // twips: the window's designed client area

Date now() {
    const QDateTime t = QDateTime::currentDateTime();
    return Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                           t.time().second());
}

}  // namespace

ResidenceScreenSpec attCoeBgAdaSpec() {
    ResidenceScreenSpec s;
    s.config.name = "frmAttCoeBgADA";
    s.config.table = "ATTCSBGCOEADA";
    s.config.module = "AttCoeBgADA";
    s.config.kind = RecordKind::Multi;
    s.config.barWidth = 7500;
    s.config.buttons = {
        {"cmdAddNew", "Add New", "Add New Record", 2205, 117, 735, 255},
        {"cmdDelete", "Delete", "Delete Current Record", 2925, 117, 735, 255},
        {"cmdRecalculate", "&Save", "", 3780},
        {"cmdCancel", "&Cancel", "", 4980},
        {"cmdClose", "Clos&e", "", 6180},
    };
    s.header = attCoeBgAdaHeader();
    s.config.pages = {{"ctlAttCoeBgADA_11", "ADA", 35, residencePageMaker(attCoeBgAdaPage, s.header)}};
    s.countyNameColumn = "Res_County_Name";
    s.districtNameColumn = "Res_School_District_Name";
    s.gradeSpan = false;  // the page is on or off as a whole
    return s;
}

AttCoeBgAdaScreen::AttCoeBgAdaScreen(QWidget* parent) : ResidenceScreen(attCoeBgAdaSpec(), parent) {
    // No print, edit check or notes: the File and Note menus go with their commands and shortcuts.
    for (const char* name : {"mnuFile", "mnuNote"}) delete findChild<QMenu*>(name);
}

void AttCoeBgAdaScreen::load(const GlobalParam& context) {
    ResidenceScreen::load(context);
    trap(moduleName(), "Form_Load", [&] {
        setWindowTitle(QStringLiteral("ADA Allocation"));
        resize(twips(kClientWidth), twips(kClientHeight) + (layout() && layout()->menuBar() ? layout()->menuBar()->sizeHint().height() : 0));
    });
}

void AttCoeBgAdaScreen::setNewRowKey(Recordset& rs) {
    ResidenceScreen::setNewRowKey(rs);
    rs.setValue("SCHOOL_ID", Value(GParam().SchoolId));  // the charter's rows, not a district's
}

void AttCoeBgAdaScreen::formKey() {
    // The block grant form's key covers its row and every allocation row; the count is of both.
    Recordset& rs = *FormRecordset();
    const int position = rs.absolutePosition();
    GParam().CertKey = getAttCsBgCoeGroupCertKey(GParam(), rs, false);
    if (position >= 1 && position <= rs.recordCount()) rs.setAbsolutePosition(position);
    GParam().LastModifiedDate = now();
}

bool AttCoeBgAdaScreen::RunCalculation() {
    // The saved row's key, its write and the pages filled again, as every screen saves; then the
    // key of every other row too, and the block grant form's key in place of one over the
    // allocation rows alone.
    if (!EntryScreenForm::RunCalculation()) return false;
    bool done = false;
    trap(moduleName(), "bSaveRecord", [&] {
        Recordset& rs = *FormRecordset();
        const int position = rs.absolutePosition();
        SetCertKeysInRs(config().table, rs, false);
        writeFormRows();
        if (position >= 1) rs.setAbsolutePosition(position);
        formKey();
        done = true;
    });
    return done;
}

bool AttCoeBgAdaScreen::deletedFormStatus(Trap& t, bool) {
    // An allocation row is part of the block grant form: the form's key and count follow, and its
    // status row, where there is one, is updated, never reset; its notes stay.
    bool ok = false;
    bool landed = false;
    t.step([&] {
        formKey();
        landed = true;
    });
    t.step([&] { ok = landed && UpdateSetCOEFormsStatus(GParam(), false); });
    return landed && ok;
}

void AttCoeBgAdaScreen::closeEvent(QCloseEvent* event) {
    ResidenceScreen::closeEvent(event);
    if (!event->isAccepted()) return;
    AppState& a = app();
    a.gNewRecKey1 = 0;
    a.gNewRecKey2 = 0;
    a.gNewRecTable.clear();
}

void installAdaAllocationWindow() {
    setAdaAllocationWindow([] {
        AttCoeBgAdaScreen window(QApplication::activeWindow());
        window.load(app().gGlobalParam);
        window.exec();
    });
}

}  // namespace corvanta::screens
