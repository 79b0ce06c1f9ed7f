// Commands that drive the movie player of the video pages and the commands
// named for the classroom: connecting, showing an address, a teacher's note.
#include "gui/mainform/MainForm.h"

#include "core/classroom/MediaCommand.h"
#include "core/platform/Paths.h"
#include "core/web/CommandLink.h"
#include "core/web/NavigationSpec.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"
#include "gui/widgets/MoviePlayer.h"
#include "gui/widgets/RangeSlider.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// The movie page's player behind the commands' view of a player.
class MoviePlayerCommands final : public sonorith::MoviePlayerControl {
public:
    explicit MoviePlayerCommands(MoviePlayer* player)
        : m_player(player)
    {
    }
    std::string FileName() const override { return m_player->FileName().toStdString(); }
    void Play() override { m_player->Play(); }
    void Pause() override { m_player->Pause(); }
    void Stop() override { m_player->Stop(); }
    double GetPos() const override { return m_player->GetPos(); }
    void SetPos(double seconds) override { m_player->SetPos(seconds); }
    void ChangeTempo(short tempo) override { m_player->ChangeTempo(tempo); }

private:
    MoviePlayer* m_player;
};

void RunLaunchMovie(TMainForm& form, const sonorith::CommandLink& link)
{
    const sonorith::LaunchMovieCommand command = sonorith::CutLaunchMovie(link);
    if (!command.hasMedia)
        return;
    // The media already loaded is left playing as it is. The player names
    // a site video by its local file, so the link is compared in that form.
    if (!form.m_movie_control || !form.PlayerHolds(command.media))
        form.HandleMediaLink(command.media, 0);
    if (!command.hasPage)
        return;
    if (!form.m_cwb_movie_guider || !form.m_pl_movie_guider)
        return;
    // A page name is a page of the site's links, as everywhere else.
    const std::string root = sonorith::SiteRoot();
    const std::string address
        = sonorith::IsFullAddress(command.page, root) ? command.page : root + "/Links/" + command.page;
    sonorith::WebBrowser::SetSiteFolder(sonorith::JoinPath(form.m_program_folder, "site"));
    form.m_cwb_movie_guider->Navigate(QString::fromStdString(address));
    form.m_pl_movie_guider->setVisible(true);
    // The guide is read beside the movie: its page comes to the front, as a
    // video's page does when it loads, with the browser area left as it is.
    if (QTabWidget* pages = form.m_pg_web_browsers) {
        const QSignalBlocker block(pages);
        pages->setTabVisible(pages->indexOf(form.m_ts_studying_video), true);
        pages->setCurrentWidget(form.m_ts_studying_video);
    }
}

void SetPlayIndicator(TMainForm& form, long position)
{
    if (auto* indicator = form.findChild<QAbstractSlider*>(QStringLiteral("m_tb_play_indicator")))
        indicator->setValue(int(position));
}

void RunRealAudio(TMainForm& form, const sonorith::CommandLink& link)
{
    using Sub = sonorith::RealAudioCommand::Sub;
    const sonorith::RealAudioCommand command = sonorith::CutRealAudio(link);
    if (command.sub == Sub::None || !command.hasField)
        return;
    sonorith::MoviePlayerControl* player = form.m_movie_control;
    const long number = sonorith::ReadLong(command.field);
    switch (command.sub) {
    case Sub::StartFrom:
        if (!command.media.empty() && (!player || !form.PlayerHolds(command.media))) {
            form.HandleMediaLink(command.media, int(number));
        } else if (player) {
            SetPlayIndicator(form, number);
            player->Play();
        }
        break;
    case Sub::MovieSpeed:
        // Whatever fails here (no media loaded) is no matter for the learner.
        try {
            if (!player)
                break;
            // The speed menu shows the speed in force, so a step faster or
            // slower goes on from it.
            form.SetPlaySpeed(int(sonorith::ClampMovieStep(number) * 10));
            sonorith::ApplyMovieSpeed(*player, number);
            if (!command.media.empty()) {
                player->Stop();
                if (!form.PlayerHolds(command.media))
                    form.HandleMediaLink(command.media, 0);
                else
                    player->Play();
            }
        } catch (...) {
        }
        break;
    case Sub::PlayerState:
        if (!player)
            break;
        if (command.field == "0")
            player->Stop();
        else if (command.field == "3")
            player->Play();
        else if (command.field == "4")
            player->Pause();
        break;
    case Sub::BeginPosition:
        if (form.m_sl_indicator)
            form.m_sl_indicator->SetPositionLeft(int(number));
        break;
    case Sub::EndPosition:
        if (auto* end = form.findChild<QLineEdit*>(QStringLiteral("m_ed_video_end_pos")))
            end->setText(QString::fromStdString(command.field));
        break;
    case Sub::None:
        break;
    }
}

void RunTeacherNote(TMainForm& form, const sonorith::CommandLink& link)
{
    const sonorith::TeacherNoteCommand command = sonorith::CutTeacherNote(link);
    if (!command.hasWord)
        return;
    form.m_current_word = command.word;
    // The teacher's notes are shown; their handler loads them.
    if (auto* whose = form.findChild<QComboBox*>(QStringLiteral("m_cb_mistake"));
        whose && whose->count() > 1) {
        whose->setCurrentIndex(1);
        emit whose->activated(1);
    }
    form.m_mistake_notes[form.m_current_word] = command.note;
    form.ShowLearningListState();
}

} // namespace

bool TMainForm::RunMediaCommand(const std::string& keyword, const std::string& text)
{
    const sonorith::CommandLink link = CommandOf(text);
    if (keyword == "play_mp3" || keyword == "disconnect_client") {
        // Accepted; nothing to do.
    } else if (keyword == "pause_mp3") {
        PauseOrResumeMovie();
    } else if (keyword == "launch_movie") {
        RunLaunchMovie(*this, link);
    } else if (keyword == "real_audio_studying_English_onine") {
        RunRealAudio(*this, link);
    } else if (keyword == "connect_to_server") {
        std::vector<std::string> fields;
        if (link.Fields(keyword, 1, fields))
            AskAndConnect(fields[0]);
    } else if (keyword == "client_ip_address") {
        std::vector<std::string> fields;
        if (link.Fields(keyword, 1, fields))
            sonorith::ShowInformationWindow(this, QString::fromStdString(fields[0]), tr("Help"));
    } else if (keyword == "mistakes_edited_by_teacher") {
        RunTeacherNote(*this, link);
    } else {
        return false;
    }
    return true;
}

void TMainForm::ConnectMediaCommands()
{
    if (!m_movie_player)
        return;
    m_movie_control_owner = std::make_shared<MoviePlayerCommands>(m_movie_player);
    m_movie_control = m_movie_control_owner.get();
}
