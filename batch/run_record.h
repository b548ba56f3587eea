#pragma once
// The record of batch runs that did not finish (table BatchRun): a run is recorded before it
// clears anything and its record goes when its sequence reaches its end, so a run that was killed,
// aborted or stopped stays recorded, and the Calculate Revenue Limit window tells the next user.
#include <cstdint>
#include <string>

namespace corvanta {
class Database;
struct GlobalParam;
}

namespace corvanta::batch {

// Records the start of a run of `batchType` by the logon of `g` (its year, period and LEA), at
// the local time `started` ("yyyy-MM-dd hh:mm:ss"). Answers the record's id.
int64_t recordRunStart(Database& db, const std::string& batchType, const GlobalParam& g, const std::string& started);
// The run `id` reached its end: its record goes, and so do the records of earlier runs of the type
// whose results this run has all computed again (its own logon's scope or a narrower one).
void recordRunEnd(Database& db, int64_t id, const std::string& batchType, const GlobalParam& g);
// The message telling of the county's runs of the year and period that did not finish, one line
// each naming the run's batch type and start time; empty when there is none.
std::string unfinishedRunsMessage(Database& db, const GlobalParam& g);

}  // namespace corvanta::batch
