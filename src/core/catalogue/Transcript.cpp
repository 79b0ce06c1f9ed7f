#include "core/catalogue/Transcript.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstring>

namespace sonorith {

namespace {

// One step of a walk through a transcription: the entry whose code stands
// there, or none for a character no code stands for.
struct Step {
    const SymbolEntry* entry;
    std::size_t length;
};

const SymbolEntry* MatchAt(const std::string& t, std::size_t i, const std::vector<SymbolEntry>& entries)
{
    for (const SymbolEntry& e : entries) {
        const std::size_t n = std::strlen(e.code);
        if (t.compare(i, n, e.code) == 0)
            return &e;
    }
    return nullptr;
}

std::vector<Step> Walk(const std::string& t, PhoneticAlphabet alphabet)
{
    const std::vector<SymbolEntry>& entries = TranscriptSymbols(alphabet);
    std::vector<Step> steps;
    std::size_t i = 0;
    while (i < t.size()) {
        const SymbolEntry* e = MatchAt(t, i, entries);
        const std::size_t n = e ? std::strlen(e->code) : 1;
        steps.push_back({ e, n });
        i += n;
    }
    return steps;
}

// The shown text of an entry as the learner sees it, and its sound key (empty
// for a mark); converted once, shared by every run that shows them.
struct EntryTexts {
    QString glyph;
    QString key;
};
const EntryTexts& Texts(const SymbolEntry* e, PhoneticAlphabet alphabet)
{
    static std::array<std::vector<EntryTexts>, 2> cache;
    const std::vector<SymbolEntry>& entries = TranscriptSymbols(alphabet);
    std::vector<EntryTexts>& texts = cache[alphabet == PhoneticAlphabet::Apa ? 1 : 0];
    if (texts.empty()) {
        for (const SymbolEntry& entry : entries) {
            texts.push_back({ QString::fromStdString(CodesToUnicode(entry.shown, alphabet)),
                entry.key ? QString::fromLatin1(entry.key) : QString() });
        }
    }
    return texts[std::size_t(e - entries.data())];
}

const QString& Glyph(const SymbolEntry* e, PhoneticAlphabet alphabet)
{
    return Texts(e, alphabet).glyph;
}

bool Lookup(const TranscriptionMap& map, const QString& word, std::string& transcription)
{
    // The maps hold 8-bit words; a word with characters beyond Latin-1 is in
    // none. A typed (typographic) apostrophe stands for the plain one.
    std::string key;
    key.reserve(std::size_t(word.size()));
    for (QChar c : word) {
        if (c == QChar(0x2019))
            c = QLatin1Char('\'');
        if (c.unicode() > 0xFF)
            return false;
        key.push_back(char(c.unicode()));
    }
    const auto it = map.find(key);
    // An empty transcription (a data line "word~") has no symbols to show:
    // the word stands as it is.
    if (it == map.end() || it->second.empty())
        return false;
    transcription = it->second;
    return true;
}

bool JoinsInsideWord(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('.');
}

// A word with an apostrophe or dots inside ("don't", "o'clock", "U.S.") is a
// word of its own in the maps: the longest such word found wins over the
// word cut at the first delimiter (line[start, end)). Returns the end of the
// word taken and its transcription, if any.
int WholeWord(const QString& line, int start, int end, const QString& delimiters, const TranscriptionMap& map,
    std::string& transcription, int& read)
{
    const int length = int(line.size());
    int extended = end;
    while (extended < length && (JoinsInsideWord(line[extended]) || !delimiters.contains(line[extended])))
        ++extended;
    // A word that runs to the line's end read that end too: typed on, it
    // may grow into another word.
    read = std::max(read, extended + 1);
    for (int k = extended; k > end; --k) {
        if (k < extended && !JoinsInsideWord(line[k]))
            continue;
        if (Lookup(map, line.mid(start, k - start), transcription))
            return k;
    }
    if (!Lookup(map, line.mid(start, end - start), transcription))
        transcription.clear();
    return end;
}

int PointSize(const QString& sizeText)
{
    bool ok = false;
    const int size = sizeText.trimmed().toInt(&ok);
    return ok && size >= 6 && size <= 72 ? size : 12;
}

const QString kFirstWordDelimiters = QStringLiteral(",.-:;()@$%!?&'\"# ");
const QString kLaterWordDelimiters = QStringLiteral(",.-:;()@$%!?&'\"# \\");

} // namespace

QString WordToHtml(const std::string& word, const TranscriptionMap& map, PhoneticAlphabet alphabet)
{
    const auto it = map.find(word);
    if (it == map.end())
        return {};
    QString html;
    for (const Step& step : Walk(it->second, alphabet)) {
        if (!step.entry)
            continue;
        html += step.entry->key
            ? QStringLiteral("<a href=\"play_sound/%1/\">").arg(QLatin1String(step.entry->key))
            : QStringLiteral("<a href=\"\">");
        html += QStringLiteral("<font face=\"IPA 2\" style=\"font-size:10pt\" color=\"#0080FF\">");
        html += Glyph(step.entry, alphabet).toHtmlEscaped();
        html += QStringLiteral("</font></a>");
    }
    return html;
}

void RenderTranscriptLine(const QString& line, long long lineOffset, const TranscriptionMap& map,
    const TranscriptOptions& options, TranscriptCarry& carry, TranscriptLine& runs)
{
    TranscriptLineState state;
    state.carry = std::move(carry);
    int read = 0;
    detail::RenderTranscriptWords(line, lineOffset, map, options, state, runs, read, false);
    carry = std::move(state.carry);
}

bool detail::RenderTranscriptWords(const QString& line, long long lineOffset, const TranscriptionMap& map,
    const TranscriptOptions& options, TranscriptLineState& state, TranscriptLine& runs, int& read, bool checkpoints)
{
    using Run = TranscriptRun;
    const bool apa = options.alphabet == PhoneticAlphabet::Apa;
    static const QString blank = QStringLiteral(" ");
    TranscriptCarry& carry = state.carry;

    int pos = state.at;
    // The last code of the word before in this line, when that word had symbols.
    bool& havePrevious = state.have_previous;
    const SymbolEntry*& previousLast = state.previous_last;
    bool& open = state.open; // a bracket group is open

    auto closeGroup = [&] {
        if (!open)
            return;
        runs.push_back({ Run::Sized, QStringLiteral("]"), {} });
        // The link that says the group's words shows a play mark any font
        // here has; a letter would read as part of the transcription.
        runs.push_back({ Run::Plain, QString(kPlayMark),
            QStringLiteral("play_word/")
                + QString::fromLatin1(QUrl::toPercentEncoding(carry.pending.join(QLatin1Char(' '))))
                + QLatin1Char('/') });
        carry.pending.clear();
        open = false;
    };

    int i = state.at;
    bool& first = state.first;
    const int length = int(line.size());
    while (i < length) {
        const QString& delimiters = first ? kFirstWordDelimiters : kLaterWordDelimiters;
        while (i < length && delimiters.contains(line[i]))
            ++i;
        if (i >= length)
            break;
        const int start = i;
        while (i < length && !delimiters.contains(line[i]))
            ++i;
        first = false;
        std::string t;
        i = WholeWord(line, start, i, delimiters, map, t, read);
        const QString word = line.mid(start, i - start);

        if (carry.have_current)
            carry.pending << carry.current;
        carry.current = word;
        carry.have_current = true;

        const QString separator = line.mid(pos, start - pos);
        const bool punctuation = !(separator.isEmpty() || separator == blank);
        if (!punctuation)
            runs.push_back({ Run::Plain, blank, {} });
        pos = start;
        const long long at = lineOffset + pos;
        const bool selected = options.selection_start <= at && at < options.selection_end;

        if (t.empty()) {
            // A word without symbols never stands inside brackets.
            closeGroup();
            runs.push_back({ selected ? Run::SizedSelected : Run::Sized, word, {} });
            runs.push_back({ Run::Plain, blank, {} });
            pos = i;
            havePrevious = false;
            if (checkpoints && qHash(word) % 16 == 0) {
                state.at = i;
                return false;
            }
            continue;
        }

        const std::vector<Step> steps = Walk(t, options.alphabet);
        const SymbolEntry* firstCode = steps.front().entry;
        bool joins = false, skipFirst = false;
        if (havePrevious && !punctuation) {
            // Linking works on whole codes: a sound is said once only
            // when the two words share that very code, so "say it" or
            // "the only" keep every sound of the second word.
            if (firstCode && firstCode == previousLast) {
                joins = skipFirst = true;
            } else if (firstCode && firstCode->key
                && (std::strcmp(firstCode->key, "schwa_sound") == 0
                    || std::strcmp(firstCode->key, "short_i_sound") == 0)) {
                joins = true;
            }
        }
        if (!joins || !open) {
            closeGroup();
            if (punctuation && !apa) {
                runs.push_back({ Run::Sized, separator, {} });
                runs.push_back({ Run::Plain, blank, {} });
            }
            runs.push_back({ Run::Sized, QStringLiteral("["), {} });
            open = true;
        }

        const Run::Style style = selected ? Run::SymbolSelected : Run::Symbol;
        std::size_t walked = 0;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const Step& step = steps[s];
            walked += step.length;
            const bool mark = step.entry && !step.entry->key;
            if (!(s == 0 && skipFirst) && step.entry) {
                const EntryTexts& texts = Texts(step.entry, options.alphabet);
                runs.push_back({ style, texts.glyph, texts.key });
            }
            if (!mark && walked < t.size())
                runs.push_back({ Run::Plain, blank, {} });
        }
        havePrevious = true;
        previousLast = steps.back().entry;
        pos = i;
        if (checkpoints && qHash(word) % 16 == 0) {
            state.at = i;
            return false;
        }
    }
    // The line end closes its last group; its words stay pending for the next link.
    runs.push_back({ Run::Sized, (open ? QStringLiteral("]") : QString()) + line.mid(pos), {} });
    read = length + 1;
    state.at = length;
    return true;
}

