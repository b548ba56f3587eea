#include "db/builder/schema_builder.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engines/interface/recordset.h"

namespace fs = std::filesystem;

namespace corvanta::db {
namespace {

// A build step that fails throws this with the message the caller sees.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Field {
    std::string text;
    bool quoted = false;
};

struct Record {
    int line = 0;  // line of the file on which the record begins
    std::vector<Field> fields;
};

enum class Kind { Whole, YesNo, Real, Exact, Date, Text };

struct Column {
    std::string name;
    Kind kind = Kind::Text;
    int64_t min = 0, max = 0;  // Whole
    int size = 0;              // Text: 0 for no limit
    int precision = 0, scale = -1;  // Exact: DECIMAL(p,s); scale -1 when not given
};

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& ext) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw BuildError("folder not found: " + dir.string());
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.is_regular_file() && upper(e.path().extension().string()) == upper(ext)) out.push_back(e.path());
    }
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
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);  // a byte-order mark is not part of the data
    return s;
}

// RFC 4180 records: CR LF or LF line ends; quoted fields may hold commas, quotes and line breaks.
std::vector<Record> parseCsv(const std::string& text, const std::string& file) {
    std::vector<Record> records;
    Record rec;
    Field field;
    bool inQuotes = false, fieldStarted = false, afterQuote = false;
    int line = 1;
    rec.line = 1;
    auto endField = [&] {
        rec.fields.push_back(std::move(field));
        field = Field{};
        fieldStarted = afterQuote = false;
    };
    auto endRecord = [&] {
        endField();
        // A line with nothing on it is no record.
        if (!(rec.fields.size() == 1 && !rec.fields[0].quoted && rec.fields[0].text.empty()))
            records.push_back(std::move(rec));
        rec = Record{};
        rec.line = line;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"') {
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
    if (inQuotes) throw BuildError(file + ", line " + std::to_string(rec.line) + ": quoted field is not closed");
    if (fieldStarted || !rec.fields.empty()) endRecord();
    return records;
}

Column columnFromDecl(const std::string& name, const std::string& declared) {
    Column c;
    c.name = name;
    const std::string d = upper(declared);
    std::string base = d.substr(0, d.find('('));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    std::vector<int> args;
    if (const auto open = d.find('('); open != std::string::npos) {
        std::string inner = d.substr(open + 1, d.find(')') - open - 1);
        std::stringstream ss(inner);
        for (std::string part; std::getline(ss, part, ',');) args.push_back(std::atoi(part.c_str()));
    }
    if (base == "INTEGER" || base == "INT" || base == "LONG" || base == "COUNTER" || base == "AUTOINCREMENT") {
        c.kind = Kind::Whole;
        c.min = std::numeric_limits<int32_t>::min();
        c.max = std::numeric_limits<int32_t>::max();
    } else if (base == "SMALLINT" || base == "SHORT") {
        c.kind = Kind::Whole;
        c.min = std::numeric_limits<int16_t>::min();
        c.max = std::numeric_limits<int16_t>::max();
    } else if (base == "BYTE" || base == "TINYINT") {
        c.kind = Kind::Whole;
        c.min = 0;
        c.max = 255;
    } else if (base == "YESNO" || base == "BIT" || base == "BOOLEAN" || base == "LOGICAL") {
        c.kind = Kind::YesNo;
    } else if (base == "DOUBLE" || base == "REAL" || base == "FLOAT" || base == "SINGLE" || base == "DOUBLE PRECISION") {
        c.kind = Kind::Real;
    } else if (base == "CURRENCY" || base == "MONEY") {
        c.kind = Kind::Exact;
        c.precision = 19;
        c.scale = 4;
    } else if (base == "DECIMAL" || base == "NUMERIC") {
        c.kind = Kind::Exact;
        c.precision = args.empty() ? 18 : args[0];
        c.scale = args.size() > 1 ? args[1] : 0;
    } else if (base == "DATETIME" || base == "DATE" || base == "TIMESTAMP") {
        c.kind = Kind::Date;
    } else {
        c.kind = Kind::Text;
        const bool sized = base == "TEXT" || base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR";
        c.size = sized && !args.empty() ? args[0] : 0;
    }
    return c;
}

bool parseWhole(const std::string& s, int64_t* out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    const auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e;
}

bool parseReal(const std::string& s, double* out) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    const auto r = std::from_chars(b, e, *out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(*out);
}

// Plain decimal text: optional sign, digits, optional point and digits. Counts the digits.
bool parseExact(const std::string& s, int* intDigits, int* fracDigits) {
    size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    int a = 0, f = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++a, ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++f, ++i;
    }
    *intDigits = a;
    *fracDigits = f;
    return i == s.size() && a + f > 0;
}

