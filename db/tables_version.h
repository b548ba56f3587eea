#pragma once
// The version of the program's tables and reference rows (db/schema and db/data). Every database
// the builder makes carries it as its PRAGMA user_version; a database of an older version (or of
// none: one made before versions were kept) is brought up to the program's tables when the
// program opens it (db/upgrade), one of a newer version is refused.
//
// Raise the version with every change to db/schema or db/data, list in db/upgrade/table_changes.cpp
// what an older database needs that carrying its rows by column name does not give it (a renamed
// column, a corrected reference row), and record the files' digest below: the schema's test fails
// while the digest is not that of the files.

namespace corvanta::db {

inline constexpr int kTablesVersion = 1;
// SHA-256 of every db/schema/*.sql and db/data/*.csv file, in the order of their paths under db/
// ("data/AB602.csv" ... "schema/911_....sql"), each as that path, a line end, its bytes and a line
// end, as the files stood when this version was recorded.
inline constexpr char kTablesDigest[] = "ac181a54eb5e57e70717af51ee80b06406d3bc5a5cf9342b4dea8d003729bd05";

}  // namespace corvanta::db
