// The quick-menu buttons over the word lists: the list's word count and
// current pattern, drawn in the button-letter colours.
#include "support/MainFormFixture.h"

#include "gui/widgets/ColorSelector.h"
#include "gui/widgets/QuickMenuButton.h"
#include "gui/widgets/WordsListBox.h"

#include <QImage>
#include <QToolButton>

namespace {

// How many pixels of the button's picture are near `color`.
int CountPixels(const QImage& image, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40
                && std::abs(c.blue() - color.blue()) < 40)
                ++n;
        }
    }
    return n;
}

// The button as the learner sees it on its page.
QImage Draw(TMainForm& f, QToolButton* button)
{
    for (QWidget* page : { f.m_tb_vowels, f.m_tb_consonants, f.m_tb_simple_rules }) {
        if (page->isAncestorOf(button))
            f.MainPageControl->setCurrentWidget(page);
    }
    return button->grab().toImage();
}

} // namespace

TEST_F(MainFormTest, QuickMenuButtonsShowTheirListsCountAndPattern)
{
    TMainForm& f = Make();
    f.resize(1366, 768);
    f.show();
    const QColor pattern(255, 0, 0);
    const QColor silent(0, 170, 0);
    f.m_cs_btn_pattern_letters_2->SetSelectedColor(pattern);
    f.m_cs_btn_silent_letters_2->SetSelectedColor(silent);
    const QColor count(0, 128, 255);

    const struct {
        QToolButton* button;
        TWordsListBox* list;
    } rows[] = {
        { f.m_atb_vowel_1, f.m_lb_vwords_1 },
        { f.m_atb_consonant_2, f.m_lb_cwords_2 },
        { f.m_agb_silent_rule, f.m_lb_silent_letter },
        { f.m_agb_ending_rule, f.m_lb_end_D_or_S },
    };
    folder.write("Vowels/long_a.idx", "ch[ai]r.wav\nr[ai]n.wav\nm[ai]d.wav\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button->objectName().toStdString());
        ASSERT_TRUE(qobject_cast<QuickMenuButton*>(row.button));
        // An empty list: "Quick Menu", disabled, nothing drawn over it.
        QImage image = Draw(f, row.button);
        EXPECT_FALSE(row.button->isEnabled());
        EXPECT_EQ(row.button->text(), QStringLiteral("Quick Menu"));
        EXPECT_EQ(CountPixels(image, count), 0);

        // Words listed: enabled, no caption, the count in its colour and the
        // marked letters in the pattern colour.
        row.list->ListWords(folder.file("Vowels/long_a.idx"), "*[ai]*.wav", false, false);
        ASSERT_EQ(row.list->GetCount(), 3);
        image = Draw(f, row.button);
        EXPECT_TRUE(row.button->isEnabled());
        EXPECT_EQ(row.button->text(), QString());
        EXPECT_GT(CountPixels(image, count), 3);
        EXPECT_GT(CountPixels(image, pattern), 3);
        EXPECT_EQ(CountPixels(image, silent), 0);

        // Emptied again: back to "Quick Menu".
        row.list->Clear();
        Draw(f, row.button);
        EXPECT_FALSE(row.button->isEnabled());
        EXPECT_EQ(row.button->text(), QStringLiteral("Quick Menu"));
    }
}