int TranscriptPointSize(const QString& sizeText)
{
    return PointSize(sizeText);
}

Transcript RenderTranscriptRuns(
    const QStringList& lines, const TranscriptionMap& map, const TranscriptOptions& options)
{
    Transcript transcript;
    transcript.point_size = PointSize(options.size_text);
    TranscriptCarry carry;
    long long lineOffset = 0;
    transcript.lines.reserve(std::size_t(lines.size()));
    for (const QString& line : lines) {
        RenderTranscriptLine(line, lineOffset, map, options, carry, transcript.lines.emplace_back());
        lineOffset += line.size() + options.line_break_width;
    }
    return transcript;
}

QString TranscriptToHtml(const Transcript& transcript)
{
    const int size = transcript.point_size;
    const QString fonts[] = {
        QString(),
        QStringLiteral("<font style=\"font-size:%1pt\">").arg(size),
        QStringLiteral("<font style=\"font-size:%1pt\" color=\"#FF0000\">").arg(size),
        QStringLiteral("<font face=\"IPA 2\" style=\"font-size:%1pt\" color=\"#0080FF\">").arg(size),
        QStringLiteral("<font face=\"IPA 2\" style=\"font-size:%1pt\" color=\"#ff0000\">").arg(size),
    };
    QString out;
    for (const TranscriptLine& line : transcript.lines) {
        out += QStringLiteral("<p>");
        for (const TranscriptRun& run : line) {
            if (!run.href.isEmpty())
                out += QStringLiteral("<a href=\"") + run.href.toHtmlEscaped() + QStringLiteral("\">");
            if (run.style != TranscriptRun::Plain)
                out += fonts[run.style];
            out += run.text.toHtmlEscaped();
            if (run.style != TranscriptRun::Plain)
                out += QStringLiteral("</font>");
            if (!run.href.isEmpty())
                out += QStringLiteral("</a>");
        }
        out += QStringLiteral("</p>");
    }
    return out;
}

QString RenderTranscriptHtml(
    const QStringList& lines, const TranscriptionMap& map, const TranscriptOptions& options)
{
    return TranscriptToHtml(RenderTranscriptRuns(lines, map, options));
}

TranscriptAnchor ParseTranscriptAnchor(const std::string& anchor)
{
    auto between = [&] {
        const std::size_t slash = anchor.find('/');
        if (slash == std::string::npos)
            return std::string();
        const std::size_t end = anchor.find('/', slash + 1);
        const std::string raw
            = anchor.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
        return QUrl::fromPercentEncoding(QByteArray::fromStdString(raw)).toStdString();
    };
    TranscriptAnchor a;
    if (anchor.rfind("play_word", 0) == 0) {
        a.kind = TranscriptAnchor::SayWord;
        a.value = between();
    } else if (anchor.rfind("play_sound", 0) == 0) {
        a.kind = TranscriptAnchor::PlaySound;
        a.value = between();
    } else {
        a.kind = TranscriptAnchor::PlayFile;
        a.value = anchor;
    }
    return a;
}

} // namespace sonorith
