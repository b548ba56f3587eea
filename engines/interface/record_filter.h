#pragma once
// The Filter and Sort texts of a recordset: "col = value [AND|OR ...]" with parentheses,
// =, <>, <, >, <=, >=, LIKE; values are numbers, 'texts', #dates# or Null; texts compare
// without regard to case, as the old client cursor did.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engines/interface/value.h"

namespace corvanta {

using FieldResolver = std::function<int(std::string_view)>;  // name -> index (throws when unknown)
using FieldGetter = std::function<Value(int)>;

class RecordFilter {
public:
    RecordFilter(std::string_view text, const FieldResolver& resolve);  // error 3001 on bad text
    ~RecordFilter();
    bool matches(const FieldGetter& get) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

struct SortKey {
    int field;
    bool descending;
};
std::vector<SortKey> parseSortKeys(std::string_view text, const FieldResolver& resolve);
// Order of the sort: Null and Empty first, then numbers and dates by value, then texts without regard to case.
int sortCompare(const Value& a, const Value& b);

}  // namespace corvanta
