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
// Its old bytes are kept first (the files the program writes are small), and a write that does
// not land whole puts them back.
#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

namespace corvanta {

class InPlaceFile;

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
    // Ends the write without keeping it, as a failed commit() does.
    void discard();
    // What the user is told when open() or commit() failed: whether a file written in place is
    // as it was or, when its old bytes could not be put back, incomplete.
    QString failureMessage() const;
    const QString& path() const { return path_; }

private:
    QIODevice* openInPlace();
    enum class Left { AsItWas, PutBack, Incomplete };
    QString path_;
    std::unique_ptr<QSaveFile> saved_;
    std::unique_ptr<QFile> direct_;
    std::unique_ptr<InPlaceFile> inPlace_;
    QByteArray old_;  // what the file written in place held
    Left left_ = Left::AsItWas;
};

// Writes `bytes` as the whole file; false when it could not, with what the user is told in
// `failure` (when given).
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* failure = nullptr);

// What the user is told when such a file could not be written and nothing of it was touched.
QString cannotWriteFileMessage(const QString& path);

// Part of the program's start: a pipe whose reader has left fails the next write into it, which is
// told as any failed write, instead of ending the program.
void ignoreBrokenPipes();
// Part of the program's start: a write past the file-size limit (ulimit -f) fails with "File too
// large", which is told as a full disk is, instead of ending the program.
void ignoreFileSizeLimitSignal();

}  // namespace corvanta
