#pragma once
// One running instance per program version and user: a lock file plus a local socket through
// which a second start asks the running instance to bring its window to the front.
#include <memory>
#include <string>

#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;
class QWidget;

namespace corvanta {

// Called each time a second start's attempt to reach the first met no one listening, before it
// decides whether to try again: a test waits on it; the program never sets it.
extern void (*reachTurnedDown)();

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the guard's name ("Corvanta-3.1.7_APPLICATION_MUTEX"); folder: where the lock file and
    // the socket live (the user's runtime folder unless given).
    explicit SingleInstance(std::string name, QString folder = {});
    ~SingleInstance() override;

    // Takes the guard; true when this process is the first holder. The first holder listens for
    // later starts and brings its window to the front when one asks. A guard that cannot be set up
    // (no lock file, no socket) is told, and the start goes on as the first.
    bool WeAreAlone();
    // Asks the running instance to bring its window to the front; true when it was reached, else
    // reachFailure() tells why.
    bool SetFocusToApplication();
    QString reachFailure() const { return reachFailure_; }
    // The socket through which a later start asks, in the guard's folder.
    QString socketFile() const;
    // Releases the guard.
    void EndApp();
    bool holds() const;

    const std::string& name() const { return name_; }

signals:
    // The running instance found this window for a later start and brought it to the front.
    void raised(QWidget* window);

private:
    class SocketPath;
    void onRequest();

    std::string name_;
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<SocketPath> socket_;  // lives as long as the server, which reaches its file by it
    std::unique_ptr<QLocalServer> server_;
    QString reachFailure_;
};

// The program title, "-", the dotted version and "_APPLICATION_MUTEX".
std::string applicationMutexName();
// The one guard of this process.
SingleInstance& applicationInstance();

namespace Utilities {
// True when another instance of the same program version already runs.
bool IsAppInstance();
bool WeAreAlone(const std::string& mutexName);
// Brings the running instance's window whose title is the program title to the front. The caller
// then ends (start-up returns).
void SetFocusToApplication();
// Releases the guard; it does not end the program.
void EndApp();
// The first visible top-level window without a parent whose title matches the pattern (the old
// Like: * any run, ? one character, # one digit, [list] and [!list] one character); null when none.
QWidget* FindWindowWild(const std::string& pattern, bool caseSensitive);
// The old Like operator on two texts (binary comparison).
bool Like(const QString& text, const QString& pattern);
}  // namespace Utilities

}  // namespace corvanta
