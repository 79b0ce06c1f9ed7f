// The About page of the main pager: which program this is, what it is for,
// and what it is made with, under which licences and from where.
#include "gui/mainform/MainForm.h"

#include "core/app/UpdateCheck.h"
#include "gui/WidgetHelpers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// One row of the About page's table: the part, what it is used for, its licence, and the web
// address of its source.
struct MadeWith {
    const char* name;
    const char* use;
    const char* licence; // as the Debian package's copyright file names it
    const char* source;
};

// Everything the program or its shipped data is made with, as installed from
// Debian 12.
constexpr MadeWith kMadeWith[] = {
    { "eSpeak NG", "the speech synthesizer: model sounds, word recordings, reading aloud, transcriptions",
        "GNU GPL version 3 or later", "https://github.com/espeak-ng/espeak-ng" },
    { "PocketSphinx", "the speech recognizer", "BSD 2-clause", "https://cmusphinx.github.io/" },
    { "PocketSphinx en-us model", "the recognizer's American English acoustic and language model",
        "BSD 2-clause", "https://cmusphinx.github.io/" },
    { "SphinxBase", "the recognizer's support library", "BSD 3-clause (Carnegie Mellon)",
        "https://cmusphinx.github.io/" },
    { "CMU Pronouncing Dictionary",
        "the words, their pronunciations and stress (with the recognizer's model)", "BSD 2-clause",
        "http://www.speech.cs.cmu.edu/cgi-bin/cmudict" },
    { "CMU lexicon for Festival (CMUDICT 0.4)", "stress of the words in the word lists",
        "free licence of the University of Edinburgh, without commercial restrictions",
        "http://www.cstr.ed.ac.uk/projects/festival/" },
    { "DejaVu fonts", "text and phonetic symbols",
        "Bitstream Vera licence (with DejaVu changes in the public domain)",
        "https://dejavu-fonts.github.io/" },
    { "Doulos SIL", "phonetic symbols", "SIL Open Font License 1.1", "https://software.sil.org/doulos" },
    { "Qt 6", "windows, web pages, sound and video playing, networking",
        "GNU LGPL version 3 (or GNU GPL version 2)", "https://www.qt.io/" },
    { "Qt WebEngine (Chromium)", "the web pages", "GNU LGPL version 3; Chromium under BSD-style licences",
        "https://www.qt.io/" },
    { "GStreamer", "decoding sound and video for the movie player", "GNU LGPL version 2 or later",
        "https://gstreamer.freedesktop.org/" },
    { "SDL2", "sound output and recording", "zlib licence", "https://www.libsdl.org/" },
    { "libsndfile", "reading and writing WAV files", "GNU LGPL version 2.1 or later",
        "https://github.com/libsndfile/libsndfile" },
    { "SoundTouch", "slow and fast playing", "GNU LGPL version 2.1 or later",
        "https://www.surina.net/soundtouch/" },
    { "LAME", "MP3 export", "GNU LGPL version 2 or later", "https://lame.sourceforge.io/" },
    { "libsamplerate", "sample-rate conversion", "BSD 2-clause",
        "https://github.com/libsndfile/libsamplerate" },
    { "QtKeychain", "keeping passwords in the system keyring", "BSD 2-clause",
        "https://github.com/frankosterfeld/qtkeychain" },
};

// Builds the About page as one HTML string: a heading with the version, a translatable
// description, then one table row per entry of kMadeWith, in array order.
QString AboutHtml()
{
    // %1 is replaced by the program version constant, read as Latin-1.
    QString html = QStringLiteral("<h2>Sonorith &mdash; English Pronunciation Trainer</h2>"
                                  "<p><b>Version %1</b></p>")
                       .arg(QString::fromLatin1(sonorith::kProgramVersion));
    // Wrapped in tr so the prose can be translated; &lt;package&gt; is escaped so the page shows
    // the angle brackets literally instead of reading them as a tag.
    html += TMainForm::tr(
        "<p>Sonorith helps you learn American English pronunciation: hear each vowel and consonant sound "
        "and the letters that spell it, practise words grouped by sound and spelling pattern, test your "
        "listening with similar words, say words and have them checked by speech recognition, and keep "
        "a learning list of words to review.</p>"
        "<p>Its model sounds and word recordings are made with a speech synthesizer, not recorded by "
        "people.</p>"
        "<p><b>Made with</b> (each under its own licence; the licence texts are in "
        "/usr/share/doc/&lt;package&gt;/copyright):</p>");
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\">");
    html += TMainForm::tr("<tr><th align=\"left\">Part</th><th align=\"left\">What for</th>"
                          "<th align=\"left\">Licence</th><th align=\"left\">Source</th></tr>");
    // The name, use and licence are HTML-escaped because licence texts may hold characters such as
    // ampersands. The source address goes in unescaped, and QString::arg fills both %4 markers,
    // making it the link target and its visible text.
    for (const MadeWith& m : kMadeWith)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td><a href=\"%4\">%4</a></td></tr>")
                    .arg(QString::fromUtf8(m.name).toHtmlEscaped(), QString::fromUtf8(m.use).toHtmlEscaped(),
                        QString::fromUtf8(m.licence).toHtmlEscaped(), QString::fromLatin1(m.source));
    // Closes the table opened above; the header row and every entry row sit between the two.
    html += QStringLiteral("</table>");
    return html;
}

} // namespace

// Adds the About tab to the main pager and, when a Help menu exists, a menu entry that opens that
// tab.
void TMainForm::BuildAboutPage()
{
    m_tb_about = sonorith::Named(new QWidget(MainPageControl), "m_tb_about");
    auto* layout = new QVBoxLayout(m_tb_about);
    // Small margins so the text browser fills nearly the whole tab.
    layout->setContentsMargins(4, 4, 4, 4);
    auto* text = sonorith::Named(new QTextBrowser(m_tb_about), "m_lb_about");
    // The sources are web addresses: the desktop's browser opens them.
    text->setOpenExternalLinks(true);
    // The HTML is built once, here, so the version and table do not change while the window is
    // open.
    text->setHtml(AboutHtml());
    layout->addWidget(text);
    // The tab title goes through tr, like the page text.
    MainPageControl->addTab(m_tb_about, tr("About"));

    // The Help menu is looked up by its object name; if no menu has that name, no menu entry is
    // added, but the tab can still be reached directly.
    if (auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("m_mi_help"))) {
        m_mi_about = help->addAction(tr("About Sonorith"));
        m_mi_about->setObjectName(QStringLiteral("m_mi_about"));
        // Using this as the context object ties the connection to the form's lifetime; the lambda
        // only switches the pager to the About tab and does not rebuild it.
        connect(
            m_mi_about, &QAction::triggered, this, [this] { MainPageControl->setCurrentWidget(m_tb_about); });
    }
}
