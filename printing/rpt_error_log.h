#pragma once
// rptErrorLog, the edit-check report: for one form of one LEA, fiscal year and period, the error
// and warning rows of an edit check, each as an identification line (residence codes, school
// code or record label, by form) over its line, column, field caption, type and message.
#include <memory>

#include "printing/report.h"

class QWidget;

namespace corvanta {
class Database;
class GlobalParam;
class Recordset;
}  // namespace corvanta

namespace corvanta::printing {

// The order the engine's error rows are bound in (and written to the log in).
inline constexpr char kErrorRowOrder[] = "Where_Clause, Res_County_ID, Res_School_District_ID,Line_Name2,Column_No ";

ReportLayout errorLogLayout();
std::unique_ptr<Report> makeErrorLogReport();

// Init: the header and footer texts from the checking screen's context, the identification
// fields of the form, the preview window's size. Runs under the program's error trap.
void initErrorLog(Report& report, const GlobalParam& gparam);

// The rows of the last edit check as the log table Error_Log keeps them, under the names the
// layout binds: the log keeps no caption and no column, so the caption column shows the checked
// field's name and the column stays empty.
std::unique_ptr<Recordset> readErrorLog(Database& db);

// The edit check's showing of its rows: portrait when a printer is installed, rows sorted and
// bound, Init, the modal preview, then the program's orientation as it was.
void showErrorLogReport(const GlobalParam& gparam, Recordset& errorRows, QWidget* parent = nullptr);

}  // namespace corvanta::printing
