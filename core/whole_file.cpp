#include "core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvanta {

namespace {

// Whether the temporary file can be renamed over the file in its folder: a sticky folder (/tmp)
// lets only the owner of the file or of the folder (or root) replace a file in it.
bool renameOverAllowed(const QString& path) {
    struct stat file {}, folder {};
    const QByteArray name = QFile::encodeName(path);
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::stat(name.constData(), &file) != 0 || ::stat(dir.constData(), &folder) != 0) return true;
    if (!(folder.st_mode & S_ISVTX)) return true;
    const uid_t me = ::geteuid();
    return me == 0 || me == file.st_uid || me == folder.st_uid;
}

// Opens a device or pipe for writing without waiting: a pipe that nobody reads would block the
// program for ever, so it is refused at once (ENXIO). Once open, writes wait as usual.
int openWithoutWaiting(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

WholeFile::WholeFile(QString path) : path_(std::move(path)) {}

WholeFile::~WholeFile() = default;

QIODevice* WholeFile::open() {
    const QFileInfo target(path_);  // follows links: a link to a device is a device
    if (target.exists() && !target.isFile() && !target.isDir()) {
        const int fd = openWithoutWaiting(path_);
        if (fd < 0) return nullptr;
        direct_ = std::make_unique<QFile>();
        if (!direct_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return nullptr;
        }
        return direct_.get();
    }
    if (target.isFile() && !renameOverAllowed(path_)) {
        // Nothing can replace the file, but its owner let the user write it: it is written in place.
        direct_ = std::make_unique<QFile>(path_);
        if (!direct_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)) return nullptr;
        return direct_.get();
    }
    saved_ = std::make_unique<QSaveFile>(path_);
    // A file the user may write in a folder the user may not: no temporary file can stand beside
    // it, so it is written in place, as an editor would. Only there: elsewhere a failed write
    // must leave the file as it was.
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    if (target.isFile() && ::access(folder.constData(), W_OK) != 0) saved_->setDirectWriteFallback(true);
    if (!saved_->open(QIODevice::WriteOnly)) return nullptr;
    return saved_.get();
}

bool WholeFile::commit() {
    if (direct_) {
        const bool flushed = direct_->isOpen() && direct_->flush() && direct_->error() == QFileDevice::NoError;
        direct_->close();
        return flushed && direct_->error() == QFileDevice::NoError;
    }
    if (!saved_ || !saved_->isOpen()) return false;
    // The last buffered bytes go out here: a disk that is full by then fails the flush, and the
    // temporary file is discarded (by commit() after a failed write, by the destructor here).
    if (!saved_->flush() || saved_->error() != QFileDevice::NoError) return false;
    return saved_->commit();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    WholeFile file(path);
    QIODevice* out = file.open();
    return out && out->write(bytes) == bytes.size() && file.commit();
}

QString cannotWriteFileMessage(const QString& path) { return QStringLiteral("Cannot write the file '%1'.").arg(path); }

}  // namespace corvanta
