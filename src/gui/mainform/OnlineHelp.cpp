// The online help page about the control last right-clicked, and the check
// for a newer version of the program.
#include "gui/mainform/MainForm.h"

#include "core/app/UpdateCheck.h"
#include "core/classroom/SiteRequests.h"
#include "core/web/NavigationSpec.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/FormProxy.h"

#include <QTabWidget>

#include <chrono>

void TMainForm::ContextPopup(QObject* sender)
{
    m_help_control = qobject_cast<QWidget*>(sender);
}

void TMainForm::m_menu_online_helpClick()
{
    if (m_pg_web_browsers && m_ts_online_tutorial)
        m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
    const std::string topic = m_help_control ? m_help_control->objectName().toStdString() : m_help_topic;
    NavigateBrowser(sonorith::MakeNavigationSpec(sonorith::HelpPageAddress(sonorith::SiteRoot(), topic)),
        false, m_browser_tutorial_online);
}

void TMainForm::CheckUpdates1Click()
{
    // Nothing is downloaded but the version's name, and nothing is installed
    // or run: the learner is told where a newer version can be had.
    const std::string root = sonorith::SiteRoot();
    const auto couldNot = [this](const QString& why) {
        sonorith::ShowErrorBox(this, tr("The check for updates could not be made: %1").arg(why));
    };
    // The built-in site came with this very version: whatever it names,
    // it cannot know of a later one, and an answer from it is no check.
    if (root == sonorith::HttpDownloader::kLocalSiteRoot) {
        couldNot(tr("Sonorith is using the web site built into this version (%1), not an online site, so "
                    "it cannot learn of a newer version. Your software manager tells you when a newer "
                    "Sonorith is available.")
                     .arg(QString::fromLatin1(sonorith::kProgramVersion)));
        return;
    }
    const sonorith::ProxySettings proxy
        = FormProxy ? FormProxy->GetProxySettings() : sonorith::ProxySettings {};
    std::string version;
    std::string error;
    bool read = false;
    {
        sonorith::WaitCursor wait;
        read = sonorith::ReadSiteVersion(
            root, m_program_folder, proxy, std::chrono::milliseconds(15000), version, &error);
    }
    if (read && !sonorith::IsVersionNumber(version)) {
        read = false;
        error = "the site's answer is not a version number";
    }
    if (!read) {
        couldNot(tr("the Sonorith web site (%1) did not tell its version: %2. Check the connection to the "
                    "Internet and the proxy settings, then try again.")
                     .arg(QString::fromStdString(root), QString::fromStdString(error)));
    } else if (sonorith::IsNewerVersion(version, sonorith::kProgramVersion)) {
        sonorith::ShowInformationBox(this,
            tr("A new version of Sonorith (%1) is available on the Sonorith web site. You are using version "
               "%2.")
                .arg(QString::fromStdString(version), QString::fromLatin1(sonorith::kProgramVersion)));
    } else {
        sonorith::ShowInformationBox(this,
            tr("You are using the latest version of Sonorith (%1).")
                .arg(QString::fromLatin1(sonorith::kProgramVersion)));
    }
}
