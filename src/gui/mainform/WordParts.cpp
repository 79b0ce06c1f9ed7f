/*
 * Builds and drives a page, reached from the Window menu rather than its own tab, where the
 * learner marks up to two break points on a word's waveform and plays the word whole or in up to
 * three parts. Mouse changes on the wave view go to MarkBreaks, which returns new button widths
 * and whether to save. Saved breaks go to a per-user, per-word .brk file, which PlayWordPart reads
 * back on every play. Button widths follow the break positions so each button spans its part of
 * the view, and a received break_word_cmd command rescales breaks measured on another view. The
 * play-parts check box passes its state and the user folder to every words list box.
 */
#include "gui/mainform/MainForm.h"

#include "core/audio/WordBreaks.h"
#include "core/platform/Paths.h"
#include "core/platform/TextFile.h"
#include "core/web/CommandLink.h"
#include "gui/Messages.h"
#include "gui/WidgetHelpers.h"
#include "gui/widgets/WaveView.h"
#include "gui/widgets/WordsListBox.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using sonorith::Named;

namespace {

// Builds folder/user/word.brk, or returns an empty path when the word is empty or when the user
// name or file name fails IsSafePathComponent; callers treat empty as "no file". For example,
// folder P, user ann and word cat give P joined with ann joined with cat.brk.
std::string BreakFilePath(const std::string& folder, const std::string& user, const std::string& word)
{
    // The word is checked together with its ".brk" suffix, so the test covers the exact file name
    // that gets joined.
    if (word.empty() || !sonorith::IsSafePathComponent(user) || !sonorith::IsSafePathComponent(word + ".brk"))
        return {};
    return sonorith::JoinPath(sonorith::JoinPath(folder, user), word + ".brk");
}

} // namespace

void TMainForm::BuildWordPartControls()
{
    AdvPage4 = Named(new QWidget(m_pg_web_browsers), "AdvPage4");
    m_pg_web_browsers->addTab(AdvPage4, tr("Word Parts"));
    // The tab is added and hidden at once; the page is only reached through setCurrentWidget in
    // the Window menu action below.
    m_pg_web_browsers->setTabVisible(m_pg_web_browsers->indexOf(AdvPage4), false);
    auto* layout = new QVBoxLayout(AdvPage4);
    m_cb_play_parts = Named(new QCheckBox(tr("Play the words in parts"), AdvPage4), "m_cb_play_parts");
    m_cb_play_parts->setToolTip(QStringLiteral("Play the words in parts"));
    connect(m_cb_play_parts, &QCheckBox::clicked, this, &TMainForm::m_cb_play_partsClick);
    layout->addWidget(m_cb_play_parts);
    DOZadeReva1 = new WaveView(AdvPage4, QStringLiteral("DOZadeReva1"));
    DOZadeReva1->setToolTip(QStringLiteral("Click to break the word"));
    DOZadeReva1->SetPlayer(m_sound_player);
    // A light blue wave on white with a blue cursor: the learner tells it
    // from the model sound's view.
    WaveView::Settings look;
    look.wave = 0xFFB76F;
    look.background = 0xFFFFFF;
    look.cursor = 0xFF0000;
    DOZadeReva1->SetSettings(look);
    layout->addWidget(DOZadeReva1, 1);
    // Every ChangeMouse of the view runs DOZadeReva1ChangeMouse, which may move the part buttons
    // and save new breaks.
    connect(DOZadeReva1, &WaveView::ChangeMouse, this, &TMainForm::DOZadeReva1ChangeMouse);

    // The buttons stand edge to edge under the view, each as wide as its part.
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    // The fixed size policy lets ApplyPartButtonWidths set exact pixel widths without the row
    // layout stretching the buttons.
    auto button = [&](QWidget* parent, const char* name, const QString& caption, int part) {
        auto* b = Named(new QToolButton(parent), name);
        b->setText(caption);
        b->setToolTip(tr("Play this part of the word"));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(b, &QToolButton::clicked, this, [this, part] { PlayWordPart(part); });
        return b;
    };
    m_btn_play_first_part = button(AdvPage4, "m_btn_play_first_part", tr("First"), 1);
    // The second and third buttons share one panel so they are shown or hidden together; it starts
    // hidden, leaving only the first button.
    m_pl_second_and_third_btns = Named(new QWidget(AdvPage4), "m_pl_second_and_third_btns");
    auto* panel = new QHBoxLayout(m_pl_second_and_third_btns);
    panel->setSpacing(0);
    panel->setContentsMargins(0, 0, 0, 0);
    m_btn_play_second_part = button(m_pl_second_and_third_btns, "m_btn_play_second_part", tr("Second"), 2);
    m_btn_play_third_part = button(m_pl_second_and_third_btns, "m_btn_play_third_part", tr("Third"), 3);
    panel->addWidget(m_btn_play_second_part);
    panel->addWidget(m_btn_play_third_part);
    m_pl_second_and_third_btns->hide();
    row->addWidget(m_btn_play_first_part);
    row->addWidget(m_pl_second_and_third_btns);
    // The stretch takes the leftover width, so the buttons keep exactly the widths they were
    // given, starting at the left edge.
    row->addStretch(1);
    layout->addLayout(row);
    // The view's own menu plays the word, or one of its parts, as marked.
    m_pm_waveform = Named(new QMenu(this), "m_pm_waveform");
    // Works like the button helper, but adds menu actions; part 0 plays the whole word.
    auto action = [this](const char* name, const QString& caption, int part) {
        QAction* a = Named(m_pm_waveform->addAction(caption), name);
        connect(a, &QAction::triggered, this, [this, part] { PlayWordPart(part); });
        return a;
    };
    m_act_play_word = action("m_act_play_word", tr("Play the Word"), 0);
    m_pm_waveform->addSeparator();
    m_act_play_first_part = action("m_act_play_first_part", tr("Play the First Part"), 1);
    m_act_play_second_part = action("m_act_play_second_part", tr("Play the Second Part"), 2);
    m_act_play_third_part = action("m_act_play_third_part", tr("Play the Third Part"), 3);
    DOZadeReva1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DOZadeReva1, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { m_pm_waveform->popup(DOZadeReva1->mapToGlobal(at)); });
    // While only the first button shows, each resize of the view makes it as wide as the view, so
    // with no breaks it spans the whole word.
    sonorith::OnEvent(DOZadeReva1, QEvent::Resize, [this] {
        if (!m_pl_second_and_third_btns->isVisibleTo(AdvPage4))
            ApplyPartButtonWidths(DOZadeReva1->width(), 0, 0);
    });

    // The page keeps its tab hidden; the Window menu brings it up, and an
    // empty editor first asks for the sound to break.
    auto* show = Named(new QAction(tr("Word Parts"), this), "m_act_window_word_parts");
    connect(show, &QAction::triggered, this, [this] {
        m_pg_web_browsers->setCurrentWidget(AdvPage4);
        if (DOZadeReva1->SoundPath().isEmpty())
            AdvToolButton11Click();
    });
    // The action is added to each QMenu that already holds the Window sound action; without that
    // action it joins no menu.
    if (m_act_window_sound)
        for (QObject* owner : m_act_window_sound->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner))
                menu->addAction(show);
}

