// A calculation engine whose calculation fails: it writes part of a result into the current row
// (999 into the first calculated total it finds) and then answers "failed", as the real engine does
// when its own trap runs half-way through a form.
#include <cstring>

#include "engines/interface/engine_interface.h"

namespace {

using namespace corvanta;

class Failing final : public clsCalculate {
public:
    std::string ConnectionString() const override { return conn_; }
    void setConnectionString(const std::string& v) override { conn_ = v; }
    std::string PYConnectionString() const override { return {}; }
    void setPYConnectionString(const std::string&) override {}
    int16_t Calculate(std::string&, Recordset& rows, Params*) override {
        if (!rows.eof() && !rows.bof() && rows.hasField("ELEM_ADA_TOT")) rows.setValue("ELEM_ADA_TOT", Value(999.0));
        return kCalculateFailed;
    }

private:
    std::string conn_;
};

}  // namespace

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char* className, int version) {
    if (version != corvanta::kEngineInterfaceVersion || std::strcmp(className, "clsCalculate") != 0) return nullptr;
    return static_cast<corvanta::clsCalculate*>(new Failing());
}
