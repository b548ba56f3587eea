#include "core/edit_check.h"

#include <QApplication>
#include <QDateTime>

#include "core/ado_utils.h"
#include "core/app_state.h"
#include "core/engine_binding.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "engines/interface/convert.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

ErrorReportViewer& viewerSlot() {
    static ErrorReportViewer viewer;
    return viewer;
}

// The forms whose error count an edit check caps at one.
bool capsErrors(const std::string& formName) { return formName == "BRL_SD_NSES_ADA" || formName == "BRL_SD_NSHS_ADA"; }

// The eight fields that make a log row a repeat of the row written before it.
struct LogKey {
    int32_t year = 0, period = 0, county = 0, district = 0, school = 0;
    std::string table, field, where;
    bool operator==(const LogKey&) const = default;
};

Value textOrEmpty(const Value& v) { return v.isNull() ? Value("") : Value(textOf(v)); }

Date now() {
    const QDateTime t = QDateTime::currentDateTime();
    return Date::fromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                           t.time().second());
}

struct WaitCursor {
    WaitCursor() {
        if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { restore(); }
    void restore() {
        if (qApp && active) QApplication::restoreOverrideCursor();
        active = false;
    }
    bool active = true;
};

}  // namespace

ErrorReportViewer setErrorReportViewer(ErrorReportViewer viewer) {
    ErrorReportViewer old = std::move(viewerSlot());
    viewerSlot() = std::move(viewer);
    return old;
}

EditCheckResult RunEditCheck(const std::string& formName, Recordset& rs, GlobalParam& gp, bool silent,
                             Params* params) {
    Trap t("modValidationCalculation", "Validate");
    WaitCursor cursor;
    std::shared_ptr<Database> run;
    t.step([&] {
        // The program's shared connection; an empty log needs no delete (and no commit to wait for).
        run = gAdoUtils().connection();
        if (!run->scalar("SELECT 1 FROM Error_LOG LIMIT 1").isEmpty()) run->execute("DELETE FROM Error_LOG ");
    });
    // Without its connection the check has nowhere to log: it ends, the box has told the user.
    if (t.left() || !run) return EditCheckResult::NotRun;

    auto engine = engineLoader().createValidate(gValidateProgID());
    if (!engine) {
        MessageService::exclamation("Cannot create validation object");
        return EditCheckResult::NotRun;
    }
    std::unique_ptr<Recordset> errors;
    bool ran = false;
    t.step([&] {
        engine->setConnectionString(gAdoUtils().Conn().connectString());
        std::string code = formName;
        errors = engine->Validate(code, rs, params);
        // A form without a rule set answers no recordset: reading its rows fails, as it always did.
        if (!errors) throw VbError(vberr::ObjectNotSet, "Object variable or With block variable not set");
        ran = true;
    });
    // An edit check that did not run is never recorded as passed.
    if (!ran) return EditCheckResult::NotRun;

    if (!silent) {
        t.step([&] {
            if (errors->recordCount() == 0) {
                cursor.restore();
                MessageService::information("The data has passed the edit check process");
            } else if (viewerSlot()) {
                cursor.restore();
                viewerSlot()(gp, *errors);
            }
        });
    }

    int16_t numErrors = 0, numWarnings = 0;
    if (errors->recordCount() > 0) {
        bool logged = false;
        t.step([&] {
            numErrors = numWarnings = 0;
            Transaction tx(*run);
            errors->setSort("FiscalYear, PeriodID, CountyID, SchoolDistrictID, School_ID, Table_Name, FieldName, Where_Clause");
            LogKey last;
            std::string lastType;
            for (errors->moveFirst(); !errors->eof(); errors->moveNext()) {
                // Each row is a step of its own: a row the log cannot store (the engine's trap row
                // has no keys) is told, and counted as an error all the same.
                bool stored = false;
                t.step([&] {
                    LogKey key{CLng(errors->value("FiscalYear")), CLng(errors->value("PeriodID")),
                               CLng(errors->value("CountyID")), CLng(errors->value("SchoolDistrictID")),
                               CLng(errors->value("School_ID")), textOf(errors->value("Table_Name")),
                               textOf(errors->value("FieldName")), textOf(errors->value("Where_Clause"))};
                    if (!(key == last)) {
                        run->execute("INSERT INTO Error_Log VALUES( ?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                                     {Value(key.year), Value(key.period), Value(key.county), Value(key.district),
                                      Value(key.school), textOrEmpty(errors->value("Table_Name")),
                                      textOrEmpty(errors->value("FieldName")), textOrEmpty(errors->value("Where_Clause")),
                                      textOrEmpty(errors->value("Error_Check")), errors->value("Form_No"),
                                      Value(int32_t{0}), Value(int32_t{0}), textOrEmpty(errors->value("Line_Name")),
                                      textOrEmpty(errors->value("Error_Msg")), textOrEmpty(errors->value("Error_Type")),
                                      textOrEmpty(errors->value("Where_Clause_Description")),
                                      errors->value("Res_County_ID"), errors->value("Res_School_District_ID")});
                        last = key;
                        lastType = textOf(errors->value("Error_Type"));
                    }
                    stored = true;
                });
                if (t.left()) return;
                // A repeat counts under the type of the row written for its key.
                const std::string type = stored ? lastType : "E";
                if (type == "W") numWarnings = static_cast<int16_t>(CInt(Value(numWarnings) + Value(int16_t{1})));
                if (type == "E") numErrors = static_cast<int16_t>(CInt(Value(numErrors) + Value(int16_t{1})));
            }
            tx.commit();
            logged = true;
        });
        // Rows that could not all be counted and logged make no record of the check.
        if (!logged) return EditCheckResult::NotRun;
    }

    app().gGlobalParam.FormNo = gp.FormNo;
    if (capsErrors(formName) && numErrors > 1) numErrors = 1;
    gp.LastModifiedDate = now();
    gp.EditCheckDate = gp.LastModifiedDate;
    gp.NumError = numErrors;
    app().gGlobalParam.NumError = gp.NumError;
    gp.NumWarning = numWarnings;
    app().gGlobalParam.NumWarning = numWarnings;
    app().gGlobalParam.EditCheckDate = gp.EditCheckDate;
    return numErrors == 0 ? EditCheckResult::Passed : EditCheckResult::Failed;
}

bool Validate(const std::string& formName, Recordset& rs, GlobalParam& gp, bool silent, Params* params) {
    return RunEditCheck(formName, rs, gp, silent, params) == EditCheckResult::Passed;
}

}  // namespace corvanta
