#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>


// The settings store: a Profile holds the sections of one settings file
// ("tavrel.data"), a ProfileSection the items of one section, a ProfileItem
// one key with its value. Text is kept as bytes; keys and section names are
// compared without regard to ASCII case. Accessors hand out copies into
// objects the caller supplies and leave them untouched when nothing is found.

// One key and its value; either may be missing.
class ProfileItem {
public:
    ProfileItem();
    ProfileItem(std::optional<std::string> key, std::optional<std::string> value);

    void SetKey(const std::string& key);
    // The empty text when the key is missing.
    std::string GetKey() const;
    void SetValue(const std::string& value);
    // The empty text when the value is missing.
    std::string GetValue() const;

    // Stores "true" or "false".
    void SetBool(bool value);
    // False when the value is missing, else StrToBool of it.
    bool GetBool() const;
    // Stores the decimal text of the value as a 32-bit number.
    void SetInteger(long value);
    // 0 when the value is missing, else StrToLong of it.
    long GetInteger() const;

    // True when both keys exist and are equal without regard to case.
    bool Matches(const ProfileItem& other) const;
    bool Matches(const std::string& key) const;

private:
    std::optional<std::string> m_key;
    std::optional<std::string> m_value;
};

// A named list of items in insertion order; duplicate keys are kept and
// lookups find the first.
class ProfileSection {
public:
    // Section names hold at most this many characters; longer ones are cut.
    static constexpr std::size_t MaxNameLength = 80;

    explicit ProfileSection(const std::string& name = {});
    // A copy starts its item cursor at the first item.
    ProfileSection(const ProfileSection& other);
    ProfileSection& operator=(const ProfileSection& other);

    void SetName(const std::string& name);
    std::string GetName() const;

    // Appends a copy, even when the key is already present.
    void AddItem(const ProfileItem& item);
    // Overwrites the first item whose key matches (key spelling and value),
    // else appends a copy.
    void SetItem(const ProfileItem& item);
    // Copies the first item whose key matches into `out`: 0, or -1 with
    // `out` untouched.
    int GetItem(const std::string& key, ProfileItem& out) const;
    // Iterate the items in order: 0 with a copy in `out`, -1 at the end.
    int FirstItem(ProfileItem& out);
    int NextItem(ProfileItem& out);
    // Removes all items, empties the name and resets the cursor.
    void Clear();

    // SetItem with a key and a text, boolean or integer value.
    void SetText(const std::string& key, const std::string& value);
    void SetBool(const std::string& key, bool value);
    void SetInteger(const std::string& key, long value);

private:
    std::string m_name;
    std::vector<ProfileItem> m_items;
    std::size_t m_cursor = 0;
};

// One settings file. Readers: OpenForReading, Load, Close, then look
// sections up. Writers: build sections, OpenForWriting, Save, Close.
class Profile {
public:
    Profile();
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // The largest settings file read: far beyond any real one.
    static constexpr std::size_t kSettingsFileLimit = 4 * 1024 * 1024;

    // Opens an existing file for reading only (a read-only file is still
    // read). Closes any open file first. 0, or -1 for an empty path or a file
    // that cannot be read; ErrorString() then says why when the file is there
    // all the same (no permission, larger than kSettingsFileLimit), and is
    // empty when there is no file.
    int OpenForReading(const std::string& path);
    // Prepares to replace the file whole. Closes any open file first. 0, or
    // -1 for an empty path or a target that cannot be written (missing or
    // unwritable folder, a folder in its place). The old file stays as it is
    // until Save commits.
    int OpenForWriting(const std::string& path);
    // Closes the file; a file opened for writing and never saved is left
    // exactly as it was.
    void Close();

    // Replaces the sections in memory by those of the open file. -1 when no
    // file is open or it cannot be read.
    int Load();
    // Writes every section into the file opened for writing, through a
    // temporary file and a rename. -1 when no file is open for writing or the
    // write or the rename failed; the old file is then untouched.
    int Save();
    // Why the last OpenForReading, OpenForWriting or Save failed ("No space
    // left on device").
    const std::string& ErrorString() const { return m_error; }

    // Appends a copy of the section and returns the stored one.
    ProfileSection& AddSection(const ProfileSection& section);
    // Copies the first section whose name matches without regard to case
    // into `out`: 0, or -1 with `out` untouched.
    int GetSection(const std::string& name, ProfileSection& out) const;
    // Iterate the sections in order: 0 with a copy in `out`, -1 at the end.
    int FirstSection(ProfileSection& out);
    int NextSection(ProfileSection& out);
    // Removes all sections.
    void Clear();

private:
    void Parse(const std::string& bytes);
    std::string Serialize() const;

    // Sections live in a deque so the reference AddSection returns stays
    // valid when more sections are added.
    std::deque<ProfileSection> m_sections;
    std::size_t m_cursor = 0;
    // What the file opened for reading held when it was opened.
    std::optional<std::string> m_in;
    // The file opened for writing; saved whole by WriteFileAtomic, which
    // replaces a link at that place instead of writing through it.
    std::optional<std::string> m_out;
    // What the file opened for writing holds from the reader's point of view:
    // nothing until a Save, then what was saved.
    std::string m_written;
    std::string m_error;
};
