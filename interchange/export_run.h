#pragma once
// One certified export: copies the program database, decides every selected LEA and program pair
// (status report), prunes the copy to the exported rows, records the export, compacts and seals
// the copy into the certified data file in the Export folder and shows the report. A pair whose
// status row the pruning drops (no certificate, a charter whose district fills its supplement) is
// reported as not exported, with why, and is neither stamped nor recorded: the report, the stamps
// and EXPORT_FILE_INFO name exactly the pairs whose rows the file holds.
//
// Nothing of the program database changes before the sealed file stands under its final name:
// then LAST_EXPORT_DATE and EXPORT_FILE_INFO are written in one transaction. A failure anywhere
// removes every file of the run, writes nothing and is told.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>

#include "core/global_param.h"
#include "engines/interface/database.h"

namespace corvanta::interchange {

// A row of the export window's LEA table (10 texts): 0 school_District_ID, 1 School_ID as
// "0000000", 2 district name, 3 school name, 4 county_id, 5 py_lea_corrected, 6 lea_type,
// 7 SELPA_DistrictREGION, 8 au_county, 9 selected flag.
using LeaRow = std::array<std::string, 10>;

struct ProgramRow {
    std::string displayName;
    int32_t formNo = 0;
    std::string formName;
    int32_t programType = 0;
};

struct ExportRequest {
    std::string formNumbers;          // "(21,41,45)": the checked form numbers
    bool selpaExport = false;
    bool partialSelection = true;
    bool correctionMode = false;      // the main window works in a prior-year corrected period
    int16_t programExportType = 0;    // 2: only the county-office tax programs
    std::vector<LeaRow> leas;         // the checked LEAs in tree order
    // True when a form offered under two groups is unchecked under the LEA's own group.
    std::function<bool(int32_t formNo, int32_t leaType)> invalidLeaSharedProgram;
};

// What one run did, for the window and the tests.
struct ExportOutcome {
    bool written = false;             // a certified data file was written and recorded
    std::string fileName;             // its name, without folder
    std::string filePath;
    std::string report;               // the status report as shown
};

// The run of the export window: `context` is the window's context (GParam); the logon, year and
// period come from the global context.
ExportOutcome ExportCertified(const ExportRequest& request, const GlobalParam& context);

// The message that the export of the logged-on contact's details cannot go on because one of them
// is longer than the file's column takes (a text stored by an earlier version); nothing when all fit.
// Asked before anything of the export is written.
std::optional<std::string> contactDetailTooLong(const GlobalParam& global);

// The programs of the form list, in program_type order, one row per form.
std::vector<ProgramRow> GetSelectedProgramALL(const std::string& formNumbers);
std::vector<ProgramRow> GetSelectedProgramALL(const std::string& formNumbers, Database& db);

// The certified data file name for a run started at `stamp` (no folder).
std::string certifiedFileName(const GlobalParam& context, bool selpaExport, bool correctionRun,
                              const QDateTime& stamp);

// The clock of the export (tests fix it); answers the one replaced.
using ExportClock = std::function<QDateTime()>;
ExportClock setExportClock(ExportClock clock);

// The main window's part in a run: whether it works in a prior-year corrected period (the
// report's correction test) and its refresh after the program database changed.
struct ExportMainWindowHooks {
    std::function<bool()> priorYearP2;       // the "&P-2" item under "&Corrected" is checked
    std::function<bool()> correctionPeriod;  // "&P-2" or "&Annual" under "&Corrected" is checked
    std::function<void()> refreshMainWindow;
};
ExportMainWindowHooks& exportMainWindowHooks();

}  // namespace corvanta::interchange
