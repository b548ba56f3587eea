#include "core/utilities.h"

#include "core/lock_holders.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPalette>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

#include "core/app_state.h"
#include "core/error_handler.h"
#include "core/message_service.h"
#include "engines/interface/convert.h"
#include "engines/interface/sqlite_open.h"
#include "engines/interface/vb_error.h"

namespace corvanta::Utilities {

namespace {

void setBackground(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::Base, colour);
    control->setPalette(p);
}

PauseHandler& pauseHandler() {
    static PauseHandler handler;
    return handler;
}

}  // namespace

void DisableControl(QWidget* control) {
    if (!control) return;
    control->setEnabled(false);
    setBackground(control, QColor(192, 192, 192));
}

void EnableControl(QWidget* control) {
    if (!control) return;
    control->setEnabled(true);
    setBackground(control, QApplication::palette(control).color(QPalette::Active, QPalette::Base));
}

void MySendKeyForm() {
    trap("Utilities", "MySendKeyForm", [] {
        QWidget* target = QApplication::focusWidget();
        if (!target) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
    });
}

bool CharacterAsciiKeyCheck(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
                        c == '_' || c == 8;
        if (!ok) return false;
    }
    return true;
}

int32_t GetProcessID() { return static_cast<int32_t>(QCoreApplication::applicationPid()); }

void ScreenMouseEnabled(bool enabled) {
    trap("Utilities", "ScreenMouseEnabled", [enabled] {
        // The old pointer was one setting, not a stack: any number of False calls end with one True.
        if (enabled) {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        } else if (QApplication::overrideCursor()) {
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    });
}

void Time_Process() {
    trap("Utilities", "Time_Process", [] {
        if (pauseHandler()) {
            pauseHandler()();
            return;
        }
        // More than one second, with the window events going on.
        QEventLoop loop;
        QTimer::singleShot(1001, &loop, &QEventLoop::quit);
        loop.exec();
    });
}

PauseHandler setPauseHandler(PauseHandler handler) {
    PauseHandler old = std::move(pauseHandler());
    pauseHandler() = std::move(handler);
    return old;
}

int16_t MessageBox(const std::string& message, const std::string& caption) {
    if (message.empty()) return 0;
    int16_t result = 0;
    trap("Utilities", "MessageBox", [&] {
        app().gMessageBoxResult = static_cast<int16_t>(MessageService::answerBox(message, caption));
        result = app().gMessageBoxResult;
    });
    return result;
}

void TransferStatus(const std::string& text) {
    trap("Utilities", "TransferStatus", [&] { MessageService::status(text); });
}

Value Nz(const Value& value) { return value.isNull() ? Value(int16_t{0}) : value; }

Value Nz(const Value& value, const Value& defaultValue) { return value.isNull() ? defaultValue : value; }

std::string EscapeQuotes(const Value& value) {
    const std::string text = CStr(value);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string GetCertKeyFormatted(std::string& keyText) {
    const size_t first = keyText.find_first_not_of(' ');
    if (first == std::string::npos) return keyText;
    const size_t trimmed = keyText.find_last_not_of(' ') - first + 1;
    if (trimmed < 8) keyText.insert(0, 8 - trimmed, '0');
    return keyText;
}

std::string PadRight(const std::string& text, int32_t width) {
    const auto length = static_cast<int64_t>(text.size());
    if (length >= width) return text;
    return text + std::string(static_cast<size_t>(width - length + 1), ' ');
}

Value RoundValue(const Value& value, int16_t digits) { return RoundHalfUp(value, digits); }

bool parseDateText(const std::string& text, Date& out) {
    static const QRegularExpression mdy(
        R"(^\s*(\d{1,2})([/-])(\d{1,2})\2(\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)");
    static const QRegularExpression iso(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
    const QString s = QString::fromStdString(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    QString ampm;
    if (const auto m = mdy.match(s); m.hasMatch()) {
        month = m.captured(1).toInt();
        day = m.captured(3).toInt();
        year = m.captured(4).toInt();
        if (m.captured(4).size() == 2) year += year < 30 ? 2000 : 1900;  // the old two-digit window
        hour = m.captured(5).toInt();
        minute = m.captured(6).toInt();
        second = m.captured(7).toInt();
        ampm = m.captured(8).toUpper();
    } else if (const auto i = iso.match(s); i.hasMatch()) {
        year = i.captured(1).toInt();
        month = i.captured(2).toInt();
        day = i.captured(3).toInt();
        hour = i.captured(4).toInt();
        minute = i.captured(5).toInt();
        second = i.captured(6).toInt();
    } else {
        return false;
    }
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (ampm == "PM" ? 12 : 0);
    }
    // The program's dates begin with the year 100 (a year typed "0099" is none of them).
    if (year < 100 || !QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59) return false;
    out = Date::fromParts(year, month, day, hour, minute, second);
    return true;
}

bool IsDateInFiscalYear(const std::string& text) {
    Date d;
    if (!parseDateText(text, d)) return false;
    const int32_t y = app().gGlobalParam.ReportYear;
    return Date::fromParts(y, 7, 1).serial <= d.serial && d.serial <= Date::fromParts(y + 1, 6, 30).serial;
}

bool IsInStringArray(const std::vector<std::string>& items, const std::string& value, int16_t start) {
    if (start < 0) throw VbError(vberr::SubscriptOutOfRange, "Subscript out of range");
    for (size_t i = static_cast<size_t>(start); i < items.size(); ++i)
        if (items[i] == value) return true;
    return false;
}

namespace {

// Whether the system lists a lock held on the file at `path` by any process (SQLite's are POSIX).
bool systemListsALockOn(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    const std::optional<std::vector<long>> holders = lockHoldersListed(path, st);
    return holders && !holders->empty();
}

}  // namespace

bool IsFileInUse(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || !info.isFile()) return true;
    // A file this user may not open as a database is not opened: the system is asked for the locks
    // held on it. (That it cannot be read or written is the caller's to tell, not a lock.)
    if (::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) != 0) return systemListsALockOn(path);
    // A database file is in use while a connection holds a lock on it. SQLite is asked rather than
    // the file opened directly: closing another descriptor of the file would drop this process's
    // own database locks.
    sqlite3* db = nullptr;
    int rc = openSqlite(path, &db, SQLITE_OPEN_READWRITE);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 0);
        rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    // Only a lock another connection holds is a file in use; any other failure (no database at
    // all, a full disk) is not.
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

bool IsLockHeld(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile() && IsFileInUse(path); }

bool SetPrinterOrientation(int32_t orientation) {
    if (orientation != 1 && orientation != 2) return false;
    app().printerOrientation = orientation;
    return true;
}

int32_t GetPrinterOrientation() { return app().printerOrientation; }

}  // namespace corvanta::Utilities
