#pragma once
// The special reports that screens and the batch printing call: the data report of one entry
// screen for a named LEA, the necessary small school summaries, the county-program charter form
// with its tracks, the three infant-funding reports, and the district ADA totals of the small
// school edit checks.
#include <cstdint>
#include <string>

#include "core/district_ada.h"

namespace corvanta::printing {

// The stored data of one entry-screen form of one LEA, printed at once and logged (printNow) or
// previewed; a blank form prints one empty row, headed with the LEA (blankKind 1) or not (0).
// Silent when the factory has no layout for the form.
void PrintEntryScreenReport(int32_t countyId, const std::string& countyName, int32_t districtId,
                            const std::string& districtName, int32_t schoolId, const std::string& schoolName,
                            int32_t fiscalYear, const std::string& fiscalYearText, int32_t periodId,
                            const std::string& periodText, int16_t formNo, const std::string& formName,
                            const std::string& formDisplayName, const std::string& formTitle,
                            const std::string& formName2, bool printNow, bool blankReport, int16_t blankKind);

// The necessary small school summaries of one district, grouped by county and district type:
// previewed while gPrintCaller is "FORM", else printed with a count line in the print log.
void PrintNSESADA(int32_t& districtId);
void PrintNSHSADA(int32_t& districtId);
void PrintNSCHSADA(int32_t& districtId);

// The district ADA totals of the small school edit checks (core, where the screens read them).
using corvanta::GetDistrictElemADASQL;
using corvanta::GetDistrictHighADASQL;

// The county-program charter form of the context's school with its track rows: previewed for the
// caller "FORM" (exact case), else printed with a count line.
void PrintSciCs(int32_t& districtId, std::string& caller);
// The columns by which the form's rows are grouped, each in single quotes, separated by commas.
std::string GetSciCsFieldList();

// The infant-funding reports of one SELPA administrative unit (form 102). The report name is not
// read: each asks the factory for its own.
void PrintInfantFundingJustification(const std::string& reportName, int32_t districtId, int32_t countyId,
                                     int32_t fiscalYear, int32_t periodId, const std::string& fiscalYearText,
                                     const std::string& periodText, const std::string& countyName,
                                     const std::string& districtName, int32_t schoolId, int16_t formNo, bool printNow,
                                     bool blankReport, int16_t blankKind);
void PrintInfantFundingTransfer(const std::string& reportName, int32_t districtId, int32_t countyId,
                                int32_t fiscalYear, int32_t periodId, const std::string& fiscalYearText,
                                const std::string& periodText, const std::string& countyName,
                                const std::string& districtName, int32_t schoolId, int16_t formNo, bool printNow,
                                bool blankReport, int16_t blankKind);
void PrintInfantFundingAllocationData(const std::string& reportName, int32_t districtId, int32_t countyId,
                                      int32_t fiscalYear, int32_t periodId, const std::string& fiscalYearText,
                                      const std::string& periodText, const std::string& countyName,
                                      const std::string& districtName, int32_t schoolId, int16_t formNo,
                                      bool printNow, bool blankReport, int16_t blankKind);

}  // namespace corvanta::printing
