// The three settings files: the program folder's (who and what was chosen
// at start-up), the user's (folders, colours, options) and the word list's
// (the last pattern used with every list).
#include "gui/mainform/MainForm.h"

#include "core/app/Conversion.h"
#include "core/app/ExerciseChoice.h"
#include "core/app/Profile.h"
#include "core/catalogue/DisplayFanOut.h"
#include "core/platform/HttpDownloader.h"
#include "core/platform/PasswordStore.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Color.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/dialogs/BrowserDialog.h"
#include "gui/dialogs/FormProxy.h"
#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/LegendForm.h"
#include "gui/widgets/PanelHighlight.h"
#include "gui/widgets/WordsListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSpinBox>

#include <set>

namespace {

const char* const kSettingsFile = "tavrel.data";
const char* const kProxyPasswordKey = "proxy-password";
const char* const kDefaultExerciseTypes = "Defaults,MouthExercise,Teacher,";

QString Q(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toLocal8Bit().toStdString(); }

bool WriteProfile(TMainForm* parent, Profile& profile, const std::string& path)
{
    // The learner was told at start that nothing can be kept there.
    if (!parent->m_program_folder_writable)
        return false;
    // A file that was not read still holds the learner's settings.
    if (parent->m_settings_refused.count(path)) {
        parent->GatherSaveFailure(parent->SettingsRefusedText(path));
        return false;
    }
    const bool ok = profile.OpenForWriting(path) == 0 && profile.Save() == 0;
    profile.Close();
    if (!ok)
        parent->TellSettingsFailure(path, profile.ErrorString());
    return ok;
}

// Reads a settings file; false (and nothing read) when it cannot be read.
// One that is there all the same is told and kept from being written over.
bool ReadProfile(TMainForm* form, Profile& profile, const std::string& path)
{
    if (profile.OpenForReading(path) != 0) {
        if (!profile.ErrorString().empty())
            form->TellSettingsRefused(path, profile.ErrorString());
        return false;
    }
    form->m_settings_refused.erase(path);
    profile.Load();
    profile.Close();
    return true;
}

bool Find(const ProfileSection& section, const char* key, ProfileItem& item)
{
    return section.GetItem(key, item) == 0;
}

struct ColorKey {
    const char* key;
    std::uint32_t defaultBgr;
};

// The colour keys in the order they are read, written and reset.
const ColorKey kColorKeys[] = {
    { "SelectedLetters", 255 },
    { "UnselectedLetters", 8388608 },
    { "Titles", 8421376 },
    { "Comments", 8421376 },
    { "KeyWords", 128 },
    { "SampleWords", 8388608 },
    { "HoverColor", 255 },
    { "Letters", 0 },
    { "SchwaLetters", 16711680 },
    { "SilentLetters", 8421504 },
    { "PatternLetters", 255 },
    { "ExceptLetters", 8388736 },
    { "HintLetters", 32768 },
    { "HighlightColor", 65535 },
    { "HiddenColor", 12632256 },
};

} // namespace

// A settings file could not be written: said once per file and run, not at
// every activation; at close it is named again with the other files that
// keep their old contents, as the change is lost then.
void TMainForm::TellSettingsFailure(const std::string& path, const std::string& reason)
{
    const bool toldBefore = !m_settings_failures_told.insert(path).second;
    if (toldBefore && !m_gathering_save_failures)
        return;
    std::string text = "Sonorith could not save its settings in \"" + sonorith::NativePath(path) + "\"";
    if (!reason.empty())
        text += " (" + reason + ")";
    text += ". Please check that the folder exists and can be written to; until then your changes "
            "are kept only while the program runs.";
    if (!GatherSaveFailure(Q(text)))
        ShowMessageForm(this, "Error", text);
}

QString TMainForm::SettingsRefusedText(const std::string& path) const
{
    const auto refused = m_settings_refused.find(path);
    return Q("Sonorith does not read its settings in \"" + sonorith::NativePath(path) + "\": "
        + (refused == m_settings_refused.end() ? std::string() : refused->second)
        + ". That file is left as it is; until it can be read, the settings of this session are kept "
          "only while the program runs.");
}

