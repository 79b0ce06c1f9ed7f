/*
 * Declares the word-list control: a list widget that holds the subject observers attach to, plus
 * plain settings. The settings are learner words, sound folders, word-file names, user
 * information, repetition counts and nine colour slots. Most setters only store their value.
 * SetColor also repaints, and Attach forwards to the subject, whose Notify then reaches each
 * attached observer.
 */
#pragma once

#include "wordlist/WordsListSubject.h"

#include <QColor>
#include <QListWidget>

#include <array>
#include <string>
#include <vector>

class Observer;

// The word-list control: a list of words carrying spelling-pattern markup,
// with its own sound folders, colours and playing options.
class TWordsListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TWordsListBox(QWidget* parent = nullptr, const QString& name = {});

    void SetWords(const std::vector<std::string>& words) { m_words = words; }
    const std::vector<std::string>& GetLearnerWords() const { return m_words; }
    // Replaces the whole folder list; ApplySoundSources gives every list the same folders.
    void SetSoundsDirectories(const std::vector<std::string>& folders) { m_sounds_directories = folders; }
    const std::vector<std::string>& GetSoundsDirectories() const { return m_sounds_directories; }
    // ApplySoundSources passes the sorted .wav file names of its folders here.
    void SetWordsList(const std::vector<std::string>& files) { m_words_list = files; }
    void SetUserInformation(const std::string& programFolder, const std::string& userName);
    std::string GetProgramFolder() const { return m_program_folder; }
    std::string GetUserName() const { return m_user_name; }

    // The interval and both repeat counts start at 1.
    void SetInterval(int seconds) { m_interval = seconds; }
    int GetInterval() const { return m_interval; }
    void SetNumRepeating(int n) { m_num_repeating = n; }
    int GetNumRepeating() const { return m_num_repeating; }
    void SetNumSoundRepeating(int n) { m_num_sound_repeating = n; }
    int GetNumSoundRepeating() const { return m_num_sound_repeating; }
    void SetDisplayHiddenWords(bool show) { m_show_hidden_words = show; }
    bool GetDisplayHiddenWords() const { return m_show_hidden_words; }
    // Only stores the flag. ApplySoundSources sets it true just for the eight pattern lists, and
    // only while Advanced.lst is in use.
    void CheckFileExist(bool check) { m_check_sound_files = check; }

    // Colour slots 0..8 (letters, hints, silent, pattern, exception,
    // highlight, unused, schwa, hidden rows); other slots are ignored.
    void SetColor(int slot, const QColor& color);
    QColor GetColor(int slot) const;

    void Attach(Observer* observer) { m_subject.Attach(observer); }
    WordsListSubject& GetSubject() { return m_subject; }

private:
    WordsListSubject m_subject;
    std::vector<std::string> m_words;
    std::vector<std::string> m_sounds_directories;
    std::vector<std::string> m_words_list;
    std::string m_program_folder;
    std::string m_user_name;
    int m_interval = 1;
    int m_num_repeating = 1;
    int m_num_sound_repeating = 1;
    bool m_show_hidden_words = false;
    bool m_check_sound_files = false;
    // Indexed by the slots listed above; SetColor and GetColor check the range, so only 0 to 8
    // ever reach it.
    std::array<QColor, 9> m_colors;
};
