/*
 * Turns a folder of SQL files and a folder of CSV files into a SQLite database, and puts a copy of
 * a finished one under a name that is still free. For a build, the file lists are read first, then
 * the schema runs, then each CSV file is parsed, matched to its table's columns and inserted row
 * by row over one connection and in one transaction. Both jobs work on a temporary file beside the
 * target, which gets its real name last. Helpers report trouble by throwing, and the two public
 * functions at the end turn that into false and a message.
 */
#include "db/builder/schema_builder.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "db/builder/column_rules.h"
#include "db/builder/sqlite_handles.h"
#include "db/tables_version.h"
#include "engines/interface/database.h"
#include "engines/interface/whole_copy.h"

namespace fs = std::filesystem;

namespace corvanta::db {
namespace {

// The parser keeps `quoted` beside the text because the quotes themselves are dropped, and
// bindValue() could not otherwise tell a Null from an empty text.
struct Field {
    std::string text;
    bool quoted = false;
};

struct Record {
    int line = 0;  // line of the file on which the record begins
    std::vector<Field> fields;
};

// Looks at the folder itself, not at folders within it, and takes the extension in either case. An
// empty answer is no error here: build() refuses it for the schema but accepts it for the data.
std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& ext) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw BuildError("folder not found: " + dir.string());
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file() && upperText(e.path().extension().string()) == upperText(ext)) out.push_back(e.path());
    }
    // A directory is listed in no set order, so the sort is what makes builds repeatable. Names
    // compare character by character, not as numbers: "10_b.sql" runs before "2_a.sql".
    std::sort(out.begin(), out.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw BuildError(p.filename().string() + ": cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    // Left in, the mark would become part of the first column's name, and loadCsv() would refuse
    // that column as unknown.
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);  // a byte-order mark is not part of the data
    return s;
}

// RFC 4180 records: CR LF or LF line ends; quoted fields may hold commas, quotes and line breaks.
std::vector<Record> parseCsv(const std::string& text, const std::string& file) {
    std::vector<Record> records;
    Record rec;
    Field field;
    // `fieldStarted` tells a field with something in it, even just an opening quote, from one not
    // begun. `afterQuote` is set once the closing quote is read, after which only a comma or a
    // line end may follow.
    bool inQuotes = false, fieldStarted = false, afterQuote = false;
    int line = 1;
    rec.line = 1;
    auto endField = [&] {
        rec.fields.push_back(std::move(field));
        field = Field{};
        fieldStarted = afterQuote = false;
    };
    // In a file of one column an empty line is therefore skipped, not read as a Null, while a line
    // holding just "" is a row with an empty text.
    auto endRecord = [&] {
        endField();
        // A line with nothing on it is no record.
        if (!(rec.fields.size() == 1 && !rec.fields[0].quoted && rec.fields[0].text.empty()))
            records.push_back(std::move(rec));
        // Needed after a skipped line too, whose one empty field would otherwise become the first
        // field of the next record.
        rec = Record{};
        rec.line = line;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
                // A doubled quote stands for one and does not close the field: "a""b" in the file
                // gives a"b. The second quote is stepped over here, or it would be taken for the
                // closing one.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.text += '"';
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                continue;  // a line break inside a quoted field is kept as LF
            } else {
                if (c == '\n') ++line;
                field.text += c;
            }
            continue;
        }
        if (c == ',') {
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        } else if (c == '\n') {
            // Counted before the record ends, since endRecord() gives the next record the current
            // line number.
            ++line;
            endRecord();
        } else if (c == '"' && !fieldStarted) {
            inQuotes = field.quoted = fieldStarted = true;
        } else {
            if (afterQuote || c == '"')
                throw BuildError(file + ", line " + std::to_string(line) + ": stray quote in a field");
            field.text += c;
            fieldStarted = true;
        }
    }
    // An open quote swallows the rest of the file, so the message gives the line where the record
    // began, not the last one.
    if (inQuotes) throw BuildError(file + ", line " + std::to_string(rec.line) + ": quoted field is not closed");
    // The last line may lack its line end. A file ending in "a," still gives two fields, the
    // second empty, because the first is already in the record; after a final line end nothing is
    // pending and no record is added.
    if (fieldStarted || !rec.fields.empty()) endRecord();
    return records;
}

// The table's real name, found without regard to case; empty when the schema has none.
std::string tableName(sqlite3* db, const std::string& wanted) {
    Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", "schema");
    sqlite3_bind_text(st.get(), 1, wanted.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) == SQLITE_ROW) return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return {};
}

std::vector<ColumnRule> tableColumns(sqlite3* db, const std::string& table) {
    Statement st(db, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid", "schema");
    sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<ColumnRule> cols;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        cols.push_back(columnRule(name ? name : "", type ? type : ""));
    }
    return cols;
}

