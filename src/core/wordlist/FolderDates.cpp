#include "core/wordlist/FolderDates.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <unordered_map>

namespace sonorith {

namespace {

// More folders than the program lists are never watched: each watch is
// kernel memory of the user's.
constexpr std::size_t kMaxFolders = 32;

constexpr std::uint32_t kWatchMask = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE
    | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// Changes on these reach no inotify watch when another machine makes them.
bool IsNetworkFileSystem(const std::string& folder)
{
    struct statfs info { };
    if (::statfs(folder.c_str(), &info) != 0)
        return true;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL: // NFS
    case 0x517BUL: // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE
    case 0x01021997UL: // 9P
    case 0x73757245UL: // Coda
    case 0x5346414FUL: // AFS
    case 0x6B414653UL: // kAFS
    case 0x47504653UL: // GPFS
    case 0x0BD00BD0UL: // Lustre
        return true;
    default:
        return false;
    }
}

FolderDates::Entry StatEntry(int dirFd, const std::string& name, bool& keep)
{
    FolderDates::Entry entry;
    struct stat info { };
    keep = true;
    if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        keep = false; // gone meanwhile, or unreadable: ask again next time
        return entry;
    }
    if (S_ISLNK(info.st_mode)) {
        // A link's target may change where no watch of this folder sees it.
        keep = false;
        struct stat target { };
        if (::fstatat(dirFd, name.c_str(), &target, 0) == 0 && S_ISREG(target.st_mode))
            info = target;
        entry.listable = true;
        entry.seconds = info.st_mtim.tv_sec;
        return entry;
    }
    entry.listable = S_ISREG(info.st_mode);
    entry.seconds = info.st_mtim.tv_sec;
    return entry;
}

} // namespace

struct FolderDates::State {
    std::mutex mutex;
    int inotify = -1;
    std::map<std::string, int> watchOf; // folder path -> watch
    std::map<int, std::unordered_map<std::string, Entry>> entries; // watch -> kept entries
    std::uint64_t changes = 0; // counts the reported changes taken in

    void Forget(int watch)
    {
        entries.erase(watch);
        for (auto it = watchOf.begin(); it != watchOf.end();)
            it = it->second == watch ? watchOf.erase(it) : std::next(it);
    }

    void TakeInChanges()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t got = ::read(inotify, buffer, sizeof buffer);
            if (got <= 0)
                return; // nothing more (EAGAIN), or an error: kept entries stay checked
            ++changes;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    // Changes were lost: nothing kept can be trusted.
                    for (auto& [watch, kept] : entries)
                        kept.clear();
                    continue;
                }
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    if (!(event->mask & IN_IGNORED))
                        ::inotify_rm_watch(inotify, event->wd);
                    Forget(event->wd);
                    continue;
                }
                auto folder = entries.find(event->wd);
                if (folder != entries.end() && event->len > 0)
                    folder->second.erase(std::string(event->name));
            }
        }
    }

    // The watch of `folder`, set up on first use; -1 when it is not kept.
    int WatchOf(const std::string& folder)
    {
        if (inotify < 0)
            return -1;
        if (auto it = watchOf.find(folder); it != watchOf.end())
            return it->second;
        if (watchOf.size() >= kMaxFolders || IsNetworkFileSystem(folder))
            return -1;
        const int watch = ::inotify_add_watch(inotify, folder.c_str(), kWatchMask | IN_ONLYDIR);
        if (watch < 0)
            return -1;
        watchOf[folder] = watch;
        entries[watch]; // the same folder by two paths shares its entries
        return watch;
    }
};

FolderDates::FolderDates()
    : m_state(new State)
{
    m_state->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
}

FolderDates::~FolderDates()
{
    if (m_state->inotify >= 0)
        ::close(m_state->inotify);
    delete m_state;
}

FolderDates& FolderDates::Instance()
{
    static FolderDates dates;
    return dates;
}

void FolderDates::BeginListing(const std::string& folder)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    if (m_state->inotify < 0)
        return;
    // The watch is set before any entry is stat'ed, so no change after the
    // stat can go unreported.
    m_state->WatchOf(folder);
    m_state->TakeInChanges();
}

FolderDates::Entry FolderDates::Get(const std::string& folder, int dirFd, const std::string& name)
{
    bool watched = false;
    std::uint64_t changes = 0;
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        if (auto watch = m_state->watchOf.find(folder); watch != m_state->watchOf.end()) {
            const auto& kept = m_state->entries[watch->second];
            if (auto it = kept.find(name); it != kept.end())
                return it->second;
            watched = true;
            changes = m_state->changes;
        }
    }
    bool keep = false;
    const Entry entry = StatEntry(dirFd, name, keep);
    if (watched && keep) {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        // A change taken in while the entry was stat'ed may be newer than
        // the stat: then the entry is not kept.
        if (auto watch = m_state->watchOf.find(folder);
            m_state->changes == changes && watch != m_state->watchOf.end())
            m_state->entries[watch->second].emplace(name, entry);
    }
    return entry;
}

} // namespace sonorith
