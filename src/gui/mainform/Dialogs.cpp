// The main window's message window and tip dialogs.
#include "gui/mainform/MainForm.h"

#include "gui/CenterControl.h"
#include "gui/dialogs/FormMessage.h"
#include "gui/dialogs/FormTip.h"
#include "gui/dialogs/TipsDlg.h"
#include "gui/Messages.h"

#include <QCheckBox>
#include <QLabel>

namespace {
// The length is passed with the data, so the text is converted in the local 8-bit encoding with
// nothing cut short at a null byte.
QString Q(const std::string& s)
{
    return QString::fromLocal8Bit(s.data(), qsizetype(s.size()));
}
} // namespace

void TMainForm::ShowMessageForm(QWidget* owner, const std::string& caption, const std::string& text)
{
    // A true result from RecordMessage takes the message, and no window opens.
    if (sonorith::RecordMessage(Q(caption), Q(text)))
        return;
    TFormMessage form(owner);
    form.setWindowTitle(QLatin1Char(' ') + Q(caption));
    form.m_message->setText(Q(text));
    form.FitText();
    CenterControl(owner, &form);
    form.exec();
}

bool TMainForm::ShowTipsDialog(QWidget* owner, const std::string& /*title*/, const std::string& text, bool show)
{
    if (!show)
        return false;
    // Returns whether the learner left the show-tips box ticked; the box starts ticked, and false
    // comes back without a dialog when show is false.
    TTipsDlg dialog(owner);
    dialog.m_yn_show_tips->setChecked(true);
    dialog.m_st_tip->setText(Q(text));
    CenterControl(owner, &dialog);
    dialog.exec();
    return dialog.m_yn_show_tips->isChecked();
}

bool TMainForm::ShowTipForm(QWidget* owner, const std::string& caption, const std::string& text, bool show)
{
    if (!show)
        return false;
    TFormTip form(owner);
    // The result is inverted: true when the learner leaves show-next-time unticked. Empty text
    // keeps the form's own message.
    form.m_cb_show_next_time->setChecked(false);
    form.setWindowTitle(QLatin1Char(' ') + Q(caption));
    if (!text.empty())
        form.m_message->setText(Q(text));
    CenterControl(owner, &form);
    form.exec();
    return !form.m_cb_show_next_time->isChecked();
}