// Checks one value against its column and binds it in its stored form; the error names where it
// stands.
void bindValue(sqlite3_stmt* st, int index, const ColumnRule& col, const Field& f, const std::string& where) {
    // A Null skips the check of its kind; a column that forbids Null is left to SQLite, which
    // refuses the row when loadCsv() steps the insert.
    if (f.text.empty() && !f.quoted) {
        sqlite3_bind_null(st, index);
        return;
    }
    std::string stored;
    if (const auto why = misfit(col, f.text, &stored))
        throw BuildError(where + ", column " + col.name + ": '" + f.text + "' " + *why);
    // The text fits, so it reads as its kind (from_chars: the machine's locale plays no part).
    const char* b = stored.data() + (!stored.empty() && stored[0] == '+');
    // from_chars accepts no leading plus sign, so `b` begins one past it: "+12" is read from the
    // 1.
    const char* e = stored.data() + stored.size();
    switch (col.kind) {
    case ColumnKind::Whole:
    case ColumnKind::YesNo: {
        int64_t x = 0;
        std::from_chars(b, e, x);
        sqlite3_bind_int64(st, index, x);
        return;
    }
    case ColumnKind::Real: {
        double x = 0;
        std::from_chars(b, e, x);
        sqlite3_bind_double(st, index, x);
        return;
    }
    default:
        // Exact, Date and Text values are bound as text, so no decimal passes through a double
        // here. SQLite must copy the text (SQLITE_TRANSIENT), because `stored` is gone by the time
        // the caller steps the statement.
        sqlite3_bind_text(st, index, stored.c_str(), -1, SQLITE_TRANSIENT);
        return;
    }
}

// The file's name without its extension picks the table. The header may name the columns in any
// order and leave some out; those left out take their declared defaults.
void loadCsv(Db& db, const fs::path& path) {
    const std::string file = path.filename().string();
    const std::string table = tableName(db.get(), path.stem().string());
    if (table.empty()) throw BuildError(file + ": the schema has no table named " + path.stem().string());
    const std::vector<ColumnRule> all = tableColumns(db.get(), table);

    const std::vector<Record> records = parseCsv(readFile(path), file);
    if (records.empty()) throw BuildError(file + ": the first line must name the columns");
    const Record& header = records.front();

    std::vector<ColumnRule> cols;
    for (const Field& h : header.fields) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const ColumnRule& c) { return upperText(c.name) == upperText(h.text); });
        if (it == all.end()) throw BuildError(file + ": unknown column " + h.text + " (table " + table + " has no such column)");
        // Compares the schema's own spelling, so a header with both "Id" and "ID" counts as naming
        // one column twice.
        if (std::any_of(cols.begin(), cols.end(), [&](const ColumnRule& c) { return c.name == it->name; }))
            throw BuildError(file + ": column " + h.text + " is named twice");
        cols.push_back(*it);
    }

    // Names come from the schema and values are bound: two columns give a statement ending in
    // VALUES (?, ?), prepared once and run again for each record.
    std::string sql = "INSERT INTO " + quoteIdentifier(table) + " (";
    for (size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(cols[i].name);
    sql += ") VALUES (";
    for (size_t i = 0; i < cols.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    Statement insert(db.get(), sql, file);

    for (size_t r = 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        const std::string where = file + ", line " + std::to_string(rec.line);
        // This also keeps the loop below, which indexes the fields by column, within the record.
        if (rec.fields.size() != cols.size())
            throw BuildError(where + ": " + std::to_string(rec.fields.size()) + " fields where the first line names " +
                             std::to_string(cols.size()) + " columns");
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
        for (size_t i = 0; i < cols.size(); ++i) bindValue(insert.get(), static_cast<int>(i) + 1, cols[i], rec.fields[i], where);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) throw BuildError(where + ": " + db.error());
    }
}

