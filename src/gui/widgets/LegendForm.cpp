#include "gui/widgets/LegendForm.h"

#include "gui/mainform/MainForm.h"
#include "gui/widgets/ColorSelector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TLegendForm::TLegendForm(QWidget* owner)
    : QWidget(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("LegendForm"));
    setWindowTitle(QStringLiteral("Legend"));
    auto* layout = new QVBoxLayout(this);
    auto* colours = new QFormLayout;
    auto selector = [&](const char* name, const QString& caption) {
        auto* s = new sonorith::ColorSelector(this, QString::fromLatin1(name));
        colours->addRow(caption, s);
        return s;
    };
    m_btn_letters = selector("m_btn_letters", tr("Letters"));
    m_btn_silent_letters = selector("m_btn_silent_letters", tr("Silent letters"));
    m_btn_pattern_letters = selector("m_btn_pattern_letters", tr("Pattern letters"));
    m_btn_except_letters = selector("m_btn_except_letters", tr("Exception letters"));
    m_btn_hint_letters = selector("m_btn_hint_letters", tr("Hint letters"));
    m_btn_schwa_letters = selector("m_btn_schwa_letters", tr("Schwa letters"));
    layout->addLayout(colours);

    auto* schwa = new QHBoxLayout;
    m_lb_schwa_letters = new QLabel(tr("Schwa:"), this);
    m_lb_schwa_letters->setObjectName(QStringLiteral("m_lb_schwa_letters"));
    m_lb_ago = new QLabel(QStringLiteral("ago"), this);
    m_lb_ago->setObjectName(QStringLiteral("m_lb_ago"));
    schwa->addWidget(m_lb_schwa_letters);
    schwa->addWidget(m_lb_ago);
    schwa->addStretch();
    layout->addLayout(schwa);

    m_cb_APA = new QCheckBox(tr("Apply APA"), this);
    m_cb_APA->setObjectName(QStringLiteral("m_cb_APA"));
    connect(m_cb_APA, &QCheckBox::clicked, this, &TLegendForm::m_cb_APA2Click);
    m_cb_display_hidden_words = new QCheckBox(tr("Display Hidden Words"), this);
    m_cb_display_hidden_words->setObjectName(QStringLiteral("m_cb_display_hidden_words"));
    m_cb_display_tips = new QCheckBox(tr("Display Tips"), this);
    m_cb_display_tips->setObjectName(QStringLiteral("m_cb_display_tips"));
    m_cb_pic_type = new QComboBox(this);
    m_cb_pic_type->setObjectName(QStringLiteral("m_cb_pic_type"));
    layout->addWidget(m_cb_APA);
    layout->addWidget(m_cb_display_hidden_words);
    layout->addWidget(m_cb_display_tips);
    layout->addWidget(m_cb_pic_type);

    auto* buttons = new QHBoxLayout;
    m_btn_record = new QPushButton(tr("Record"), this);
    m_btn_record->setObjectName(QStringLiteral("m_btn_record"));
    m_btn_stop = new QPushButton(tr("Stop"), this);
    m_btn_stop->setObjectName(QStringLiteral("m_btn_stop"));
    m_btn_play = new QPushButton(tr("Play"), this);
    m_btn_play->setObjectName(QStringLiteral("m_btn_play"));
    buttons->addWidget(m_btn_record);
    buttons->addWidget(m_btn_stop);
    buttons->addWidget(m_btn_play);
    layout->addLayout(buttons);
    m_label_tip = new QLabel(this);
    m_label_tip->setObjectName(QStringLiteral("m_label_tip"));
    m_label_tip->setWordWrap(true);
    layout->addWidget(m_label_tip);
}

void TLegendForm::m_cb_APA2Click()
{
    auto* main = qobject_cast<TMainForm*>(parentWidget());
    if (!main || !main->m_cb_APA)
        return;
    main->m_cb_APA->setChecked(m_cb_APA->isChecked());
    main->OnAPAClick(this);
}
