#include "screens/charter/att_cs_rl_screen.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/form_status.h"
#include "core/message_service.h"
#include "core/record_binding.h"
#include "core/utilities.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "screens/charter/att_cs_bg_u_screen.h"
#include "screens/charter/att_cs_rl_pages.h"
#include "screens/charter/charter_status_questions.h"
#include "screens/framework/screen_services.h"
#include "screens/selpa/screen_commands.h"

namespace corvanta::screens {

namespace {

constexpr const char* kTable = "ATT_CS_RL";
constexpr const char* kSectionAPage = "ctlATT_CS_RL_11";
constexpr const char* kHoursPage = "ctlATT_CS_RL_22";
constexpr int32_t kAnnual = 3;

void refuse(const std::string& text) {
    Utilities::ScreenMouseEnabled(true);
    MessageService::information(text);
}

bool hasDigits(const QString& text) { return text.contains(QRegularExpression("[0-9]")); }

}  // namespace

QString tidiedDater(const QString& masked) {
    QString s = QString(masked).replace('_', ' ');
    if (s.trimmed() == "/  /") return masked;
    return s.remove(' ');
}

ScreenConfig attCsRlConfig() {
    ScreenConfig c;
    c.name = "frmATT_CS_RL";
    c.table = kTable;
    c.kind = RecordKind::Single;
    c.wideRowWrite = true;
    c.pages = {
        {kSectionAPage, "Elementary and High School", 72, [](QWidget* parent) { return new AttCsRlSectionAPage(parent); }},
        {kHoursPage, "Supplemental Instructional Hours", 73,
         [](QWidget* parent) { return new EntryPage(attCsRlHoursPage(), parent); }},
    };
    return c;
}

AttCsRlScreen::AttCsRlScreen(QWidget* parent) : EntryScreenForm(attCsRlConfig(), parent) {
    // The form's File menu offers the ASCII exchange of the other forms; on this form it does nothing.
    if (auto* file = findChild<QMenu*>("mnuFile")) {
        QAction* print = action("mnuFile_Print");
        auto add = [&](const char* name, const char* text, const char* key) {
            auto* a = new QAction(QString::fromUtf8(text), file);
            a->setObjectName(name);
            a->setShortcut(QKeySequence(key));
            a->setShortcutContext(Qt::WindowShortcut);
            file->insertAction(print, a);
        };
        add("mnuFile_ImportAscii", "&Import ASCII", "Ctrl+I");
        add("mnuFile_ExportAscii", "Expor&t ASCII", "Ctrl+T");
        file->insertSeparator(print);
    }
    replaceCommand(*this, "cmdCancel", nullptr, [this] { cancel(); });
    replaceCommand(*this, "cmdDelete", nullptr, [this] { deleteRow(); });
    replaceCommand(*this, nullptr, "mnuFile_Print", [this] { print(); });
    CharterStatusQuestions& q = questions();
    connect(&q, &CharterStatusQuestions::OptionDayYesChosen, this, [this] { ceasedYes(); });
    connect(&q, &CharterStatusQuestions::OptionDayNoChosen, this, [this] { ceasedNo(); });
}

AttCsRlSectionAPage* AttCsRlScreen::sectionAPage() const {
    return qobject_cast<AttCsRlSectionAPage*>(page(kSectionAPage));
}

CharterStatusQuestions& AttCsRlScreen::questions() const { return sectionAPage()->questions(); }

// ------------------------------------------------------------------ load

void AttCsRlScreen::load(const GlobalParam& context) {
    EntryScreenForm::load(context);
    Trap t(moduleName(), "Form_Load");
    t.step([&] { app().gCaller = GParam().formname; });
    t.step([&] {
        const GlobalParam& g = GParam();
        setWindowTitle(QString::fromStdString(g.FormDisplayName + " \\ " + g.FiscalYearText + " \\ " + g.PeriodText +
                                              " \\ " + g.CountyName + " \\ " + g.DistrictName + " \\ " + g.SchoolName));
    });
    t.step([&] {
        CharterStatusQuestions& q = questions();
        bool ceased = false;
        if (hasRow()) {
            answerFirstYearFromDate();
            const Value optionDay = FormRecordset()->value("OptionDay");
            ceased = !optionDay.isNull() && CLng(optionDay) == 1;
        } else {
            // No row yet: the first-year question waits for its answer.
            q.clearFirstYearAnswer();
            q.setDater(kEmptyDateText);
        }
        // At the Annual report the charter's year is over, whatever the row says.
        if (GParam().ReportPeriod == kAnnual) ceased = true;
        app().gCharterCeasedOperation = ceased;
        ceased ? q.setOptionDayYes(true) : q.setOptionDayNo(true);
    });
    t.step([&] { applyEnabling(); });
    t.step([&] { app().gTrackChangeBlocked = false; });
}

void AttCsRlScreen::answerFirstYearFromDate() {
    CharterStatusQuestions& q = questions();
    const QString dater = q.Dater();
    if (IsValidDater(dater) && hasDigits(dater))
        q.setOptionYes(true);
    else
        q.setOptionNo(true);
}

// ------------------------------------------------------------------ the ceased-operation answer

void AttCsRlScreen::ceasedYes() {
    trap(moduleName(), "ctlATT_CS_RL_11_OptionDayYes", [&] {
        if (!questions().OptionDayYes()) return;
        app().gCharterCeasedOperation = true;
        if (!hasRow() && GParam().ReportPeriod != kAnnual)
            MessageService::information("If you select Yes, days of operation must be reported.");
        applyEnabling();
    });
}

void AttCsRlScreen::ceasedNo() {
    trap(moduleName(), "ctlATT_CS_RL_11_OptionDayNo", [&] {
        app().gCharterCeasedOperation = false;
        applyEnabling();
    });
}

// ------------------------------------------------------------------ save

bool AttCsRlScreen::bSaveRecord() {
    CharterStatusQuestions& q = questions();
    if (!q.OptionNo() && !q.OptionYes()) {
        refuse("Please respond to the question  Is this Charter School in its First Year of Operation?");
        return false;
    }
    dater_.clear();
    if (q.OptionYes()) {
        if (!IsValidDater(q.Dater())) {
            refuse("Invalid date provided");
            return false;
        }
        dater_ = tidiedDater(q.Dater());
        if (!Utilities::IsDateInFiscalYear(dater_.toStdString())) {
            refuse("Date Range should be between July 1st and June 30th of the current fiscal year.");
            return false;
        }
    }
    return EntryScreenForm::bSaveRecord();
}

void AttCsRlScreen::beforeRowWrite(Recordset& rs) {
    // A date is stored as typed, without the mask's blanks.
    if (!dater_.isEmpty()) rs.setValue("Dater", Value(dater_.toStdString()));
    rs.setValue("OptionDay", Value(int32_t{app().gCharterCeasedOperation ? 1 : 0}));
}

bool AttCsRlScreen::RunCalculation() {
    if (!EntryScreenForm::RunCalculation()) return false;
    // A P-2 save withdraws the Annual edit check, which was made on the earlier P-2 figures.
    bool done = false;
    trap(moduleName(), "RunCalculation", [&] { done = StatusResetOnSave(GParam(), StatusEvent::CalculatedAfterSave); });
    return done;
}

Params* AttCsRlScreen::engineParams() {
    // The edit check is told whether the charter reports one calendar for the year: single-track
    // days of a year that ended (the Annual report, or a charter that ceased operation).
    bool single = false;
    if (hasRow() && (GParam().ReportPeriod == kAnnual || app().gCharterCeasedOperation)) {
        const Value days = FormRecordset()->value("NumberOfSchDayST");
        single = !days.isNull() && CDbl(days) > 0;
    }
    params_.Add("SingleTrack", Value(single));
    return &params_;
}

bool AttCsRlScreen::editCheckAllowed() { return EditCheckAllowed(GParam(), false); }

// ------------------------------------------------------------------ cancel, delete, print

void AttCsRlScreen::cancel() {
    EntryScreenForm::cmdCancel_Click();
    trap(moduleName(), "cmdCancel_Click", [&] {
        CharterStatusQuestions& q = questions();
        if (hasRow()) {
            answerFirstYearFromDate();
        } else {
            q.setOptionNo(true);
            q.setDater(kEmptyDateText);
        }
        applyEnabling();
    });
}

void AttCsRlScreen::deleteRow() {
    Trap t(moduleName(), "cmdDelete_Click");
    if (!hasRow()) {
        MessageService::information("No record(s) to delete");
        return;
    }
    if (MessageService::destructiveQuestion("Do you really want to delete?", "Delete?") != answer::Yes) return;
    GlobalParam& g = GParam();
    inputOff();
    struct On { AttCsRlScreen& s; ~On() { s.inputOn(); } } on{*this};
    bool deleted = false;
    // The row, the form's status and its notes go together, or nothing goes.
    t.step([&] {
        Database& db = gAdoUtils().Conn();
        Transaction tx(db);
        const std::vector<Value> key{Value(g.CountyID), Value(g.DistrictID), Value(g.ReportYear),
                                     Value(g.ReportPeriod), Value(g.SchoolId)};
        db.execute("delete from ATT_CS_RL where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
                   "PERIOD_ID = ? and SCHOOL_ID = ?",
                   key);
        db.execute("update LEA_FORMS_STATUS set CERTIFICATE_NUMBER = null, NUM_RECORD = null, NUM_ERROR = null, "
                   "NUM_WARNING = null, LAST_EDIT_CHECK_DATE = null, LAST_EXPORT_DATE = null, "
                   "LAST_MODIFIED_DATE = null, LAST_IMPORT_DATE = null, PY_REASON_CODE = 0, PY_CORRECTION_NOTE = null, "
                   "PY_FORMS_CORRECTED = 'No' where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
                   "PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
                   {key[0], key[1], key[2], key[3], key[4], Value(g.FormNo)});
        db.execute("delete from TOLV_FORM_NOTES where COUNTY_ID = ? and SCHOOL_DISTRICT_ID = ? and FISCAL_YEAR = ? and "
                   "PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NAME = ? COLLATE NOCASE",
                   {key[0], key[1], key[2], key[3], key[4], Value(kTable)});
        tx.commit();
        deleted = true;
    });
    // A delete that did not land leaves the row on show, as it is stored.
    if (!deleted) return;
    t.step([&] { openFormRecordset(); });
    t.step([&] {
        g.CertKey = 0;
        g.NumRecord = 0;
        g.NumError = 0;
        g.NumWarning = 0;
        g.EditCheckDate = Date{};
        g.LastModifiedDate = Date{};
    });
    // The pages show a charter without a row.
    t.step([&] { cancel(); });
    t.step([&] {
        const bool annual = g.ReportPeriod == kAnnual;
        annual ? questions().setOptionDayYes(true) : questions().setOptionDayNo(true);
        app().gCharterCeasedOperation = annual;
        app().gTrackChangeBlocked = false;
    });
}

void AttCsRlScreen::print() {
    trap(moduleName(), "mnuFile_Print_Click", [&] {
        // What is printed is what is stored: unsaved edits do not hold the print back.
        const GlobalParam& g = GParam();
        const Value modified = gAdoUtils().Conn().scalar(
            "select LAST_MODIFIED_DATE from LEA_FORMS_STATUS where FISCAL_YEAR = ? and COUNTY_ID = ? and "
            "SCHOOL_DISTRICT_ID = ? and PERIOD_ID = ? and SCHOOL_ID = ? and FORM_NO = ?",
            {Value(g.ReportYear), Value(g.CountyID), Value(g.DistrictID), Value(g.ReportPeriod), Value(g.SchoolId),
             Value(g.FormNo)});
        // No status row, or one without a modification date, has nothing stored to print.
        if (modified.isNull() || modified.isEmpty()) {
            MessageService::information("No records to print");
            return;
        }
        printForm(GParam(), kTable, false);
    });
}

void registerAttCsRlScreen() {
    registerScreen(kTable, [](QWidget* parent) { return std::make_unique<AttCsRlScreen>(parent); });
}

}  // namespace corvanta::screens
