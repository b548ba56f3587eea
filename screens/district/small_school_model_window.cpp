/*
 * Lets the user sort a district's necessary small schools between two lists, left for funding as a
 * necessary small school and right for funding by revenue limit, and stores the side as
 * FundingModel 0 or 1. Choosing a district settles the period, fills both lists and enables the
 * buttons. Moves change only the lists and set isDirty_; SaveSchools writes them to the elementary
 * and high school tables in one transaction. The context has to be set before load is called,
 * because the period and the queries are read through it.
 */
#include "screens/district/small_school_model_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/cert_keys.h"
#include "core/data_access.h"
#include "core/error_handler.h"
#include "core/form_keys.h"
#include "core/help_launcher.h"
#include "core/lea_pick_lists.h"
#include "core/message_service.h"
#include "core/twips.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/format.h"
#include "screens/framework/page_style.h"

namespace corvanta::screens {

namespace {

// Serves both as the window's object name and as the module name given to the error traps.
constexpr const char* kSmallSchoolModelModule = "frmFEFHFundingModel";
constexpr const char* kFundingModelHelpKeyword = "Necessary Small School Funding Model";


// One form table with its number and the school type shown for it. The position in kTables carries
// meaning: index 0 is elementary and index 1 is high school, and both fillList and SaveSchools
// depend on that.
struct SchoolTable {
    const char* table;
    int formNo;
    // Written into the query as the TYPE column and compared with the result again in fillList, so
    // both uses must keep taking the text from here.
    const char* type;
};
constexpr SchoolTable kTables[] = {{"BRL_SD_NSES_ADA", 111, "Elementary School"},
                                   {"BRL_SD_NSHS_ADA", 112, "High School"}};

}  // namespace

// Builds the controls at fixed positions and connects them, without reading any data. The object
// names matter beyond styling, since enableButtons and fitDistrictBox find their widgets by name.
FundingModelWindow::FundingModelWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(kSmallSchoolModelModule);
    setWindowTitle("Necessary Small School Funding Model");
    setFont(pageFont());
    setFixedSize(twips(9495), twips(3915));

