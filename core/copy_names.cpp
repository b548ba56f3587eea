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

std::string exportCopyTemporary(const std::string& basePath) { return basePath + "/Export/.export-copy"; }

std::string previousDatabaseFile(const std::string& registered) {
    const std::filesystem::path p(registered);
    return (p.parent_path() / (p.stem().string() + "OLD.db")).string();
}

void removeLeftCopies(const std::string& registered, const std::string& basePath) {
    // Make permanent writes QELLEAOLD.db through Database::copyTo; earlier versions under the head alone.
    const std::string previous = copyingName(previousDatabaseFile(registered));
    whileNoCopyIsWrittenBeside(previous, [&] { removeTemporaries(previous, {previous}); });
    whileNoCopyIsWrittenBeside(forecastFile(basePath, 0), [&] {
        // Earlier versions wrote a forecast under ".tmp", or through Database::copyTo into it (".tmp-copying").
        for (int index = 0; index < kForecastYears; ++index) {
            const std::string temporary = forecastTemporary(forecastFile(basePath, index));
            removeTemporaries(temporary, {temporary, copyingName(temporary)});
        }
    });
    // No earlier version wrote the export's copies under this head.
    const std::string exportCopy = exportCopyTemporary(basePath);
    whileNoCopyIsWrittenBeside(exportCopy, [&] { removeTemporaries(exportCopy, {}); });
}

}  // namespace corvanta
