#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sonorith::test {

// A fresh, empty program folder for one test; $SONORITH_HOME points at it
// while the object lives, so the program's own folder resolution finds it.
class TempProgramFolder {
public:
    TempProgramFolder();
    ~TempProgramFolder();

    std::string path() const;
    // Path of a file inside the folder; "/" separated relative path.
    std::string file(const std::string& relative) const;
    // Writes bytes to a file inside the folder, creating its folders.
    void write(const std::string& relative, const std::string& bytes) const;
    // Reads a whole file; empty when missing.
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    bool m_hadHome;
};

// Every file under `root` with its bytes, keyed by its path below `root`
// ("/ann/tavrel.data"), but for those `skip` names.
std::map<QString, QByteArray> SnapshotFiles(
    const std::string& root, const std::function<bool(const QString& relative)>& skip = {});

// The calling thread's own nice value, and whether it runs in the idle
// class (only on a processor no other thread wants).
int ThisThreadsNice();
bool ThisThreadIsIdleClass();

// A file of `size` bytes that starts with `head`: the rest is a hole, so a
// file of hundreds of megabytes is made at once and takes no room on disk.
void WriteLargeFile(const std::string& path, const std::string& head, unsigned long long size);

// The process's resident memory, in kB: now, and the most since the last
// ResetPeakMemory() (or since the process began where it cannot be reset).
long ResidentMemoryKb();
long PeakMemoryKb();
void ResetPeakMemory();

// Path of a hand-made fixture in tests/fixtures.
std::string Fixture(const std::string& name);

// A full disk for as long as it lives: files of this process cannot grow
// beyond `bytes` (writes past it fail with EFBIG instead of a signal).
class FullDisk {
public:
    explicit FullDisk(unsigned long bytes = 4096);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    // False when the limit could not be set (the test cannot show a full disk).
    bool Active() const { return m_active; }

private:
    unsigned long long m_old_limit = 0;
    bool m_active = false;
};

} // namespace sonorith::test
