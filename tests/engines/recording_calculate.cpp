// A calculation engine that records every call instead of calculating: one line per call,
// "<table code>|<rows>|<parameter>=<value>;..." appended to the file that the environment
// variable CORVANTA_RECORDING_LOG names. The batch tests read the order of the steps from it.
// It changes no row, unless CORVANTA_RECORDING_NUMBER_ROWS names a column to number.
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engines/interface/convert.h"
#include "engines/interface/engine_interface.h"
#include "engines/interface/params.h"

namespace {

using namespace corvanta;

class Recording final : public clsCalculate {
public:
    std::string ConnectionString() const override { return conn_; }
    void setConnectionString(const std::string& v) override { conn_ = v; }
    std::string PYConnectionString() const override { return {}; }
    void setPYConnectionString(const std::string&) override {}
    int16_t Calculate(std::string& table, Recordset& rows, Params* params) override {
        const char* path = std::getenv("CORVANTA_RECORDING_LOG");
        if (!path) return kCalculateDone;
        std::ofstream log(path, std::ios::app);
        log << table << '|' << rows.recordCount() << '|';
        if (params) {
            for (const char* key : {"LocalPropertyTax", "UserGroup"})
                if (params->has(key)) log << key << '=' << textOf(params->Item(key)) << ';';
            if (params->Count() == 0) log << "(empty)";
        }
        log << '\n';
        // CORVANTA_RECORDING_NUMBER_ROWS=<column>: the rows get 1, 2, ... in that column, so a
        // test can tell whether each row is stored with its own figures.
        if (const char* column = std::getenv("CORVANTA_RECORDING_NUMBER_ROWS"); column && rows.hasField(column)) {
            double n = 0;
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) rows.setValue(column, Value(++n));
            rows.moveFirst();
        }
        return kCalculateDone;
    }

private:
    std::string conn_;
};

}  // namespace

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char* className, int version) {
    if (version != corvanta::kEngineInterfaceVersion || std::strcmp(className, "clsCalculate") != 0) return nullptr;
    return static_cast<corvanta::clsCalculate*>(new Recording());
}
