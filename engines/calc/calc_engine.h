#pragma once
// The calculation engine's class. It calculates nothing itself: it keeps the connection strings
// and hands each request to the dispatch.
#include "engines/interface/engine_interface.h"

namespace corvanta::calc {

// Connection strings of the calling thread; every calculation that reads the database opens its
// own connection with the main one.
void SetConnectionString(const std::string& value);
std::string GetConnectionString();
void SetPYConnectionString(const std::string& value);
std::string GetPYConnectionString();

// Runs the calculation of the table code; -1 when done or when there is nothing to do for the code.
int16_t DispatchCalculation(std::string& tableName, Recordset& currentValues, Params* params);

class CalculateEngine final : public clsCalculate {
public:
    std::string ConnectionString() const override { return GetConnectionString(); }
    void setConnectionString(const std::string& value) override { SetConnectionString(value); }
    std::string PYConnectionString() const override { return GetPYConnectionString(); }
    void setPYConnectionString(const std::string& value) override { SetPYConnectionString(value); }
    int16_t Calculate(std::string& tableName, Recordset& currentValues, Params* params) override {
        return DispatchCalculation(tableName, currentValues, params);
    }
};

}  // namespace corvanta::calc
