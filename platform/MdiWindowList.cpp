#include "platform/MdiWindowList.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

#include "platform/Menu.h"

namespace platform {

MdiWindowList::MdiWindowList(QMdiArea* area, QMenu* windowMenu, QWidget* frame)
    : QObject(frame), m_area(area), m_menu(windowMenu), m_frame(frame) {
    // The keys belong to the frame wherever the focus is in it, also on a control that would
    // swallow them (a combo box takes every F4); the application's filter sees them first.
    QCoreApplication::instance()->installEventFilter(this);
    if (windowMenu == nullptr)
        return;
    connect(windowMenu, &QMenu::aboutToShow, this, [this] { RefreshMenu(); });
    connect(windowMenu, &QMenu::triggered, this,
            [this](QAction* action) { Activate(WindowFor(ActionId(action))); });
}

bool MdiWindowList::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) ||
        !watched->isWidgetType() || m_frame == nullptr ||
        static_cast<QWidget*>(watched)->window() != m_frame)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool next = key->key() == Qt::Key_F6 && modifiers == Qt::ControlModifier;
    const bool previous =
        key->key() == Qt::Key_F6 && modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    const bool close = key->key() == Qt::Key_F4 && modifiers == Qt::ControlModifier;
    if (!next && !previous && !close)
        return false;
    // Taken as keys of the frame, not as shortcuts: each child's own Close item is bound to
    // Ctrl+F4 too (Qt's child window menu), and two shortcuts on one key both stay idle.
    if (type == QEvent::ShortcutOverride) {
        key->accept();
        return true;
    }
    if (close)
        CloseActive();
    else
        ActivateNext(previous);
    return true;
}

std::vector<QMdiSubWindow*> MdiWindowList::Shown() const {
    std::vector<QMdiSubWindow*> shown;
    if (m_area == nullptr)
        return shown;
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder))
        if (!window->isHidden())
            shown.push_back(window);
    return shown;
}

std::vector<QMdiSubWindow*> MdiWindowList::Listed() const {
    std::vector<QMdiSubWindow*> listed = Shown();
    if (listed.size() > static_cast<size_t>(kMaxListed))
        listed.resize(static_cast<size_t>(kMaxListed));
    return listed;
}

QMdiSubWindow* MdiWindowList::WindowFor(int id) const {
    const std::vector<QMdiSubWindow*> listed = Listed();
    const int index = id - AFX_IDM_FIRST_MDICHILD;
    if (index < 0 || index >= static_cast<int>(listed.size()))
        return nullptr;
    return listed[static_cast<size_t>(index)];
}

QMdiSubWindow* MdiWindowList::Active() const {
    if (m_area == nullptr)
        return nullptr;
    QMdiSubWindow* active = m_area->activeSubWindow();
    return active != nullptr ? active : m_area->currentSubWindow();
}

void MdiWindowList::ActivateNext(bool backwards) {
    const std::vector<QMdiSubWindow*> windows = Shown();
    if (windows.empty())
        return;
    const auto current = std::find(windows.begin(), windows.end(), Active());
    if (current == windows.end()) {
        Activate(windows.front());
        return;
    }
    const size_t count = windows.size();
    const auto from = static_cast<size_t>(current - windows.begin());
    Activate(windows[(from + (backwards ? count - 1 : 1)) % count]);
}

void MdiWindowList::Activate(QMdiSubWindow* target) {
    if (m_area == nullptr || target == nullptr || target == Active())
        return;
    // Assistive technology hears of the window before the control that takes the focus in it.
    // The focus goes there before the area switches windows: the area would otherwise clear
    // the focus of the window it leaves, which Qt reports as a focus event of that window's
    // control, and the control there would be read again.
    QAccessibleEvent announce(target, QAccessible::Focus);
    QAccessible::updateAccessibility(&announce);
    QWidget* focus = target->widget() != nullptr ? target->widget()->focusWidget() : nullptr;
    if (focus != nullptr && focus->isVisibleTo(target) && focus->isEnabled())
        focus->setFocus(Qt::OtherFocusReason);
    m_area->setActiveSubWindow(target);
}

void MdiWindowList::CloseActive() {
    if (QMdiSubWindow* window = Active())
        window->close();
}

void MdiWindowList::RefreshMenu() {
    for (QAction* item : m_items) {
        m_menu->removeAction(item);
        delete item;
    }
    m_items.clear();
    const std::vector<QMdiSubWindow*> listed = Listed();
    if (listed.empty())
        return;
    CMenu menu(m_menu);
    menu.AppendMenu(MF_SEPARATOR);
    m_items.push_back(m_menu->actions().back());
    QMdiSubWindow* active = Active();
    for (size_t i = 0; i < listed.size(); ++i) {
        menu.AppendMenu(MF_STRING, AFX_IDM_FIRST_MDICHILD + static_cast<int>(i));
        QAction* item = m_menu->actions().back();
        // The title as it is (a file name keeps its characters); an '&' in it marks no key.
        QString title = listed[i]->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        item->setText(QString("&%1 %2").arg(i + 1).arg(title));
        // Only the active window's item carries a mark.
        item->setCheckable(listed[i] == active);
        item->setChecked(listed[i] == active);
        m_items.push_back(item);
    }
}

}  // namespace platform
