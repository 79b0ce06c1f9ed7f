#include "core/wordlist/SoundFolderIndex.h"

#include "core/platform/Paths.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <string_view>
#include <unordered_map>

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

bool EndsWithWav(std::string_view lowerName)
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

// Where a name stands in one of the folder's strings of names.
struct Span {
    std::size_t at = 0, size = 0;
};

} // namespace

struct SoundFolderIndex::Folder {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified = 0;
    bool racy = false;
    // Every file's name and the same in lower case, one after another in two
    // strings: the first word a learner clicks waits for the folder to be
    // read, and a folder of 20,000 recordings read into strings and indexes
    // of their own took several times as long as reading its names. Each
    // index is made at the first lookup that needs it.
    std::string names;
    std::string lowers;
    std::vector<Span> files;
    std::vector<std::string> subfolders;

    struct Named {
        std::string_view name; // the first in name order
        bool several = false; // more files have this name in lower case
    };
    mutable std::once_flag lowerOnce;
    mutable std::unordered_map<std::string_view, Named> byLowerName;
    mutable std::once_flag bareOnce;
    mutable std::string bares; // recordings' names in lower case without markup
    mutable std::unordered_map<std::string_view, std::string_view> wavesByBareName;

    std::string_view Name(std::size_t i) const { return std::string_view(names).substr(files[i].at, files[i].size); }
    std::string_view LowerName(std::size_t i) const
    {
        return std::string_view(lowers).substr(files[i].at, files[i].size);
    }

    // Two files whose names compare equal here: the one first in name order
    // is found, whatever order the file system keeps them in.
    const std::unordered_map<std::string_view, Named>& ByLowerName() const
    {
        std::call_once(lowerOnce, [this] {
            byLowerName.reserve(files.size());
            for (std::size_t i = 0; i < files.size(); ++i) {
                const auto [it, added] = byLowerName.emplace(LowerName(i), Named { Name(i) });
                if (!added) {
                    it->second.several = true;
                    it->second.name = std::min(it->second.name, Name(i));
                }
            }
        });
        return byLowerName;
    }

    const std::unordered_map<std::string_view, std::string_view>& WavesByBareName() const
    {
        std::call_once(bareOnce, [this] {
            std::vector<Span> spans(files.size());
            bares.reserve(lowers.size());
            for (std::size_t i = 0; i < files.size(); ++i) {
                const std::string_view lower = LowerName(i);
                if (!EndsWithWav(lower))
                    continue;
                spans[i].at = bares.size();
                for (char c : lower) {
                    if (!IsNameMarkup(c))
                        bares.push_back(c);
                }
                spans[i].size = bares.size() - spans[i].at;
            }
            // The string is complete: the index may point into it now.
            wavesByBareName.reserve(files.size());
            for (std::size_t i = 0; i < files.size(); ++i) {
                if (spans[i].size == 0)
                    continue;
                const auto [it, added]
                    = wavesByBareName.emplace(std::string_view(bares).substr(spans[i].at, spans[i].size), Name(i));
                if (!added)
                    it->second = std::min(it->second, Name(i));
            }
        });
        return wavesByBareName;
    }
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
    std::vector<Span>& files = entry->files;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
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
        if (type == DT_DIR) {
            entry->subfolders.emplace_back(name);
        } else if (type == DT_REG) {
            files.push_back({ entry->names.size(), name.size() });
            entry->names.append(name);
        }
    }
    ::closedir(dir);

    // Sub-folders are searched in name order.
    std::sort(entry->subfolders.begin(), entry->subfolders.end());
    entry->lowers = Lower(entry->names);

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
    const auto& byLowerName = entry->ByLowerName();
    const auto it = byLowerName.find(Lower(name));
    if (it == byLowerName.end())
        return {};
    // A file of exactly this name wins over look-alikes in other cases.
    if (it->second.several) {
        for (std::size_t i = 0; i < entry->files.size(); ++i) {
            if (entry->Name(i) == name)
                return JoinPath(folder, name);
        }
    }
    return JoinPath(folder, std::string(it->second.name));
}

std::string SoundFolderIndex::FindWave(const std::string& folder, const std::string& name, bool recurse)
{
    const std::shared_ptr<const Folder> entry = Get(folder);
    if (!entry)
        return {};
    const auto& wavesByBareName = entry->WavesByBareName();
    const auto it = wavesByBareName.find(Lower(name));
    if (it != wavesByBareName.end())
        return JoinPath(folder, std::string(it->second));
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