// YYYY-MM-DD or YYYY-MM-DD HH:MM:SS, a real calendar date; answers the stored form with the time.
bool parseDate(const std::string& s, std::string* stored) {
    auto num = [&](size_t pos, size_t len, int* v) {
        if (pos + len > s.size()) return false;
        int x = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            x = x * 10 + (s[i] - '0');
        }
        *v = x;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0;
    if (!(s.size() == 10 || s.size() == 19)) return false;
    if (!num(0, 4, &y) || s[4] != '-' || !num(5, 2, &mo) || s[7] != '-' || !num(8, 2, &d)) return false;
    if (s.size() == 19 && (s[10] != ' ' || !num(11, 2, &h) || s[13] != ':' || !num(14, 2, &mi) || s[16] != ':' ||
                           !num(17, 2, &se)))
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (y < 100 || mo < 1 || mo > 12 || d < 1) return false;
    if (d > days[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    if (h > 23 || mi > 59 || se > 59) return false;
    *stored = s.size() == 19 ? s : s + " 00:00:00";
    return true;
}

class Db {
public:
    explicit Db(const fs::path& p) {
        if (sqlite3_open_v2(p.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw BuildError("cannot create " + p.string() + ": " + msg);
        }
    }
    ~Db() { close(); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    sqlite3* get() const { return db_; }
    std::string error() const { return sqlite3_errmsg(db_); }

    // Runs SQL text that may hold several statements; the message names `what` on failure.
    void exec(const std::string& sql, const std::string& what) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string msg = err ? err : error();
            sqlite3_free(err);
            throw BuildError(what + ": " + msg);
        }
    }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql, const std::string& what) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK)
            throw BuildError(what + ": " + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return st_; }

private:
    sqlite3_stmt* st_ = nullptr;
};

std::string quoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The table's real name, found without regard to case; empty when the schema has none.
std::string tableName(sqlite3* db, const std::string& wanted) {
    Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", "schema");
    sqlite3_bind_text(st.get(), 1, wanted.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) == SQLITE_ROW) return reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    return {};
}

std::vector<Column> tableColumns(sqlite3* db, const std::string& table) {
    Statement st(db, "SELECT name, type FROM pragma_table_info(?1) ORDER BY cid", "schema");
    sqlite3_bind_text(st.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<Column> cols;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1));
        cols.push_back(columnFromDecl(name ? name : "", type ? type : ""));
    }
    return cols;
}

