#pragma once
// Every field of a global context by its name, as text: what tests compare two contexts by and
// show where they differ.
#include <map>
#include <string>

#include "core/global_param.h"

namespace corvanta::testing {

namespace context_fields_detail {
template <class T> std::string text(const T& v) { return std::to_string(v); }
inline std::string text(const std::string& v) { return v; }
inline std::string text(const Date& d) { return d.toIso(); }
}  // namespace context_fields_detail

inline std::map<std::string, std::string> contextFields(GlobalParam g) {
    std::map<std::string, std::string> out;
    g.forEachField([&](const char* name, auto& v) { out[name] = context_fields_detail::text(v); });
    return out;
}

}  // namespace corvanta::testing
