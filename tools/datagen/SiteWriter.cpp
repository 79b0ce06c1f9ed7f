/*
 * Builds the local HTML site and the offline Links pages the program opens. Write copies the
 * hand-written pages, the skins and the control file, wrapping each .php page in Page on the way.
 * It then generates pages from the word index and the frequency ranking: a mouth page and an
 * offline page per sound, a page per letter, a general page and item pages per rule box, the daily
 * lesson, vocabulary bands and translation pages. Every generated page goes through Page for the
 * shared head and style. Every word list goes through WordLinks or WordLinkList, which link each
 * word to the program's play_word command. A file written later replaces an earlier one at the
 * same path.
 */
#include "SiteWriter.h"

#include "SoundCatalogue.h"
#include "TextOutput.h"

#include "core/catalogue/PhoneticSymbols.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace sonorith {

namespace {

// Reduces an index line to its word. Everything from the first '.' on is dropped, and the listed
// marking characters are removed from the rest, so "k(n)ow.x" gives "know".
std::string BareWord(const std::string& line)
{
    std::string word;
    for (char c : line.substr(0, line.find('.')))
        if (std::string("[](){}@$%#|").find(c) == std::string::npos)
            word += c;
    return word;
}

// The most common words of an index file, as links that say them.
std::string WordLinks(const std::vector<std::string>& lines, const std::vector<std::string>& ranked, std::size_t count)
{
    // The set only tests membership; the order of the links comes from ranked. Ranked words absent
    // from the index are skipped, and index words absent from ranked never appear.
    std::set<std::string> words;
    for (const auto& line : lines)
        words.insert(BareWord(line));
    std::string html;
    std::size_t shown = 0;
    for (const auto& w : ranked) {
        // Caps the links at count. With count 12, the loop stops after the twelfth ranked word
        // found in the index, however many more match.
        if (shown == count)
            break;
        if (!words.count(w))
            continue;
        html += "<a class=\"word\" href=\"cmd.php?snr_cmd/play_word/" + w + "/\">" + w + "</a> ";
        ++shown;
    }
    // An empty result, such as no lines or no overlap with ranked, gives a notice instead of an
    // empty paragraph.
    return html.empty() ? "<p>No practice words are listed for this one yet.</p>" : "<p>" + html + "</p>";
}

std::string SoundName(const std::string& key)
{
    // Drops the six-character "_sound" suffix. "consonant_sh_sound" becomes the consonant "sh"
    // (substr(10) skips "consonant_"), and "long_a_sound" becomes "the long a sound".
    std::string name = key.substr(0, key.size() - 6); // without "_sound"
    if (name.rfind("consonant_", 0) == 0)
        return "the consonant \"" + name.substr(10) + "\"";
    std::replace(name.begin(), name.end(), '_', ' ');
    return "the " + name + " sound";
}

// Only the first letter changes: "consonant_sh_sound" gives "Consonant_sh_sound", and vowel keys
// pass through unchanged.
std::string LinkKey(const std::string& key)
{
    // The program's pages and advice links name consonants with a capital C.
    return key.rfind("consonant_", 0) == 0 ? "C" + key.substr(1) : key;
}

// The symbols are shown as the program shows them: the pages cannot use its
// font mapping, so they get the codes as Unicode text.
std::string SoundPage(const SoundInfo& sound, const std::vector<std::string>& lines,
    const std::vector<std::string>& ranked, bool mouth)
{
    // The same function makes the mouth page (mouth true, with the mirror advice) and the offline
    // sound page (mouth false). Both show up to twelve practice words and link to the model sound
    // and the word list.
    const std::string& key = sound.key;
    std::string body = "<h1>" + SoundName(key) + "</h1>\n<p class=\"symbol\">IPA <span class=\"ipa\">"
        + CodesToHtml(sound.ipa, PhoneticAlphabet::Ipa) + "</span> &nbsp; APA <span class=\"ipa\">"
        + CodesToHtml(sound.apa, PhoneticAlphabet::Apa) + "</span></p>\n";
    if (mouth)
        body += "<p>We have no film of a mouth for this sound. Listen to the model sound, then say it slowly in front "
                "of a mirror and watch your lips, your jaw and the tip of your tongue. Record yourself on the "
                "Recording page and compare.</p>\n";
    body += "<p><a href=\"cmd.php?snr_cmd/play_sound/" + key + "/\">Play the model sound</a> &middot; "
        + "<a href=\"cmd.php?snr_cmd/list_words/" + LinkKey(key) + "/group_words/\">List its words</a></p>\n"
        + "<h2>Practice words</h2>\n" + WordLinks(lines, ranked, 12);
    return SiteWriter::Page(SoundName(key), body);
}

std::string PatternPage(const std::string& title, const std::string& text, const std::vector<std::string>& lines,
    const std::vector<std::string>& ranked)
{
    return SiteWriter::Page(title, "<h1>" + title + "</h1>\n<p>" + text + "</p>\n<h2>Words</h2>\n"
            + WordLinks(lines, ranked, 15));
}

// The page of one item of a rule box.
std::string RulePage(RuleFamily family, const RuleList& list, const std::vector<std::string>& lines,
    const std::vector<std::string>& ranked)
{
    // Double rules name their letters twice, so letters "t" give "TT". Every family but Ending
    // uses the upper-case letters in its title and text; Ending leaves the switch and gets a page
    // titled by its page key.
    std::string upper = family == RuleFamily::Double ? list.letters + list.letters : list.letters;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    switch (family) {
    case RuleFamily::Silent:
        return PatternPage("Silent " + upper, "In these words the letters " + upper + " are written but not said.",
            lines, ranked);
    case RuleFamily::Double:
        return PatternPage("Double " + upper, "Words spelt with " + upper + ".", lines, ranked);
    case RuleFamily::TwoVowel:
        return PatternPage("The vowels " + upper, "Words spelt with " + upper + ".", lines, ranked);
    case RuleFamily::Ending:
        break;
    }
    return PatternPage(list.pageKey, "Words whose ending is said this way.", lines, ranked);
}

// Hand-written pages hold a "title: ..." line and the body; they get the
// site's head here. Other files (scripts, the update control file) are copied.
void CopyPages(const fs::path& from, const fs::path& to)
{
    // Directories are recreated as they are met. Non-.php files also create their parent, because
    // a top-level file's parent is `to` itself, which no directory entry creates.
    for (const auto& e : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(e.path(), from);
        if (e.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        if (e.path().extension() != ".php") {
            fs::create_directories(target.parent_path());
            fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        // The whole file is read. Its first line must be "title: X", and X becomes the page title;
        // everything after the first newline becomes the body, which is empty when there is no
        // newline. A file without the title line aborts the whole write with an exception.
        std::string first, body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto newline = body.find('\n');
        first = body.substr(0, newline);
        if (first.rfind("title: ", 0) != 0)
            throw std::runtime_error(e.path().string() + " does not begin with a \"title: \" line");
        WriteTextFile(target, SiteWriter::Page(first.substr(7), newline == std::string::npos ? "" : body.substr(newline + 1)));
    }
}

std::string WordLinkList(const std::vector<std::string>& words)
{
    std::string html;
    for (const auto& w : words)
        html += "<a class=\"word\" href=\"cmd.php?snr_cmd/play_word/" + w + "/\">" + w + "</a> ";
    return "<p>" + html + "</p>";
}

// Lessons made from the word lists: one per sound for the daily lesson (the
// day number picks it), and vocabulary pages by how common the words are.
void WriteLessons(const fs::path& folder, const std::map<std::string, std::vector<std::string>>& index,
    const std::vector<std::string>& ranked)
{
    // Builds a JavaScript array with one entry per sound, in catalogue order, each holding the ten
    // most common words of its index file. The page's script picks one entry by the day number.
    std::string table = "var lessons = [\n";
    for (const auto& s : SoundCatalogue::Sounds()) {
        std::set<std::string> words;
        auto it = index.find(s.indexFile);
        if (it != index.end())
            for (const auto& line : it->second)
                words.insert(BareWord(line));
        std::string list;
        std::size_t n = 0;
        for (const auto& w : ranked)
            if (words.count(w) && n++ < 10)
                list += (list.empty() ? "'" : ", '") + w + "'";
        table += "    { key: '" + LinkKey(s.key) + "', sound: '" + s.key + "', name: '" + SoundName(s.key)
            + "', words: [" + list + "] },\n";
    }
    table += "];\n";
    // The script reads ?day= and uses 1 when the value is missing, zero, negative or not a number
    // (!(day > 0) also catches NaN). It then wraps around: with N lessons, day N+1 shows the first
    // lesson again, while the title reads "Lesson N+1".
    const std::string body = "<h1 id=\"title\">Daily lesson</h1>\n<p>Today: <b id=\"name\"></b>. "
        "<a id=\"sound\" href=\"#\">Hear the sound</a> &middot; <a id=\"list\" href=\"#\">list its words</a></p>\n"
        "<p>Say each word after the recording, then record yourself saying all of them.</p>\n<p id=\"words\"></p>\n"
        "<script>\n" + table
        + "var day = parseInt(new URLSearchParams(location.search).get('day') || '1', 10);\n"
          "if (!(day > 0)) day = 1;\n"
          "var lesson = lessons[(day - 1) % lessons.length];\n"
          "document.getElementById('title').textContent = 'Lesson ' + day;\n"
          "document.getElementById('name').textContent = lesson.name;\n"
          "document.getElementById('sound').href = 'cmd.php?snr_cmd/play_sound/' + lesson.sound + '/';\n"
          "document.getElementById('list').href = 'cmd.php?snr_cmd/list_words/' + lesson.key + '/group_words/';\n"
          "var p = document.getElementById('words');\n"
          "lesson.words.forEach(function (w) {\n"
          "    var a = document.createElement('a');\n"
          "    a.className = 'word';\n"
          "    a.href = 'cmd.php?snr_cmd/play_word/' + w + '/';\n"
          "    a.textContent = w;\n"
          "    p.appendChild(a);\n"
          "});\n</script>\n";
    WriteTextFile(folder / "site/Links/DailyLesson.php", SiteWriter::Page("Daily lesson", body));

    struct Band {
        const char* file;
        const char* title;
        std::size_t from, to;
    };
    // Each band takes ranked positions from up to to-1, cut short at the end of ranked, and sorts
    // them alphabetically. The second band, for example, holds the words ranked 301 to 1000, as
    // its text says.
    const Band bands[] = { { "conversational_english.php", "Everyday words", 0, 300 },
        { "VOA_Vocabulary.php", "Common words", 300, 1000 }, { "SAT_Vocabulary.php", "Less common words", 1000, 2500 },
        { "GRE_Vocabulary.php", "Rarer words", 2500, 4000 } };
    for (const auto& b : bands) {
        std::vector<std::string> words;
        for (std::size_t i = b.from; i < std::min(b.to, ranked.size()); ++i)
            words.push_back(ranked[i]);
        std::sort(words.begin(), words.end());
        WriteTextFile(folder / "site/snr/lessons" / b.file,
            SiteWriter::Page(b.title, std::string("<h1>") + b.title + "</h1>\n<p>Words of our lists, ranked "
                + std::to_string(b.from + 1) + " to " + std::to_string(b.to)
                + " by how often they occur in English text. Click a word to hear it.</p>\n" + WordLinkList(words)));
    }
}

// Translation pages: the program opens one per language; this site has no
// dictionary, so they say so and offer the word's recording.
void WriteTranslationPages(const fs::path& folder)
{
    // Writes one page per language, named English_2_<language>.php. Neither the heading's word
    // span nor the play link has a word written in.
    const char* languages[] = { "Chinese", "English", "French", "German", "Japanese", "Korean", "Polish", "Spanish",
        "Vietnamese" };
    for (const char* language : languages) {
        const std::string body = std::string("<h1>") + language + ": <span class=\"the-word\"></span></h1>\n"
            + "<p>This local copy of the site has no " + language
            + " dictionary. <a class=\"say-word\" href=\"cmd.php?snr_cmd/play_word/\">Hear the word</a>.</p>\n"
              "<script src=\"site.js\"></script>\n";
        WriteTextFile(folder / "site/Links" / (std::string("English_2_") + language + ".php"),
            SiteWriter::Page(language, body));
    }
    WriteTextFile(folder / "site/Links/Online_Translator.php",
        SiteWriter::Page("Translator", "<h1>Translator</h1>\n<p>Translation needs an online service, which this "
                                       "local copy of the site does not have.</p>\n"));
}

} // namespace

// Title and body are inserted as given, so callers must pass them as ready HTML.
std::string SiteWriter::Page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title
        + "</title>\n<style>body{font-family:'DejaVu Sans',sans-serif;margin:1.2em;color:#222;background:#fbfbf8}"
          "h1{font-size:1.4em;color:#245}h2{font-size:1.1em;color:#245}a{color:#0a58a8}"
          "a.word{display:inline-block;margin:0.2em 0.6em 0.2em 0}"
          ".ipa{font-family:'Doulos SIL','DejaVu Sans',sans-serif;font-size:1.2em}</style></head>\n<body>\n"
        + body + "\n</body></html>\n";
}

void SiteWriter::Write(const fs::path& source, const fs::path& folder,
    const std::map<std::string, std::vector<std::string>>& index, const std::vector<std::string>& ranked)
{
    // The hand-written pages come first, so pages generated later at the same path replace them.
    const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    CopyPages(source / "site", folder / "site");
    fs::copy(source / "skins", folder / "Skins", opts);
    fs::copy_file(source / "Tavrelweb.inf", folder / "Tavrelweb.inf", fs::copy_options::overwrite_existing);
    // Returns the index lines of a file, or a static empty list for a file the index lacks, so the
    // returned reference stays valid either way.
    auto lines = [&](const std::string& file) -> const std::vector<std::string>& {
        static const std::vector<std::string> none;
        auto it = index.find(file);
        return it == index.end() ? none : it->second;
    };

    // One mouth page per sound, under the names the advice links use.
    std::vector<std::pair<std::string, std::string>> offline; // page key -> page
    // Each sound gets two pages from the same lines. The mouth page is written now to
    // site/Links/MouthVideos; the offline page is kept under its link key and written last.
    for (const auto& s : SoundCatalogue::Sounds()) {
        const auto& l = lines(s.indexFile);
        WriteTextFile(folder / "site/Links/MouthVideos" / (LinkKey(s.key) + ".php"), SoundPage(s, l, ranked, true));
        offline.push_back({ LinkKey(s.key), SoundPage(s, l, ranked, false) });
    }

    // Offline pages: without the Internet the program opens "Links/" plus the
    // current word and ".php", where the current word is a letter or the page
    // key of a rule.
    for (char c = 'A'; c <= 'Z'; ++c) {
        // A letter page collects every ranked word containing the lowercase letter. BareWord cuts
        // the added ".wav" off at the '.', so "knee.wav" matches "knee", and WordLinks shows at
        // most 15 of these words.
        std::vector<std::string> withLetter;
        for (const auto& w : ranked)
            if (w.find(char(c - 'A' + 'a')) != std::string::npos)
                withLetter.push_back(w + ".wav");
        offline.push_back({ std::string(1, c),
            PatternPage(std::string("The letter ") + c,
                std::string("Words that have the letter ") + c
                    + ". Choose the letter on the Alphabet page to hear its sounds.",
                withLetter, ranked) });
    }
    // Each rule box: its general page, then a page per item, under the page
    // keys the program opens for them.
    const struct {
        RuleFamily family;
        const char* title;
        const char* text;
    } rules[] = {
        { RuleFamily::Silent, "Silent letters",
            "Many English words have letters that are not said. Choose a silent letter on the Rules page to see its "
            "words." },
        { RuleFamily::Double, "Double consonants",
            "A doubled consonant is said once; it often keeps the vowel before it short." },
        { RuleFamily::TwoVowel, "Two vowels",
            "Two vowels side by side often make one sound; the words in round brackets are the exceptions." },
        { RuleFamily::Ending, "Ending with -ED",
            "The ending -ED is said as T after a voiceless sound, as D after a voiced one, and as ID after T or D." },
    };
    for (const auto& r : rules) {
        // A general page gets no lines, so it shows the "no practice words" notice under its text.
        // Each item page reads the index file of its own list.
        offline.push_back({ SoundCatalogue::GeneralPageKey(r.family), PatternPage(r.title, r.text, {}, ranked) });
        for (const auto& l : SoundCatalogue::RuleLists(r.family))
            offline.push_back({ l.pageKey, RulePage(r.family, l, lines(l.file), ranked) });
    }

    // Lessons and translation pages go into site/Links before that folder is copied whole into
    // Links, so they end up in both places.
    WriteLessons(folder, index, ranked);
    WriteTranslationPages(folder);
    if (fs::exists(folder / "site/Links"))
        fs::copy(folder / "site/Links", folder / "Links", opts);
    // Offline pages are written after the copy, so they replace any file of the same name that
    // came from site/Links.
    for (const auto& [key, page] : offline)
        WriteTextFile(folder / "Links" / (key + ".php"), page);
}

} // namespace sonorith
