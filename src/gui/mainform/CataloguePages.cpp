// The catalogue's pages: the alphabet, the vowel and consonant charts, the
// spelling rules and the transcript, with the tip view beside them.
#include "gui/mainform/MainForm.h"

#include "core/catalogue/Catalogue.h"
#include "core/catalogue/PatternChoice.h"
#include "core/catalogue/PhoneticSymbols.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/QuickMenuButton.h"
#include "gui/widgets/TipView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using sonorith::Named;

namespace {

// A clickable-looking panel of the charts and the alphabet.
QLabel* Panel(QWidget* parent, const QString& name, const QString& caption, const QString& family = {})
{
    auto* panel = Named(new QLabel(caption, parent), name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setMinimumSize(44, 36);
    QFont font = panel->font();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(14);
    font.setBold(true);
    panel->setFont(font);
    panel->setCursor(Qt::PointingHandCursor);
    return panel;
}

QLabel* Title(QWidget* parent, const char* name, const QString& caption)
{
    auto* title = Named(new QLabel(caption, parent), QString::fromLatin1(name));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    return title;
}

QLabel* SoundLabel(QWidget* parent, const char* name)
{
    auto* label = Named(new QLabel(parent), QString::fromLatin1(name));
    QFont font(QStringLiteral("IPA 2"));
    font.setPointSize(14);
    label->setFont(font);
    label->setMinimumWidth(60);
    return label;
}

// Width of a chart column and the gap between columns; the rows' tops and
// heights follow the page's height (the layout set-ups), the lefts stay.
constexpr int kChartColumn = 68;
constexpr int kLetterColumn = 46;
constexpr int kChartGap = 4;

QWidget* Chart(QWidget* page, const char* name, int columns, int columnWidth)
{
    auto* chart = Named(new QWidget(page), QString::fromLatin1(name));
    chart->setFixedWidth(kChartGap + columns * (columnWidth + kChartGap));
    chart->setMinimumHeight(120);
    return chart;
}

// Places a chart cell: its left by column; its top and height are set by the layout.
void PlaceInColumn(QWidget* w, int column, int columnWidth, int top = 4, int height = 22)
{
    w->setGeometry(kChartGap + column * (columnWidth + kChartGap), top, columnWidth, height);
}

QString Symbol(const char* code, sonorith::PhoneticAlphabet alphabet)
{
    return QString::fromStdString(sonorith::CodesToUnicode(code, alphabet));
}

} // namespace

void TMainForm::BuildCataloguePages()
{
    const QString ipaFace = QStringLiteral("IPA 2");

    // ---- alphabet: five letters to a row, the list beside it ----
    m_tb_alphabets = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_alphabets"));
    {
        auto* layout = new QHBoxLayout(m_tb_alphabets);
        // The chart takes the page's full height: its rows are laid out from it.
        layout->setContentsMargins(4, 0, 4, 0);
        QWidget* chart = Chart(m_tb_alphabets, "m_pl_letters", 5, kLetterColumn);
        for (int i = 0; i < 26; ++i) {
            const QChar letter(QLatin1Char(char('A' + i)));
            QLabel* panel = Panel(chart, QStringLiteral("m_Letter") + letter, letter);
            panel->setMinimumSize(0, 0);
            PlaceInColumn(panel, i % 5, kLetterColumn, 4 + (i / 5) * 30, 29);
        }
        layout->addWidget(chart);
        m_rv_alphabet = new TipView(m_tb_alphabets, QStringLiteral("m_rv_alphabet"));
        m_rv_alphabet->hide(); // names the letter tips; they are drawn in the tip view
    }

    // ---- vowels: four columns under "Sound A" to "Sound O", three under "Sound U", "Sound OO", "Others" ----
    m_tb_vowels = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_vowels"));
    {
        auto* layout = new QHBoxLayout(m_tb_vowels);
        // The chart takes the page's full height: its rows are laid out from it.
        layout->setContentsMargins(4, 0, 4, 0);
        QWidget* chart = Chart(m_tb_vowels, "m_pl_vowel_chart", 4, kChartColumn);
        const std::array<std::pair<const char*, QString>, 7> groups = { {
            { "m_pl_sound_a", tr("Sound A") },
            { "m_pl_sound_e", tr("Sound E") },
            { "m_pl_sound_i", tr("Sound I") },
            { "m_pl_sound_o", tr("Sound O") },
            { "m_pl_sound_u", tr("Sound U") },
            { "m_pl_sound_oo", tr("Sound OO") },
            { "m_pl_sound_others", tr("Others") },
        } };
        std::array<QLabel*, 7> titles {};
        for (int g = 0; g < 7; ++g) {
            titles[std::size_t(g)] = Title(chart, groups[std::size_t(g)].first, groups[std::size_t(g)].second);
            PlaceInColumn(titles[std::size_t(g)], g % 4, kChartColumn);
        }
        // Chart order is a, e, i, o, u, oo, others, three sounds each; the
        // columns are the groups of the first four and of the last three.
        for (int i = 0; i < 21; ++i) {
            const auto& v = sonorith::kVowelSymbols[std::size_t(i)];
            QLabel* panel = Panel(chart, QStringLiteral("m_pl_") + QLatin1String(v.key),
                Symbol(v.ipa, sonorith::PhoneticAlphabet::Ipa), ipaFace);
            panel->setMinimumSize(0, 0);
            panel->setToolTip(QString::fromLatin1(v.key).replace(QLatin1Char('_'), QLatin1Char(' ')));
            PlaceInColumn(panel, (i / 3) % 4, kChartColumn, 27 + (i % 3) * 30, 29);
        }
        layout->addWidget(chart);
        m_pl_sound_a = titles[0];
        m_pl_sound_e = titles[1];
        m_pl_sound_i = titles[2];
        m_pl_sound_o = titles[3];
        m_pl_sound_u = titles[4];
        m_pl_sound_oo = titles[5];
        m_pl_sound_others = titles[6];
        m_pl_vowel_1 = SoundLabel(m_tb_vowels, "m_pl_vowel_1");
        m_pl_vowel_2 = SoundLabel(m_tb_vowels, "m_pl_vowel_2");
        m_pl_vowel = SoundLabel(m_tb_vowels, "m_pl_vowel");
        m_rv_vowel = new TipView(m_tb_vowels, QStringLiteral("m_rv_vowel"));
        m_rv_vowel->hide();
    }

    // ---- consonants: voiced, unvoiced, others and nasals ----
    m_tb_consonants = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_consonants"));
    {
        auto* layout = new QHBoxLayout(m_tb_consonants);
        // The chart takes the page's full height: its rows are laid out from it.
        layout->setContentsMargins(4, 0, 4, 0);
        QWidget* chart = Chart(m_tb_consonants, "m_pl_consonant_chart", 4, kChartColumn);
        const std::array<std::pair<const char*, QString>, 4> groups = { {
            { "m_pl_voiced_consonants", tr("Voiced") },
            { "m_pl_unvoiced_consonants", tr("UnVoiced") },
            { "m_pl_other_consonants", tr("Others") },
            { "m_pl_nasal_consonants", tr("Nasals") },
        } };
        std::array<QLabel*, 4> titles {};
        for (int g = 0; g < 4; ++g) {
            titles[std::size_t(g)] = Title(chart, groups[std::size_t(g)].first, groups[std::size_t(g)].second);
            PlaceInColumn(titles[std::size_t(g)], g, kChartColumn);
        }
        // Rows of the chart, left to right; a row of three leaves the nasal column empty.
        const std::array<std::vector<const char*>, 7> rows = { {
            { "b", "p", "h", "m" },
            { "d", "t", "j", "n" },
            { "g", "k", "r", "ng" },
            { "v", "f", "l" },
            { "z", "s", "y" },
            { "dh", "th", "w" },
            { "zh", "sh", "ch" },
        } };
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::string name = rows[r][c];
                const char* ipa = "";
                for (const auto& k : sonorith::kConsonantSymbols) {
                    if (name == k.name)
                        ipa = k.ipa;
                }
                QLabel* panel = Panel(chart, QStringLiteral("m_pl_%1_sound").arg(QString::fromStdString(name)),
                    Symbol(ipa, sonorith::PhoneticAlphabet::Ipa), ipaFace);
                panel->setMinimumSize(0, 0);
                panel->setToolTip(QStringLiteral("\"%1\" sound").arg(QString::fromStdString(name)));
                PlaceInColumn(panel, int(c), kChartColumn, 26 + int(r) * 26, 25);
            }
        }
        layout->addWidget(chart);
        m_pl_voiced_consonants = titles[0];
        m_pl_unvoiced_consonants = titles[1];
        m_pl_other_consonants = titles[2];
        m_pl_nasal_consonants = titles[3];
        m_pl_consonant_1 = SoundLabel(m_tb_consonants, "m_pl_consonant_1");
        m_pl_consonant_2 = SoundLabel(m_tb_consonants, "m_pl_consonant_2");
        m_pl_consonant = SoundLabel(m_tb_consonants, "m_pl_consonant");
        m_rv_consonant = new TipView(m_tb_consonants, QStringLiteral("m_rv_consonant"));
        m_rv_consonant->hide();
    }

    // ---- spelling rules ----
    m_tb_simple_rules = Named(new QWidget(MainPageControl), QStringLiteral("m_tb_simple_rules"));
    {
        // One column per rule: its choice, its quick menu, then (placed with
        // the other lists) the rule's word list.
        auto* layout = new QHBoxLayout(m_tb_simple_rules);
        auto column = [&](const char* boxName, const char* buttonName, sonorith::RuleFamily family,
                          const QString& prompt) {
            auto* holder = new QWidget(m_tb_simple_rules);
            auto* columnLayout = new QVBoxLayout(holder);
            columnLayout->setContentsMargins(0, 0, 0, 0);
            auto* box = Named(new QComboBox(holder), QString::fromLatin1(boxName));
            box->setPlaceholderText(prompt);
            for (const std::string& item : sonorith::RuleItems(family))
                box->addItem(QString::fromLatin1(item.c_str()));
            box->setCurrentIndex(-1);
            auto* button = new QuickMenuButton(holder, QString::fromLatin1(buttonName));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            columnLayout->addWidget(box);
            columnLayout->addWidget(button);
            layout->addWidget(holder, 1);
            return std::make_pair(box, button);
        };
        std::tie(m_cb_silent_letter, m_agb_silent_rule)
            = column("m_cb_silent_letter", "m_agb_silent_rule", sonorith::RuleFamily::Silent, tr("Silent letters"));
        std::tie(m_cb_double_letter, m_agb_double_rule) = column(
            "m_cb_double_letter", "m_agb_double_rule", sonorith::RuleFamily::Double, tr("Double consonants"));
        std::tie(m_cb_two_vowel, m_agb_two_vowel_rule) = column(
            "m_cb_two_vowel", "m_agb_two_vowel_rule", sonorith::RuleFamily::TwoVowel, tr("Two vowels together"));
        std::tie(m_cb_end_D_or_S, m_agb_ending_rule) = column(
            "m_cb_end_D_or_S", "m_agb_ending_rule", sonorith::RuleFamily::Ending, tr("Endings -ED and -S"));
        // The learner picks an item: a choice set from code runs no handler.
        connect(m_cb_silent_letter, &QComboBox::activated, this,
            [this] { OnSilentLetterChange(m_cb_silent_letter); });
        connect(m_cb_double_letter, &QComboBox::activated, this,
            [this] { OnDoubleLettersChange(m_cb_double_letter); });
        connect(m_cb_two_vowel, &QComboBox::activated, this, [this] { OnTwoVowelsChange(m_cb_two_vowel); });
        connect(m_cb_end_D_or_S, &QComboBox::activated, this, [this] { OnEndDorSChange(m_cb_end_D_or_S); });
    }

    // ---- transcript of a typed text ----
    m_ts_transcript = Named(new QWidget(MainPageControl), QStringLiteral("m_ts_transcript"));
    {
        auto* layout = new QVBoxLayout(m_ts_transcript);
        auto* sizeRow = new QHBoxLayout;
        AdvOfficeFontSizeSelector_Transcript
            = Named(new QComboBox(m_ts_transcript), QStringLiteral("AdvOfficeFontSizeSelector_Transcript"));
        for (int size : { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 })
            AdvOfficeFontSizeSelector_Transcript->addItem(QString::number(size));
        AdvOfficeFontSizeSelector_Transcript->setCurrentText(QStringLiteral("12"));
        // The read and pause buttons read this page's text, so they stand on
        // it, not on the notebook where a learner would take them for the
        // note's.
        for (QWidget* w : { static_cast<QWidget*>(AdvToolButton12), static_cast<QWidget*>(AdvToolButton14),
                 static_cast<QWidget*>(m_cb_tts_choice) })
            if (w) {
                w->setParent(m_ts_transcript);
                sizeRow->addWidget(w);
            }
        sizeRow->addSpacing(12);
        sizeRow->addWidget(new QLabel(tr("Font size:"), m_ts_transcript));
        sizeRow->addWidget(AdvOfficeFontSizeSelector_Transcript);
        sizeRow->addStretch(1);
        layout->addLayout(sizeRow);
        if (m_rich_edit_text) {
            // The typed text moves here from wherever it was first placed.
            m_rich_edit_text->setParent(m_ts_transcript);
            m_rich_edit_text->setAcceptRichText(false);
            m_rich_edit_text->setPlaceholderText(tr("Type or paste English text here, or select part of it. "
                                                    "Words said together stand in one pair "
                                                    "of brackets; click a symbol to hear its sound, or the "
                                                    "link after the brackets to hear the words."));
            layout->addWidget(m_rich_edit_text, 1);
            connect(m_rich_edit_text, &QTextEdit::textChanged, this, &TMainForm::m_rich_edit_textChange);
            connect(m_rich_edit_text, &QTextEdit::selectionChanged, this,
                &TMainForm::m_rich_edit_textSelectionChange);
        }
        m_apl_transcript = Named(new QTextBrowser(m_ts_transcript), QStringLiteral("m_apl_transcript"));
        m_apl_transcript->setOpenLinks(false);
        layout->addWidget(m_apl_transcript, 2);
        connect(AdvOfficeFontSizeSelector_Transcript, &QComboBox::currentTextChanged, this,
            &TMainForm::AdvOfficeFontSizeSelector_TranscriptChange);
        connect(m_apl_transcript, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { m_apl_transcriptAnchorClick(url.toString(QUrl::FullyEncoded)); });
    }

    // The main window places the pages in its pagers (with the word lists).

    // ---- the tip view and the word's symbols, beside every page ----
    // It heads the right-hand panel, over the word-list pager.
    auto* tips = Named(new QWidget(AAA_Panel_Right), QStringLiteral("m_pl_tips"));
    auto* tipLayout = new QVBoxLayout(tips);
    // The tip's heading: a panel with a frame around the chosen panel's
    // caption, all three in that panel's colours.
    m_pl_tip_panel = Named(new QWidget(tips), QStringLiteral("m_pl_tip_panel"));
    m_pl_tip_frame = Named(new QFrame(m_pl_tip_panel), QStringLiteral("m_pl_tip_frame"));
    m_pl_tip_frame->setFrameShape(QFrame::StyledPanel);
    for (QWidget* w : { m_pl_tip_panel, static_cast<QWidget*>(m_pl_tip_frame) })
        w->setAutoFillBackground(true);
    auto* tipPanelLayout = new QVBoxLayout(m_pl_tip_panel);
    tipPanelLayout->setContentsMargins(2, 2, 2, 2);
    tipPanelLayout->addWidget(m_pl_tip_frame);
    auto* tipFrameLayout = new QVBoxLayout(m_pl_tip_frame);
    tipFrameLayout->setContentsMargins(2, 2, 2, 2);
    m_pl_tip = Named(new QLabel(m_pl_tip_frame), QStringLiteral("m_pl_tip"));
    m_pl_tip->setAlignment(Qt::AlignCenter);
    tipFrameLayout->addWidget(m_pl_tip);
    // Both notations stay in view whichever sound page is open: under the
    // tip's heading, the current sound in the other alphabet, captioned with
    // that alphabet's name (a click switches the two).
    m_pl_lable_IPA = Named(new QToolButton(m_pl_tip_panel), QStringLiteral("m_pl_lable_IPA"));
    // The panels are made in IPA: the other alphabet is APA until a choice.
    m_pl_lable_IPA->setText(QStringLiteral("APA:"));
    m_pl_lable_IPA->setToolTip(QStringLiteral("American Phonetic Alphabet"));
    m_pl_lable_IPA->setAutoRaise(true);
    m_pl_IPA_pronunciation = SoundLabel(m_pl_tip_panel, "m_pl_IPA_pronunciation");
    auto* otherAlphabet = new QHBoxLayout;
    otherAlphabet->setContentsMargins(0, 0, 0, 0);
    otherAlphabet->addStretch(1);
    otherAlphabet->addWidget(m_pl_lable_IPA);
    otherAlphabet->addWidget(m_pl_IPA_pronunciation);
    otherAlphabet->addStretch(1);
    tipPanelLayout->addLayout(otherAlphabet);
    m_rv_tip = new TipView(tips, QStringLiteral("m_rv_tip"));
    m_advpl_phonetic_transcript
        = Named(new QTextBrowser(tips), QStringLiteral("m_advpl_phonetic_transcript"));
    m_advpl_phonetic_transcript->setOpenLinks(false);
    m_advpl_phonetic_transcript->setMaximumHeight(60);
    m_cb_display_hidden_words2 = Named(
        new QCheckBox(tr("Display Hidden Words"), tips), QStringLiteral("m_cb_display_hidden_words2"));
    tipLayout->addWidget(m_pl_tip_panel);
    tipLayout->addWidget(m_rv_tip, 1);
    tipLayout->addWidget(m_advpl_phonetic_transcript);
    tipLayout->addWidget(m_cb_display_hidden_words2);
    tipLayout->setContentsMargins(4, 4, 4, 4);
    if (auto* right = qobject_cast<QBoxLayout*>(AAA_Panel_Right->layout())) {
        // On a short screen the tips scroll rather than make the window
        // taller than the screen (the pager below keeps its room).
        auto* tipsScroll = Named(new QScrollArea(AAA_Panel_Right), QStringLiteral("m_pl_tips_scroll"));
        tipsScroll->setWidgetResizable(true);
        tipsScroll->setFrameShape(QFrame::NoFrame);
        tipsScroll->setWidget(tips);
        right->insertWidget(0, tipsScroll, 3);
        right->setStretchFactor(m_pc_word_list, 2);
    }
    connect(m_advpl_phonetic_transcript, &QTextBrowser::anchorClicked, this,
        [this](const QUrl& url) { m_apl_transcriptAnchorClick(url.toString(QUrl::FullyEncoded)); });

    // Both hidden-words boxes apply the settings page's box; the quick box shows its state.
    if (m_cb_display_hidden_words) {
        connect(m_cb_display_hidden_words, &QCheckBox::toggled, m_cb_display_hidden_words2,
            &QCheckBox::setChecked);
        m_cb_display_hidden_words->setChecked(true);
        m_cb_display_hidden_words2->setChecked(true);
        connect(m_cb_display_hidden_words, &QCheckBox::clicked, this,
            [this] { OnDisplayHiddenWordsCheck(m_cb_display_hidden_words); });
    }
    connect(m_cb_display_hidden_words2, &QCheckBox::clicked, this, [this] {
        // The quick box changes the option, then shows what it is.
        if (m_cb_display_hidden_words)
            m_cb_display_hidden_words->setChecked(m_cb_display_hidden_words2->isChecked());
        OnDisplayHiddenWordsCheck(m_cb_display_hidden_words2);
    });
    if (m_act_use_IPA)
        connect(m_act_use_IPA, &QAction::triggered, this, [this] { choose_phonetic(m_act_use_IPA); });
    if (m_act_use_APA)
        connect(m_act_use_APA, &QAction::triggered, this, [this] { choose_phonetic(m_act_use_APA); });
}
