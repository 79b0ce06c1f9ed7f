/*
 * Builds the sound chart and ties it to one main window. The chart is a grid of 44 clickable
 * symbol panels in 11 headed columns, with two word lists beside it and two percentage bars below.
 * A panel click looks up the main window's child with the same object name and plays its vowel or
 * consonant sound there. RefreshStatistics then recomputes the reviewed and mastered words from
 * the main window's words and refills the lists and bars. A click on a listed word has the main
 * window speak it. Until SetMainWindow is given a window, every handler returns at once.
 */
#include "gui/dialogs/FormSoundSelection.h"

#include "core/catalogue/Catalogue.h"
#include "core/catalogue/PhoneticSymbols.h"
#include "core/catalogue/SoundChoice.h"
#include "core/platform/SoundPlayer.h"
#include "core/wordlist/SoundSources.h"
#include "gui/CenterControl.h"
#include "gui/WidgetHelpers.h"
#include "gui/mainform/MainForm.h"
#include "gui/widgets/PanelClick.h"
#include "gui/widgets/WordsListBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

using sonorith::Named;

namespace {

// One main window for all charts. Held weakly: a window that is gone leaves
// the place free again instead of dangling.
QPointer<TMainForm> g_main_window;

// Vowels take the first 20 entries and consonants the other 24; m_pl_soundClick treats an index
// below kVowelCount as a vowel. Each name must equal both the panel name the constructor builds
// and the main window's own panel name.
const std::array<const char*, 44> kPanelNames = { "m_pl_long_a_sound", "m_pl_long_e_sound",
    "m_pl_long_i_sound", "m_pl_long_o_sound", "m_pl_long_u_sound", "m_pl_long_oo_sound", "m_pl_short_a_sound",
    "m_pl_short_e_sound", "m_pl_short_i_sound", "m_pl_short_o_sound", "m_pl_short_u_sound",
    "m_pl_short_oo_sound", "m_pl_ar_sound", "m_pl_er_sound", "m_pl_ir_sound", "m_pl_or_sound",
    "m_pl_ur_sound", "m_pl_ow_sound", "m_pl_oy_sound", "m_pl_schwa_sound", "m_pl_b_sound", "m_pl_d_sound",
    "m_pl_g_sound", "m_pl_v_sound", "m_pl_z_sound", "m_pl_dh_sound", "m_pl_zh_sound", "m_pl_p_sound",
    "m_pl_t_sound", "m_pl_k_sound", "m_pl_f_sound", "m_pl_s_sound", "m_pl_th_sound", "m_pl_sh_sound",
    "m_pl_h_sound", "m_pl_j_sound", "m_pl_r_sound", "m_pl_l_sound", "m_pl_y_sound", "m_pl_w_sound",
    "m_pl_ch_sound", "m_pl_m_sound", "m_pl_n_sound", "m_pl_ng_sound" };

// The columns of the chart: a heading and the sounds under it.
struct Column {
    const char* heading;
    std::vector<const char*> keys;
};
// The seven vowel columns hold 3+3+3+3+3+2+3 = 20 full keys. The four consonant columns hold
// 7+7+7+3 = 24 bare names, which get "_sound" appended for the panel name.
const std::array<Column, 11> kColumns = { {
    { "Sound A", { "long_a_sound", "short_a_sound", "ar_sound" } },
    { "Sound E", { "long_e_sound", "short_e_sound", "er_sound" } },
    { "Sound I", { "long_i_sound", "short_i_sound", "ir_sound" } },
    { "Sound O", { "long_o_sound", "short_o_sound", "or_sound" } },
    { "Sound U", { "long_u_sound", "short_u_sound", "ur_sound" } },
    { "Sound OO", { "long_oo_sound", "short_oo_sound" } },
    { "Others", { "ow_sound", "oy_sound", "schwa_sound" } },
    { "Voiced", { "b", "d", "g", "v", "z", "dh", "zh" } },
    { "UnVoiced", { "p", "t", "k", "f", "s", "th", "sh" } },
    { "Others", { "h", "j", "r", "l", "y", "w", "ch" } },
    { "Nasals", { "m", "n", "ng" } },
} };

// A vowel's hint names it by its letters; a glide or an r-coloured vowel by
// its parts, as its tip teaches them.
QString VowelHint(const std::string& key)
{
    // The glides, the r-coloured vowels and schwa are looked up here first; every other key is
    // spelled out from its own letters.
    static const std::map<std::string, const char*> parts = {
        { "ar_sound", "Short \"O\" Sound + \"R\" Sound" },
        { "er_sound", "Short \"E\" Sound + \"R\" Sound" },
        { "ir_sound", "Short \"I\" Sound + \"R\" Sound" },
        { "or_sound", "Rounded Open \"O\" + \"R\" Sound" },
        { "ur_sound", "Schwa Sound + \"R\" Sound" },
        { "ow_sound", "Open \"A\" + Short \"OO\" Sound" },
        { "oy_sound", "\"OR\" Sound without \"R\" + Short \"I\" Sound" },
        { "schwa_sound", "Schwa Sound" },
    };
    if (const auto it = parts.find(key); it != parts.end())
        return QString::fromLatin1(it->second);
    // "long_oo_sound": Long "OO" Sound.
    const std::size_t first = key.find('_');
    const std::size_t second = key.find('_', first + 1);
    QString length = QString::fromStdString(key.substr(0, first));
    length[0] = length[0].toUpper();
    return QStringLiteral("%1 \"%2\" Sound")
        .arg(length, QString::fromStdString(key.substr(first + 1, second - first - 1)).toUpper());
}

// Used only for the consonant tooltips; any name not listed gets "Voiceless Sound".
bool Voiced(const std::string& name)
{
    for (const char* v : { "b", "d", "g", "v", "z", "dh", "zh", "j", "r", "l", "y", "w", "m", "n", "ng" }) {
        if (name == v)
            return true;
    }
    return false;
}

// The chart always converts with the IPA alphabet.
QString Symbol(const std::string& codes)
{
    return QString::fromStdString(sonorith::CodesToUnicode(codes, sonorith::PhoneticAlphabet::Ipa));
}

// The bar's colour shows the level reached: below 70, from 70, from 90.
void SetBar(QProgressBar* bar, int percent)
{
    bar->setValue(percent);
    // A percent of 90 or more takes the first colour, 70 to 89 the second, and anything lower the
    // third. For example, 75 takes the second. The style sheet is replaced on every call.
    const char* color = percent >= 90 ? "#2e9d3a" : percent >= 70 ? "#d9a21b" : "#3a78c2";
    bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(QLatin1String(color)));
}

} // namespace

