#include "interchange/reference_update.h"

#include <fstream>
#include <optional>

#include "db/reference_tables.h"
#include "engines/interface/convert.h"
#include "engines/interface/database.h"
#include "engines/interface/recordset.h"
#include "interchange/line_scanners.h"

namespace corvanta::interchange {

namespace {

bool blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string beforeComma(const std::string& line) { return line.substr(0, line.find(',')); }

std::optional<std::vector<std::string>> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// One group of the file as the loader reads it: its header's name, the table its first data line
// names and its data lines.
struct Group {
    std::string headerName;
    std::string table;
    std::vector<std::string> lines;
};

// The reading rules of the file: a header, data lines up to a blank line, never the file's last
// line as a data line, "End," (blanks around it allowed) where a header would be ends the file.
std::vector<Group> groupsOf(const std::vector<std::string>& lines) {
    std::vector<Group> groups;
    const size_t n = lines.size();
    size_t i = 0;
    while (i < n) {
        if (trimmed(lines[i]) == "End,") break;
        Group g;
        g.headerName = beforeComma(lines[i++]);
        if (i >= n) break;
        g.table = beforeComma(lines[i]);
        while (i < n && !blank(lines[i]) && i + 1 < n) g.lines.push_back(lines[i++]);
        ++i;  // the blank line that ends the group, or the file's last line
        groups.push_back(std::move(g));
    }
    return groups;
}

struct StagedGroup {
    std::string table;                                 // the schema's spelling
    std::vector<FieldInfo> fields;                     // every column, in the table's order
    std::vector<std::vector<Value>> rows;              // Empty: no value in the file
};

// Stages and checks one group; answers its failure line, or "" when it can be written.
std::string stage(Database& db, const Group& g, StagedGroup& out) {
    if (g.lines.empty()) return kColumnCountMismatch + g.headerName;
    out.table = referenceTableName(db, g.table);
    if (out.table.empty()) return g.table + kTableNotAvailable;
    out.fields = db.query("SELECT * FROM " + quoteIdentifier(out.table) + " WHERE 1 <> 1")->fields();
    const std::vector<std::string> keys = db.primaryKey(out.table);
    for (const std::string& line : g.lines) {
        const std::string rest = line.substr(line.find(',') + 1);
        const int count = CountColumns(rest, ",");
        if (count != static_cast<int>(out.fields.size())) return kColumnCountMismatch + out.table;
        std::vector<Value> row(out.fields.size());
        for (int c = 1; c <= count; ++c) {
            const std::string text = GetColValue(rest, ",", c);
            if (text.empty()) continue;
            try {
                row[static_cast<size_t>(c - 1)] = Recordset::convertForField(out.fields[static_cast<size_t>(c - 1)], Value(text));
            } catch (const std::exception&) {
                return improperDataLine(out.table);
            }
        }
        out.rows.push_back(std::move(row));
    }
    if (keys.empty()) return improperDataLine(out.table);
    for (const auto& row : out.rows)
        for (size_t c = 0; c < out.fields.size(); ++c)
            if (out.fields[c].key && (row[c].isEmpty() || row[c].isNull() || trimmed(textOf(row[c])).empty()))
                return improperDataLine(out.table);
    return {};
}

bool isText(const FieldInfo& f) { return f.type == FieldType::Text || f.type == FieldType::Memo; }

// Adds the row when its key is missing, else overwrites the columns the file gives a value.
void writeRow(Database& db, const StagedGroup& g, const std::vector<Value>& row) {
    const std::string table = quoteIdentifier(g.table);
    std::string where;
    std::vector<Value> keyValues;
    for (size_t c = 0; c < g.fields.size(); ++c) {
        if (!g.fields[c].key) continue;
        const std::string col = quoteIdentifier(g.fields[c].name);
        // Stored keys are compared without their surrounding blanks.
        where += (where.empty() ? "" : " AND ") + (isText(g.fields[c]) ? "trim(" + col + ") = ? COLLATE NOCASE" : col + " = ?");
        keyValues.push_back(row[c]);
    }
    std::vector<std::string> cols;
    std::vector<Value> values;
    for (size_t c = 0; c < g.fields.size(); ++c) {
        if (row[c].isEmpty()) continue;
        cols.push_back(quoteIdentifier(g.fields[c].name));
        values.push_back(row[c]);
    }
    const Value rowid = db.scalar("SELECT rowid FROM " + table + " WHERE " + where + " LIMIT 1", keyValues);
    if (rowid.isEmpty()) {
        std::string names, marks;
        for (const std::string& c : cols) {
            names += (names.empty() ? "" : ", ") + c;
            marks += marks.empty() ? "?" : ", ?";
        }
        db.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
        return;
    }
    std::string sets;
    for (const std::string& c : cols) sets += (sets.empty() ? "" : ", ") + c + " = ?";
    values.push_back(rowid);
    db.execute("UPDATE " + table + " SET " + sets + " WHERE rowid = ?", values);
}

}  // namespace

std::string improperDataLine(const std::string& table) { return "Improper Data Provided for Table " + table + ". Import Failed"; }

std::string referenceTableName(Database& db, const std::string& name) {
    const std::string table = db.tableName(name);
    if (table.empty()) return {};
    // Only the tables the state publishes: the rest is the local agency's own.
    for (const char* t : db::kReferenceTables)
        if (db.tableName(t) == table) return db.columns(table).empty() ? std::string() : table;
    return {};
}

UpdateFileCheck checkReferenceUpdateFile(const std::string& path, Database& db) {
    const auto lines = readLines(path);
    if (!lines || lines->empty() || blank(lines->front())) return {UpdateFileCheck::InvalidFile, {}};
    std::vector<std::string> names;
    std::string last;
    for (size_t i = 1; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (blank(line)) continue;
        if (line.find(',') == std::string::npos) return {UpdateFileCheck::InvalidFormat, {}};
        names.push_back(beforeComma(line));
        last = line;
    }
    if (names.size() < 2) return {UpdateFileCheck::InvalidFormat, {}};
    for (size_t i = 0; i + 1 < names.size(); ++i)
        if (referenceTableName(db, names[i]).empty()) return {UpdateFileCheck::UnknownTable, names[i]};
    // The end line is "End," with nothing before it and at most blanks after it.
    if (names.back() != "End" || !trimmed(last.substr(4)).empty()) return {UpdateFileCheck::InvalidFormat, {}};
    return {};
}

UpdateLoad loadReferenceUpdateFile(const std::string& path, Database& db) {
    UpdateLoad load;
    const auto lines = readLines(path);
    if (!lines) {
        load.lines.push_back(kInvalidFormat);
        return load;
    }
    std::vector<StagedGroup> staged;
    for (const Group& g : groupsOf(*lines)) {
        StagedGroup s;
        const std::string failure = stage(db, g, s);
        if (!failure.empty()) {
            load.lines.push_back(failure);
            return load;
        }
        staged.push_back(std::move(s));
    }
    // One transaction for the whole file: a row the table refuses (a missing required column) or a
    // commit that cannot land leaves the database as it was.
    const StagedGroup* current = nullptr;
    try {
        Transaction tx(db);
        for (const StagedGroup& g : staged) {
            current = &g;
            for (const auto& row : g.rows) writeRow(db, g, row);
        }
        current = nullptr;
        tx.commit();
    } catch (const std::exception& e) {
        load.lines.push_back(current ? improperDataLine(current->table) : std::string(e.what()));
        return load;
    }
    for (const StagedGroup& g : staged) load.lines.push_back(g.table + " Imported Successfully");
    load.loaded = true;
    return load;
}

}  // namespace corvanta::interchange
