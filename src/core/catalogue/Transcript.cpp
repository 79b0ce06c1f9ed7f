#include "core/catalogue/Transcript.h"

#include <QUrl>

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

// The shown text of an entry as the learner sees it, escaped; converted once.
const QString& Glyph(const SymbolEntry* e, PhoneticAlphabet alphabet)
{
    static std::array<std::vector<QString>, 2> cache;
    const std::vector<SymbolEntry>& entries = TranscriptSymbols(alphabet);
    std::vector<QString>& glyphs = cache[alphabet == PhoneticAlphabet::Apa ? 1 : 0];
    if (glyphs.empty()) {
        for (const SymbolEntry& entry : entries)
            glyphs.push_back(QString::fromStdString(CodesToHtml(entry.shown, alphabet)));
    }
    return glyphs[std::size_t(e - entries.data())];
}

bool Lookup(const TranscriptionMap& map, const QString& word, std::string& transcription)
{
    // The maps hold 8-bit words; a word with characters beyond Latin-1 is in none.
    for (QChar c : word) {
        if (c.unicode() > 0xFF)
            return false;
    }
    const auto it = map.find(word.toLatin1().toStdString());
    if (it == map.end())
        return false;
    transcription = it->second;
    return true;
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
        html += Glyph(step.entry, alphabet);
        html += QStringLiteral("</font></a>");
    }
    return html;
}

QString RenderTranscriptHtml(
    const QStringList& lines, const TranscriptionMap& map, const TranscriptOptions& options)
{
    const int size = PointSize(options.size_text);
    const QString sizeFont = QStringLiteral("<font style=\"font-size:%1pt\">").arg(size);
    const QString redFont = QStringLiteral("<font style=\"font-size:%1pt\" color=\"#FF0000\">").arg(size);
    const QString symbolFont
        = QStringLiteral("<font face=\"IPA 2\" style=\"font-size:%1pt\" color=\"#0080FF\">").arg(size);
    const QString selectedSymbolFont
        = QStringLiteral("<font face=\"IPA 2\" style=\"font-size:%1pt\" color=\"#ff0000\">").arg(size);
    const bool apa = options.alphabet == PhoneticAlphabet::Apa;
    const char shortI = apa ? '4' : 'I';

    QString out;
    QStringList pending; // words the next word link says
    QString current;
    bool haveCurrent = false;
    long long lineOffset = 0;

    for (const QString& line : lines) {
        QString html = QStringLiteral("<p>");
        int pos = 0;
        std::string previous; // transcription of the word before, in this line
        bool open = false; // a bracket group is open

        auto closeGroup = [&] {
            if (!open)
                return;
            html += sizeFont + QStringLiteral("]</font><a href=\"play_word/")
                + QString::fromLatin1(QUrl::toPercentEncoding(pending.join(QLatin1Char(' '))))
                + QStringLiteral("/\">p</a>");
            pending.clear();
            open = false;
        };

        int i = 0;
        bool first = true;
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
            const QString word = line.mid(start, i - start);

            if (haveCurrent)
                pending << current;
            current = word;
            haveCurrent = true;

            const QString separator = line.mid(pos, start - pos);
            const bool punctuation = !(separator.isEmpty() || separator == QLatin1String(" "));
            if (!punctuation)
                html += QLatin1Char(' ');
            pos = start;
            const long long at = lineOffset + pos;
            const bool selected = options.selection_start <= at && at < options.selection_end;

            std::string t;
            if (!Lookup(map, word, t)) {
                // A word without symbols never stands inside brackets.
                closeGroup();
                html += (selected ? redFont : sizeFont) + word.toHtmlEscaped() + QStringLiteral("</font> ");
                pos = start + int(word.size());
                previous.clear();
                continue;
            }

            const std::vector<Step> steps = Walk(t, options.alphabet);
            bool joins = false, skipFirst = false;
            if (!previous.empty() && !punctuation) {
                // The code that ends one word and begins the next is said
                // once: the second word leaves out exactly its first code.
                if (previous.back() == t.front()) {
                    joins = skipFirst = true;
                } else if (t.front() == 'E' || t.front() == shortI) {
                    joins = true;
                }
            }
            if (!joins || !open) {
                closeGroup();
                if (punctuation && !apa)
                    html += sizeFont + separator.toHtmlEscaped() + QStringLiteral("</font> ");
                html += sizeFont + QStringLiteral("[</font>");
                open = true;
            }

            const QString& font = selected ? selectedSymbolFont : symbolFont;
            std::size_t walked = 0;
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const Step& step = steps[s];
                walked += step.length;
                const bool mark = step.entry && !step.entry->key;
                if (!(s == 0 && skipFirst) && step.entry) {
                    const QString& glyph = Glyph(step.entry, options.alphabet);
                    if (mark)
                        html += font + glyph + QStringLiteral("</font>");
                    else
                        html += QStringLiteral("<a href=\"%1\">").arg(QLatin1String(step.entry->key)) + font
                            + glyph + QStringLiteral("</font></a>");
                }
                if (!mark && walked < t.size())
                    html += QLatin1Char(' ');
            }
            previous = t;
            pos = start + int(word.size());
        }
        // The line end closes its last group; its words stay pending for the next link.
        html += sizeFont;
        if (open)
            html += QLatin1Char(']');
        html += line.mid(pos).toHtmlEscaped() + QStringLiteral("</font></p>");
        out += html;
        lineOffset += line.size() + options.line_break_width;
    }
    return out;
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