void TMainForm::TellSettingsRefused(const std::string& path, const std::string& reason)
{
    // Every activation reads the settings again: told once per file and reason.
    auto [refused, added] = m_settings_refused.emplace(path, reason);
    if (!added && refused->second == reason)
        return;
    refused->second = reason;
    ShowMessageForm(this, "Error", S(SettingsRefusedText(path)));
}

std::string TMainForm::UserSettingsPath() const
{
    return sonorith::JoinPath(m_program_folder, kSettingsFile);
}

std::string TMainForm::DisplaySettingsPath() const
{
    return sonorith::JoinPath(m_program_folder, m_user_name + "\\" + kSettingsFile);
}

std::string TMainForm::PatternSettingsPath() const
{
    // No word list chosen yet means the default one; the bare "tavrel.data"
    // would be the user's own settings file, which this must never replace.
    // A list name that is no plain file name (never taken from the settings
    // file, but the file's path must not depend on that) counts as the default.
    const std::string list
        = sonorith::IsSafePathComponent(m_word_list_file) ? m_word_list_file : "Advanced.lst";
    return sonorith::JoinPath(m_program_folder, m_user_name + "\\" + list + kSettingsFile);
}

void TMainForm::LoadUserSettings()
{
    Profile profile;
    ProfileSection info;
    const bool fileRead = ReadProfile(this, profile, UserSettingsPath());
    // On the very first start there is no file yet: offer the shipped
    // exercises, or the start-up dialog would have none to choose from.
    if (!fileRead)
        SetExerciseTypes(kDefaultExerciseTypes);
    if (fileRead && profile.GetSection("UserInfo", info) == 0) {
        ProfileItem item;
        if (Find(info, "Login", item)) {
            // The name becomes a folder: a name that could leave the program
            // folder is not taken, and the start-up dialog asks for one.
            const std::string name = item.GetValue();
            SetUserName(sonorith::IsSafePathComponent(name, 64) ? name : std::string());
        }
        if (Find(info, "Exercise", item))
            m_exercise = int(item.GetInteger());
        if (Find(info, "WordList", item)) {
            // The name becomes part of the per-list settings file's path in the
            // user's folder: a name that could lead out of it is not taken.
            const std::string list = item.GetValue();
            if (list.empty())
                m_word_list_file = "Advanced.lst";
            else if (sonorith::IsSafePathComponent(list)
                && sonorith::IsInsideFolder(m_program_folder, sonorith::JoinPath(m_program_folder, list)))
                m_word_list_file = list;
        }
        if (Find(info, "Type", item))
            SetExerciseTypes(item.GetValue().empty() ? kDefaultExerciseTypes : item.GetValue());
        if (Find(info, "SymbolType", item))
            m_use_apa = item.GetBool();
        if (Find(info, "ShowAssistant", item))
            m_show_assistant = item.GetBool();
        if (Find(info, "LoadAtStartup", item))
            m_load_at_startup = item.GetBool();
        if (FormProxy) {
            if (Find(info, "ProxyServer", item))
                FormProxy->m_ed_proxy_server->setText(Q(item.GetValue()));
            if (Find(info, "ProxyPort", item))
                FormProxy->m_ed_proxy_port->setValue(int(item.GetInteger()));
            if (Find(info, "ProxyUserId", item))
                FormProxy->m_ed_user_name->setText(Q(item.GetValue()));
            // A password found in an older settings file is taken (and moved to
            // the keyring at the next save); otherwise the keyring may hold one.
            std::string password;
            if (Find(info, "ProxyPassword", item))
                password = item.GetValue();
            if (password.empty() && !FormProxy->m_ed_proxy_server->text().isEmpty())
                sonorith::PasswordStore::Load(kProxyPasswordKey, password);
            FormProxy->m_ed_password->setText(Q(password));
            if (!password.empty())
                FormProxy->m_cb_save_password->setChecked(true);
        }
    }

    // The downloads go through the proxy that was loaded.
    if (FormProxy && m_file_downloader) {
        sonorith::ProxySettings proxy;
        proxy.server = S(FormProxy->m_ed_proxy_server->text());
        proxy.port = FormProxy->m_ed_proxy_port->value();
        proxy.user = S(FormProxy->m_ed_user_name->text());
        proxy.password = S(FormProxy->m_ed_password->text());
        m_file_downloader->SetProxy(proxy);
    }

    const std::string mp3 = sonorith::JoinPath(m_program_folder, m_user_name + "\\mp3");
    if (!m_user_name.empty() && m_program_folder_writable && !sonorith::DirectoryExists(mp3))
        sonorith::CreateFolder(mp3);
    m_folder_dialog_folder = mp3;
    m_user_settings_loaded = true;
}