    auto label = [this](const char* name, const char* text, QRect r) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(r);
    };
    label("Label3", "School District", twipsRect(5040, 120, 1575, 255));
    label("Label2", "Fund as Necessary Small School", twipsRect(915, 600, 2805, 195));
    label("Label1", "Fund as Revenue Limit", twipsRect(6195, 600, 1995, 195));
    district_ = new QComboBox(this);
    district_->setObjectName("dcoDistrict");
    district_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    district_->setGeometry(twipsRect(6720, 120, 2715, 315));
    auto list = [this](const char* name, int left) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        // Several schools can be selected and moved in one go.
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setGeometry(twipsRect(left, 960, 4290, 2205));
        return l;
    };
    nss_ = list("lstNSSSchools", 165);
    rev_ = list("lstRevSchools", 5040);
    // Creates a button that runs the given member function on this window.
    auto button = [this](const char* name, const char* caption, QRect r, void (FundingModelWindow::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Inside a dialog a push button is otherwise an auto-default button, and pressing Enter
        // could trigger it.
        b->setAutoDefault(false);
        b->setGeometry(r);
        connect(b, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
        return b;
    };
    button("cmdRightAll", ">>", twipsRect(4560, 1080, 375, 375), &FundingModelWindow::MoveAllSchoolsRightGate);
    button("cmdRight", ">", twipsRect(4560, 1605, 375, 375), &FundingModelWindow::MoveSchoolsRightGate);
    button("cmdLeft", "<", twipsRect(4560, 2115, 375, 375), &FundingModelWindow::MoveSchoolsLeftGate);
    button("cmdLeftAll", "<<", twipsRect(4560, 2640, 375, 375), &FundingModelWindow::MoveAllSchoolsLeftGate);
    // Starts disabled, as there is nothing to save until enableButtons finds schools in the lists.
    button("cmdAddNew", "&Update Funding Model", twipsRect(2160, 3360, 2535, 435), &FundingModelWindow::cmdAddNew_Click)
        ->setEnabled(false);
    button("cmdCancel", "&Close", twipsRect(4860, 3360, 1215, 435), &FundingModelWindow::cmdCancel_Click);
    // A double click moves the current selection, just as the arrow button does, and not
    // specifically the item it was made on.
    connect(nss_, &QListWidget::itemDoubleClicked, this, [this] { MoveSchoolsRightGate(); });
    connect(rev_, &QListWidget::itemDoubleClicked, this, [this] { MoveSchoolsLeftGate(); });
    connect(district_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { districtChosen(); });
    // F1 opens the window's help topic, as on the entry screens (the window has no menu bar).
    auto* help = new QAction(this);
    help->setObjectName("mnuHelp_Help");
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action belongs to a widget; with no menu to hold it, the
    // action is added to the window itself.
    addAction(help);
    connect(help, &QAction::triggered, this,
            [] { trap(kSmallSchoolModelModule, "mnuHelp_Help_Click", [] { ShowHelpKeyword(kProgramHelp, kFundingModelHelpKeyword); }); });
}

void FundingModelWindow::fitDistrictBox() {
    // The box widens to the left, its caption before it, so that the longest name shows whole;
    // past the left list's edge the window grows to the right instead.
    QWidget* caption = findChild<QWidget*>("Label3");
    const QRect design = twipsRect(6720, 120, 2715, 315);
    // By design 6720 - 6615 = 105 twips, kept so that the caption stays at the same distance when
    // the box moves.
    const int gap = design.left() - twips(5040 + 1575);  // between the caption and the box
    const int needed = std::max(design.width(), district_->sizeHint().width());
    // The right edge stays at 6720 + 2715 = 9435 twips while there is room. The left edge goes no
    // further than 165 + 1575 + 105 = 1845, so widths up to 7590 fit without resizing the window.
    // QRect::right() lies one pixel inside the edge, hence the + 1.
    const int left = std::max(twips(165) + caption->width() + gap, design.right() + 1 - needed);
    district_->setGeometry(left, design.top(), needed, design.height());
    caption->move(left - gap - caption->width(), caption->y());
    // A box of 8000 twips starts at 1845 and ends at 9845, so with the margin of 60 the window
    // becomes about 9905 wide. With the designed box the sum is 9435 + 60 = 9495, the normal
    // width.
    setFixedSize(std::max(twips(9495), district_->geometry().right() + 1 + twips(60)), height());
}

// Answers 0 when no district is selected, and load and districtChosen treat 0 as exactly that.
int32_t FundingModelWindow::chosenDistrict() const {
    return district_->currentIndex() < 0 ? 0 : district_->currentData().toInt();
}

// Decides which period's rows are shown and saved. Reading and writing both ask here, so a save
// goes back to the rows that filled the lists.
int32_t FundingModelWindow::periodOfRows() const { return useCurrentPeriod_ ? gparam_->ReportPeriod : 2; }

// Fills the district box and, for a district user, selects the district at once. It needs the
// context set beforehand and resets the state left by an earlier load.
void FundingModelWindow::load() {
    Trap t(kSmallSchoolModelModule, "Form_Load");
    isDirty_ = false;
    useCurrentPeriod_ = true;
    setWindowTitle("New Necessary Small School Funding Model selection");
    t.step([&] {
        // The first item added to an empty combo box becomes current by itself, which would run
        // districtChosen in the middle of filling. The blocker lasts until the end of this step.
        const QSignalBlocker quiet(district_);
        district_->clear();
        const std::unique_ptr<Recordset> rs = getRS_Districts(Value(gparam_->CountyID));
        for (; rs && !rs->eof(); rs->moveNext())
            district_->addItem(QString::fromStdString(textOf(rs->value("district"))),
                               static_cast<int>(CLng(rs->value("district_id"))));
        // Takes back the automatic selection, so that the user starts with no district chosen.
        district_->setCurrentIndex(-1);
        fitDistrictBox();
    });
    t.step([&] {
        // A district user works on the own district only.
        if (district_->count() > 0 && app().gGlobalParam.LogonUserGroup == 3) {
            // Signals are live again here, so selecting the district runs districtChosen and fills
            // the lists.
            district_->setCurrentIndex(district_->findText(QString::fromStdString(gparam_->DistrictName)));
            district_->setEnabled(false);
        }
    });
    // Once a district is chosen, districtChosen has already set the buttons. Without one the lists
    // are empty and this call disables them.
    if (chosenDistrict() == 0) enableButtons();
}

// Runs on each change of the district box. The period must be settled before the lists are loaded,
// because fillList asks periodOfRows, and the buttons come last because they depend on the filled
// lists.
void FundingModelWindow::districtChosen() {
    Trap t(kSmallSchoolModelModule, "dcoDistrict_Change");
    if (chosenDistrict() == 0) return;
    t.step([&] {
        const GlobalParam& g = app().gGlobalParam;
        // Only period 3 needs the test. The current period is kept if the directory has an open
        // record of LEA type 3 for the district with migrantpopulation -1 in the report year;
        // otherwise the rows of period 2 are used.
        if (g.ReportPeriod == 3)
            useCurrentPeriod_ = !gAdoUtils()
                                     .openRecordset("select * from qel_leas where school_district_id = ? and stat_type "
                                                    "= 'OPEN' and lea_type = 3 and migrantpopulation = -1 and "
                                                    "fiscal_year = ?",
                                                    {Value(chosenDistrict()), Value(g.ReportYear)})
                                     ->eof();
    });
    t.step([&] { LoadSchoolLists(); });
    t.step([] { Utilities::ScreenMouseEnabled(true); });
    t.step([&] { enableButtons(); });
    // Freshly loaded lists hold no moves yet, so closing now asks nothing.
    isDirty_ = false;
}

void FundingModelWindow::enableButtons() {
    // Both lists count, since after moving everything to one side the way back must remain open.
    const bool any = nss_->count() > 0 || rev_->count() > 0;
    for (const char* name : {"cmdRightAll", "cmdRight", "cmdLeftAll", "cmdLeft", "cmdAddNew"})
        findChild<QPushButton*>(name)->setEnabled(any);
}

// The numbers are the FundingModel values of the left and the right list. SaveSchools numbers the
// sides the same way, and the two must agree.
void FundingModelWindow::LoadSchoolLists() {
    fillList(nss_, 0);
    fillList(rev_, 1);
}

// Lists the district's open schools whose row in either form table has the given FundingModel.
// Each table contributes one select, and the two are joined by Union. As the TYPE text differs
// between them, a school with rows in both tables yields two items.
void FundingModelWindow::fillList(QListWidget* list, int model) {
    list->clear();
    const GlobalParam& g = *gparam_;
    const int32_t district = chosenDistrict();
    std::string sql;
    std::vector<Value> params;
    for (int high = 1; high >= 0; --high) {
        if (!sql.empty()) sql += " Union ";
        sql += std::string("select d.COUNTY_ID, d.SCHOOL_DISTRICT_ID as DISTRICT_ID, d.SCHOOL_ID, '") +
               kTables[high].type + "' as TYPE, d.SCHOOL_DISTRICT_NAME as DISTRICT_NAME, d.SCHOOL_NAME from QEL_LEAS d "
               "where d.STAT_TYPE = 'OPEN' and d.FISCAL_YEAR = ? and d.COUNTY_ID = ? and d.LEA_TYPE = 4 and "
               "d.SCHOOL_ID in (select SCHOOL_ID from " + kTables[high].table +
               " where FundingModel = ? and COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
               "PERIOD_ID = ?)";
        // Seven values for the seven question marks of one select, in their order. They are
        // appended once per table, so the whole statement takes fourteen.
        const std::vector<Value> these{Value(app().gGlobalParam.ReportYear), Value(app().gGlobalParam.CountyID),
                                       Value(int16_t(model)),               Value(g.CountyID),
                                       Value(district),                     Value(g.ReportYear),
                                       Value(periodOfRows())};
        params.insert(params.end(), these.begin(), these.end());
    }
    const std::unique_ptr<Recordset> rs = gAdoUtils().openRecordset(sql, params);
    for (; !rs->eof(); rs->moveNext()) {
        const Value school = rs->value("SCHOOL_ID");
        const std::string type = textOf(rs->value("TYPE"));
        // District 12345 and school 42 show as "12345    0000042    " followed by the school name.
        std::string text =
            textOf(rs->value("DISTRICT_ID")) + "    " + Format(school, "0000000") + "    " + textOf(rs->value("SCHOOL_NAME"));
        // The split school can appear once per type under the same id and name, so the type is
        // added to tell the items apart.
        if (CLng(school) == kSplitSchool) text += "  " + type;
        auto* item = new QListWidgetItem(QString::fromStdString(text), list);
        // The id and the school type travel with the item when it changes lists, and SaveSchools
        // reads them from here instead of parsing the text.
        item->setData(kSchoolRole, static_cast<qlonglong>(CLng(school)));
        item->setData(kHighRole, type == kTables[1].type);
    }
}

void FundingModelWindow::moveSelected(QListWidget* from, QListWidget* to) {
    // With nothing selected the dirty flag stays as it was, so an idle click causes no question on
    // closing.
    if (from->selectedItems().isEmpty()) return;
    isDirty_ = true;
    Utilities::ScreenMouseEnabled(false);
    // Runs from the end because takeItem shifts the rows behind it. Moved items are appended in
    // reverse: selecting rows 1 and 3 adds 3 first and then 1.
    for (int i = from->count() - 1; i >= 0; --i) {
        if (!from->item(i)->isSelected()) continue;
        // takeItem hands the item over to the caller, and addItem passes it on to the other list,
        // so nothing has to be deleted.
        QListWidgetItem* item = from->takeItem(i);
        item->setSelected(false);
        to->addItem(item);
    }
    Utilities::ScreenMouseEnabled(true);
}

// Takes the first item until the list is empty, which keeps the order, unlike moveSelected.
void FundingModelWindow::moveAll(QListWidget* from, QListWidget* to) {
    if (from->count() == 0) return;
    isDirty_ = true;
    while (from->count() > 0) {
        QListWidgetItem* item = from->takeItem(0);
        item->setSelected(false);
        to->addItem(item);
    }
}

void FundingModelWindow::MoveSchoolsRightGate() { moveSelected(nss_, rev_); }
void FundingModelWindow::MoveAllSchoolsRightGate() { moveAll(nss_, rev_); }
void FundingModelWindow::MoveSchoolsLeftGate() { moveSelected(rev_, nss_); }
void FundingModelWindow::MoveAllSchoolsLeftGate() { moveAll(rev_, nss_); }

// Notes the side of each item, works out the model for each stored row and writes both tables with
// their certificate numbers. Returns true only after the commit; the mouse and the window are
// enabled again on either outcome.
bool FundingModelWindow::SaveSchools() {
    Trap t(kSmallSchoolModelModule, "SaveSchools");
    Utilities::ScreenMouseEnabled(false);
    setEnabled(false);
    // Where each item stands: 0 left, 1 right.
    struct Placed {
        int32_t school;
        bool high;
        int16_t model;
    };
    std::vector<Placed> placed;
    // The side doubles as the FundingModel value, 0 for the left list and 1 for the right.
    for (int16_t side = 0; side < 2; ++side) {
        QListWidget* list = side == 0 ? nss_ : rev_;
        for (int i = 0; i < list->count(); ++i)
            placed.push_back({static_cast<int32_t>(list->item(i)->data(kSchoolRole).toLongLong()),
                              list->item(i)->data(kHighRole).toBool(), side});
    }
    // Finds the model for a stored row. Without a matching item it returns nothing, and the row
    // keeps the value it has.
    auto modelOf = [&placed](int32_t school, bool high) -> std::optional<int16_t> {
        if (school == kSplitSchool) {
            // Each row of the split school follows the list that holds its own item.
            for (const Placed& p : placed)
                if (p.school == school && p.high == high) return p.model;
            return std::nullopt;
        }
        // Any other school: on the left as soon as one of its items is.
        std::optional<int16_t> model;
        // The smaller number wins: with the elementary item on the right (1) and the high school
        // item on the left (0), both rows of the school get 0.
        for (const Placed& p : placed)
            if (p.school == school && (!model || p.model < *model)) model = p.model;
        return model;
    };
    const GlobalParam& g = *gparam_;
    const int32_t district = chosenDistrict();
    bool saved = false;
    t.step([&] {
        Database& db = gAdoUtils().Conn();
        // Both forms' rows, keys and certificate numbers land together or not at all.
        Transaction tx(db);
        for (int high = 0; high < 2; ++high) {
            const SchoolTable& table = kTables[high];
            const std::vector<Value> where{Value(g.CountyID), Value(district), Value(g.ReportYear), Value(periodOfRows())};
            std::unique_ptr<Recordset> rows = DataAccess().GetRecordset(
                std::string("Select * from ") + table.table +
                    " where county_id = ? and school_district_id = ? and fiscal_year = ? and period_id = ?",
                gConnectString(), gAdoUtils().connection(), false, where);
            // A table without rows for this district and period is skipped, and its certificate
            // number is left alone too.
            if (rows->eof()) continue;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext())
                if (const auto model = modelOf(static_cast<int32_t>(CLng(rows->value("SCHOOL_ID"))), high == 1))
                    rows->setValue("FundingModel", Value(*model));
            // The order matters: the row keys are set after the new models are in place, and the
            // rows are submitted before the group key is taken from them for the status record.
            SetCertKeysInRs(table.table, *rows, false);
            DataAccess().SubmitRecordset(*rows, gConnectString(), gAdoUtils().connection());
            // The sort order depends on the form name, so a copy of the context is given this
            // table's name and the caller's context stays untouched.
            GlobalParam keyed;
            g.CopyTo(keyed);
            keyed.formname = table.table;
            const int32_t key = GetGroupCertKey(*rows, GetSortOrder(keyed));
            // Stores the group key with the form's status, found by form number 111 or 112 and by
            // the same period as the rows.
            DataAccess().ExecuteQuery(
                "Update LEA_FORMS_STATUS set CERTIFICATE_NUMBER = ? where county_id = ? and SCHOOL_DISTRICT_ID = ? "
                "and fiscal_year = ? and period_id = ? and FORM_NO = ?",
                gConnectString(), gAdoUtils().connection(),
                {Value(key), Value(g.CountyID), Value(district), Value(g.ReportYear), Value(periodOfRows()),
                 Value(table.formNo)});
        }
        tx.commit();
        // Reached only after the commit, so a step that fails earlier leaves it false and no
        // success message appears.
        saved = true;
    });
    Utilities::ScreenMouseEnabled(true);
    setEnabled(true);
    QCoreApplication::processEvents();
    if (!saved) return false;
    MessageService::information("Record(s) saved");
    isDirty_ = false;
    return true;
}

