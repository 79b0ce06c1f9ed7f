// The word list's pop-up menu and the commands it runs.
#include "gui/widgets/WordsListBox.h"

#include "core/platform/Paths.h"
#include "core/wordlist/SoundFolderIndex.h"
#include "core/wordlist/SoundSources.h"
#include "gui/Messages.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QVariant>

namespace Menu = sonorith::WordsListMenu;

namespace {

// Draws the list's menu entries as the list draws its words: the letters of
// a pattern in the list's colours without their marks, the word count in
// blue at the right, silver under the entries of the pattern the list shows
// and under disabled ones, the list's highlight under the chosen one.
// Separators and the rest of the menu are the platform style's.
class ListMenuStyle : public QProxyStyle {
public:
    // The list is only read, for its colours; with a null list the entries fall back to the
    // palette's highlight and text colours.
    explicit ListMenuStyle(const TWordsListBox* list)
        : m_list(list)
    {
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        // The style option carries no action, so the action is looked up under the centre of the
        // option's rectangle; a widget that is not a menu yields no action and gets the platform
        // drawing.
        const auto* menu = qobject_cast<const QMenu*>(widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const QAction* action = menu ? menu->actionAt(option->rect.center()) : nullptr;
        // Only entries whose data is a two-element list (tag, caption) are drawn here, the shape
        // AddEntry gives every action and submenu title; anything else goes to the base style.
        if (element != CE_MenuItem || !item || !action || item->menuItemType == QStyleOptionMenuItem::Separator
            || action->data().toList().size() < 2) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The caption is stripped of its '&' accelerator marks and taken as Latin-1, and FaceOf
        // turns it into coloured letter runs plus an optional right-hand text.
        const Menu::EntryFace face
            = Menu::FaceOf(action->data().toList().at(1).toString().remove(QLatin1Char('&')).toLatin1().toStdString());
        const QColor silver(0xC0, 0xC0, 0xC0);
        // Disabled wins over selected, and selected wins over shaded: a disabled shaded entry is
        // silver, while a selected shaded one takes the list's colour slot 5 (highlight).
        QColor background = option->palette.color(QPalette::Button);
        if (!(option->state & State_Enabled))
            background = silver;
        else if (option->state & State_Selected)
            background = m_list ? m_list->GetColor(5) : option->palette.color(QPalette::Highlight);
        else if (action->property("shaded").toBool())
            background = silver;
        painter->save();
        painter->fillRect(option->rect, background);
        QFont font = item->font;
        font.setBold(true);
        painter->setFont(font);
        const QFontMetrics metrics(font);
        // The text area is inset 5 pixels on the left and 5 plus a quarter of the reserved
        // shortcut width on the right; a reserved width of 40 gives a right inset of 15.
        const QRect text = option->rect.adjusted(5, 0, -(5 + item->reservedShortcutWidth / 4), 0);
        int x = text.left();
        // Each run starts where the previous one ended, advanced by its width in the bold font, so
        // the differently coloured parts of a caption sit side by side.
        for (const Menu::LabelRun& run : face.label) {
            const QString letters = QString::fromLatin1(run.text.c_str());
            painter->setPen(m_list ? m_list->GetColor(run.slot) : option->palette.color(QPalette::Text));
            painter->drawText(QRect(x, text.top(), text.right() - x, text.height()),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, letters);
            x += metrics.horizontalAdvance(letters);
        }
        if (!face.right.empty()) {
            // With a submenu, the right text stops one line-height short of the edge, leaving the
            // square where the arrow is drawn below.
            const int arrowRoom = action->menu() ? metrics.height() : 0;
            painter->setPen(face.rightIsCount ? QColor(0x00, 0x80, 0xFF) : QColor(Qt::black));
            painter->drawText(text.adjusted(0, 0, -arrowRoom, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                QString::fromLatin1(face.right.c_str()));
        }
        if (action->menu()) {
            // The option is copied so the arrow gets its own square at the right edge without
            // changing the rectangle the caller passed.
            QStyleOption arrow = *option;
            arrow.rect = QRect(option->rect.right() - metrics.height(), option->rect.top(), metrics.height(),
                option->rect.height());
            QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
        }
        // Balances the save above, so the pen and font set for the entry do not leak into the next
        // item's drawing.
        painter->restore();
    }

private:
    const TWordsListBox* m_list;
};

// The style is parented to the menu so it is deleted with it, since QWidget::setStyle does not
// take ownership of the style.
QMenu* NewMenu(QWidget* parent, const TWordsListBox* list)
{
    auto* menu = new QMenu(parent);
    auto* style = new ListMenuStyle(list);
    style->setParent(menu);
    menu->setStyle(style);
    return menu;
}

// The shown text is what ShownText makes of the caption, while the raw caption goes into the
// action's data, where the style and the click handler read it.
QString MenuText(const std::string& caption)
{
    return QString::fromLatin1(Menu::ShownText(caption).c_str());
}

// Recursive: a separator entry adds a separator, an entry with members becomes a styled submenu
// filled with them, and any other entry becomes an action.
void AddEntry(TWordsListBox* list, QMenu* menu, const Menu::Entry& entry)
{
    if (entry.separator) {
        menu->addSeparator();
        return;
    }
    if (!entry.members.empty()) {
        QMenu* group = NewMenu(menu, list);
        group->setTitle(MenuText(entry.caption));
        group->menuAction()->setProperty("shaded", entry.shaded);
        // A submenu title carries tag -1 and is never connected to the click handler; the caption
        // is stored only so the style can draw it.
        group->menuAction()->setData(QVariantList { -1, QString::fromLatin1(entry.caption.c_str()) });
        menu->addMenu(group);
        for (const Menu::Entry& member : entry.members)
            AddEntry(list, group, member);
        return;
    }
    QAction* action = menu->addAction(MenuText(entry.caption));
    action->setEnabled(entry.enabled);
    action->setProperty("shaded", entry.shaded);
    action->setData(QVariantList { entry.tag, QString::fromLatin1(entry.caption.c_str()) });
    // The list is the connection's context, so the connection ends with the list; the action
    // itself is passed so the handler reads its tag and caption.
    QObject::connect(action, &QAction::triggered, list, [list, action] { list->PopupMenuItemsClick(action); });
}

} // namespace

QMenu* TWordsListBox::PopupMenu()
{
    // Made once, as a child of the list, and reused; only its entries are rebuilt each time it
    // opens.
    if (!m_popup_menu) {
        m_popup_menu = NewMenu(this, this);
        m_popup_menu->setObjectName(objectName() + QStringLiteral("_menu"));
        // Every way of opening the menu (a right click, a quick-menu button)
        // shows it built from the list as it is now.
        connect(m_popup_menu, &QMenu::aboutToShow, this, [this] { OnShowMenu(this); });
    }
    return m_popup_menu;
}

Menu::State TWordsListBox::MenuState()
{
    Menu::State s;
    const sonorith::WordItems& items = m_list.Items();
    for (std::size_t r = 0; r < items.Count(); ++r) {
        s.itemTexts.push_back(items.Row(r).text);
        s.selected.push_back(items.Row(r).selected);
    }
    s.itemIndex = items.GetItemIndex();
    s.otherWordsEmpty = items.OtherWords().empty();
    s.hasSoundKeys = !items.GetVowelConsonantSound().empty();
    s.displayPatterns = m_display_patterns;
    s.grouped = m_list.GetGrouped();
    s.currentFormat = m_list.GetCurrentFormat();
    s.lastFormat = m_list.GetLastFormat();
    // The pattern formats are taken even for an empty menu: taking them
    // rewrites the pattern file.
    const std::vector<std::string> formats = m_list.ListPatterns();
    // With no rows and no other words, no counts are made; otherwise each format costs a
    // CountWords over the current file on every opening of the menu.
    if (!s.itemTexts.empty() || !s.otherWordsEmpty) {
        const std::string file = m_list.GetCurrentFile();
        for (const std::string& format : formats)
            s.patterns.emplace_back(format, m_list.CountWords(file, format));
    }
    return s;
}

void TWordsListBox::OnShowMenu(QObject* sender)
{
    // Only this list's own menu is rebuilt; a call naming any other sender does nothing.
    if (sender != this)
        return;
    QMenu* menu = PopupMenu();
    // clear() frees the actions but not the submenus of the pattern groups.
    for (QMenu* group : menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        group->deleteLater();
    // The old entries go before the new ones are built from a fresh MenuState, so counts and
    // shading match the list at the moment of opening.
    menu->clear();
    for (const Menu::Entry& entry : Menu::Build(MenuState()))
        AddEntry(this, menu, entry);
}

void TWordsListBox::PopupMenuItemsClick(QAction* item)
{
    if (!item)
        return;
    const QVariantList data = item->data().toList();
    // Actions not made by AddEntry have no two-element data and are ignored.
    if (data.size() != 2)
        return;
    const int tag = data[0].toInt();
    // The '&' marks are removed so the caption compares equal to the caption texts and pattern
    // formats it was built from.
    const std::string caption = data[1].toString().remove(QLatin1Char('&')).toLatin1().toStdString();
    const std::string keys = GetVowelConsonantSoundString();
    // The command depends on the tag and on whether sound keys are set, so the same tag may run a
    // different command.
    switch (Menu::CommandOf(tag, !GetVowelConsonantSound().empty())) {
    case Menu::Command::None:
        break;
    case Menu::Command::ShowAll:
        EnableAllWords();
        break;
    case Menu::Command::HideAll:
        DisableAllWords();
        break;
    case Menu::Command::ToggleSelected:
        DeleteInsertWords();
        break;
    case Menu::Command::AddSelected:
        CopyingFiles();
        break;
    case Menu::Command::PlayAll:
        StartPlayingWords(0);
        break;
    case Menu::Command::PlaySelected:
        StartPlayingWords(3);
        break;
    case Menu::Command::PlaySound:
        StartPlayingWords(2);
        break;
    case Menu::Command::Stop:
        // The word being played keeps its highlight.
        m_playing = false;
        break;
    case Menu::Command::PreviousGroup:
        PreGroup();
        // The clients are told the sound keys and the format that became current after the group
        // move.
        SendClientCommand(Menu::ListWordsLink(keys, GetCurrentFormat()));
        break;
    case Menu::Command::NextGroup:
        NxtGroup();
        SendClientCommand(Menu::ListWordsLink(keys, GetCurrentFormat()));
        break;
    case Menu::Command::Grouping:
        if (caption == Menu::CaptionText(Menu::kGroupAll)) {
            GroupWords(true);
            SendClientCommand(Menu::ListWordsLink(keys, "group_words"));
        } else {
            GroupWords(false);
            SendClientCommand(Menu::ListWordsLink(keys, "ungroup_words"));
        }
        break;
    case Menu::Command::Pattern:
        // A caption ending in "End" lists the last format again; any other caption is a pattern
        // format listed and played directly.
        if (caption.size() >= 3 && caption.compare(caption.size() - 3, 3, "End") == 0) {
            ShowLastFormat();
        } else {
            // The count after the format does not change what it selects.
            ListWords(GetCurrentFile(), caption, GetGrouped(), true);
            SendClientCommand(Menu::ListWordsLink(keys, caption));
        }
        break;
    }
}

void TWordsListBox::ShowLastFormat()
{
    const std::string last = GetLastFormat();
    // With no last format, nothing is listed.
    if (!last.empty())
        ListWords(GetCurrentFile(), last, GetGrouped(), true);
}

void TWordsListBox::CopyingFiles()
{
    const sonorith::WordItems& items = m_list.Items();
    // An item index below zero means no row is current; the learner is told to choose a word
    // first.
    if (items.GetItemIndex() < 0) {
        sonorith::ShowErrorBox(
            this, QStringLiteral("Please select a word you want to add to your learning list first."));
        return;
    }
    const std::string user = m_list.GetUserName();
    // The user name becomes a folder of the target path, so a rejected name stops the copy before
    // any file is touched.
    if (!sonorith::IsSafePathComponent(user)) {
        sonorith::ShowErrorBox(this, QStringLiteral("The learning list cannot be written for this user name."));
        return;
    }
    // The target is the program folder, then the user name, then "Sounds".
    const std::string target = sonorith::JoinPath(sonorith::JoinPath(m_list.GetProgramFolder(), user), "Sounds");
    std::vector<std::string> names;
    // Every selected row is copied, not only the current item.
    for (std::size_t r = 0; r < items.Count(); ++r) {
        if (items.Row(r).selected)
            names.push_back(Menu::CopyFileName(items.Row(r).text));
    }
    const std::vector<std::string> folders = m_list.GetSoundsDirectories();
    QStringList failed;
    for (const std::string& name : names) {
        // The word becomes a file name: it may not leave its folder.
        if (!sonorith::IsSafePathComponent(name))
            continue;
        // Every sound folder holding the recording is tried, not only the first; each successful
        // copy notifies the observers once.
        for (const std::string& folder : folders) {
            const std::string path = sonorith::SoundFolderIndex::Shared().Find(folder, name);
            // An empty path means the folder lacks the file, and a path outside the folder is
            // skipped as well.
            if (path.empty() || !sonorith::IsInsideFolder(folder, path))
                continue;
            if (!sonorith::CopyRecordingInto(path, target)) {
                // A name can be listed more than once when several folders fail to copy it.
                failed << QString::fromLocal8Bit(name.c_str());
                continue;
            }
            // Observers such as the learning list look at the copy now.
            m_list.Subject().NotifyWordsCopied();
        }
    }
    // Failures are gathered into one message shown after all copies have been tried.
    if (!failed.isEmpty())
        sonorith::ShowErrorBox(this,
            QStringLiteral("These words could not be added to your learning list: ") + failed.join(QStringLiteral(", "))
                + QLatin1Char('.'));
}
