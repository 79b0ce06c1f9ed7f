/*
 * Adds the online translation, web search and marked-text entries to the word menu, and opens the
 * pages they lead to. TranslateItClick copies the selected text to the clipboard and matches its
 * sender in turn against the definition entries, the translation entries and the search entry. The
 * search entry's page shows on the study-online browser tab; every other page shows in a
 * downloading-sound form. Say-and-add says the word and then adds it only if the Add button allows
 * it.
 */
#include "gui/mainform/MainForm.h"

#include "core/audio/TranslationPages.h"
#include "core/wordlist/SoundSources.h"
#include "gui/dialogs/DownloadingSoundForm.h"
#include "gui/widgets/WebBrowser.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <memory>

namespace {

// Parallel to m_mi_define: entry i opens its definition in language i, so m_mi_define may hold no
// more than these eight entries.
constexpr const char* kDefinitionLanguages[]
    = { "Chinese", "English", "Japanese", "Korean", "Spanish", "French", "German", "Polish" };
// Each name is both a menu label and the suffix of that action's object name, which
// TranslateItClick matches to find the language.
constexpr const char* kTranslationLanguages[]
    = { "Chinese", "Japanese", "Korean", "Spanish", "German", "French", "Polish" };

} // namespace

void TMainForm::BuildTranslationMenu()
{
    // Without the word menu, nothing is connected or added.
    if (!m_pm_say_the_word)
        return;
    // The definition entries are the word menu's own; they open their pages here.
    for (QAction* define : m_mi_define)
        if (define)
            connect(define, &QAction::triggered, this, [this, define] { TranslateItClick(define); });
    if (m_mi_say_and_add)
        connect(m_mi_say_and_add, &QAction::triggered, this, &TMainForm::m_mi_say_and_addClick);
    QMenu* translate = m_pm_say_the_word->addMenu(tr("Online Translation"));
    for (const char* language : kTranslationLanguages) {
        QAction* a = translate->addAction(QString::fromLatin1(language));
        a->setObjectName(QStringLiteral("m_mi_translate_in_") + QLatin1String(language));
        connect(a, &QAction::triggered, this, [this, a] { TranslateItClick(a); });
    }
    m_pm_say_the_word->addSeparator();
    m_mi_search_web = m_pm_say_the_word->addAction(tr("Search Web for Selected Text"));
    m_mi_search_web->setObjectName(QStringLiteral("m_mi_search_web"));
    connect(m_mi_search_web, &QAction::triggered, this, [this] { TranslateItClick(m_mi_search_web); });
    QAction* marked = m_pm_say_the_word->addAction(tr("Set selected text as marked text"));
    marked->setObjectName(QStringLiteral("SetSelectedTextasMarkedText1"));
    connect(marked, &QAction::triggered, this, &TMainForm::SetSelectedTextasMarkedText1Click);
}

void TMainForm::TranslateItClick(QObject* sender)
{
    // However the page opens (or not), the player resumes if it should.
    const std::shared_ptr<void> resume(nullptr, [this](void*) { AutoResumePlay(); });
    QGuiApplication::clipboard()->setText(QString::fromStdString(m_selected_text));
    std::string page;
    const std::string word = m_ed_word->text().toStdString();
    // The first match wins: the loop stops as soon as a page is found.
    for (std::size_t i = 0; i < m_mi_define.size() && page.empty(); ++i)
        if (sender && sender == m_mi_define[i])
            page = sonorith::DefinitionPage(kDefinitionLanguages[i], word);
    // For example, the action named "m_mi_translate_in_Korean" gives TranslatorPage("Korean").
    for (const char* language : kTranslationLanguages)
        if (page.empty() && sender
            && sender->objectName() == QStringLiteral("m_mi_translate_in_") + QLatin1String(language))
            page = sonorith::TranslatorPage(language);
    // The search entry replaces any page found above and shows on the browser tab instead of in
    // the form.
    if (sender && sender == m_mi_search_web) {
        // The selected text, as the clipboard now holds it, is what is searched for.
        page = sonorith::SearchPage(QGuiApplication::clipboard()->text().toStdString());
        m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(m_tb_study_English_online), true);
        m_pg_web_browsers->setCurrentWidget(m_tb_study_English_online);
        m_browser_study_online->Navigate(QString::fromStdString(sonorith::SiteRoot() + "/Links/" + page));
        return;
    }
    // A sender that matched no entry opens nothing.
    if (page.empty())
        return;
    TDownloadingSoundForm form(this);
    form.m_browser_sound_center->Navigate(QString::fromStdString(sonorith::SiteRoot() + "/Links/" + page));
    // When set, this callback shows the form instead of the modal exec; the form is local, so it
    // lives only for this call.
    if (m_show_page_dialog) {
        m_show_page_dialog(form);
        return;
    }
    // The form is centred over the main window before exec blocks.
    form.move(geometry().center() - form.rect().center());
    form.exec();
}

void TMainForm::m_mi_say_and_addClick()
{
    m_sb_say_the_wordClick();
    const std::string typed = m_ed_word->text().toLatin1().toStdString();
    // The word said is the current word; its learning-list state enables the
    // Add button only for a word with a recording that is not in the list yet.
    if (!typed.empty()) {
        // The typed word becomes the current word before its state is shown, so the Add button
        // reflects it.
        m_current_word = typed;
        ShowLearningListState();
    }
    if (!typed.empty() && m_sb_add_the_word && m_sb_add_the_word->isEnabled()) {
        m_sb_add_the_wordClick();
        return;
    }
    // This message is shown for an empty word as well as for one the Add button refuses.
    ShowMessageForm(this, "Error",
        "\nThe word \"" + typed
            + "\" has not been added to the your learning list. Please make sure that you save the sound "
              "file as \""
            + typed + "\"");
}
