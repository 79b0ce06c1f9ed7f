#pragma once

#include "wordlist/Observer.h"

#include <string>

// What a word list tells its observers: the file and pattern format of its
// last listing, the word it last played, and whether words were just copied.
class WordsListSubject : public Subject {
public:
    virtual ~WordsListSubject() = default;

    void SetListFormat(const std::string& file, const std::string& format);
    void SetCurrentWord(const std::string& itemText);
    void NotifyWordsCopied();

    std::string GetListFile() const { return m_list_file; }
    std::string GetFormat() const { return m_format; }
    std::string GetCurrentWord() const { return m_current_word; }
    bool IsWordsCopied() const { return m_words_copied; }

private:
    std::string m_list_file;
    std::string m_format;
    std::string m_current_word;
    bool m_words_copied = false;
};