void TMainForm::SetExerciseTypes(const std::string& types)
{
    m_exercise_types = types;
    for (std::string& name : sonorith::SplitExerciseTypes(types))
        m_exercise_types_list.push_back(std::move(name));
}

void TMainForm::SaveUserSettings()
{
    // Written only after it was read: a window closed before that would
    // otherwise replace the learner's choices with empty ones.
    if (!m_user_settings_loaded)
        return;
    const sonorith::ProxySettings proxy = m_file_downloader ? m_file_downloader->GetProxy() : sonorith::ProxySettings {};
    const bool savePassword = FormProxy && FormProxy->GetSavePassword();

    ProfileSection info("UserInfo");
    info.SetText("Login", m_user_name);
    info.SetInteger("Exercise", m_exercise);
    info.SetText("WordList", m_word_list_file);
    info.SetText("Type", m_exercise_types);
    info.SetBool("SymbolType", m_use_apa);
    info.SetBool("ShowAssistant", m_show_assistant);
    info.SetBool("LoadAtStartup", m_load_at_startup);
    info.SetText("Skin", m_skin_data.skin_file);
    info.SetText("ProxyServer", proxy.server);
    info.SetInteger("ProxyPort", FormProxy ? FormProxy->GetProxyPort() : proxy.port);
    info.SetText("ProxyUserId", proxy.user);
    // The password never goes into a settings file; the keyring keeps it
    // when the learner asked for that.
    info.SetText("ProxyPassword", "");
    if (savePassword && !proxy.password.empty())
        sonorith::PasswordStore::Save(kProxyPasswordKey, proxy.password);
    else if (!savePassword)
        sonorith::PasswordStore::Remove(kProxyPasswordKey);

    Profile profile;
    profile.AddSection(info);
    WriteProfile(this, profile, UserSettingsPath());
}

