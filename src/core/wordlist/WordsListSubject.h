#pragma once

#include "core/wordlist/Observer.h"

#include <mutex>
#include <string>

class QObject;

// What a word list tells its observers: the file and pattern format of its
// last listing, the word it last played, and whether words were just copied.
//
// Observers always run on the GUI thread. A notification raised on another
// thread (the auto-play thread plays a word) is handed to the GUI thread with
// the subject's state as it was when raised, so observers that touch windows
// stay on the thread that owns them and see a consistent word.
class WordsListSubject : public Subject {
public:
    WordsListSubject() = default;
    // Copies the state under its lock (a snapshot for the GUI thread).
    WordsListSubject(const WordsListSubject& other);
    WordsListSubject& operator=(const WordsListSubject&) = delete;
    virtual ~WordsListSubject() = default;

    void SetListFormat(const std::string& file, const std::string& format);
    void SetCurrentWord(const std::string& itemText);
    void NotifyWordsCopied();
    // Tells the observers that the list has been listed again. Only those
    // that keep the list's pattern act on it: a listing is no word played,
    // and the word the learner works on stays as it is.
    void NotifyListed();
    void Notify() override;

    // The object whose life bounds notifications handed to the GUI thread
    // (the list control): when it is gone they are dropped.
    void SetNotifyContext(QObject* context) { m_context = context; }

    std::string GetListFile() const;
    std::string GetFormat() const;
    std::string GetCurrentWord() const;
    bool IsWordsCopied() const;
    bool IsListed() const;

private:
    // The flag is true only while the observers are told.
    void NotifyWith(bool WordsListSubject::*flag);

    // The fields are written by the thread that lists or plays and read by
    // the GUI thread.
    mutable std::mutex m_mutex;
    std::string m_list_file;
    std::string m_format;
    std::string m_current_word;
    bool m_words_copied = false;
    bool m_listed = false;
    QObject* m_context = nullptr;
};
