/*
 * Rethrows a caught exception to learn its type, picks out the database errors that mean nothing
 * can be stored, and words the message for them.
 */
#include "batch/storage_failure.h"

#include <sqlite3.h>

#include "engines/interface/vb_error.h"

namespace corvanta::batch {

std::string storageFailureOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const DbError& error) {
        // The low byte is the primary code, so extended codes match too: 266, a read error, gives
        // 10, SQLITE_IOERR.
        switch (error.sqliteCode() & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM: {
            // The statement's text, which some descriptions carry, says nothing to the user.
            const std::string text = error.description();
            // Without " in: " the whole text is kept.
            return text.substr(0, text.find(" in: "));
        }
        default: return {};
        }
    } catch (...) {
        return {};
    }
}

std::string writeRefusedMessage(const std::string& why, const std::string& consequence) {
    return "The database could not be written (" + why + ").\r\n" + consequence;
}

}  // namespace corvanta::batch
