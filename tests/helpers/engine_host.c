/* A host of an engine library that is not the program: a plain C program that uses SQLite itself,
 * loads the engine, opens a database while it is loaded, unloads it and then goes on with SQLite:
 * looks up its VFS, reads the database it opened meanwhile, makes and reads a new one. It links
 * only SQLite and libdl, so that the engine's copy of the program's VFS is the only one in the
 * process.
 *
 * Usage: engine_host ENGINE_LIBRARY FOLDER
 * Says each step on its standard output; exits 0 once all went through, 1 where SQLite refused a
 * step, 2 where the engine could not be loaded or unloaded. */
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>

static int refused(sqlite3* db, const char* step) {
    printf("%s: %s\n", step, db ? sqlite3_errmsg(db) : "no connection");
    return 1;
}

/* The one number `sql` answers on `db`, or -1. */
static long long numberOf(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = NULL;
    long long n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, NULL) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

static int makeWithRows(const char* path, sqlite3** db) {
    if (sqlite3_open_v2(path, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, NULL) != SQLITE_OK ||
        sqlite3_exec(*db, "CREATE TABLE T (A); INSERT INTO T VALUES (1), (2), (3)", NULL, NULL, NULL) != SQLITE_OK)
        return refused(*db, path);
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: engine_host ENGINE_LIBRARY FOLDER\n");
        return 2;
    }
    char before[4096], after[4096];
    snprintf(before, sizeof before, "%s/before.db", argv[2]);
    snprintf(after, sizeof after, "%s/after.db", argv[2]);

    void* engine = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!engine) {
        printf("not loaded: %s\n", dlerror());
        return 2;
    }
    /* The engine's entry points, as the program finds them; its connections closed, as the
     * program closes them before it lets a database go. */
    void (*closeConnections)(void) = (void (*)(void))dlsym(engine, "corvanta_close_connections");
    if (!dlsym(engine, "corvanta_create_object") || !closeConnections) {
        printf("no engine entry point\n");
        return 2;
    }
    closeConnections();
    sqlite3_vfs* loaded = sqlite3_vfs_find(NULL);
    printf("default VFS while loaded: %s\n", loaded ? loaded->zName : "none");
    sqlite3* kept = NULL;
    if (makeWithRows(before, &kept)) return 1;
    printf("made %s\n", "before.db");
    fflush(stdout);

    if (dlclose(engine) != 0) {
        printf("not unloaded: %s\n", dlerror());
        return 2;
    }
    printf("unloaded\n");
    fflush(stdout);

    sqlite3_vfs* byName = sqlite3_vfs_find("unix");
    sqlite3_vfs* now = sqlite3_vfs_find(NULL);
    printf("VFS found: unix %s, default %s\n", byName ? byName->zName : "none", now ? now->zName : "none");
    fflush(stdout);
    printf("rows of before.db, kept open: %lld\n", numberOf(kept, "SELECT count(*) FROM T"));
    if (sqlite3_exec(kept, "INSERT INTO T VALUES (4)", NULL, NULL, NULL) != SQLITE_OK) return refused(kept, "write");
    if (sqlite3_close(kept) != SQLITE_OK) return refused(kept, "close");
    fflush(stdout);

    sqlite3* fresh = NULL;
    if (makeWithRows(after, &fresh)) return 1;
    printf("rows of after.db: %lld\n", numberOf(fresh, "SELECT count(*) FROM T"));
    sqlite3_close(fresh);
    if (sqlite3_open_v2(before, &fresh, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) return refused(fresh, "reopen");
    printf("rows of before.db, opened again: %lld\n", numberOf(fresh, "SELECT count(*) FROM T"));
    sqlite3_close(fresh);
    return 0;
}
