#pragma once

#include "core/platform/JudgingRules.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sonorith {

// Speech recognition on pocketsphinx with the en-us model of the
// pocketsphinx-en-us package, listening through SDL2's capture device on a
// worker thread; sound captured at another rate is resampled to 16 kHz.
//
// Resources: a dictation grammar (the model's language model: any English
// text), a command grammar (a JSGF grammar over a list of words and the
// commands) and voice commands (phrases that stand for a key). While the
// command grammar or a voice command is enabled, utterances are decoded
// under the grammar: pocketsphinx is reliable with a small grammar and poor
// with the language model on single words. While a word is being practised
// the grammar narrows to what the judging's rules choose (JudgingRules), so
// that a right word is heard as itself and a wrong sound as another word;
// the rules also decide whether an utterance held speech at all, and from
// what the decoders heard (and further looks at the same sound they ask
// for) what it is reported as and how surely: a word, a command, or speech
// too long to be one word, which the language model hears as text.
//
// An utterance ends at the first short silence after speech. Results arrive
// on the thread that owns this object (the GUI thread) as signals.
//
// The model takes a second or more to load (several while the machine is
// busy), so it loads on a thread of its own, started by the first
// definition: definitions, enabling and disabling made meanwhile are kept
// and take effect when the model is ready.
// Where the recognizer's sound comes from: the default microphone through
// SDL unless another source is given (tests give one that fails on cue).
class CaptureSource {
public:
    // Receives mono samples at Rate(), on any thread.
    using Deliver = std::function<void(const std::int16_t* samples, std::size_t count)>;
    virtual ~CaptureSource() = default;
    // The rate of the samples delivered, once Start succeeded.
    virtual int Rate() const { return 16000; }
    // Starts delivering; false with `error` set when it cannot.
    virtual bool Start(Deliver deliver, QString& error) = 0;
    // False once the source has gone away (a microphone unplugged).
    virtual bool IsAlive() const = 0;
    // Stops; nothing is delivered after it returns.
    virtual void Stop() = 0;
};

class SpeechRecognizer : public QObject {
    Q_OBJECT
public:
    enum Kind { Dictation = 15, CommandGrammar = 32, VoiceCommand = 6 };

    // modelFolder: the folder that holds "en-us/" and "cmudict-en-us.dict";
    // empty for the installed package's.
    explicit SpeechRecognizer(QObject* parent = nullptr, const std::string& modelFolder = {});
    ~SpeechRecognizer() override;

    // The installed model folder (the package's, as pkg-config names it).
    static std::string DefaultModelFolder();

    // The default microphone through SDL, captured at `rate` (0: the rate
    // the device itself runs at).
    static std::unique_ptr<CaptureSource> Microphone(int rate = 0);

    // Recognition engines: one with the model installed, none without.
    int GetResourceCount() const;
    QString EngineName(int index) const;

    // Defines a resource and returns its id (0 when it cannot be defined).
    // For the command grammar `text` is its first command and `words` the
    // words it also recognises; for a voice command `text` is the phrase
    // and `key` the key code it stands for.
    int DefineResource(
        Kind kind, const QString& text, const std::vector<std::string>& words = {}, int key = 0);
    // Enables a resource and opens the microphone. False for an unknown
    // resource, or when no microphone can be opened: the resource then stays
    // off and CaptureError() says why.
    bool EnableResource(Kind kind, int id);
    QString CaptureError() const;
    bool DisableResource(Kind kind, int id);
    bool IsResourceEnabled(Kind kind, int id) const;

    // Whether the model has been loaded (definitions take effect then).
    bool IsLoaded() const;

    // The word being practised (empty: none) and the words of its list.
    // Heard for the word: itself or a word said exactly like it.
    void SetPractice(const QString& word, const std::vector<std::string>& listWords);

    // Decodes 16 kHz mono 16-bit samples as one or more utterances, on the
    // calling thread, with the enabled resources; signals are raised as for
    // captured sound. Waits for a model load under way. For tests and the
    // benchmark: capture goes the same way. `endOfSound` false: more sound
    // follows, so speech still going on at the end stays open.
    void Decode(const std::vector<std::int16_t>& samples, bool endOfSound = true);

    // Whether the capture device is open.
    bool IsListening() const;

    // The judging's rules: what a practised word's grammar holds, whether an
    // utterance held speech, what it was and how sure a verdict is. Without
    // them every utterance is taken as speech, the grammar holds the word,
    // its list and the commands, and what the decoder heard is reported as
    // it heard it.
    void SetRules(std::unique_ptr<JudgingRules> rules);

    // Listens to `source` instead of the microphone from the next start of
    // capture on.
    void SetCaptureSource(std::unique_ptr<CaptureSource> source);

signals:
    // A word or command of the command grammar; confidence 0..1.
    void HasCommand(const QString& text, double confidence);
    // A voice command: its phrase and the key code it stands for.
    void HasPhrase(const QString& text, int key);
    // Dictation.
    void HasText(const QString& text);
    // Capture failed, the device went away or the model could not be
    // loaded: recognition has stopped.
    void CaptureFailed(const QString& message);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace sonorith
