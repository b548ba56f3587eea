#pragma once
// The validation engine's class: keeps the connection strings and hands each edit check to the
// dispatch by table name.
#include "engines/interface/engine_interface.h"

namespace corvanta::validate {

void SetConnectionString(const std::string& value);
const std::string& GetConnectionString();
void SetPYConnectionString(const std::string& value);
std::string GetPYConnectionString();

// The error rows of the table's rule set, or null when no rule set has the name. The caller's
// cursor stays where it was. A failure of the dispatch itself (the database, a Null key of the
// first row) or of a rule set without an error trap ends the call with that error.
std::unique_ptr<Recordset> DispatchValidation(std::string& tableName, Recordset& currentValues, Params* params);

class ValidateEngine final : public clsValidate {
public:
    std::string ConnectionString() const override { return GetConnectionString(); }
    void setConnectionString(const std::string& value) override { SetConnectionString(value); }
    std::string PYConnectionString() const override { return GetPYConnectionString(); }
    void setPYConnectionString(const std::string& value) override { SetPYConnectionString(value); }
    std::unique_ptr<Recordset> Validate(std::string& tableName, Recordset& currentValues, Params* params) override {
        return DispatchValidation(tableName, currentValues, params);
    }
};

}  // namespace corvanta::validate
