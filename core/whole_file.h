#pragma once
// A file the program writes for the user and then says it wrote (a PDF, an export, a saved run
// log): written whole under its name or not at all. A regular file (or a new one) is written
// through QSaveFile, a temporary file beside it renamed over the name only when every byte
// landed, so a full disk leaves no broken file and a file that stood there before stays as it
// was. A device or pipe the user named (it has no file to replace, and renaming over it would
// put a file in its place) is written directly, every write checked; a pipe that nobody reads is
// refused at once rather than waited on. A file that can be written but not replaced (the user's
// file in a folder the user cannot write, another user's file in a sticky folder such as /tmp)
// is written in place: the user's own choice of file, which no temporary file can stand in for.
#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

namespace corvanta {

class WholeFile {
public:
    explicit WholeFile(QString path);
    ~WholeFile();  // without commit() nothing is left under the name
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The device to write into, open; null when the file cannot be opened.
    QIODevice* open();
    // True when every write went through and the file stands whole under its name.
    bool commit();
    const QString& path() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QSaveFile> saved_;
    std::unique_ptr<QFile> direct_;
};

// Writes `bytes` as the whole file; false when it could not.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// What the user is told when such a file could not be written.
QString cannotWriteFileMessage(const QString& path);

}  // namespace corvanta
