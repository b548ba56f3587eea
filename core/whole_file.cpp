#include "core/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvanta {

WholeFile::WholeFile(QString path) : path_(std::move(path)) {}

WholeFile::~WholeFile() = default;

QIODevice* WholeFile::open() {
    const QFileInfo target(path_);  // follows links: a link to a device is a device
    if (target.exists() && !target.isFile() && !target.isDir()) {
        direct_ = std::make_unique<QFile>(path_);
        if (!direct_->open(QIODevice::WriteOnly)) return nullptr;
        return direct_.get();
    }
    saved_ = std::make_unique<QSaveFile>(path_);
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
