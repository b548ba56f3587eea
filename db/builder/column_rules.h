#pragma once
// The values a column of the program's tables takes, by its declared type: what the builder
// checks of each reference value before it is bound, and what bringing an older database up to
// the program's tables checks of each value carried into a column whose declaration changed.
#include <cstdint>
#include <optional>
#include <string>

namespace corvanta::db {

enum class ColumnKind { Whole, YesNo, Real, Exact, Date, Text };

struct ColumnRule {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
    int64_t min = 0, max = 0;       // Whole
    int size = 0;                   // Text: 0 for no limit
    int precision = 0, scale = -1;  // Exact: DECIMAL(p,s); scale -1 when not given
};

// The rule of a column declared `declared` (INTEGER, SMALLINT, BYTE, YESNO, DOUBLE, CURRENCY,
// DECIMAL(p,s), DATETIME, TEXT(n), MEMO, ...).
ColumnRule columnRule(const std::string& name, const std::string& declared);

// Why the text `v` does not fit the column ("is not a whole number", "is longer than 5
// characters", ...), or nothing when it does; `stored` then receives the form it is stored in
// (a date with its time).
std::optional<std::string> misfit(const ColumnRule& col, const std::string& v, std::string* stored = nullptr);

std::string upperText(std::string s);

}  // namespace corvanta::db
