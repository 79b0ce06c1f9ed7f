/*
 * Holds observer lists and the word-list state they are told about. Subject tells its observers in
 * the order they were attached. WordsListSubject guards its list file, format, current word and
 * two one-shot flags with a mutex, and tells its observers at once on the application's thread or
 * through a queued copy of itself from any other thread. WordsListObserver keeps the format last
 * reported for each list file.
 */
#include "core/wordlist/Observer.h"

#include "core/wordlist/WordsListObserver.h"
#include "core/wordlist/WordsListSubject.h"

#include "core/wordlist/Markup.h"

#include <QCoreApplication>
#include <QThread>

void Subject::Attach(Observer* observer)
{
    // Duplicates are not checked, so an observer attached twice is told twice; Detach's list
    // remove takes out every copy of the pointer.
    m_observers.push_back(observer);
}

void Subject::Detach(Observer* observer)
{
    m_observers.remove(observer);
}

void Subject::Notify()
{
    // Copy: an observer may attach or detach while it is told.
    const std::list<Observer*> observers = m_observers;
    for (Observer* o : observers)
        o->Update(this);
}

// The observer list is copied through Subject and the state is read under the other object's lock;
// the mutex itself is not copied. Notify relies on this copy to queue a snapshot.
WordsListSubject::WordsListSubject(const WordsListSubject& other)
    : Subject(other)
{
    const std::lock_guard lock(other.m_mutex);
    m_list_file = other.m_list_file;
    m_format = other.m_format;
    m_current_word = other.m_current_word;
    m_words_copied = other.m_words_copied;
    m_listed = other.m_listed;
    m_context = other.m_context;
}

void WordsListSubject::SetListFormat(const std::string& file, const std::string& format)
{
    // An empty file name changes nothing.
    if (file.empty())
        return;
    const std::lock_guard lock(m_mutex);
    m_list_file = file;
    m_format = format;
}

std::string WordsListSubject::GetListFile() const
{
    const std::lock_guard lock(m_mutex);
    return m_list_file;
}

std::string WordsListSubject::GetFormat() const
{
    const std::lock_guard lock(m_mutex);
    return m_format;
}

std::string WordsListSubject::GetCurrentWord() const
{
    const std::lock_guard lock(m_mutex);
    return m_current_word;
}

bool WordsListSubject::IsWordsCopied() const
{
    const std::lock_guard lock(m_mutex);
    return m_words_copied;
}

bool WordsListSubject::IsListed() const
{
    const std::lock_guard lock(m_mutex);
    return m_listed;
}

void WordsListSubject::SetCurrentWord(const std::string& itemText)
{
    std::string word = itemText;
    sonorith::RemoveSymbols(word);
    // Keeps the markup-free text after the first "_" up to the next ".": "c[a]t_boat.wav" gives
    // "cat_boat.wav", then "boat". Without "_" it starts at 0, and without "." it runs to the end.
    const std::size_t underscore = word.find('_');
    const std::size_t from = underscore == std::string::npos ? 0 : underscore + 1;
    const std::size_t dot = word.find('.', from);
    {
        const std::lock_guard lock(m_mutex);
        m_current_word = word.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    }
    // Called after the lock is released, because observers call the getters, which lock the same
    // mutex.
    Notify();
}

void WordsListSubject::Notify()
{
    QCoreApplication* app = QCoreApplication::instance();
    // From another thread the lambda carries a copy made now, so observers see this moment's
    // values on the context object's thread, which is the application when m_context is null.
    if (!app || QThread::currentThread() == app->thread()) {
        Subject::Notify();
        return;
    }
    QObject* context = m_context ? m_context : app;
    QMetaObject::invokeMethod(
        context, [snapshot = *this]() mutable { snapshot.Subject::Notify(); }, Qt::QueuedConnection);
}

void WordsListSubject::NotifyWith(bool WordsListSubject::*flag)
{
    {
        const std::lock_guard lock(m_mutex);
        this->*flag = true;
    }
    // The flag is true only while observers are told. A queued snapshot keeps true even though
    // this object resets the flag before the queued call runs.
    Notify();
    const std::lock_guard lock(m_mutex);
    this->*flag = false;
}

void WordsListSubject::NotifyWordsCopied()
{
    NotifyWith(&WordsListSubject::m_words_copied);
}

void WordsListSubject::NotifyListed()
{
    NotifyWith(&WordsListSubject::m_listed);
}

void WordsListObserver::Update(Subject* subject)
{
    // Reports from any other kind of subject are ignored.
    if (auto* list = dynamic_cast<WordsListSubject*>(subject))
        m_formats[list->GetListFile()] = list->GetFormat();
}

void WordsListObserver::SetFormat(const std::string& file, const std::string& format)
{
    m_formats[file] = format;
}

std::string WordsListObserver::GetFormat(const std::string& file)
{
    // operator[] inserts an empty format for an unknown file and returns it.
    return m_formats[file];
}
