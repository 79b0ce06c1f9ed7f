// Bookmarking the page shown, sending a sentence to the learner's collection
// on the site, and highlighting the current word in the page shown.
#include "gui/mainform/MainForm.h"

#include "core/classroom/SiteRequests.h"
#include "core/classroom/WordHighlight.h"
#include "core/wordlist/SoundSources.h"
#include "gui/CenterControl.h"
#include "gui/Messages.h"
#include "gui/dialogs/DownloadingSoundForm.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Shows a request page of the site in the small browser window.
void ShowRequest(TMainForm& form, const std::string& address)
{
    TDownloadingSoundForm window(&form);
    window.setWindowTitle(TMainForm::tr("Bookmarking your page"));
    window.m_browser_sound_center->Navigate(QString::fromStdString(address));
    CenterControl(&form, &window, true);
    window.exec();
}

// False (and said) when the sentence is too long to send.
bool SentenceFits(TMainForm& form, const std::string& sentence)
{
    const std::string refusal = sonorith::SentenceTooLongText(sentence);
    if (refusal.empty())
        return true;
    sonorith::ShowInformationBox(&form, QString::fromStdString(refusal), TMainForm::tr("Text Too Long"));
    return false;
}

const std::string& SiteUserName(const TMainForm& form)
{
    return form.m_site_user_name;
}

} // namespace

void TMainForm::m_atb_bookmarkClick()
{
    const std::string address = m_IEAddress->currentText().toStdString();
    QPointer<TMainForm> self(this);
    const auto send = [self, address](const std::string& title) {
        if (self)
            ShowRequest(
                *self, sonorith::BookmarkRequest(sonorith::SiteRoot(), SiteUserName(*self), address, title));
    };
    sonorith::WebBrowser* browser = m_browser_study_online;
    if (!browser || !browser->ViewBuilt() || browser->DocumentUrl().isEmpty()) {
        send({});
        return;
    }
    // The document's own title: the view's title of a page without one is
    // its address, which is no title to keep.
    // The request window runs its own loop: it opens after the callback has
    // returned, or the page engine would wait on it and the window stay blank.
    browser->View()->page()->runJavaScript(QStringLiteral("document.title"), [send](const QVariant& title) {
        QTimer::singleShot(0, [send, text = title.toString().toStdString()] { send(text); });
    });
}

void TMainForm::m_mi_save_selected_textClick()
{
    if (!SentenceFits(*this, m_selected_text))
        return;
    ShowRequest(*this,
        sonorith::SentenceRequest(sonorith::SiteRoot(), SiteUserName(*this),
            m_IEAddress->currentText().toStdString(), m_selected_text));
}

void TMainForm::m_atb_submit_sentenceClick()
{
    const std::string sentence = m_rich_edit_text->toPlainText().toStdString();
    if (!SentenceFits(*this, sentence))
        return;
    ShowRequest(
        *this, sonorith::SentenceRequest(sonorith::SiteRoot(), SiteUserName(*this), "none", sentence));
}

void TMainForm::m_atb_searchClick()
{
    if (!m_browser_study_online || !m_browser_study_online->ViewBuilt()
        || m_browser_study_online->DocumentUrl().isEmpty())
        return;
    const std::string word = m_ed_word->text().toStdString();
    QPointer<QWebEnginePage> page = m_browser_study_online->View()->page();
    page->runJavaScript(QStringLiteral("document.body ? document.body.innerHTML : null"),
        [page, word](const QVariant& result) {
            if (!page || !result.isValid() || result.isNull())
                return;
            std::string html = result.toString().toStdString();
            if (!sonorith::HighlightWordInHtml(html, word))
                return;
            const QString literal = QString::fromUtf8(
                QJsonDocument(QJsonArray { QString::fromStdString(html) }).toJson(QJsonDocument::Compact));
            page->runJavaScript(QStringLiteral("document.body.innerHTML = %1[0];").arg(literal));
        });
}
