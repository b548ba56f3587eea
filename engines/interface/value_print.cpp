/*
 * Writes a value's type name and then its text, quoted for a String, omitted for Empty and Null.
 */
#include <ostream>

#include "engines/interface/convert.h"
#include "engines/interface/value.h"

namespace corvanta {

void PrintTo(const Value& v, std::ostream* os) {
    *os << v.typeName();
    if (v.isNull() || v.isEmpty()) return;
    if (v.isString())
        *os << " \"" << v.str() << '"';
    else
        *os << ' ' << textOf(v);
}

}  // namespace corvanta