// Checks one value against its column and binds it; the error names where it stands.
void bindValue(sqlite3_stmt* st, int index, const Column& col, const Field& f, const std::string& where) {
    if (f.text.empty() && !f.quoted) {
        sqlite3_bind_null(st, index);
        return;
    }
    const std::string& v = f.text;
    auto refuse = [&](const std::string& why) {
        throw BuildError(where + ", column " + col.name + ": '" + v + "' " + why);
    };
    switch (col.kind) {
    case Kind::Whole: {
        int64_t x = 0;
        if (!parseWhole(v, &x)) refuse("is not a whole number");
        if (x < col.min || x > col.max)
            refuse("is out of range (" + std::to_string(col.min) + " to " + std::to_string(col.max) + ")");
        sqlite3_bind_int64(st, index, x);
        return;
    }
    case Kind::YesNo: {
        int64_t x = 1;
        if (!parseWhole(v, &x) || (x != -1 && x != 0)) refuse("is not a yes/no value (-1 or 0)");
        sqlite3_bind_int64(st, index, x);
        return;
    }
    case Kind::Real: {
        double x = 0;
        if (!parseReal(v, &x)) refuse("is not a number");
        sqlite3_bind_double(st, index, x);
        return;
    }
    case Kind::Exact: {
        int a = 0, fr = 0;
        if (!parseExact(v, &a, &fr)) refuse("is not a decimal number");
        if (col.scale >= 0 && (fr > col.scale || a > col.precision - col.scale))
            refuse("does not fit " + std::to_string(col.precision) + " digits with " + std::to_string(col.scale) +
                   " decimals");
        sqlite3_bind_text(st, index, v.c_str(), -1, SQLITE_TRANSIENT);
        return;
    }
    case Kind::Date: {
        std::string stored;
        if (!parseDate(v, &stored)) refuse("is not a date (YYYY-MM-DD or YYYY-MM-DD HH:MM:SS)");
        sqlite3_bind_text(st, index, stored.c_str(), -1, SQLITE_TRANSIENT);
        return;
    }
    case Kind::Text:
        if (col.size > 0 && textLength(v) > static_cast<size_t>(col.size))
            refuse("is longer than " + std::to_string(col.size) + " characters");
        sqlite3_bind_text(st, index, v.c_str(), -1, SQLITE_TRANSIENT);
        return;
    }
}

void loadCsv(Db& db, const fs::path& path) {
    const std::string file = path.filename().string();
    const std::string table = tableName(db.get(), path.stem().string());
    if (table.empty()) throw BuildError(file + ": the schema has no table named " + path.stem().string());
    const std::vector<Column> all = tableColumns(db.get(), table);

    const std::vector<Record> records = parseCsv(readFile(path), file);
    if (records.empty()) throw BuildError(file + ": the first line must name the columns");
    const Record& header = records.front();

    std::vector<Column> cols;
    for (const Field& h : header.fields) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const Column& c) { return upper(c.name) == upper(h.text); });
        if (it == all.end()) throw BuildError(file + ": unknown column " + h.text + " (table " + table + " has no such column)");
        if (std::any_of(cols.begin(), cols.end(), [&](const Column& c) { return c.name == it->name; }))
            throw BuildError(file + ": column " + h.text + " is named twice");
        cols.push_back(*it);
    }

    std::string sql = "INSERT INTO " + quoteIdentifier(table) + " (";
    for (size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(cols[i].name);
    sql += ") VALUES (";
    for (size_t i = 0; i < cols.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    Statement insert(db.get(), sql, file);

    for (size_t r = 1; r < records.size(); ++r) {
        const Record& rec = records[r];
        const std::string where = file + ", line " + std::to_string(rec.line);
        if (rec.fields.size() != cols.size())
            throw BuildError(where + ": " + std::to_string(rec.fields.size()) + " fields where the first line names " +
                             std::to_string(cols.size()) + " columns");
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
        for (size_t i = 0; i < cols.size(); ++i) bindValue(insert.get(), static_cast<int>(i) + 1, cols[i], rec.fields[i], where);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) throw BuildError(where + ": " + db.error());
    }
}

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
    removeQuietly(tmp);
    removeQuietly(tmp.string() + "-journal");
    try {
        Db db(tmp);
        db.exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;", "settings");
        db.exec("BEGIN", "transaction");
        for (const auto& f : schemaFiles) db.exec(readFile(f), f.filename().string());
        for (const auto& f : dataFiles) loadCsv(db, f);
        db.exec("COMMIT", "transaction");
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

}  // namespace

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
