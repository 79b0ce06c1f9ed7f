#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sonorith {

// The modification times of a sound folder's entries, kept between listings
// while the kernel reports no change in the folder (inotify): listing the
// learning list by its review days would otherwise cost one stat per word,
// many times the listing of the names. An entry the kernel reports changed,
// created, deleted or moved is stat'ed again; a lost event queue, or a
// folder moved or deleted, drops what is kept. Folders where changes may
// come from elsewhere unreported (network file systems) are never kept.
// Safe to use from several threads.
class FolderDates {
public:
    // What one entry is: a file (a link to one counts as a file, dated by
    // its target; a link to nothing is dated by the link itself), or none.
    struct Entry {
        bool listable = false;
        std::int64_t seconds = 0; // last modification, seconds since the epoch
    };

    static FolderDates& Instance();

    // The entry `name` of the open folder `dirFd`, whose path is `folder`.
    Entry Get(const std::string& folder, int dirFd, const std::string& name);

    // Starts a listing of `folder`: takes in the changes the kernel reported.
    void BeginListing(const std::string& folder);

    FolderDates(const FolderDates&) = delete;
    FolderDates& operator=(const FolderDates&) = delete;

private:
    FolderDates();
    ~FolderDates();
    struct State;
    State* m_state;
};

} // namespace sonorith
