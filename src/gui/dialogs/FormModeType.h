#pragma once

#include <QWidget>

// Shows the three learning modes side by side.
class TFormModeType : public QWidget {
    Q_OBJECT
public:
    explicit TFormModeType(QWidget* parent = nullptr);
};

extern TFormModeType* FormModeType;
