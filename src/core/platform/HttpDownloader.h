#pragma once

#include <QObject>
#include <chrono>
#include <string>

class QNetworkAccessManager;

namespace sonorith {

// Proxy of the word-sound downloads, as the learner set it up.
struct ProxySettings {
    std::string server;
    int port = 0;
    std::string user;
    std::string password;
};

// Downloads word recordings over HTTP(S) for the word lists and the say
// button, one transfer at a time. Holds the proxy its requests go through.
//
// Addresses under sonorith://site/ are served from the "site" folder of the
// program folder, without any network, so the built-in site works offline.
//
// A download is kept only when it is a whole word recording: status 200, the
// body complete, a RIFF/WAVE header and more than 1,000 bytes. It is written
// to a temporary file beside the target and renamed into place, so a failed,
// refused or interrupted transfer leaves no file, and never replaces one.
class HttpDownloader : public QObject {
    Q_OBJECT
public:
    enum class Result {
        Saved,
        Busy, // another transfer is running; nothing was done
        Refused, // an address this downloader does not fetch, or a bad path
        NotFound, // an HTTP status other than 200, or no such site file
        Failed, // network error, time-out or interrupted body
        NotARecording, // the body is not a word recording
        WriteFailed,
    };

    // The site served from the program folder.
    static constexpr const char* kLocalSiteRoot = "sonorith://site";
    // Word recordings of 1,000 bytes or less are error pages, not sounds.
    static constexpr qint64 kMinimumRecordingSize = 1001;

    explicit HttpDownloader(QObject* parent = nullptr);
    ~HttpDownloader() override;

    void SetProxy(const ProxySettings& proxy);
    const ProxySettings& GetProxy() const { return m_proxy; }
    QNetworkAccessManager* Manager() const { return m_manager; }

    // Folder whose "site" sub-folder sonorith://site/ serves. Until set, the
    // program folder resolved from the environment.
    void SetProgramFolder(const std::string& folder) { m_program_folder = folder; }
    // Connect and receive time-out: a transfer that moves no byte for this
    // long is given up.
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // Fetches `url` into the file `outputFileName` and returns when the
    // transfer has ended. While it waits, timers, painting and the network
    // go on, but no input reaches the windows (so no word handler runs again
    // meanwhile); a call made while a transfer runs returns Busy at once.
    // Called on the thread that owns the downloader (the GUI thread).
    Result Read(const std::string& url, const std::string& outputFileName);
    bool IsBusy() const { return m_busy; }

    // siteRoot + "/WordAudio/" [+ letterFolder + "/"] + fileName, the folder
    // and the file name percent-encoded byte by byte.
    static std::string WordAudioUrl(const std::string& siteRoot, const std::string& fileName,
        const std::string& letterFolder = std::string());

    // A whole word recording: RIFF/WAVE header, more than 1,000 bytes.
    static bool IsWordRecording(const QByteArray& head, qint64 size);

private:
    Result ReadNetwork(const QString& url, const std::string& outputFileName);
    Result ReadLocalSite(const QByteArray& encodedPath, const std::string& outputFileName);

    QNetworkAccessManager* m_manager;
    ProxySettings m_proxy;
    std::string m_program_folder;
    std::chrono::milliseconds m_timeout { 15000 };
    bool m_busy = false;
};

} // namespace sonorith