// The break file is read on every call, so a break saved a moment ago plays at once. With a
// duration of 1000 and breaks 300 and 700, part 1 plays 0..300, part 2 plays 300..700 and part 3
// plays 700..1000. A zero break counts as unset: with first 0, part 1 plays 0..1000. Any part
// other than 0, 1 or 2 takes the third branch.
void TMainForm::PlayWordPart(int part)
{
    // The parts are those of the break file the learner marked; part 0 is
    // the whole word.
    const sonorith::WordBreakPair breaks
        = sonorith::ReadBreakFile(BreakFilePath(m_program_folder, m_user_name, m_current_word));
    const std::int64_t end = DOZadeReva1->GetSoundDuration();
    // Any sound still playing is stopped before the chosen range starts.
    DOZadeReva1->StopSound();
    if (part == 0)
        DOZadeReva1->PlaySoundRange(0, end);
    else if (part == 1)
        DOZadeReva1->PlaySoundRange(0, breaks.first ? breaks.first : end);
    else if (part == 2)
        DOZadeReva1->PlaySoundRange(breaks.first, breaks.second ? breaks.second : end);
    else
        DOZadeReva1->PlaySoundRange(breaks.second, end);
}

// Negative widths clamp to 0. For example, 120, 80, 0 gives a first button of 120, a visible
// second button of 80, a hidden third button and a panel of 80, which fits its two buttons
// exactly.
void TMainForm::ApplyPartButtonWidths(int first, int second, int third)
{
    // A button of width 0 is hidden, so no sliver of it shows.
    const std::pair<QToolButton*, int> buttons[] = { { m_btn_play_first_part, first },
        { m_btn_play_second_part, second }, { m_btn_play_third_part, third } };
    for (auto [b, w] : buttons) {
        b->setFixedWidth(std::max(w, 0));
        b->setVisible(w > 0);
    }
    m_pl_second_and_third_btns->setFixedWidth(std::max(second, 0) + std::max(third, 0));
}