void TMainForm::LoadDisplaySettings()
{
    m_settings_loading = true;
    struct Done {
        TMainForm* form;
        ~Done() { form->m_settings_loading = false; }
    } done { this };

    Profile profile;
    if (m_user_name.empty() || !ReadProfile(this, profile, DisplaySettingsPath())) {
        OnDefaultSettingClick();
        m_display_settings_loaded = !m_user_name.empty();
        // A new learner starts with the recordings that came with the
        // program, where the program folder holds them.
        std::vector<std::string> folders;
        if (!m_user_name.empty()) {
            const std::vector<std::string> roots { sonorith::NativePath(m_program_folder) };
            QLineEdit* const edits[2] = { m_ed_sec_sound_dir_1, m_ed_sec_sound_dir_2 };
            QCheckBox* const boxes[2] = { m_cb_sound_1, m_cb_sound_2 };
            for (int i = 0; i < 2; ++i) {
                const std::string folder = sonorith::FindSoundSource(roots, sonorith::kSoundSources[i]);
                if (folder.empty() || !edits[i]->text().isEmpty())
                    continue;
                edits[i]->setText(Q(folder));
                boxes[i]->setChecked(true);
                folders.push_back(folder);
            }
        }
        SaveDisplaySettings();
        if (!folders.empty())
            ApplySoundSources(folders);
        return;
    }
    m_display_settings_loaded = true;

    ProfileSection section;
    ProfileItem item;
    std::vector<std::string> folders;
    const bool haveDirectories = profile.GetSection("DIRECTORY", section) == 0;
    if (haveDirectories) {
        struct Source {
            const char* dirKey;
            const char* enabledKey;
            QLineEdit* edit;
            QCheckBox* box;
        };
        for (const Source& source : { Source { "Sound_1_dir", "Sound_1_enabled", m_ed_sec_sound_dir_1, m_cb_sound_1 },
                 Source { "Sound_2_dir", "Sound_2_enabled", m_ed_sec_sound_dir_2, m_cb_sound_2 } }) {
            if (Find(section, source.dirKey, item))
                source.edit->setText(Q(item.GetValue()));
            const std::string text = S(source.edit->text());
            if (!text.empty() && sonorith::DirectoryExists(text)) {
                if (Find(section, source.enabledKey, item))
                    source.box->setChecked(item.GetBool());
                folders.push_back(source.box->isChecked() ? text : text + "-false");
            }
        }
        if (Find(section, "Selected_sounds", item)) {
            m_cb_selected_words_only->setChecked(item.GetBool());
            if (m_cb_selected_words_only->isChecked())
                folders.push_back(sonorith::JoinPath(m_program_folder, m_user_name + "\\Sounds"));
        }
    }

    if (profile.GetSection("LegendFormLocation", section) == 0) {
        if (Find(section, "X", item))
            m_legend_x = int(item.GetInteger());
        if (Find(section, "Y", item))
            m_legend_y = int(item.GetInteger());
    }

    if (profile.GetSection("COLOR SCHEMA", section) == 0) {
        for (const ColorKey& key : kColorKeys) {
            if (Find(section, key.key, item))
                ApplyColorKey(key.key, sonorith::bgr(std::uint32_t(item.GetInteger())), true);
        }
    }

    if (profile.GetSection("OTHER SETTINGS", section) == 0) {
        if (Find(section, "DisplayTips", item)) {
            m_cb_display_tips->setChecked(false);
            OnDisplayTipCheck();
        }
        if (Find(section, "Lesson", item) && m_ud_lesson_num->value() == 0) {
            m_ud_lesson_num->setValue(int(item.GetInteger()));
            m_lesson = m_ud_lesson_num->value();
        }
        if (Find(section, "LastUsed", item)) {
            // A date that cannot be read counts as absent.
            const QDate date = sonorith::ParseShortDate(Q(item.GetValue()));
            if (date.isValid())
                m_last_used = date;
        }
        if (Find(section, "DisplayHiddenWords", item)) {
            m_cb_display_hidden_words->setChecked(true);
            SetActionImage(m_act_display_hidden_words, m_mark_image_index);
            ApplyHiddenWordsDisplay();
        }
        // Every stored count is taken, 1 included: the model sound's count
        // starts at 0, and a learner logging in after another must not keep
        // the other's counts.
        if (Find(section, "NumOfSoundRepeated", item))
            m_ud_vowel_repetition->setValue(int(item.GetInteger()));
        if (Find(section, "NumOfWordRepeated", item))
            m_ud_repetition->setValue(int(item.GetInteger()));
        if (Find(section, "Interval", item)) {
            // The spin edit keeps the value within its own range.
            const long seconds = item.GetInteger();
            m_ud_interval->setValue(int(std::clamp<long>(seconds, m_ud_interval->minimum(), m_ud_interval->maximum())));
            IntervalChange();
        }
        if (Find(section, "APA", item))
            m_use_apa = item.GetBool();
        if (Find(section, "Server_IP", item))
            m_server_address = item.GetValue();
    }
    if (profile.GetSection("TIPS", section) == 0 && Find(section, "TipNumber", item))
        m_tip_number = int(item.GetInteger());

    ApplySoundSources(folders);
}

