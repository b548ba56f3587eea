#pragma once
// Run-time errors as the old program numbered them, so that the central error handler can show
// "Error No: " with the same numbers (13 type mismatch, 6 overflow, 94 invalid use of Null ...).
#include <stdexcept>
#include <string>

namespace corvanta {

namespace vberr {
inline constexpr int Overflow = 6;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int ObjectNotSet = 91;       // "Object variable or With block variable not set"
inline constexpr int ItemNotFound = 3265;      // "Item cannot be found in the collection ..."
inline constexpr int NoCurrentRecord = 3021;   // "Either BOF or EOF is True, or the current record has been deleted ..."
inline constexpr int Database = -2147467259;   // the database engine's own failures
}  // namespace vberr

class VbError : public std::runtime_error {
public:
    VbError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

// A failure of the database: opening, reading, writing. Description is the engine's own text;
// the SQLite result code (extended) when SQLite refused a statement, else 0.
class DbError : public VbError {
public:
    explicit DbError(const std::string& description, int sqliteCode = 0)
        : VbError(vberr::Database, description), sqliteCode_(sqliteCode) {}
    int sqliteCode() const { return sqliteCode_; }

private:
    int sqliteCode_;
};

[[noreturn]] void throwTypeMismatch();
[[noreturn]] void throwOverflow();
[[noreturn]] void throwInvalidUseOfNull();
[[noreturn]] void throwDivisionByZero();
[[noreturn]] void throwInvalidProcedureCall();

}  // namespace corvanta
