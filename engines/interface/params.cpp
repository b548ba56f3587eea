/*
 * Keeps the pairs in a vector in the order they were first added and finds a key by walking it
 * from the front. Add, has, Item and get share that walk and differ in what they do when the key
 * is missing: append, answer false, throw or hand back the fallback.
 */
#include "engines/interface/params.h"

#include <strings.h>

#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {
// The sizes are compared first, so that a key does not match a longer one that begins with it.
bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}
}  // namespace

void Params::Add(std::string_view key, const Value& value) {
    for (auto& [k, v] : items_)
        if (sameKey(k, key)) {
            v = value;
            return;
        }
    items_.emplace_back(std::string(key), value);
}

bool Params::has(std::string_view key) const {
    for (const auto& [k, v] : items_)
        if (sameKey(k, key)) return true;
    return false;
}

Value Params::Item(std::string_view key) const {
    for (const auto& [k, v] : items_)
        if (sameKey(k, key)) return v;
    throw VbError(vberr::InvalidProcedureCall, "Invalid procedure call or argument (" + std::string(key) + ")");
}

Value Params::get(std::string_view key, const Value& fallback) const {
    for (const auto& [k, v] : items_)
        if (sameKey(k, key)) return v;
    return fallback;
}

}  // namespace corvanta