bool TMainForm::SaveDisplaySettings()
{
    // The user's file is written only for a user, and once it was read:
    // writing the defaults over an unread file would lose the learner's settings.
    if (m_user_name.empty() || !m_display_settings_loaded)
        return true;
    Profile profile;

    ProfileSection directory("DIRECTORY");
    directory.SetText("Sound_1_dir", S(m_ed_sec_sound_dir_1->text()));
    directory.SetBool("Sound_1_enabled", m_cb_sound_1->isChecked());
    directory.SetText("Sound_2_dir", S(m_ed_sec_sound_dir_2->text()));
    directory.SetBool("Sound_2_enabled", m_cb_sound_2->isChecked());
    directory.SetBool("Selected_sounds", m_cb_selected_words_only->isChecked());
    profile.AddSection(directory);

    ProfileSection appearance("APPEARANCE");
    appearance.SetText("Skin", m_skin_data.skin_file);
    profile.AddSection(appearance);

    ProfileSection legend("LegendFormLocation");
    if (m_legend_form) {
        legend.SetInteger("X", m_legend_form->x());
        legend.SetInteger("Y", m_legend_form->y());
    }
    profile.AddSection(legend);

    const std::map<std::string, sonorith::ColorSelector*> firstSelector {
        { "SelectedLetters", m_cs_btn_selected_letters }, { "UnselectedLetters", m_cs_btn_unselected_letters },
        { "Titles", m_cs_btn_titles }, { "Comments", m_cs_btn_comments }, { "KeyWords", m_cs_btn_key_words },
        { "SampleWords", m_cs_btn_sample_words }, { "HoverColor", m_cs_btn_hover_color },
        { "Letters", m_cs_btn_letters }, { "SchwaLetters", m_cs_btn_schwa_letters },
        { "SilentLetters", m_cs_btn_silent_letters }, { "PatternLetters", m_cs_btn_pattern_letters },
        { "ExceptLetters", m_cs_btn_except_letters }, { "HintLetters", m_cs_btn_hint_letters },
        { "HighlightColor", m_cs_btn_highlight_color }, { "HiddenColor", m_cs_btn_hidden_color },
    };
    ProfileSection colors("COLOR SCHEMA");
    for (const ColorKey& key : kColorKeys)
        colors.SetInteger(key.key, long(sonorith::ToBgr(firstSelector.at(key.key)->SelectedColor())));
    profile.AddSection(colors);

    ProfileSection other("OTHER SETTINGS");
    other.SetBool("DisplayTips", m_cb_display_tips->isChecked());
    other.SetInteger("Lesson", std::max(m_ud_lesson_num->value(), m_lesson));
    const QDate lastUsed = m_closing ? QDate::currentDate() : m_last_used;
    other.SetText("LastUsed", lastUsed.isValid() ? S(sonorith::FormatShortDate(lastUsed)) : std::string());
    other.SetBool("DisplayHiddenWords", m_cb_display_hidden_words->isChecked());
    other.SetInteger("NumOfSoundRepeated", m_ud_vowel_repetition->value());
    other.SetInteger("NumOfWordRepeated", m_ud_repetition->value());
    other.SetInteger("Interval", m_ud_interval->value());
    other.SetBool("APA", m_use_apa);
    other.SetBool("ShowAssistant", m_show_assistant);
    other.SetText("Server_IP", m_server_address);
    other.SetInteger("FontSize", m_ud_font_size->value());
    profile.AddSection(other);

    ProfileSection tips("TIPS");
    tips.SetInteger("TipNumber", m_tip_number);
    profile.AddSection(tips);

    return WriteProfile(this, profile, DisplaySettingsPath());
}

void TMainForm::LoadPatternSettings()
{
    m_settings_loading = true;
    Profile profile;
    ProfileSection section;
    if (m_user_name.empty() || !ReadProfile(this, profile, PatternSettingsPath())
        || profile.GetSection("PatternSettings", section) != 0)
        return;
    ProfileItem item;
    for (int more = section.FirstItem(item); more == 0; more = section.NextItem(item)) {
        // Older builds stored the grouping command as the list's format, and
        // a list showed it as its name; such a value means no format.
        const std::string format = item.GetValue();
        if (!sonorith::EqualNoCase(format, "group_words") && !sonorith::EqualNoCase(format, "ungroup_words"))
            m_pattern_observer.SetFormat(item.GetKey(), format);
    }
}

void TMainForm::SavePatternSettings()
{
    if (m_user_name.empty() || !m_user_settings_loaded)
        return;
    ProfileSection section("PatternSettings");
    for (const auto& [file, format] : m_pattern_observer.GetFormats())
        section.AddItem(ProfileItem(file, format));
    Profile profile;
    profile.AddSection(section);
    WriteProfile(this, profile, PatternSettingsPath());
}

