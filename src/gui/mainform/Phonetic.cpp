// The choice of phonetic alphabet applied to the main window.
#include "gui/mainform/MainForm.h"

#include "core/catalogue/PhoneticSymbols.h"
#include "core/wordlist/PhoneticAlphabetSwitch.h"
#include "gui/widgets/LegendForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

using sonorith::PhoneticAlphabet;
namespace Switch = sonorith::PhoneticAlphabetSwitch;

// The panels show the symbols as text; the tables hold them as codes.
template <std::size_t N>
std::vector<std::string> Texts(const std::array<std::string, N>& codes, PhoneticAlphabet alphabet)
{
    // The result keeps the order of the code table, so entry i of the texts names the same sound
    // as entry i of the codes; RelabelPanels and OtherAlphabetText rely on the IPA and APA tables
    // lining up this way.
    std::vector<std::string> texts;
    for (const std::string& code : codes)
        texts.push_back(sonorith::CodesToUnicode(code, alphabet));
    return texts;
}

// Reads the caption of a label or of any button. Any other widget, or a null one, gives an empty
// string, so a missing panel still takes up its place in a list of texts.
std::string TextOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text().toStdString();
    return {};
}

// The counterpart of TextOf: a widget that is neither a label nor a button is left unchanged.
void SetTextOf(QWidget* widget, const std::string& text)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(QString::fromStdString(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(QString::fromStdString(text));
}

// Gathers each panel's present caption and hands them to Switch::Relabel, together with the
// heading label's text and the symbols of the chosen alphabet. The results are written back by
// index, so panel i receives r.panels[i]. A null heading label sends an empty text, and its new
// label is dropped.
template <std::size_t N>
void RelabelPanels(QLabel* current, const std::array<QWidget*, N>& panels, const std::vector<std::string>& symbols)
{
    std::vector<std::string> texts;
    for (QWidget* panel : panels)
        texts.push_back(TextOf(panel));
    const Switch::Relabelled r = Switch::Relabel(current ? current->text().toStdString() : std::string(), texts, symbols);
    if (current)
        current->setText(QString::fromStdString(r.label));
    // Null panels were read as empty so that the indexes stay aligned; here they are skipped and
    // nothing is written to them.
    for (std::size_t i = 0; i < N; ++i) {
        if (panels[i])
            SetTextOf(panels[i], r.panels[i]);
    }
}

} // namespace

// The APA box decides when it exists. Without it, the stored m_use_apa is kept, so the call only
// redraws everything for the alphabet already chosen.
void TMainForm::OnAPAClick(QObject*)
{
    const bool apa = m_cb_APA ? m_cb_APA->isChecked() : m_use_apa;
    m_use_apa = apa;

    // The small panel shows the current sound in the alphabet not chosen.
    if (m_pl_IPA_pronunciation && MainPageControl) {
        // Only the consonant and vowel pages have symbol tables. On any other page, ipa stays
        // empty and the small panel keeps its text.
        QWidget* page = MainPageControl->currentWidget();
        std::vector<std::string> ipa;
        std::vector<std::string> apaTable;
        if (page && page == m_tb_consonants) {
            ipa = Texts(m_catalogue.m_consonant_ipa, PhoneticAlphabet::Ipa);
            apaTable = Texts(m_catalogue.m_consonant_apa, PhoneticAlphabet::Apa);
        } else if (page && page == m_tb_vowels) {
            ipa = Texts(m_catalogue.m_vowel_ipa, PhoneticAlphabet::Ipa);
            apaTable = Texts(m_catalogue.m_vowel_apa, PhoneticAlphabet::Apa);
        }
        if (!ipa.empty()) {
            m_pl_IPA_pronunciation->setText(QString::fromStdString(
                Switch::OtherAlphabetText(m_pl_IPA_pronunciation->text().toStdString(), apa, ipa, apaTable)));
        }
    }

    // The labels are switched first, then the students get a command made of the box caption and
    // the choice. With the default caption and APA on, the command is
    // "cmd.php?snr_cmd/check_cmd/Apply APA/true/".
    ShowPhoneticAlphabetLabels(apa);
    SendToStudents(std::string("cmd.php?snr_cmd/check_cmd/")
        + (m_cb_APA ? m_cb_APA->text().toStdString() : std::string("Apply APA")) + (apa ? "/true/" : "/false/"));
    ShowAlphabetChoice();
    // The typed word's state and transcription follow the alphabet.
    ShowLearningListState();
    // So does the text of the transcript page, and the mini word window.
    m_rich_edit_textChange();
    RedrawMiniWordWindow();
}

