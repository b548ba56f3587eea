/* A host of an engine library that is not the program: a plain C program that uses SQLite itself,
 * loads the engine, opens a database while it is loaded, unloads it, asks whether it is still
 * loaded, and then goes on with SQLite: looks up its VFS, reads the database it opened meanwhile,
 * makes and reads a new one. It links only SQLite, libdl and the threads library, so that the
 * engine's copy of the program's VFS is the only one in the process.
 *
 * HOW it holds the engine: "called" (where not given), an entry point of the engine called on the
 * main thread, whose thread-local state then waits to be destroyed at the process's end (glibc
 * keeps a library until then); "not-called", only SQLite gone through the engine's VFS; or
 * "on-a-thread", the engine called and unloaded on a thread of its own, which then ends and is
 * joined, after which OTHER_LIBRARY is loaded and unloaded (glibc's next look for libraries that
 * no one holds).
 *
 * Usage: engine_host ENGINE_LIBRARY FOLDER [HOW [OTHER_LIBRARY]]
 * Says each step on its standard output; exits 0 once all went through, 1 where SQLite refused a
 * step, 2 where a library could not be loaded or unloaded. */
#include <dlfcn.h>
#include <pthread.h>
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

/* What one load of the engine is given, and what it leaves. */
struct Load {
    const char* engine;
    const char* before; /* the database made while it is loaded */
    int call;           /* an entry point of the engine is called */
    sqlite3* kept;      /* that database, left open */
    int failed;         /* the exit code of a step that failed, else 0 */
};

/* Loads the engine, makes `before` through its VFS (and calls it where asked), unloads it. */
static void loadAndUnload(struct Load* load) {
    void* engine = dlopen(load->engine, RTLD_NOW | RTLD_LOCAL);
    if (!engine) {
        printf("not loaded: %s\n", dlerror());
        load->failed = 2;
        return;
    }
    /* The engine's entry points, as the program finds them; its connections closed, as the
     * program closes them before it lets a database go. */
    void (*closeConnections)(void) = (void (*)(void))dlsym(engine, "corvanta_close_connections");
    if (!dlsym(engine, "corvanta_create_object") || !closeConnections) {
        printf("no engine entry point\n");
        load->failed = 2;
        return;
    }
    if (load->call) closeConnections();
    sqlite3_vfs* loaded = sqlite3_vfs_find(NULL);
    printf("default VFS while loaded: %s\n", loaded ? loaded->zName : "none");
    if ((load->failed = makeWithRows(load->before, &load->kept)) != 0) return;
    printf("made %s\n", "before.db");
    fflush(stdout);

    if (dlclose(engine) != 0) {
        printf("not unloaded: %s\n", dlerror());
        load->failed = 2;
        return;
    }
    printf("unloaded\n");
    fflush(stdout);
}

static void* loadAndUnloadOnThisThread(void* load) {
    loadAndUnload((struct Load*)load);
    return NULL;
}

int main(int argc, char** argv) {
    const char* how = argc > 3 ? argv[3] : "called";
    const int onAThread = strcmp(how, "on-a-thread") == 0;
    if (argc < 3 || argc > 5 || (!onAThread && strcmp(how, "called") != 0 && strcmp(how, "not-called") != 0) ||
        onAThread != (argc == 5)) {
        fprintf(stderr, "usage: engine_host ENGINE_LIBRARY FOLDER [called | not-called | on-a-thread OTHER_LIBRARY]\n");
        return 2;
    }
    char before[4096], after[4096];
    snprintf(before, sizeof before, "%s/before.db", argv[2]);
    snprintf(after, sizeof after, "%s/after.db", argv[2]);

    struct Load load = {argv[1], before, strcmp(how, "not-called") != 0, NULL, 0};
    if (onAThread) {
        pthread_t thread;
        if (pthread_create(&thread, NULL, loadAndUnloadOnThisThread, &load) != 0 || pthread_join(thread, NULL) != 0) {
            printf("no thread\n");
            return 2;
        }
        if (load.failed) return load.failed;
        printf("thread joined\n");
        void* other = dlopen(argv[4], RTLD_NOW | RTLD_LOCAL);
        if (!other || dlclose(other) != 0) {
            printf("other library: %s\n", dlerror());
            return 2;
        }
        printf("another library loaded and unloaded\n");
    } else {
        loadAndUnload(&load);
        if (load.failed) return load.failed;
    }
    /* Asked without loading it again; what this finds is let go at once. */
    void* still = dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD);
    printf("engine still loaded: %s\n", still ? "yes" : "no");
    if (still) dlclose(still);
    fflush(stdout);

    sqlite3* kept = load.kept;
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
