#pragma once
// Params: the collection of named values a caller hands to an engine ("UserGroup",
// "LocalPropertyTax", "SingleTrack", "DistrictType", "LogonDistrictID"). Keys compare without
// regard to case, as the old collection's keys did.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {

class Params {
public:
    void Add(std::string_view key, const Value& value);  // replaces a value of the same key
    bool has(std::string_view key) const;
    // The value of `key`; error 5 (invalid procedure call) when the collection has no such key.
    Value Item(std::string_view key) const;
    // The value of `key`, or `fallback` when it is missing.
    Value get(std::string_view key, const Value& fallback = Value()) const;
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<std::pair<std::string, Value>> items_;
};

}  // namespace corvanta
