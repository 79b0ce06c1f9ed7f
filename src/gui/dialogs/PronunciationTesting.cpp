#include "gui/dialogs/PronunciationTesting.h"

#include "gui/mainform/MainForm.h"
#include "gui/widgets/WordsListBox.h"

#include <QVBoxLayout>

TFormPronunciationTesting::TFormPronunciationTesting(TMainForm* owner)
    : QDialog(owner)
    , m_main_form(owner)
{
    setObjectName(QStringLiteral("FormPronunciationTesting"));
    setWindowTitle(tr("Pronunciation Test"));
    auto* layout = new QVBoxLayout(this);
    m_lb_similar_words = new TWordsListBox(this, QStringLiteral("m_lb_similar_words"));
    layout->addWidget(m_lb_similar_words);
}