void FundingModelWindow::cmdAddNew_Click() {
    SaveSchools();
    isDirty_ = false;
}

// Asks about saving only when schools were moved, and closes whatever the answer. Escape and the
// close box arrive here through reject.
void FundingModelWindow::cmdCancel_Click() {
    if (isDirty_ && MessageService::question("Do you want to save the data?", "Save Data?") == answer::Yes)
        cmdAddNew_Click();
    isDirty_ = false;
    // Marks the closing as decided, so that a reject arriving while the dialog shuts goes straight
    // to the base class and doesn't ask again. The qualified call below bypasses the override for
    // the same reason.
    closing_ = true;
    QDialog::reject();
    closing_ = false;
}

void FundingModelWindow::reject() {
    // Escape and the frame's close box take the road of "&Close": moved schools are not dropped
    // without the question.
    if (closing_) {
        QDialog::reject();
        return;
    }
    cmdCancel_Click();
}

// Opens the window modally and returns when it is closed. The context must be set before load uses
// it, and it has to outlive the window, which exec guarantees by blocking here.
void runFundingModelWindow(GlobalParam& context) {
    FundingModelWindow window(QApplication::activeWindow());
    window.setGlobeParam(context);
    window.load();
    window.setModal(true);
    window.exec();
}

}  // namespace corvanta::screens
