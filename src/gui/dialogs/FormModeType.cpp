/*
 * Defines the global pointer for the mode window and builds the window: frameless and top-level,
 * with three framed labels in a row, one per learning mode, each text centred in bold red.
 */
#include "gui/dialogs/FormModeType.h"

#include <QHBoxLayout>
#include <QLabel>

// Starts null; nothing here creates the window.
TFormModeType* FormModeType = nullptr;

TFormModeType::TFormModeType(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormModeType"));
    resize(543, 176);
    auto* layout = new QHBoxLayout(this);
    // The texts break lines with <br> because the labels render rich text.
    for (const char* text : { "Step by Step<br>Instruction Mode Only<br><br>Recommended for Beginner ",
             "Self Practice<br>Mode<br>Only<br><br>Recommended for Advanced Learners",
             "Both<br>Modes<br><br><br>Recommended for All Users" }) {
        auto* panel = new QLabel(QStringLiteral("<center><b><font color=\"red\">%1</font></b></center>")
                                     .arg(QString::fromLatin1(text)),
            this);
        panel->setTextFormat(Qt::RichText);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setAlignment(Qt::AlignCenter);
        layout->addWidget(panel);
    }
}
