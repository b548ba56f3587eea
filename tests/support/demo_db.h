#pragma once
// The demo program database (the state of Vardenne) for test fixtures, built from db/schema and
// db/data of the source tree once in a test program, and copied fresh for each fixture.
#include <string>

namespace corvanta::testing {

// Builds dir/QELLEA.db and answers its path; throws std::runtime_error with the builder's
// message when the schema or the reference rows cannot be built.
std::string makeDemoDatabase(const std::string& dir);

// Adds to each row of a table of an LEA's figures or status (keyed by year, period, county and
// district) a row in another county (one the directory does not hold) with the same district id,
// a school's id negated, and other figures, and a row of the prior year with other figures: a
// statement that leaves the county or the year out reads them.
void addCountyNeighbours(const std::string& path);

// Sets aside the demo's county 7 as a certified export finds it at P-2 (the attendance of Dunmere,
// Ashgrove, Elmstead and Birchfield, charter 730003's revenue-limit row, the GATE, property-tax and
// charter status rows, GATE pupil counts, LEA notes, funding models, Ashgrove's contact row and
// Birchfield's correction), for tests that make those rows themselves or count rows of their own.
extern const char* const kSetAsideExportScenario;

}  // namespace corvanta::testing
