#include "core/wordlist/SoundFolderIndex.h"

#include "core/platform/Paths.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unordered_set>

namespace sonorith {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), LowerAscii);
    return s;
}

// The characters a recording's name may carry as markup.
bool IsNameMarkup(char c)
{
    switch (c) {
    case '[': case ']': case '(': case ')': case '@': case '{': case '}': case '$': case '%': case '#':
        return true;
    default:
        return false;
    }
}

bool EndsWithWav(const std::string& lowerName)
{
    return lowerName.size() >= 4 && lowerName.compare(lowerName.size() - 4, 4, ".wav") == 0;
}

std::int64_t Nanoseconds(const timespec& t)
{
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A folder changed within this long before it was read may change again
// within the same tick of the file system's clock, leaving its modification
// time as it was: such a listing is read again at the next lookup.
constexpr std::int64_t kRacyWindow = 2'000'000'000;

} // namespace

struct SoundFolderIndex::Folder {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified = 0;
    bool racy = false;
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> byLowerName;
    std::unordered_map<std::string, std::string> wavesByBareName;
    std::vector<std::string> subfolders;
};

SoundFolderIndex& SoundFolderIndex::Shared()
{
    static SoundFolderIndex index;
    return index;
}

void SoundFolderIndex::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_folders.clear();
}

std::shared_ptr<const SoundFolderIndex::Folder> SoundFolderIndex::Get(const std::string& folder)
{
    const std::string path = NativePath(folder);
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_folders.erase(path);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_folders.find(path);
        if (it != m_folders.end() && !it->second->racy && it->second->device == info.st_dev
            && it->second->inode == info.st_ino && it->second->modified == Nanoseconds(info.st_mtim))
            return it->second;
    }

    auto entry = std::make_shared<Folder>();
    entry->device = info.st_dev;
    entry->inode = info.st_ino;
    entry->modified = Nanoseconds(info.st_mtim);
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    entry->racy = Nanoseconds(now) - entry->modified < kRacyWindow;

    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return nullptr;
    std::vector<std::string> files;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN || type == DT_LNK) {
            // A linked recording counts; a linked folder is not searched (a
            // link to a folder above would make the search endless).
            struct stat s {};
            if (::fstatat(::dirfd(dir), e->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (S_ISLNK(s.st_mode) && ::fstatat(::dirfd(dir), e->d_name, &s, 0) == 0)
                type = S_ISREG(s.st_mode) ? DT_REG : DT_UNKNOWN;
            else
                type = S_ISDIR(s.st_mode) ? DT_DIR : S_ISREG(s.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_DIR)
            entry->subfolders.push_back(name);
        else if (type == DT_REG)
            files.push_back(name);
    }
    ::closedir(dir);

    // Name order, so that which of two look-alike files is found does not
    // depend on the order the file system keeps them in.
    std::sort(files.begin(), files.end());
    std::sort(entry->subfolders.begin(), entry->subfolders.end());
    entry->names.reserve(files.size());
    entry->byLowerName.reserve(files.size());
    for (const std::string& name : files) {
        entry->names.insert(name);
        const std::string lower = Lower(name);
        entry->byLowerName.emplace(lower, name);
        if (!EndsWithWav(lower))
            continue;
        std::string bare;
        bare.reserve(lower.size());
        for (char c : lower) {
            if (!IsNameMarkup(c))
                bare.push_back(c);
        }
        entry->wavesByBareName.emplace(std::move(bare), name);
    }

    std::lock_guard<std::mutex> lock(m_mutex);
    m_folders[path] = entry;
    return entry;
}

std::string SoundFolderIndex::Find(const std::string& folder, const std::string& name)
{
    if (name.empty())
        return {};
    const std::shared_ptr<const Folder> entry = Get(folder);
    if (!entry)
        return {};
    if (entry->names.count(name))
        return JoinPath(folder, name);
    const auto it = entry->byLowerName.find(Lower(name));
    return it == entry->byLowerName.end() ? std::string() : JoinPath(folder, it->second);
}

std::string SoundFolderIndex::FindWave(const std::string& folder, const std::string& name, bool recurse)
{
    const std::shared_ptr<const Folder> entry = Get(folder);
    if (!entry)
        return {};
    const auto it = entry->wavesByBareName.find(Lower(name));
    if (it != entry->wavesByBareName.end())
        return JoinPath(folder, it->second);
    if (!recurse)
        return {};
    for (const std::string& sub : entry->subfolders) {
        const std::string found = FindWave(JoinPath(folder, sub), name, true);
        if (!found.empty())
            return found;
    }
    return {};
}

std::string FindWaveFile(const std::string& folder, const std::string& name, bool recurse)
{
    return SoundFolderIndex::Shared().FindWave(folder, name, recurse);
}

} // namespace sonorith