const std::array<const char*, 44>& TFormSoundSelection::PanelNames()
{
    return kPanelNames;
}

void TFormSoundSelection::SetMainWindow(TMainForm* mainWindow)
{
    // The first window set stays while it lives. A later call is ignored. Once that window is
    // destroyed the weak pointer reads null, so the next call takes its place. Passing null leaves
    // the place empty.
    if (!g_main_window)
        g_main_window = mainWindow;
}

TMainForm* TFormSoundSelection::MainWindow()
{
    return g_main_window;
}

TFormSoundSelection::TFormSoundSelection(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormSoundSelection"));
    setWindowTitle(QStringLiteral("Sound Selection"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(953, 323);

    auto* top = new QVBoxLayout(this);
    auto* title = Named(new QLabel(QStringLiteral("Select A Sound at Below"), this), "m_pl_title");
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    title->setFont(titleFont);
    top->addWidget(title);

    auto* middle = new QHBoxLayout;
    auto* chart = new QGridLayout;
    chart->setSpacing(3);
    QFont heading = font();
    heading.setBold(true);
    QFont symbols(QStringLiteral("IPA 2"));
    symbols.setPointSize(14);
    symbols.setBold(true);
    for (int c = 0; c < int(kColumns.size()); ++c) {
        const Column& column = kColumns[std::size_t(c)];
        // A gap between the vowels and the consonants.
        const int gridColumn = c < 7 ? c : c + 1;
        auto* head = new QLabel(QString::fromLatin1(column.heading), this);
        head->setAlignment(Qt::AlignCenter);
        head->setFont(heading);
        chart->addWidget(head, 0, gridColumn);
        for (int r = 0; r < int(column.keys.size()); ++r) {
            const std::string key = column.keys[std::size_t(r)];
            const bool vowel = c < 7;
            QString symbol;
            if (vowel) {
                const int i = sonorith::VowelIndexOfKey(key);
                symbol = Symbol(sonorith::kVowelSymbols[std::size_t(i)].ipa);
            } else {
                // A name with no match in the consonant table leaves the panel without a symbol.
                for (const auto& k : sonorith::kConsonantSymbols) {
                    if (key == k.name)
                        symbol = Symbol(k.ipa);
                }
            }
            // "b" becomes "m_pl_b_sound" and "long_a_sound" becomes "m_pl_long_a_sound", the same
            // strings as in kPanelNames.
            const QString name
                = QStringLiteral("m_pl_") + QString::fromStdString(vowel ? key : key + "_sound");
            auto* panel = Named(new QLabel(symbol, this), name);
            panel->setAlignment(Qt::AlignCenter);
            panel->setFrameShape(QFrame::StyledPanel);
            panel->setFont(symbols);
            panel->setMinimumSize(52, 30);
            panel->setCursor(Qt::PointingHandCursor);
            panel->setToolTip(vowel ? VowelHint(key)
                                    : QString::fromLatin1(Voiced(key) ? "Voiced Sound" : "Voiceless Sound"));
            // The panel is captured, so the handler knows which sound was clicked.
            PanelClick::Connect(panel, this, [this, panel] { m_pl_soundClick(panel); });
            chart->addWidget(panel, r + 1, gridColumn);
        }
    }
    chart->setColumnMinimumWidth(7, 12);
    // The longest column has 7 sounds in rows 1 to 7, so row 8 takes any spare height under the
    // chart.
    chart->setRowStretch(8, 1);
    middle->addLayout(chart);

    // Adds a headed word list to the middle row and returns the list. It captures locals by
    // reference and is called only within this constructor.
    auto wordColumn = [this, &middle, &heading](const char* caption, const char* name) {
        auto* box = new QVBoxLayout;
        auto* head = new QLabel(QString::fromLatin1(caption), this);
        head->setFont(heading);
        box->addWidget(head);
        auto* list = new TWordsListBox(this, QString::fromLatin1(name));
        list->setMinimumWidth(130);
        box->addWidget(list, 1);
        middle->addLayout(box);
        return list;
    };
    m_wlb_reviewed_words = wordColumn("Words Reviewed", "m_wlb_reviewed_words");
    m_wlb_words_mastered = wordColumn("Words Mastered", "m_wlb_words_mastered");
    top->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    const QString site = QString::fromStdString(sonorith::SiteRoot()).toHtmlEscaped();
    auto bar = [this, &bottom, &site](const char* caption, const char* name) {
        auto* label = new QLabel(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(site, QString::fromLatin1(caption)), this);
        label->setOpenExternalLinks(
            site.startsWith(QLatin1String("http://")) || site.startsWith(QLatin1String("https://")));
        bottom->addWidget(label);
        auto* progress = Named(new QProgressBar(this), name);
        progress->setRange(0, 100);
        SetBar(progress, 0);
        bottom->addWidget(progress, 1);
        return progress;
    };
    m_apb_seen_words = bar("The percentage of words reviewed:", "m_apb_seen_words");
    m_apb_completed_words = bar("The percentage of words passed:", "m_apb_completed_words");
    AdvGlowButton2 = Named(new QPushButton(QStringLiteral("Show Words"), this), "AdvGlowButton2");
    // Hidden from the start; AdvGlowButton2Click is reachable only once it is shown.
    AdvGlowButton2->hide();
    AdvGlowButton1 = Named(new QPushButton(QStringLiteral("Ok"), this), "AdvGlowButton1");
    bottom->addWidget(AdvGlowButton2);
    bottom->addWidget(AdvGlowButton1);
    top->addLayout(bottom);

    connect(AdvGlowButton1, &QPushButton::clicked, this, &TFormSoundSelection::AdvGlowButton1Click);
    connect(AdvGlowButton2, &QPushButton::clicked, this, &TFormSoundSelection::AdvGlowButton2Click);
    connect(
        m_wlb_reviewed_words, &TWordsListBox::Click, this, &TFormSoundSelection::m_wlb_reviewed_wordsClick);
    connect(
        m_wlb_words_mastered, &TWordsListBox::Click, this, &TFormSoundSelection::m_wlb_words_masteredClick);
    CenterControl(nullptr, this, false);
}

void TFormSoundSelection::m_pl_soundClick(QObject* sender)
{
    // Without a main window nothing happens, not even a refresh.
    TMainForm* main = g_main_window;
    if (!main)
        return;
    auto* panel = qobject_cast<QWidget*>(sender);
    // A sender that is not a widget gives an empty name, which matches no panel; the statistics
    // are still refreshed.
    const std::string name = panel ? panel->objectName().toStdString() : std::string();
    for (std::size_t i = 0; i < kPanelNames.size(); ++i) {
        if (name != kPanelNames[i])
            continue;
        try {
            // The main window's child with the same object name, passed as found, null included.
            QWidget* own = main->findChild<QWidget*>(QString::fromLatin1(kPanelNames[i]));
            if (i < kVowelCount)
                main->PlayVowelSound(own);
            else
                main->PlayConsonantSound(own);
        } catch (...) {
            // The statistics are shown whatever the choice did.
        }
        break;
    }
    RefreshStatistics();
}

void TFormSoundSelection::RefreshStatistics()
{
    TMainForm* main = g_main_window;
    if (!main)
        return;
    // Cleared first, so repeated clicks refill the lists instead of adding to them.
    m_wlb_reviewed_words->Clear();
    m_wlb_words_mastered->Clear();
    // Built from the main window's selected words, its short and long word lists, and its own test
    // for a completed word.
    const sonorith::SoundChartStatistics s = sonorith::ChartStatistics(main->GetSelectedWords(),
        main->m_wlb_short_words->GetWords(), main->m_wlb_long_words->GetWords(),
        [main](const std::string& w) { return main->IsWordCompleted(w); });
    // Each list is paired with its word vector, so both are filled the same way.
    for (auto [list, words] : { std::pair { m_wlb_reviewed_words, &s.reviewed },
             std::pair { m_wlb_words_mastered, &s.mastered } }) {
        // The words play from the main window's sound folders, through its player.
        list->SetSoundsDirectories(main->m_lb_vwords_1->GetSoundsDirectories());
        list->SetSoundPlayer(main->m_sound_player.get());
        for (const std::string& w : *words)
            list->AddWord(w + ".wav", std::string(), false, false);
    }
    SetBar(m_apb_seen_words, s.reviewed_percent);
    SetBar(m_apb_completed_words, s.mastered_percent);
}

void TFormSoundSelection::SayWord(TWordsListBox* list)
{
    const int row = list->GetItemIndex();
    TMainForm* main = g_main_window;
    // Nothing is chosen, or the row is out of range: nothing is said.
    if (!main || row < 0 || row >= list->GetCount())
        return;
    // Through the main window, as any word the learner picks: a word without
    // a recording is spoken.
    std::string word = list->GetItemText(row);
    TWordsListBox::GetOriginalWord(word);
    main->SayWord(word, true, false, false, false);
}

void TFormSoundSelection::m_wlb_reviewed_wordsClick()
{
    SayWord(m_wlb_reviewed_words);
}

void TFormSoundSelection::m_wlb_words_masteredClick()
{
    SayWord(m_wlb_words_mastered);
}

void TFormSoundSelection::AdvGlowButton1Click()
{
    accept();
}

void TFormSoundSelection::AdvGlowButton2Click()
{
    m_wlb_reviewed_words->show();
}
