#pragma once
// The contract between the program and every version of its two engines. Each engine library
// exports one C function, corvanta_create_object, that answers a new clsCalculate or clsValidate
// (as void*, pointing at that interface) for its class name and interface version, or null.
// The program owns the object it gets and deletes it after one call.
#include <cstdint>
#include <memory>
#include <string>

#include "engines/interface/params.h"
#include "engines/interface/recordset.h"

namespace corvanta {

inline constexpr int kEngineInterfaceVersion = 1;
inline constexpr const char* kEngineEntryPoint = "corvanta_create_object";
using CreateObjectFn = void* (*)(const char* className, int interfaceVersion);
// An engine may also export corvanta_close_connections: it closes the connections the engine
// keeps open on the calling thread between calls. The program calls it before it closes the
// database for good, so that its own connection, closing last, folds the log back into the file.
inline constexpr const char* kEngineCloseEntryPoint = "corvanta_close_connections";
using CloseConnectionsFn = void (*)();

// CalculateResult: -1 done (or nothing to do), 0 the calculation's own trap ran.
inline constexpr int16_t kCalculateDone = -1;
inline constexpr int16_t kCalculateFailed = 0;

class clsCalculate {
public:
    virtual ~clsCalculate() = default;
    virtual std::string ConnectionString() const = 0;
    virtual void setConnectionString(const std::string& value) = 0;
    virtual std::string PYConnectionString() const = 0;
    virtual void setPYConnectionString(const std::string& value) = 0;
    // Runs the calculation of `tableName` over the rows of `currentValues`, writing its results
    // into those rows. `params` may be null.
    virtual int16_t Calculate(std::string& tableName, Recordset& currentValues, Params* params) = 0;
    // Keep what does not change between this object's calls (the state parameters) from one call
    // to the next: a batch run keeps one object for the whole run. Off by default: each call reads
    // them afresh.
    virtual void setKeepStateParameters(bool keep) { (void)keep; }
    // Read the database through the caller's connection rather than one of the engine's own (a
    // batch run, which commits each step before the next call); the calls cannot write through it.
    // Null: the engine's own connection.
    virtual void shareConnection(std::shared_ptr<Database> db) { (void)db; }
};

class clsValidate {
public:
    virtual ~clsValidate() = default;
    virtual std::string ConnectionString() const = 0;
    virtual void setConnectionString(const std::string& value) = 0;
    virtual std::string PYConnectionString() const = 0;
    virtual void setPYConnectionString(const std::string& value) = 0;
    // The error rows of the edit check of `tableName` over `currentValues` (its position kept);
    // null for a name that has no rule set. `params` may be null.
    virtual std::unique_ptr<Recordset> Validate(std::string& tableName, Recordset& currentValues, Params* params) = 0;
};

}  // namespace corvanta

#define CORVANTA_ENGINE_EXPORT extern "C" __attribute__((visibility("default")))