// Reports nothing, so that cleaning up inside a catch block cannot replace the error being
// handled.
void removeQuietly(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

void build(const fs::path& schemaDir, const fs::path& dataDir, const fs::path& out) {
    const auto schemaFiles = filesWithExtension(schemaDir, ".sql");
    if (schemaFiles.empty()) throw BuildError("no schema files (*.sql) in " + schemaDir.string());
    const auto dataFiles = filesWithExtension(dataDir, ".csv");

    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    const fs::path tmp = out.string() + ".tmp";
    // SQLite would open a leftover file with its old tables in it, and could roll a leftover
    // journal back into the new one.
    removeQuietly(tmp);
    removeQuietly(tmp.string() + "-journal");
    try {
        Db db(tmp, true);
        // A build that stops midway spoils only the temporary file, so the journal can stay in
        // memory. Both settings must precede BEGIN: SQLite does not change them inside a
        // transaction.
        db.exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;", "settings");
        db.exec("BEGIN", "transaction");
        // Tables must exist before loadCsv() looks them up. A schema file must hold no BEGIN or
        // COMMIT of its own: the first fails inside this transaction, the second makes the COMMIT
        // below fail.
        for (const auto& f : schemaFiles) db.exec(readFile(f), f.filename().string());
        for (const auto& f : dataFiles) loadCsv(db, f);
        db.exec("PRAGMA user_version = " + std::to_string(kTablesVersion), "version");
        db.exec("COMMIT", "transaction");
        // Closed before the rename, so that the connection has finished with the file when it
        // takes its final name.
        db.close();
        std::error_code ec;
        fs::rename(tmp, out, ec);
        if (ec) throw BuildError("cannot replace " + out.string() + ": " + ec.message());
        // The write-ahead log of the file replaced belongs to it: left in place, the next connection
        // would replay it into the new file.
        fs::remove(out.string() + "-wal", ec);
        fs::remove(out.string() + "-shm", ec);
    } catch (...) {
        removeQuietly(tmp);
        throw;
    }
}

// Copies `from` into a new file beside `target` and gives it the name `target` only while nothing
// stands there, so that a file made meanwhile is never replaced. Answers whether the copy took the
// name.
bool copyWhereNone(const fs::path& from, const fs::path& target) {
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    // mkstemp writes the name it chose over the six X's, in the same folder as the target.
    std::string pattern = target.string() + ".XXXXXX";
    const int out = ::mkstemp(pattern.data());
    if (out < 0) throw BuildError("cannot write beside " + target.string() + ": " + std::strerror(errno));
    const fs::path tmp = pattern;
    try {
        std::ifstream in(from, std::ios::binary);
        if (!in) throw BuildError("cannot read " + from.string());
        char buffer[65536];
        while (in) {
            in.read(buffer, sizeof buffer);
            // A write may take fewer bytes than asked, so the rest is offered again. A file of
            // 70000 bytes comes as 65536 and then 4464.
            for (std::streamsize done = 0, n = in.gcount(); done < n;) {
                const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
                if (w < 0) throw BuildError("cannot write " + tmp.string() + ": " + std::strerror(errno));
                done += w;
            }
        }
        // The loop ends at the end of the file and on a read error alike; only bad() tells the
        // second, which would leave a short copy.
        if (in.bad()) throw BuildError("cannot read " + from.string());
        // The file is made as SQLite makes one: readable by all, writable by its owner (the umask decides).
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // mkstemp gives the owner alone access; with a umask of 022 this makes the mode 0644.
        if (::fchmod(out, 0666 & ~mask) != 0) throw BuildError("cannot write " + tmp.string() + ": " + std::strerror(errno));
    } catch (...) {
        ::close(out);
        removeQuietly(tmp);
        throw;
    }
    ::close(out);
    const NamingOutcome named = nameWhenWhole(tmp.string(), target.string(), Naming::NeverReplacing);
    removeQuietly(tmp);
    if (named.named && named.error)
        throw BuildError("made " + target.string() + " from the template, but the system could not confirm that it is on disk: " +
                         named.error.message());
    // A name taken in the meantime is no failure: the answer is then false, and the file standing
    // there stays.
    if (!named.named && named.error != std::errc::file_exists)
        throw BuildError("cannot make " + target.string() + ": " + named.error.message());
    return named.named;
}

}  // namespace

bool installDatabase(const std::string& templatePath, const std::string& databasePath, bool* installed,
                     std::string* error) {
    try {
        std::error_code ec;
        // A name that stands for anything (a file, a link, even one that leads nowhere) is the user's.
        const bool stands = fs::symlink_status(databasePath, ec).type() != fs::file_type::not_found;
        // When the look itself fails, the type is not `not_found` and the name would pass for
        // taken, so the error is raised here; a missing file may set `ec` too and is let through.
        if (ec && ec != std::errc::no_such_file_or_directory)
            throw BuildError("cannot look at " + databasePath + ": " + ec.message());
        // The look beforehand only saves a needless copy; copyWhereNone() settles the case of a
        // file that appears after it.
        const bool copied = !stands && copyWhereNone(templatePath, databasePath);
        if (installed) *installed = copied;
        if (error) error->clear();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

bool buildDatabase(const std::string& schemaDir, const std::string& dataDir, const std::string& outPath,
                   std::string* error) {
    try {
        build(schemaDir, dataDir, outPath);
        if (error) error->clear();
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace corvanta::db
