#pragma once
// DlookupCache (clsDlookup): single-value lookups of one column in the first row that a table and
// a condition select from the program database. The rows read for a table other than the current
// table stay in a cache keyed by table and condition (letter case ignored), so later lookups of any
// column of those rows need no database access. Lookups on the current table read the caller's
// recordset (Dlookup) or the database afresh (DlookupNz).
//
// Table and column names must be names of the schema; values in the condition go as bound
// parameters ("?" in the condition, one value each). A failure passes to the caller, except while
// a lookup is served from the cache.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engines/interface/recordset.h"
#include "engines/interface/value.h"

namespace corvanta {

class DlookupCache {
public:
    DlookupCache() = default;

    // Sets the current table: empties the cache and drops the current recordset.
    void setCurrentTable(const std::string& table);
    // The caller's recordset, read (never moved or changed) by Dlookup on the current table.
    void setCurrentRecordset(std::shared_ptr<Recordset> rs) { current_ = std::move(rs); }

    // The value as an SQL literal: numbers as they are (Null 0), dates "#M/D/YYYY#" (Null "##"),
    // texts in single quotes with "'" doubled (Null "''"); Empty when no row matched.
    Value DlookupNz(const std::string& fld, const std::string& table, const std::string& where,
                    const std::vector<Value>& params = {});
    // The value unchanged (Null stays Null); Empty when no row matched.
    Value Dlookup(const std::string& fld, const std::string& table, const std::string& where,
                  const std::vector<Value>& params = {});

    // The SQL literal of a value of a field of the given type, as DlookupNz answers it.
    static Value nzType(const FieldInfo& field, const Value& value);

    size_t cacheSize() const { return cache_.size(); }

private:
    Value cached(const std::string& fld, const std::string& table, const std::string& where,
                 const std::vector<Value>& params, bool nz);
    std::string key(const std::string& table, const std::string& where, const std::vector<Value>& params) const;

    std::map<std::string, std::unique_ptr<Recordset>> cache_;  // upper-case key
    std::string currentTable_;
    std::shared_ptr<Recordset> current_;
};

}  // namespace corvanta