void TMainForm::ApplyColorKey(const std::string& key, const QColor& color, bool fromReader)
{
    auto both = [&](sonorith::ColorSelector* a, sonorith::ColorSelector* b) {
        a->SetSelectedColor(color);
        b->SetSelectedColor(color);
    };
    auto legend = [&](sonorith::ColorSelector* TLegendForm::*selector) {
        if (m_legend_form)
            (m_legend_form->*selector)->SetSelectedColor(color);
    };
    if (key == "SelectedLetters") {
        m_cs_btn_selected_letters->SetSelectedColor(color);
        ApplySoundLabelColor(color);
    } else if (key == "UnselectedLetters") {
        m_cs_btn_unselected_letters->SetSelectedColor(color);
        ApplySoundPanelColor(color);
    } else if (key == "Titles") {
        m_cs_btn_titles->SetSelectedColor(color);
        ApplyPatternLabelColor(color);
    } else if (key == "Comments") {
        m_cs_btn_comments->SetSelectedColor(color);
        m_rv_style_tips.text_colors[0] = m_cs_btn_comments->SelectedColor();
    } else if (key == "KeyWords") {
        m_cs_btn_key_words->SetSelectedColor(color);
        m_rv_style_tips.text_colors[3] = color;
    } else if (key == "SampleWords") {
        m_cs_btn_sample_words->SetSelectedColor(color);
        m_rv_style_tips.text_colors[4] = color;
        if (m_legend_form) {
            for (QLabel* label : { m_legend_form->m_lb_schwa_letters, m_legend_form->m_lb_ago })
                sonorith::SetFontColor(label, color);
        }
    } else if (key == "HoverColor") {
        m_cs_btn_hover_color->SetSelectedColor(color);
        SetTipsHoverColor(color);
    } else if (key == "Letters") {
        both(m_cs_btn_letters, m_cs_btn_letters_2);
        legend(&TLegendForm::m_btn_letters);
        ApplyListBoxColor(0, color);
    } else if (key == "SchwaLetters") {
        both(m_cs_btn_schwa_letters, m_cs_btn_schwa_letters_2);
        legend(&TLegendForm::m_btn_schwa_letters);
        ApplyListBoxColor(7, color);
    } else if (key == "SilentLetters") {
        both(m_cs_btn_silent_letters, m_cs_btn_silent_letters_2);
        legend(&TLegendForm::m_btn_silent_letters);
        ApplyListBoxColor(2, color);
    } else if (key == "PatternLetters") {
        both(m_cs_btn_pattern_letters, m_cs_btn_pattern_letters_2);
        legend(&TLegendForm::m_btn_pattern_letters);
        ApplyListBoxColor(3, color);
    } else if (key == "ExceptLetters") {
        both(m_cs_btn_except_letters, m_cs_btn_except_letters_2);
        legend(&TLegendForm::m_btn_except_letters);
        // The word lists draw exception letters in black until the learner
        // picks a colour; only the reset to defaults gives them theirs.
        ApplyListBoxColor(4, fromReader ? QColor(Qt::black) : color);
    } else if (key == "HintLetters") {
        both(m_cs_btn_hint_letters, m_cs_btn_hint_letters_2);
        legend(&TLegendForm::m_btn_hint_letters);
        ApplyListBoxColor(1, color);
    } else if (key == "HighlightColor") {
        m_cs_btn_highlight_color->SetSelectedColor(color);
        ApplyListBoxColor(5, color);
    } else if (key == "HiddenColor") {
        m_cs_btn_hidden_color->SetSelectedColor(color);
        ApplyListBoxColor(8, color);
    }
}

void TMainForm::OnDefaultSettingClick()
{
    for (const ColorKey& key : kColorKeys)
        ApplyColorKey(key.key, sonorith::bgr(key.defaultBgr), false);
    update();
}

void TMainForm::m_btn_user_settingsClick()
{
    LoadDisplaySettings();
}