// Gathers the view's cursor, selection, view end and pixel width along with the current button
// state. MarkBreaks then uses these and the stored m_break_cursor_pos and m_break_select_begin to
// decide the new layout and whether to save.
void TMainForm::DOZadeReva1ChangeMouse()
{
    const sonorith::WaveMouse mouse { DOZadeReva1->CursorPos(), DOZadeReva1->SelectBegin(),
        DOZadeReva1->SelectEnd(), DOZadeReva1->ViewEnd(), DOZadeReva1->width() };
    // Only the first button's width is read from the screen, and only while it is visible. Second
    // and third are passed as 0, and the panel's visibility is passed last.
    const sonorith::PartButtonWidths now {
        m_btn_play_first_part->isVisibleTo(AdvPage4) ? m_btn_play_first_part->width() : 0, 0, 0,
        m_pl_second_and_third_btns->isVisibleTo(AdvPage4)
    };
    const sonorith::BreakMark mark
        = sonorith::MarkBreaks(mouse, now, m_break_cursor_pos, m_break_select_begin);
    if (mark.resize) {
        // The panel is shown or hidden before the widths are applied.
        m_pl_second_and_third_btns->setVisible(mark.widths.panelShown);
        ApplyPartButtonWidths(mark.widths.first, mark.widths.second, mark.widths.third);
    }
    // A save happens only when MarkBreaks asks for one. A path rejected by BreakFilePath skips it
    // silently, while a failed atomic write shows its error text in a box.
    if (!mark.write)
        return;
    const std::string path = BreakFilePath(m_program_folder, m_user_name, m_current_word);
    if (path.empty())
        return;
    std::string error;
    if (!sonorith::WriteFileAtomic(path, sonorith::BreakFileText(mark.breaks), &error))
        sonorith::ShowErrorBox(this, QString::fromStdString(error));
}

void TMainForm::ResizeWordPartButtons(std::int64_t first, std::int64_t second)
{
    // Does nothing until the wave view has been built.
    if (!DOZadeReva1)
        return;
    // ResizeForBreaks converts the break positions into pixel widths from the view's width and
    // view end; the break file is not touched.
    const sonorith::PartButtonWidths w = sonorith::ResizeForBreaks(first, second, DOZadeReva1->width(),
        DOZadeReva1->ViewEnd(), m_pl_second_and_third_btns->isVisibleTo(AdvPage4));
    ApplyPartButtonWidths(w.first, w.second, w.third);
}

void TMainForm::RunBreakWordCommand(const std::string& text)
{
    // "break_word_cmd/{a}/{b}/{sender's view end}/": the breaks as the
    // sender's view showed them, placed on this view of the word.
    std::vector<std::string> fields;
    // The command must carry three fields after m_cmd_break_word_cmd; otherwise it is ignored.
    if (!DOZadeReva1 || !CommandOf(text).Fields(m_cmd_break_word_cmd, 3, fields))
        return;
    sonorith::WordBreakPair breaks;
    // ScaleSentBreaks maps the sender's positions from its view end onto this view's end; if it
    // fails, nothing changes.
    if (!sonorith::ScaleSentBreaks(sonorith::ReadLong(fields[0]), sonorith::ReadLong(fields[1]),
            sonorith::ReadLong(fields[2]), DOZadeReva1->ViewEnd(), breaks))
        return;
    ResizeWordPartButtons(breaks.first, breaks.second);
}

// Null list pointers are skipped. Every list first gets the play-parts flag and then the user
// folder, which is the program folder joined with the user name.
void TMainForm::m_cb_play_partsClick()
{
    const bool on = m_cb_play_parts->isChecked();
    TWordsListBox* const lists[] = { m_lb_vwords_1, m_lb_vwords_2, m_lb_cwords_1, m_lb_cwords_2,
        m_lb_similar_cwords, m_lb_similar_vwords, m_lb_silent_letter, m_lb_double_letter, m_lb_two_vowel,
        m_lb_end_D_or_S, m_lwb_all_words, m_lwb_selected_words, m_lwb_review_words, m_lb_alphabet };
    for (TWordsListBox* list : lists)
        if (list)
            list->SetPlayParts(on);
    const std::string user = sonorith::JoinPath(m_program_folder, m_user_name);
    for (TWordsListBox* list : lists)
        if (list)
            list->SetUserPathInfo(user);
}
