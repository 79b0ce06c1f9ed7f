/*
 * Builds a fixed-size folder chooser. A combo box lists roots, each holding its path as item data,
 * and a tree over a folders-only file-system model shows the chosen root. DriveChange points the
 * tree at the combo's current root. SetDirectory picks the root and then selects the folder.
 * Directory reads the result back from the tree's current index.
 */
#include "gui/dialogs/BrowserDialog.h"

#include "gui/CenterControl.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <QVBoxLayout>

TBrowserDialog::TBrowserDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("BrowserDialog"));
    setWindowTitle(QStringLiteral(" Browser"));
    setFixedSize(233, 260);
    auto* layout = new QVBoxLayout(this);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // Home is added only when it differs from the file system root, so the last item is home, or
    // the root itself when the two coincide.
    DriveComboBox1->addItem(QDir::rootPath(), QDir::rootPath());
    if (QDir::homePath() != QDir::rootPath())
        DriveComboBox1->addItem(QDir::homePath(), QDir::homePath());
    layout->addWidget(DriveComboBox1);

    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    DirectoryListBox = new QTreeView(this);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    DirectoryListBox->setModel(m_model);
    // Column 0 holds the names; the model's size, type and date columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        DirectoryListBox->hideColumn(column);
    DirectoryListBox->header()->hide();
    layout->addWidget(DirectoryListBox, 1);

    auto* buttons = new QHBoxLayout;
    m_btn_browser_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_btn_browser_ok->setObjectName(QStringLiteral("m_btn_browser_ok"));
    m_btn_browser_ok->setDefault(true);
    m_btn_browser_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btn_browser_cancel->setObjectName(QStringLiteral("m_btn_browser_cancel"));
    buttons->addWidget(m_btn_browser_ok);
    buttons->addWidget(m_btn_browser_cancel);
    layout->addLayout(buttons);

    // activated fires only on the learner's choice, not on setCurrentIndex.
    connect(DriveComboBox1, &QComboBox::activated, this, &TBrowserDialog::DriveChange);
    connect(m_btn_browser_ok, &QPushButton::clicked, this, &TBrowserDialog::BrowserOKClick);
    connect(m_btn_browser_cancel, &QPushButton::clicked, this, &TBrowserDialog::BrowserCancelClick);
    // Opens on the first item, the file system root.
    DriveChange();
    CenterControl(owner ? owner->window() : nullptr, this);
}

void TBrowserDialog::DriveChange()
{
    const QString root = DriveComboBox1->currentData().toString();
    DirectoryListBox->setRootIndex(m_model->index(root));
    // With the root also current, Directory returns the root until a folder under it is picked.
    DirectoryListBox->setCurrentIndex(m_model->index(root));
}

void TBrowserDialog::SetDirectory(const QString& folder)
{
    if (folder.isEmpty()) {
        // No folder to start from: the learner's home folder.
        DriveComboBox1->setCurrentIndex(DriveComboBox1->count() - 1);
        DriveChange();
        return;
    }
    // Makes a relative path absolute and tidies it: "/home/u/../u/docs/" becomes "/home/u/docs".
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    // The home folder's tree when the folder lies inside it, else the whole file system.
    const QString home = QDir::homePath();
    // With home "/home/u", "/home/u/docs" picks the home item, while "/home/uv" does not, because
    // of the slash.
    const int root = (path == home || path.startsWith(home + QLatin1Char('/'))) ? DriveComboBox1->count() - 1 : 0;
    {
        // Keeps the programmatic change quiet; DriveChange is called explicitly below.
        const QSignalBlocker blocker(DriveComboBox1);
        DriveComboBox1->setCurrentIndex(root);
    }
    DriveChange();
    const QModelIndex index = m_model->index(path);
    // A path the model cannot index leaves the tree at the root.
    if (index.isValid()) {
        DirectoryListBox->setCurrentIndex(index);
        DirectoryListBox->scrollTo(index);
    }
}

QString TBrowserDialog::Directory() const
{
    const QModelIndex index = DirectoryListBox->currentIndex();
    return index.isValid() ? m_model->filePath(index) : DriveComboBox1->currentData().toString();
}

void TBrowserDialog::BrowserOKClick()
{
    // Only OK sets this, before accept(), so it is already true when exec() returns.
    m_accepted = true;
    accept();
}

void TBrowserDialog::BrowserCancelClick()
{
    reject();
}
