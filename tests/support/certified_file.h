#pragma once
// Small certified data files for the import tests: a SQLite file with tables made exactly as the
// program database defines them, filled by SQL that can read the program database as "prog",
// then sealed under the certified-data password as the export seals its files.
#include <string>
#include <vector>

namespace corvanta::testing {

// The tables every certified data file holds.
extern const std::vector<std::string> kCertifiedBaseTables;

// Writes a plain certified database at `path`: the base tables and `formTables`, as the program
// database at `programDb` defines them, then runs `sql` (the program database attached as prog).
void makeCertifiedDatabase(const std::string& path, const std::string& programDb,
                           const std::vector<std::string>& formTables, const std::string& sql);

// The same, sealed at `sealedPath` under the password (few key rounds: tests only).
void makeCertifiedFile(const std::string& sealedPath, const std::string& programDb,
                       const std::vector<std::string>& formTables, const std::string& sql,
                       const std::string& password = "ZUQ");

}  // namespace corvanta::testing
