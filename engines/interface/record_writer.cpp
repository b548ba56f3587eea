// Writing one changed row of a recordset back to its base table: INSERT, UPDATE or DELETE,
// found by the table's primary key (or, when the recordset lacks a key column, by every
// original value of the row, as the old client cursor did).
#include <sqlite3.h>

#include <algorithm>

#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "engines/interface/vb_error.h"

namespace corvanta {

namespace {

// Runs a bound statement to its end and returns how many rows it changed, 0 when its WHERE found
// none. The error text and code are read before the reset, as later calls on the connection can
// replace them. The reset leaves the cached statement ready for its next use.
int stepDone(Database& db, sqlite3_stmt* st) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        const std::string msg = sqlite3_errmsg(db.handle());
        const int code = sqlite3_extended_errcode(db.handle());
        sqlite3_reset(st);
        throw DbError(msg, code);
    }
    sqlite3_reset(st);
    return sqlite3_changes(db.handle());
}

}  // namespace

namespace {

bool sameChanges(const std::vector<int>& fields, const PackedOriginals& changes) {
    if (fields.size() != changes.size()) return false;
    for (size_t k = 0; k < fields.size(); ++k)
        if (fields[k] != changes[k].field) return false;
    return true;
}

}  // namespace

// Finds or builds the SQL for one kind of write ('I', 'U' or 'D'), one table and one set of
// changed fields. The plan last used is tried first, then plans_. That first look compares the
// table by address, so `table` has to be an element of ctx.tables, which is not altered once
// filled.
const Recordset::WritePlan& Recordset::planFor(Database& db, char kind, const std::string& table, const Row& row,
                                               WriteContext& ctx) {
    for (auto& l : ctx.last)
        if (l.kind == kind && l.table == &table && (kind == 'D' || sameChanges(l.changed, row.changes))) return *l.plan;

    // An update of fields 2 and 5 of Orders gets the key "UOrders", the separator, then "2,5,". A
    // delete names no fields, since its SQL does not depend on them.
    std::string key(1, kind);
    key += table;
    key += '\x1f';
    if (kind != 'D')
        for (const auto& c : row.changes) key += std::to_string(c.field) + ',';
    auto it = plans_.find(key);
    if (it == plans_.end()) {
        WritePlan plan;
        // The changes of a joined recordset can belong to several tables; only this table's go
        // into its statement.
        if (kind != 'D')
            for (const auto& c : row.changes)
                if (shape_->fields[static_cast<size_t>(c.field)].table == table) plan.setFields.push_back(c.field);
        if (kind != 'I') {
            auto kc = keyCount_.find(table);
            if (kc == keyCount_.end()) kc = keyCount_.emplace(table, db.tableKeys(table).pkPos.size()).first;
            for (size_t i = 0; i < shape_->fields.size(); ++i)
                if (shape_->fields[i].table == table && shape_->fields[i].key) plan.whereFields.push_back(static_cast<int>(i));
            // A part of a key could match several rows. With a key of two columns of which the
            // recordset holds one, the single key field is dropped and the table's columns other
            // than Memo and Blob take its place.
            if (kc->second == 0 || plan.whereFields.size() != kc->second) {
                plan.whereFields.clear();
                for (size_t i = 0; i < shape_->fields.size(); ++i)
                    if (shape_->fields[i].table == table && shape_->fields[i].type != FieldType::Memo && shape_->fields[i].type != FieldType::Blob)
                        plan.whereFields.push_back(static_cast<int>(i));
            }
        }
        auto list = [&](const std::vector<int>& idx, const char* each, const char* sep) {
            std::string out;
            for (size_t k = 0; k < idx.size(); ++k) {
                if (k) out += sep;
                out += quoteIdentifier(shape_->fields[static_cast<size_t>(idx[k])].column) + each;
            }
            return out;
        };
        const std::string t = quoteIdentifier(table);
        // IS is used in place of = because in SQL a comparison of Null with = is not true, and a
        // row with a Null among its original values would not be found.
        const std::string where = list(plan.whereFields, " IS ?", " AND ");
        switch (kind) {
            case 'D': plan.sql = "DELETE FROM " + t + " WHERE " + where; break;
            case 'U': plan.sql = "UPDATE " + t + " SET " + list(plan.setFields, " = ?", ", ") + " WHERE " + where; break;
            default:
                if (plan.setFields.empty()) {
                    plan.sql = "INSERT INTO " + t + " DEFAULT VALUES";
                } else {
                    std::string marks;
                    for (size_t k = 0; k < plan.setFields.size(); ++k) marks += k ? ", ?" : "?";
                    plan.sql = "INSERT INTO " + t + " (" + list(plan.setFields, "", ", ") + ") VALUES (" + marks + ")";
                }
        }
        it = plans_.emplace(std::move(key), std::move(plan)).first;
    }
    // Remembered for the next row (the map's elements never move).
    WriteContext::Last* slot = nullptr;
    for (auto& l : ctx.last)
        if (l.kind == kind && l.table == &table) slot = &l;
    if (!slot) slot = &ctx.last.emplace_back();
    slot->kind = kind;
    slot->table = &table;
    slot->changed.clear();
    for (const auto& c : row.changes) slot->changed.push_back(c.field);
    slot->plan = &it->second;
    return it->second;
}

