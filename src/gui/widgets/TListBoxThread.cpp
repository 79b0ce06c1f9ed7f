#include "gui/widgets/TListBoxThread.h"

#include "core/wordlist/WordListFiles.h"
#include "gui/widgets/WordsListBox.h"

#include <QCoreApplication>

TListBoxThread::TListBoxThread(bool createSuspended)
{
    if (!createSuspended)
        Resume();
}

TListBoxThread::~TListBoxThread()
{
    Stop();
}

void TListBoxThread::SetListBox(TWordsListBox* listBox)
{
    m_list_box = listBox;
}

void TListBoxThread::Resume()
{
    if (isRunning() || isFinished())
        return;
    if (m_list_box) {
        m_list_box->SetItemIndex(-1);
        m_folders = m_list_box->GetSoundsDirectories();
        m_maximum = m_list_box->List().GetMaxWordLength();
        m_minimum = m_list_box->List().GetMinWordLength();
    }
    start(QThread::LowPriority);
}

void TListBoxThread::Stop()
{
    m_stop->store(true);
    wait();
}

void TListBoxThread::ListLetter(TListBoxThread*& thread, TWordsListBox* listBox, const std::string& letter)
{
    delete thread; // stops and joins it
    thread = new TListBoxThread(true);
    thread->SetListBox(listBox);
    thread->SetListText(letter);
    thread->SetListByAlphabet();
    thread->Resume();
}

void TListBoxThread::run()
{
    // The list itself is looked at only on the GUI thread, in the hand-over.
    if (!m_by_alphabet)
        return;
    std::vector<sonorith::SoundFile> files =
        sonorith::FindLetterFiles(m_folders, m_list_text, m_minimum, m_maximum, m_stop.get());
    if (m_stop->load())
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [stop = m_stop, list = m_list_box, letter = m_list_text, files = std::move(files)] {
            // Checked on the GUI thread, where the thread's owner stops it:
            // a listing stopped after it was sent is never shown.
            if (stop->load() || !list)
                return;
            list->ApplyLetterFiles(letter, files, false);
        },
        Qt::QueuedConnection);
}
