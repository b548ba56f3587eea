#pragma once
// The steps every special report shares: the header and footer labels, the banner, the preview
// window, the LEA header lines, the certificate number, the no-rows answers and the output with
// the job's orientation and the print log's count line. Each report takes the steps it needs in
// its own order and states only its own texts.
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "engines/interface/recordset.h"
#include "engines/interface/value.h"
#include "printing/report.h"

namespace corvanta::printing::frame {

// The print log's lines of the two families that print and log.
inline constexpr const char* kNoRecords = "\t - No Records to Print";        // parameterised family
inline constexpr const char* kNoRecordsCaller = "\t-  No Records to Print\r\n";  // caller-driven family
inline constexpr const char* kPrinted = "\t - Number of Record(s) Printed = ";
inline constexpr const char* kPrintedCaller = "\t-  Number of Record(s) Printed = ";
inline constexpr const char* kNoRecordsMessage = "No records to print";

// A label's caption by section and name (names without regard to case).
QString& caption(Report& r, const char* section, const char* control);
// A field of the current row as text: Null gives the empty text.
QString fieldText(Recordset& rs, const char* field);
// A SELECT on the shared connection, every value bound, in batch mode (never written); first row current.
std::unique_ptr<Recordset> open(const std::string& sql, const std::vector<Value>& params = {});
inline int rowsOf(const std::unique_ptr<Recordset>& rs) { return rs ? rs->recordCount() : 0; }

// "Fiscal Year: " and the fiscal-year text from its third character ("FY 2003-04" -> "Fiscal Year:  2003-04").
QString fiscalYearLabel(const std::string& fiscalYearText);
// The blank form's fiscal-year label: "Fiscal Year:" and eight no-break spaces left for handwriting.
QString blankFiscalYearLabel();

// Title, fiscal year, period and version label.
void headerLabels(Report& r, const QString& title, const QString& fiscalYear, const QString& period, int32_t year);
// Banner and certificate label: reconciliation and forecasting hide the certificate and name their
// mode; a checked prior-year correction period adds " - Corrections".
void banner(Report& r);
// The preview window's title (parts joined by " \ ") and, when asked, its size of 740 by 520 pixels.
void previewWindow(Report& r, const QStringList& parts, bool standardSize);

// The LEA directory row by district, school and county (first row, any fiscal year); null when none.
std::unique_ptr<Recordset> leaRow(int32_t countyId, int32_t districtId, int32_t schoolId);
// The parameterised family's LEA lines from the directory row: district name, county code "00",
// county name, district code as stored. No row: the labels keep the layout's texts.
void leaLines(Report& r, Recordset* lea);
// The blank form's bare "County:" and "District:".
void blankLeaLines(Report& r);

// The form's status row; empty recordset when none.
std::unique_ptr<Recordset> statusRow(int32_t countyId, int32_t districtId, int32_t year, int32_t period,
                                     int32_t schoolId, int32_t formNo);
// "Certificate Number: " and the number in eight upper-case hexadecimal digits.
QString certificateText(const Value& number);
// The certificate label from a status row that has a number; else the label keeps its text.
void certificate(Report& r, Recordset* status);

// No rows in a preview: the wait window closed (when asked), events let run, the information box.
void noRowsMessage(bool closeWait);

// Output of the parameterised family: the next job portrait; printing pauses, prints without a
// dialog, waits for the job and logs the count line (with CR LF when asked); otherwise the modal
// preview. The orientation of later jobs is set back.
void outputParameterised(Report& r, bool printNow, int32_t count, bool lineBreak = true);
// Output of the caller-driven family: the preview with the next job portrait and set back, or the
// layout's own portrait print and the count line.
void outputCallerDriven(Report& r, bool preview, int32_t count);

}  // namespace corvanta::printing::frame