// Sends one row by its status and leaves that status and the kept changes as they are: the caller
// opens the transaction, and calls acceptRow once it has committed.
void Recordset::writeRow(Database& db, Row& row, WriteContext& ctx) {
    // The tables the row's fields come from, in field order; the first is the one rows are added to
    // and deleted from.
    if (ctx.tables.empty())
        for (const auto& f : shape_->fields)
            if (!f.table.empty() && std::find(ctx.tables.begin(), ctx.tables.end(), f.table) == ctx.tables.end())
                ctx.tables.push_back(f.table);
    const auto& tables = ctx.tables;
    if (tables.empty())
        throw DbError("Insufficient base table information for updating or refreshing: the recordset \"" + source_ +
                      "\" has no table to write to.");

    auto run = [&](const WritePlan& plan) {
        sqlite3_stmt* st = db.prepareCached(plan.sql);
        int n = 0;
        // The values are bound in the order of the question marks in the SQL, the SET or VALUES
        // ones first and the WHERE ones after them.
        for (int i : plan.setFields) packed::bind(st, ++n, row.cells.bits[i], row.cells.tags[i]);
        for (int i : plan.whereFields) {
            // The database still holds the value from before the change. For a key changed from 5
            // to 7, SET binds 7 and WHERE binds 5.
            const PackedCell* before = row.changes.find(i);
            if (before) packed::bind(st, ++n, before->bits, before->tag);
            else packed::bind(st, ++n, row.cells.bits[i], row.cells.tags[i]);
        }
        return stepDone(db, st);
    };

    if (row.status == RowStatus::Deleted) {
        // No row deleted means the stored row no longer has the values searched for; the exception
        // lets the caller's transaction end without a commit.
        if (run(planFor(db, 'D', tables.front(), row, ctx)) == 0)
            throw DbError("Row cannot be located for deletion. Some values may have been changed since it was last read.");
        return;
    }
    if (row.status == RowStatus::Added) {
        const std::string& table = tables.front();
        // Only fields present in the row's changes are named in the INSERT, so one the caller did
        // not set gets the column's default.
        run(planFor(db, 'I', table, row, ctx));
        // An auto-numbered key the caller did not set gets the number the database gave it.
        for (size_t i = 0; i < shape_->fields.size(); ++i)
            if (shape_->fields[i].table == table && shape_->fields[i].autoNumber && !row.isChanged(static_cast<int>(i)))
                storeCell(row, static_cast<int>(i), Value(static_cast<int64_t>(sqlite3_last_insert_rowid(db.handle()))));
        return;
    }
    // Modified: one UPDATE per table whose fields changed.
    for (const auto& table : tables) {
        const WritePlan& plan = planFor(db, 'U', table, row, ctx);
        // For a table without changed fields the plan's UPDATE has an empty SET list and cannot be
        // prepared, so it has to be skipped before run().
        if (plan.setFields.empty()) continue;
        if (run(plan) == 0)
            throw DbError("Row cannot be located for updating. Some values may have been changed since it was last read.");
    }
}

}  // namespace corvanta
