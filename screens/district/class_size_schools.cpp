// The "Small Schools" tab of the class size penalty window: the district's open elementary and
// middle schools, available on the left and excluded ('S' rows) on the right.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "core/prior_year.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"
#include "screens/district/class_size_window.h"
#include "screens/framework/page_style.h"

namespace corvanta::screens {

namespace {

// The school id is kept under this role: fillSchoolList writes it as a qlonglong and
// SaveSmallSchools reads it back with toLongLong, so both ends have to agree on role and type.
constexpr int kSchoolRole = Qt::UserRole;


}  // namespace

// Places are fixed, in twips: the lists cover 300 to 4800 and 5900 to 10400 from the left, and the
// 600 wide move buttons stand in the gap, from 5000 to 5600. The object names matter, since
// ApplyGradeSpan finds the move buttons by name.
void ClassSizePenaltyWindow::buildSmallSchoolsTab(QWidget* tab) {
    auto heading = [tab](const char* name, const char* text, int left) {
        auto* l = new QLabel(text, tab);
        l->setObjectName(name);
        l->setFont(headingFont());
        l->setGeometry(twipsRect(left, 200, 4400, 300));
    };
    heading("Label2", "Available Schools", 300);
    heading("Label3", "Excluded Small Schools", 5900);
    auto list = [tab](const char* name, int left) {
        auto* l = new QListWidget(tab);
        l->setObjectName(name);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setGeometry(twipsRect(left, 550, 4500, 4000));
        return l;
    };
    available_ = list("lstAvailableSchools", 300);
    selected_ = list("lstSelectedSchools", 5900);
    auto button = [this, tab](const char* name, const char* caption, int top, void (ClassSizePenaltyWindow::*slot)()) {
        auto* b = new QPushButton(caption, tab);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setGeometry(twipsRect(5000, top, 600, 400));
        connect(b, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
    };
    button("cmdRightAll", ">>", 1200, &ClassSizePenaltyWindow::MoveAllSchoolsRight);
    button("cmdRight", ">", 1800, &ClassSizePenaltyWindow::MoveSchoolsRight);
    button("cmdLeft", "<", 2400, &ClassSizePenaltyWindow::MoveSchoolsLeft);
    button("cmdLeftAll", "<<", 3000, &ClassSizePenaltyWindow::MoveAllSchoolsLeft);
    // A plain double click leaves the item under the mouse selected, so the handlers of the
    // single-arrow buttons can move it without being told which item it was.
    connect(available_, &QListWidget::itemDoubleClicked, this, [this] { MoveSchoolsRight(); });
    connect(selected_, &QListWidget::itemDoubleClicked, this, [this] { MoveSchoolsLeft(); });
}

// Available schools: the district's open, non-charter elementary and middle schools without a row
// of the form; excluded ones: those with a row.
void ClassSizePenaltyWindow::fillSchoolList(QListWidget* list, bool excluded) {
    const GlobalParam& g = gparam_;
    std::string sql =
        "select SCHOOL_ID, SCHOOL_NAME from QEL_LEAS where SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
        "COUNTY_ID = ? and DISTRICT_TYPE in ('ELEMENTARY', 'UNIFIED') and CHARTER_ID = 'N' and STAT_TYPE = 'OPEN' "
        "and SCHL_TYPE in ('ELEMENTARY', 'MIDDLE') and ";
    sql += excluded ? "" : "SCHOOL_ID > 0 and ";
    sql += excluded ? "SCHOOL_ID in" : "SCHOOL_ID not in";
    sql += " (select SCHOOL_ID from BRL_SD_CSP_NEW where PERIOD_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ? and "
           "SCHOOL_DISTRICT_ID = ?) order by SCHOOL_NAME";
    // The values follow the question marks: three for the outer query, then four for the subquery,
    // where the period comes first and the district last. Reordering a condition means reordering
    // this list too.
    const std::unique_ptr<Recordset> rs = gAdoUtils().openRecordset(
        sql, {Value(g.DistrictID), Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod), Value(g.ReportYear),
              Value(g.CountyID), Value(g.DistrictID)});
    // Cleared only after the query has come back, so an exception while opening it leaves the old
    // entries in place.
    list->clear();
    for (; !rs->eof(); rs->moveNext()) {
        const Value school = rs->value("SCHOOL_ID");
        // Given a list, the item's constructor appends it there and the list owns it. The zeros
        // pad the id to seven digits: 1234 shows as 0001234, then five spaces and the name.
        auto* item = new QListWidgetItem(
            QString::fromStdString(Format(school, "0000000") + "     " + textOf(rs->value("SCHOOL_NAME"))), list);
        // The id travels with the item: no reading it back from the text.
        item->setData(kSchoolRole, static_cast<qlonglong>(CLng(school)));
    }
}

// Reads both lists afresh, which drops moves not yet saved; Cancel does no more than this. It
// needs the finished frame, because cmdCancel3 sits on the button panel and not on the tab.
void ClassSizePenaltyWindow::LoadSmallSchools() {
    fillSchoolList(available_, false);
    fillSchoolList(selected_, true);
    findChild<QPushButton*>("cmdCancel3")->setEnabled(false);
    isDirty_ = false;
    EnableTabs();
}

// Starts an edit: until EnableTabs is called again only this tab can be reached, so the single
// isDirty_ flag keeps referring to this tab.
void ClassSizePenaltyWindow::schoolsChanged() {
    DisableTabOptions();
    findChild<QPushButton*>("cmdCancel3")->setEnabled(true);
    isDirty_ = true;
}

// Selected items go from the last to the first, so several arrive in reverse order.
void ClassSizePenaltyWindow::moveSelected(QListWidget* from, QListWidget* to) {
    if (from->selectedItems().isEmpty()) return;
    schoolsChanged();
    Utilities::ScreenMouseEnabled(false);
    // Taking an item shifts the later ones down by one, so the walk goes backwards: with rows 1
    // and 3 selected, taking 3 first leaves row 1 where it was. Going forwards would skip the row
    // after each one taken.
    for (int i = from->count() - 1; i >= 0; --i) {
        if (!from->item(i)->isSelected()) continue;
        QListWidgetItem* item = from->takeItem(i);
        item->setSelected(false);
        to->addItem(item);
    }
    Utilities::ScreenMouseEnabled(true);
}

void ClassSizePenaltyWindow::moveAll(QListWidget* from, QListWidget* to) {
    if (from->count() == 0) return;
    schoolsChanged();
    // Taking row 0 each time keeps the order of the schools, unlike moveSelected. The list gives
    // up ownership in takeItem and the other one gets it in addItem.
    while (from->count() > 0) {
        QListWidgetItem* item = from->takeItem(0);
        item->setSelected(false);
        to->addItem(item);
    }
}

void ClassSizePenaltyWindow::MoveSchoolsRight() { moveSelected(available_, selected_); }
void ClassSizePenaltyWindow::MoveAllSchoolsRight() { moveAll(available_, selected_); }
void ClassSizePenaltyWindow::MoveSchoolsLeft() { moveSelected(selected_, available_); }
void ClassSizePenaltyWindow::MoveAllSchoolsLeft() { moveAll(selected_, available_); }

// Returns true only after a commit. QueryUnload relies on this: false keeps the window open.
bool ClassSizePenaltyWindow::SaveSmallSchools() {
    Trap t(kClassSizeModule, "SaveSmallSchools");
    const GlobalParam& g = gparam_;
    const std::vector<Value> district{Value(g.DistrictID), Value(g.ReportYear), Value(g.CountyID), Value(g.ReportPeriod)};
    const std::string where = " where SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and COUNTY_ID = ? and PERIOD_ID = ?";
    int rows = 0;
    if (!t.step([&] { rows = gAdoUtils().Conn().scalar("select count(*) from BRL_SD_CSP_NEW" + where, district).longValue(); }))
        return false;
    if (rows == 0 && !g.SmallDistrict) {
        MessageService::information("Records not saved for Class Size Penalties.\r\nCannot perform this operation now");
        // If there were excluded schools, moving them back calls schoolsChanged, which locks the
        // tabs and sets isDirty_. Both are therefore undone after the move and not before it.
        MoveAllSchoolsLeft();
        EnableTabs();
        isDirty_ = false;
        return false;
    }
    bool saved = false;
    t.step([&] {
        // The old excluded schools go and the new ones come in one step: none is lost halfway.
        Database& db = gAdoUtils().Conn();
        Transaction tx(db);
        db.execute("delete from BRL_SD_CSP_NEW" + where + " and GRADE = 'S'", district);
        // The insert names the period before the county, the reverse of the order in district, so
        // that vector can't be reused for these values.
        for (int i = 0; i < selected_->count(); ++i)
            db.execute("insert into BRL_SD_CSP_NEW (SCHOOL_DISTRICT_ID, FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_ID, "
                       "GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) values "
                       "(?, ?, ?, ?, ?, 'S', 0, 0, 0, 0)",
                       {Value(g.DistrictID), Value(g.ReportYear), Value(g.ReportPeriod), Value(g.CountyID),
                        Value(static_cast<int32_t>(selected_->item(i)->data(kSchoolRole).toLongLong()))});
        tx.commit();
        // Reached only when the delete, all inserts and the commit went through; an exception in
        // one of them leaves saved false.
        saved = true;
    });
    if (!saved) return false;
    MessageService::information(available_->count() == 0 && selected_->count() == 0 ? "No record(s) to save"
                                                                                      : "Record(s) saved");
    isDirty_ = false;
    findChild<QPushButton*>("cmdCancel3")->setEnabled(false);
    EnableTabs();
    setNow();
    gparam_.NumError = 0;
    gparam_.NumWarning = 0;
    return true;
}

void ClassSizePenaltyWindow::cmdSave3_Click() {
    Trap t(kClassSizeModule, "cmdSave3_Click");
    // The result isn't looked at: after a refused save the lists are reloaded as well and show the
    // stored rows. After a good one the reload puts moved schools back into name order.
    t.step([&] { SaveSmallSchools(); });
    t.step([&] { LoadSmallSchools(); });
    gparam_.NumError = 0;
    gparam_.NumWarning = 0;
    SetPriorYearMode();
}

void ClassSizePenaltyWindow::cmdCancel3_Click() { trap(kClassSizeModule, "cmdCancel3_Click", [this] { LoadSmallSchools(); }); }

}  // namespace corvanta::screens
