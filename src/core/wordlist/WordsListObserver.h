#pragma once

#include "core/wordlist/Observer.h"

#include <map>
#include <string>

// Remembers the last pattern format used with every word-list file, so the
// settings can keep it and a list can return to it.
class WordsListObserver : public Observer {
public:
    void Update(Subject* subject) override;

    void SetFormat(const std::string& file, const std::string& format);
    // An unknown file is entered with an empty format.
    std::string GetFormat(const std::string& file);
    const std::map<std::string, std::string>& GetFormats() const { return m_formats; }

private:
    std::map<std::string, std::string> m_formats;
};
