#pragma once
// The calculation engine's class. It calculates nothing itself: it keeps the connection strings
// and the state parameters its calls read, and hands each request to the dispatch, whose answer
// it returns unchanged.
#include <optional>

#include "engines/calc/calc_frame.h"
#include "engines/calc/connection_strings.h"
#include "engines/calc/dispatch.h"
#include "engines/interface/engine_interface.h"

namespace corvanta::calc {

class CalculateEngine final : public clsCalculate {
public:
    std::string ConnectionString() const override { return GetConnectionString(); }
    void setConnectionString(const std::string& value) override { SetConnectionString(value); }
    std::string PYConnectionString() const override { return GetPYConnectionString(); }
    void setPYConnectionString(const std::string& value) override { SetPYConnectionString(value); }
    int16_t Calculate(std::string& tableName, Recordset& currentValues, Params* params) override {
        if (!keepStateParameters_) stateParameters_ = StateParameterStore();
        stateParameters_.share(shared_);
        UseStateParameterStore use(stateParameters_);
        std::optional<ReadsOnly> readsOnly;
        if (shared_) readsOnly.emplace(*shared_);
        return DispatchCalculation(tableName, currentValues, params);
    }
    void setKeepStateParameters(bool keep) override { keepStateParameters_ = keep; }
    void shareConnection(std::shared_ptr<Database> db) override { shared_ = std::move(db); }

private:
    StateParameterStore stateParameters_;
    bool keepStateParameters_ = false;
    std::shared_ptr<Database> shared_;
};

}  // namespace corvanta::calc
