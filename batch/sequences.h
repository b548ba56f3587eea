#pragma once
// The three sequences of calculation steps (district, county office, charter) as tables, and the
// one step protocol that runs them: for every LEA of the sequence's list, each step shows its
// caption, tests the abort flag before or after its body, calls the calculation step once, once
// when its query has rows, or once per row of its query, and sets the bar and the percentage.
//
// Query texts take these fields, bound as parameters: {D} the LEA's district id,
// {S} the LEA's school id, {C} the county, {Y} the window's report year, {LY} the global report
// year, {P} the period, {SP} the small-school period (the period, or 2 at Annual for a district
// without a migrant population), {LD} the logon district, {LS} the logon school.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engines/interface/database.h"

namespace corvanta {
class Recordset;
}

namespace corvanta::batch {

class BatchWindow;
struct StepArgs;

enum class Runs {
    Always,         // one call
    WhenRows,       // one call when the query has rows
    PerRow,         // one call per row of the query
    DeniedCharter,  // the district's basic aid supplement: one call of the two forms, or none
    Participation,  // the district's ROC/P participation: one call per row of its list
    CountyCharter,  // one call when the LEA's district id begins with the digits 10 (a county office's charter)
    DirectFunded,   // one call when the LEA's funding type is "D"
};
enum class AbortTest { Before, After, Loop };

// Which further arguments a call takes from the query row or the context.
enum class ArgSource {
    None,
    SchoolRow,          // lngSchoolId = the row's school_id
    SchoolRowDate,      // the same, and DateApproved = the row's daterapproved
    LogonGroup,         // LogUserGroup = the logon group
    RocpRow,            // lngRocp = the row's ROP, RocpName = its ROPNAME
    RocpDistrictRow,    // lngRocp, lngRocpDist, RocpName, RocpDistName from the row
    RocpSchoolRow,      // as RocpDistrictRow plus lngSchoolId and RocpSchoolName
    LeaSchool,          // lngSchoolId = the LEA's school id (charter steps)
};

struct StepRow {
    const char* title;    // inside "Processing [" ... "]"
    const char* table;    // the table code, spelled as the engine must see it
    int16_t number;
    Runs runs;
    const char* query;    // empty: none
    AbortTest test;
    float bar;
    const char* percent;
    ArgSource args = ArgSource::None;
    int16_t feFhType = 0;
    bool quietWhenSkipped = false;  // no caption and no abort test when the step makes no call
    bool hiddenWhenSkipped = false; // nothing at all shown when the step makes no call
    bool eventsAfter = true;        // events are let run after the step's percentage
};

struct Sequence {
    const char* procedure;        // "DistrictProcess" ...
    const char* header;           // the log's header before the date and time
    const char* leaQueryCounty;   // the LEA list of a county-office logon
    const char* leaQueryOther;    // of every other logon
    const char* idColumn;         // the LEA list's district id column
    const char* schoolColumn;     // its school id column; empty: 0
    const char* nameColumn;       // the LEA name shown and logged
    std::vector<StepRow> steps;
    bool logEachLea = true;       // the county office logs its line once before its loop
    float endBar = 8800;          // the bar and percentage of "Calculation Process Completed"
    bool available = true;        // false: the sequence is not built yet
    float preEndBar = 0;          // a bar and percentage shown before "Calculation Process Completed"; 0: none
    const char* preEndPercent = "";
    const char* leaQuerySchool = "";     // the LEA list of a charter-school logon; empty: leaQueryOther
    const char* fundingTypeColumn = "";  // the LEA list's funding type column, for DirectFunded steps
    const char* emptyLog = "";           // the log body of an empty LEA list (the display is then cleared)
    bool eventsAtEnd = true;             // events are let run after "100 %"
};

const Sequence& districtSequence();
const Sequence& countySequence();
const Sequence& charterSequence();

// Query fields, written {D}, {S}, {C}, {Y}, {LY}, {P}, {SP}, {LD} and {LS} in the sequences' texts.
struct QueryFields {
    int32_t district = 0, school = 0, county = 0, year = 0, logonYear = 0, period = 0, smallPeriod = 0;
    int32_t logonDistrict = 0, logonSchool = 0;
};
// The text with each query field made a parameter bound to its value.
BoundSql bindQuery(std::string_view text, const QueryFields& f);
// Its rows, read over the program's shared connection.
std::unique_ptr<Recordset> openQuery(const BoundSql& q);

// The header of the run log: header + "mmm-dd-yyyy hh:mm:ss" of the clock.
std::string runLogHeader(const std::string& header);
// The clock the log reads (tests fix it); an empty function restores the system clock.
void setBatchClock(std::function<std::string()> clock);

// Runs the sequence on the window; returns when done, aborted or stopped because the database
// could not be written. True when the sequence reached its end (its log shown).
bool runSequence(BatchWindow& w, const Sequence& s);

}  // namespace corvanta::batch