void TMainForm::OnSkinChangeClick()
{
    QListWidgetItem* selected = m_lb_skin_data->currentItem();
    if (!selected)
        return;
    m_skin_data.skin_file = S(selected->text());
    std::string sheet;
    if (sonorith::ReadFileBytes(sonorith::FindPathNoCase(sonorith::JoinPath(m_program_folder,
                                    "Skins\\" + m_skin_data.skin_file)),
            sheet))
        qApp->setStyleSheet(QString::fromUtf8(sheet.c_str()));
    ShowMessageForm(this, "Recommendation",
        "\n\nYou may want to change the color settings to suit this new skin setting.");
    LoadDisplaySettings();
    SaveDisplaySettings();
}

void TMainForm::OnBrowserClick(QWidget* sender)
{
    QLineEdit* edit = sender == m_btn_browser_2 ? m_ed_sec_sound_dir_2 : m_ed_sec_sound_dir_1;
    QCheckBox* box = sender == m_btn_browser_2 ? m_cb_sound_2 : m_cb_sound_1;
    const QString start = sonorith::DirectoryExists(S(edit->text())) ? edit->text() : QString();
    TBrowserDialog chooser(this);
    chooser.SetDirectory(start);
    chooser.exec();
    if (chooser.m_accepted) {
        edit->setText(chooser.Directory());
        if (!edit->text().isEmpty()) {
            box->setChecked(true);
            // The chosen folder is checked and taken as the edit's own exit would.
            if (sender == m_btn_browser_2)
                OnSoundSource2Exit(edit);
            else
                OnSoundSource1Exit(edit);
        }
    }
    SaveDisplaySettings();
}

void TMainForm::ApplyListBoxColor(int slot, const QColor& color)
{
    for (TWordsListBox* list : ColourListBoxes())
        list->SetColor(slot, color);
    if (slot != 5)
        return;
    // The highlight colour is also the colour of a highlighted sound or letter panel.
    for (QWidget* p : m_vowel_panels)
        PanelHighlight::SetColor1(p, color);
    for (QWidget* p : m_consonant_panels)
        PanelHighlight::SetColor1(p, color);
    for (QWidget* p : m_letter_panels)
        PanelHighlight::SetColor1(p, color);
}

void TMainForm::SetTipsHoverColor(const QColor& color)
{
    m_rv_style_tips.hover_color = color;
}

void TMainForm::m_cs_SelectColor(QObject* sender, const QColor& colour)
{
    auto* selector = qobject_cast<sonorith::ColorSelector*>(sender);
    if (!selector)
        return;
    selector->SetSelectedColor(colour);
    if (const sonorith::ColourRule* rule = sonorith::ColourRuleFor(selector->objectName().toStdString())) {
        switch (rule->target) {
        case sonorith::ColourTarget::SoundLabel:
            ApplySoundLabelColor(colour);
            break;
        case sonorith::ColourTarget::SoundPanel:
            ApplySoundPanelColor(colour);
            break;
        case sonorith::ColourTarget::PatternLabel:
            ApplyPatternLabelColor(colour);
            break;
        case sonorith::ColourTarget::TipStyle:
            m_rv_style_tips.text_colors[std::size_t(rule->index)] = colour;
            if (rule->legend_labels && m_legend_form) {
                sonorith::SetFontColor(m_legend_form->m_lb_schwa_letters, colour);
                sonorith::SetFontColor(m_legend_form->m_lb_ago, colour);
            }
            break;
        case sonorith::ColourTarget::HoverColour:
            SetTipsHoverColor(colour);
            break;
        case sonorith::ColourTarget::ListSlot:
            // A letter class shows its colour wherever it can be chosen.
            for (const char* name : { rule->settings_selector, rule->bar_selector }) {
                if (auto* s = name ? findChild<sonorith::ColorSelector*>(QLatin1String(name)) : nullptr)
                    s->SetSelectedColor(colour);
            }
            if (rule->legend_selector && m_legend_form) {
                if (auto* s = m_legend_form->findChild<sonorith::ColorSelector*>(QLatin1String(rule->legend_selector)))
                    s->SetSelectedColor(colour);
            }
            ApplyListBoxColor(rule->index, colour);
            break;
        }
    }
    SaveDisplaySettings();
}