// Pushes the stored choice out to every place that shows it: up to three check boxes (the legend
// form's box only while that form exists) and two pairs of actions.
void TMainForm::ShowAlphabetChoice()
{
    const bool apa = m_use_apa;
    // Set from here, no box raises its click.
    for (QCheckBox* box : { m_cb_APA, m_cb_APA2, m_legend_form ? m_legend_form->m_cb_APA : nullptr }) {
        if (box) {
            const QSignalBlocker blocker(box);
            box->setChecked(apa);
        }
    }
    // In each pair exactly one action carries m_mark_image_index: the APA pair when APA is chosen,
    // the IPA pair otherwise.
    SetActionImage(m_act_APA, apa ? m_mark_image_index : -1);
    SetActionImage(m_act_IPA, apa ? -1 : m_mark_image_index);
    SetActionImage(m_act_use_APA, apa ? m_mark_image_index : -1);
    SetActionImage(m_act_use_IPA, apa ? -1 : m_mark_image_index);
}

void TMainForm::m_act_APAExecute()
{
    // The whole window switches, not only the box: a box that said APA over
    // IPA symbols would mislead.
    choose_phonetic(m_act_use_APA);
}

void TMainForm::m_act_IPAExecute()
{
    choose_phonetic(m_act_use_IPA);
}

// This also stores the choice in m_use_apa, so calling it on its own changes the alphabet the
// window keeps.
void TMainForm::ShowPhoneticAlphabetLabels(bool apa)
{
    m_use_apa = apa;
    if (m_agb_phonetic)
        m_agb_phonetic->setText(apa ? QStringLiteral("APA") : QStringLiteral("IPA"));
    // This label names the alphabet not chosen, matching the small panel that OnAPAClick fills
    // with the other alphabet's text.
    if (m_pl_lable_IPA) {
        m_pl_lable_IPA->setText(apa ? QStringLiteral("IPA:") : QStringLiteral("APA:"));
        m_pl_lable_IPA->setToolTip(
            apa ? QStringLiteral("International Phonetic Alphabet") : QStringLiteral("American Phonetic Alphabet"));
    }
    const PhoneticAlphabet alphabet = apa ? PhoneticAlphabet::Apa : PhoneticAlphabet::Ipa;
    // The vowel panels are relabelled before the selected-vowel labels copy their text. In the
    // other order, those labels would keep the old alphabet's symbols.
    RelabelPanels(m_pl_vowel, m_vowel_panels, Texts(apa ? m_catalogue.m_vowel_apa : m_catalogue.m_vowel_ipa, alphabet));
    for (auto [label, panel] : { std::pair { m_pl_vowel_1, m_selected_vowel_1 },
             std::pair { m_pl_vowel_2, m_selected_vowel_2 } }) {
        if (label && panel)
            label->setText(QString::fromStdString(TextOf(panel)));
    }
    // The same order applies to consonants: the panels first, then the tip heading and the
    // selected-consonant labels that copy from them.
    RelabelPanels(m_pl_consonant, m_consonant_panels,
        Texts(apa ? m_catalogue.m_consonant_apa : m_catalogue.m_consonant_ipa, alphabet));
    // The tip's heading names the chosen sound as its panel now does.
    if (m_pl_tip && m_tip_heading_panel)
        m_pl_tip->setText(QString::fromStdString(TextOf(m_tip_heading_panel)));
    for (auto [label, panel] : { std::pair { m_pl_consonant_1, m_selected_consonant_1 },
             std::pair { m_pl_consonant_2, m_selected_consonant_2 } }) {
        if (label && panel)
            label->setText(QString::fromStdString(TextOf(panel)));
    }
}
