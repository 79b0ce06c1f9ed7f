/*
 * Implements an observer pattern for the word lists. A Subject keeps its observers in attach order
 * and calls each one's Update with itself. WordsListObserver uses those calls to remember, per
 * list file, the pattern format that list last reported.
 */
#include "wordlist/Observer.h"

#include "wordlist/WordsListObserver.h"
#include "wordlist/WordsListSubject.h"

void Subject::Attach(Observer* observer)
{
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

// An empty file name leaves both the file and the format unchanged.
void WordsListSubject::SetListFormat(const std::string& file, const std::string& format)
{
    if (file.empty())
        return;
    m_list_file = file;
    m_format = format;
}

void WordsListSubject::NotifyWordsCopied()
{
    m_words_copied = true;
    Notify();
    m_words_copied = false;
}

void WordsListObserver::Update(Subject* subject)
{
    if (auto* list = dynamic_cast<WordsListSubject*>(subject))
        m_formats[list->GetListFile()] = list->GetFormat();
}

void WordsListObserver::SetFormat(const std::string& file, const std::string& format)
{
    m_formats[file] = format;
}

// operator[] inserts an empty format for an unknown file, so looking up a new name returns empty
// and adds an entry.
std::string WordsListObserver::GetFormat(const std::string& file)
{
    return m_formats[file];
}
