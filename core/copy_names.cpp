#include "core/copy_names.h"

#include <filesystem>

#include "engines/interface/whole_copy.h"

namespace corvanta {

namespace {
const char* const kForecastYearTexts[kForecastYears] = {"2003 - 04", "2004 - 05", "2005 - 06", "2006 - 07"};
}  // namespace

const char* forecastYearText(int index) { return kForecastYearTexts[index]; }

std::string forecastFile(const std::string& basePath, int index) {
    return basePath + "/Data/QELLEA_Forecast" + forecastYearText(index) + ".db";
}

std::string forecastTemporary(const std::string& forecast) { return forecast + ".tmp"; }

std::string previousDatabaseFile(const std::string& registered) {
    const std::filesystem::path p(registered);
    return (p.parent_path() / (p.stem().string() + "OLD.db")).string();
}

void removeLeftCopies(const std::string& registered, const std::string& basePath) {
    // Make permanent writes QELLEAOLD.db through Database::copyTo.
    const std::string previous = copyingName(previousDatabaseFile(registered));
    whileNoCopyIsWrittenBeside(previous, [&] { removeTemporaries(previous); });
    whileNoCopyIsWrittenBeside(forecastFile(basePath, 0), [&] {
        // Every writer's own temporary, and the one name (".tmp", ".tmp-copying") earlier versions wrote.
        for (int index = 0; index < kForecastYears; ++index) removeTemporaries(forecastTemporary(forecastFile(basePath, index)));
    });
}

}  // namespace corvanta
