#include "core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "engines/interface/made_as_folder_owner.h"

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

// A file written in place over what it held. Every write goes straight to the file, so that no
// buffered bytes can land later over the old ones put back; after a write that did not land whole
// every further write fails too (as QSaveFile's do), so a caller that writes on is not taken for
// one whose every byte landed.
class InPlaceFile : public QFile {
public:
    using QFile::QFile;
    bool failed() const { return failed_; }
    // Writes `old` over whatever landed, and cuts the file to its length.
    bool putBack(const QByteArray& old) {
        failed_ = false;
        return seek(0) && write(old) == old.size() && !failed_ && resize(old.size());
    }

protected:
    qint64 writeData(const char* data, qint64 len) override {
        if (failed_) return -1;
        const qint64 written = QFile::writeData(data, len);
        failed_ = written != len;
        return written;
    }

private:
    bool failed_ = false;
};

WholeFile::WholeFile(QString path) : path_(std::move(path)) {}

WholeFile::~WholeFile() { discard(); }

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
    // Nothing can replace the file (another user's in a sticky folder), or no temporary file can
    // stand beside it (a folder the user may not write), but the user may write it: it is written
    // in place, as an editor would. Only there: elsewhere the temporary file keeps the old whole.
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    if (target.isFile() && (!renameOverAllowed(path_) || ::access(folder.constData(), W_OK) != 0)) return openInPlace();
    saved_ = std::make_unique<QSaveFile>(path_);
    // Its temporary is made in the folder where the file really lies (a link's target's): run as
    // root, as that folder's owner, so the file is never given away to root.
    const QString real = target.exists() ? target.canonicalFilePath() : target.absoluteFilePath();
    const MadeAsFolderOwner owner(QFile::encodeName(QFileInfo(real).absolutePath()).toStdString());
    if (!saved_->open(QIODevice::WriteOnly)) return nullptr;
    return saved_.get();
}

QIODevice* WholeFile::openInPlace() {
    // Never created, never cut short here: what the file holds is kept first, and a file whose
    // bytes cannot be kept (the user may write it but not read it) is not written.
    inPlace_ = std::make_unique<InPlaceFile>(path_);
    if (!inPlace_->open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered)) return nullptr;
    old_ = inPlace_->readAll();
    if (inPlace_->error() != QFileDevice::NoError || old_.size() != inPlace_->size() || !inPlace_->seek(0)) {
        inPlace_->close();
        return nullptr;
    }
    return inPlace_.get();
}

bool WholeFile::commit() {
    if (inPlace_) {
        if (!inPlace_->isOpen()) return false;
        // The file ends where the new bytes end: an old tail beyond them goes.
        if (inPlace_->failed() || !inPlace_->resize(inPlace_->pos())) {
            discard();
            return false;
        }
        inPlace_->close();
        // The bytes went out, but the file system did not confirm them.
        if (inPlace_->error() != QFileDevice::NoError) left_ = Left::Incomplete;
        return left_ == Left::AsItWas;
    }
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

void WholeFile::discard() {
    if (inPlace_ && inPlace_->isOpen()) {
        const bool putBack = inPlace_->putBack(old_);
        inPlace_->close();
        left_ = putBack && inPlace_->error() == QFileDevice::NoError ? Left::PutBack : Left::Incomplete;
    }
    if (direct_) direct_->close();
    saved_.reset();  // a temporary file not committed is removed
}

QString WholeFile::failureMessage() const {
    switch (left_) {
    case Left::PutBack: return QStringLiteral("Cannot write the file '%1'; it is as it was.").arg(path_);
    case Left::Incomplete: return QStringLiteral("Cannot write the file '%1'; it is now incomplete.").arg(path_);
    case Left::AsItWas: break;
    }
    return cannotWriteFileMessage(path_);
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* failure) {
    WholeFile file(path);
    QIODevice* out = file.open();
    const bool written = out && out->write(bytes) == bytes.size() && file.commit();
    if (!written) {
        file.discard();
        if (failure) *failure = file.failureMessage();
    }
    return written;
}

QString cannotWriteFileMessage(const QString& path) { return QStringLiteral("Cannot write the file '%1'.").arg(path); }

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace corvanta
