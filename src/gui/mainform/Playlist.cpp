// The playlist export: the focused list's words that have a recording, as a
// playlist "sample.xml" in the program folder for a music library or a phone.
#include "gui/mainform/MainForm.h"

#include "core/audio/XmlStream.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QUrl>

void TMainForm::BuildPlaylistExport()
{
    // The button of the original page stays hidden; the File menu reaches it.
    SpeedButton1 = sonorith::NamedToolButton(
        this, "SpeedButton1", tr("Export"), tr("Export the words of the list as a playlist"));
    SpeedButton1->hide();
    connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::SpeedButton1Click);
    m_act_export_playlist = new QAction(tr("Export Playlist"), this);
    m_act_export_playlist->setObjectName(QStringLiteral("m_act_export_playlist"));
    connect(m_act_export_playlist, &QAction::triggered, SpeedButton1, &QToolButton::click);
    for (QObject* owner : m_act_exit->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            menu->insertAction(m_act_exit, m_act_export_playlist);
}

void TMainForm::SpeedButton1Click()
{
    if (!m_focused_list_box)
        return;
    std::vector<sonorith::PlaylistTrack> tracks;
    for (int i = 0; i < m_focused_list_box->GetCount(); ++i) {
        const std::string name = sonorith::PlaylistTrackName(m_focused_list_box->GetItemText(i));
        std::string userSounds;
        std::string path;
        // A word without a recording is left out of the playlist.
        if (!FindWordSoundFile(name + ".wav", userSounds, path))
            continue;
        // A file URL with every unusual character encoded, so a blank or a
        // "#" in a folder name still names the file.
        QUrl location = QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str()));
        location.setHost(QStringLiteral("localhost"));
        tracks.push_back(
            { QString::fromLatin1(name.c_str()).toUtf8().toStdString(), location.toEncoded().toStdString() });
    }
    const std::string file = sonorith::JoinPath(m_program_folder, "sample.xml");
    std::string error;
    if (!sonorith::WriteFileAtomic(file, sonorith::PlaylistXml(tracks), &error)) {
        ShowMessageForm(this, "Error", "\n\nThe playlist could not be saved to " + file + ". " + error);
        return;
    }
    ShowMessageForm(this, "Information", "\nThe playlist has been saved to " + file);
}
