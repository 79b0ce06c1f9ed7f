#pragma once

#include "core/app/MacroFile.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <string>
#include <vector>

class QTimer;
class QWidget;
class QWindow;

// Records the mouse and key input of the program's own windows, from
// wherever it comes, into a macro file, and plays a macro file back into the
// program's windows with the recorded pauses. Windows are named by their
// object name; an event whose window is not open when it is played is
// skipped, so nothing ever reaches another program.
class MacroRecorder : public QObject {
    Q_OBJECT
public:
    explicit MacroRecorder(QObject* parent = nullptr);
    ~MacroRecorder() override;

    void SetFileName(const std::string& path) { m_file_name = path; }
    const std::string& FileName() const { return m_file_name; }

    void Record();
    // Ends a recording and writes the file; false (and a sentence in *error)
    // when it could not be written. Also ends a playback.
    bool Stop(std::string* error);
    // Reads the file and starts playing it; false (and a sentence in *error)
    // when there is nothing to play or the file is damaged.
    bool Play(std::string* error);

    bool IsRecording() const { return m_recording; }
    bool IsPlaying() const { return m_playing; }
    const std::vector<sonorith::MacroEvent>& Events() const { return m_events; }

signals:
    void playbackFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlayNext();
    void Deliver(const sonorith::MacroEvent& e);
    static QWidget* WindowWidget(const QWindow* window);
    static QString WindowName(const QWidget* window);

    std::string m_file_name;
    bool m_recording = false;
    bool m_playing = false;
    std::vector<sonorith::MacroEvent> m_events;
    std::size_t m_next = 0;
    QElapsedTimer m_clock;
    QTimer* m_timer = nullptr;
};
