#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

// Chooses a folder: a list of roots (the file system and the home folder)
// above the folder tree of the chosen root.
class TBrowserDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBrowserDialog(QWidget* owner);

    // The folder the tree shows as current; setting it also picks its root.
    void SetDirectory(const QString& folder);
    QString Directory() const;

    void BrowserOKClick();
    void BrowserCancelClick();

    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox;
    QPushButton* m_btn_browser_ok;
    QPushButton* m_btn_browser_cancel;

    bool m_accepted = false;

private:
    void DriveChange();

    QFileSystemModel* m_model;
};
