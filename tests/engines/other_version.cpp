// An engine built for another interface version: it answers objects only for version 99.
#include "engines/interface/engine_interface.h"

namespace {
class Old final : public corvanta::clsCalculate {
public:
    std::string ConnectionString() const override { return {}; }
    void setConnectionString(const std::string&) override {}
    std::string PYConnectionString() const override { return {}; }
    void setPYConnectionString(const std::string&) override {}
    int16_t Calculate(std::string&, corvanta::Recordset&, corvanta::Params*) override { return 0; }
};
}  // namespace

CORVANTA_ENGINE_EXPORT void* corvanta_create_object(const char*, int version) {
    return version == 99 ? static_cast<corvanta::clsCalculate*>(new Old()) : nullptr;
}
