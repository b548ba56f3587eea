#pragma once
// The state of one certified export run, shared by its stages (export_run.cpp, export_pruning.cpp,
// export_records.cpp). Not part of the library's interface.
#include <memory>
#include <string>
#include <vector>

#include "core/global_param.h"
#include "engines/interface/database.h"
#include "interchange/export_run.h"

namespace corvanta::interchange::detail {

// One exported LEA and form pair, as the LEA table holds it, with its place in the report.
struct ExportedPair {
    int32_t formNo = 0;
    int32_t district = 0;
    int32_t school = 0;
    int32_t county = 0;
    bool certified = true;      // its status row carries a certificate number
    size_t reportLine = 0;      // where its "Number of Records Exported" line begins in the report
    std::string label;          // the line's LEA label
};

struct RunState {
    RunState(const ExportRequest& r, const GlobalParam& c, const GlobalParam& g, std::string stamp)
        : request(r), context(c), global(g), stampText(std::move(stamp)) {}
    const ExportRequest& request;
    const GlobalParam& context;   // the export window's GParam
    const GlobalParam& global;    // the global context
    std::string stampText;        // the run's time stamp as the database stores dates
    std::shared_ptr<Database> copy;
    std::vector<ExportedPair> pairs;
    std::string report;           // the status report's group headings and pair lines

    // The selection built from the pairs: distinct forms, counties, districts and school ids.
    std::vector<int32_t> forms, counties, districts, schools;
    std::vector<int32_t> auCountyDistricts;  // AuCountyDistrictList
    std::vector<std::string> exportedFormNames;  // upper-cased
    // Read from the copy's LEA directory before it is dropped: the district's charter whose basic
    // aid supplement it fills, and the county office (0 when none).
    int32_t filledCharterSchool = 0, countyOfficeDistrict = 0;
    // An earlier export's record of the logged-on contact, from the copy's EXPORT_FILE_INFO.
    std::vector<Value> earlierContactDetails;

    // Written into the program database only once the sealed file stands in place, with
    // LAST_EXPORT_DATE of the pairs.
    std::vector<std::vector<Value>> fileInfoRows;      // EXPORT_FILE_INFO: the 15 values
};

// Pruning of the copy (export_pruning.cpp).
void buildSelection(RunState& run);
void keepExportedTables(RunState& run);
void pruneStatusRows(RunState& run);
// After the status rows are pruned: the decided pairs whose status row the pruning removed are
// left out (their report line tells why, they are neither stamped nor recorded), status rows of
// pairs never decided go too, and the selection is built again from the pairs that remain, so
// that the file, its record and the report name the same pairs.
void leaveOutPrunedPairs(RunState& run);
void deleteRowsOutsideExport(RunState& run);
void dropScratchTables(RunState& run);
void rekeyDistrictFilledCharterSupplement(RunState& run);
void pruneNotesAndContacts(RunState& run);

// Records of the export (export_records.cpp).
void recordExportFileInfo(RunState& run);
void writeExportingContact(RunState& run);
// The logged-on contact's name, phone, fax and e-mail as the export writes them.
struct ContactDetail {
    const char* column;   // of EXPORT_FILE_INFO and ImportContactInfo
    const char* caption;  // as the contact dialog names it
    std::string text;
};
std::vector<ContactDetail> contactDetails(const GlobalParam& global);

// "?,?,?" for n values, appended to params.
std::string placeholders(const std::vector<int32_t>& values, std::vector<Value>& params);

}  // namespace corvanta::interchange::detail
