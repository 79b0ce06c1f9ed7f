#pragma once

#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class TWordsListBox;

// Fills a word list with the words of one letter in the background: the
// sound folders are searched on this thread, and the files found are handed
// to the list on the GUI thread in one queued call. The thread never touches
// the list itself.
//
// A thread that is replaced is stopped and joined (Stop, or deleting it);
// whatever it found and had not yet handed over is dropped, so choosing two
// letters quickly shows only the second letter's words.
class TListBoxThread : public QThread {
public:
    explicit TListBoxThread(bool createSuspended = true);
    ~TListBoxThread() override;

    void SetListBox(TWordsListBox* listBox);
    void SetListText(const std::string& text) { m_list_text = text; }
    void SetListByAlphabet() { m_by_alphabet = true; }

    // On the GUI thread: clears the list's selection, takes the list's sound
    // folders and length bounds, and starts the search one step below normal
    // priority.
    void Resume();
    // Asks the search to end, waits for it, and drops its result.
    void Stop();

    // What the main window does to list a letter: stops and frees the
    // thread it holds (if any), then starts a new one over `listBox` for
    // `letter` ("A".."Z"), held in `thread` until the next letter.
    static void ListLetter(TListBoxThread*& thread, TWordsListBox* listBox, const std::string& letter);

protected:
    void run() override;

private:
    QPointer<TWordsListBox> m_list_box;
    std::string m_list_text;
    bool m_by_alphabet = false;
    std::vector<std::string> m_folders;
    int m_minimum = 0;
    int m_maximum = 0;
    // Shared with the hand-over still waiting in the GUI thread's queue, which
    // may outlive this object.
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};
