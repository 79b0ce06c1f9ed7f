#pragma once

#include <QObject>

#include <memory>
#include <string>

class QLocalServer;

namespace sonorith {

// One running copy of the program per program folder. Two copies on one
// folder would both log the same learner in and write the same notes and
// settings, the last one to close overwriting the other's. The first copy
// holds a lock on "sonorith.lock" in the program folder and listens on a
// local socket named after the folder; a later copy finds the lock taken,
// asks the first one through the socket to come to the front, and ends.
//
// The lock is a kernel file lock (flock): it goes with the process, so a copy
// that was killed leaves nothing that could block the next start. A folder
// that cannot be written (no lock file can be made there) falls back on the
// socket alone to find a running copy.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const std::string& programFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the folder's running copy: true when no other copy runs on it
    // (this one then holds the lock and answers later starts), false when one
    // does.
    bool Acquire();

    // Asks the running copy to come to the front. True when it confirmed
    // within `timeoutMs`. Retries while that copy is still starting up
    // (holding the lock but not yet listening).
    bool AskRunningCopyToShow(int timeoutMs = 5000);

    // What a start does: becomes the folder's running copy (true: this copy
    // runs), or has the running copy come to the front (false: this copy
    // ends). A running copy that does not answer may be ending, its windows
    // gone and its process still being taken down (for tens of seconds on a
    // busy machine): this start runs once it has ended. One that answers
    // later is brought to the front.
    // After `timeoutMs` without either, false.
    bool AcquireOrShowRunningCopy(int timeoutMs = 60000);

    // The local socket's name for a program folder: the same folder (however
    // it is written) gives the same name, other folders and users other names.
    static QString ServerName(const std::string& programFolder);

signals:
    // A later start asked this copy to show itself.
    void showRequested();

private:
    bool Listen();

    std::string m_folder;
    int m_lock_fd = -1;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace sonorith
