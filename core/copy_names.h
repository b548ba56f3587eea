#pragma once
// Where the copies of a database that the program writes for the user stand, and the temporary
// names they are written under until whole: the forecasts of the four forecast years, in the
// program folder's Data, and the registered database's copy as it was before Make permanent
// (QELLEAOLD.db beside it). What a copy stopped part way left under a temporary name is removed at
// the program's start.
#include <string>

namespace corvanta {

// The forecast years, index 0 to 3, as the Forecasting menu gives them: "2003 - 04" to "2006 - 07".
constexpr int kForecastYears = 4;
const char* forecastYearText(int index);
// <basePath>/Data/QELLEA_Forecast2003 - 04.db for index 0, and so on.
std::string forecastFile(const std::string& basePath, int index);
// The head of the names a forecast is written under until it is whole, each writer's its own
// (ownTemporary): QELLEA_Forecast2003 - 04.db.tmp-corvanta-<process>-<eight letters>.
std::string forecastTemporary(const std::string& forecast);

// The head of the names the certified export's working copies are written under in the program
// folder's Export, each its own (ownTemporary): the copy of the database the export prunes and the
// compacted copy it seals, .export-copy-corvanta-<process>-<eight letters>.
std::string exportCopyTemporary(const std::string& basePath);

// The registered database's copy as it was before Make permanent: QELLEA.db gives QELLEAOLD.db.
std::string previousDatabaseFile(const std::string& registered);

// Removes what copies stopped part way (a crash, a power cut) left under their temporary names
// (removeTemporaries: each writer's own, and the one name each earlier version wrote), with the
// journals and logs beside them: Make permanent's beside the registered database, each forecast
// year's in basePath's Data, the certified export's in basePath's Export. Only what its bytes show
// to be a copy's goes (a database's header, or nothing written yet): a file of the user's under
// such a name, or whose name only begins like one, is kept. At the program's start; a folder where another program (of another user, or another version, which the
// one-instance guard does not see) is writing a copy is left as it is (whileNoCopyIsWrittenBeside),
// for a later start. A whole file's own journal or log is never touched.
void removeLeftCopies(const std::string& registered, const std::string& basePath);

}  // namespace corvanta
