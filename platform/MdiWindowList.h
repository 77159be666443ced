// The open windows of an MDI area on its frame's Window menu, and the keys between them, as
// the Windows MDI client gave every multi-document frame:
//  - Each time the Window menu opens, a separator and "&1 <title>" ... "&9 <title>" follow
//    its own items, in the order the windows were opened, the active window checked. The
//    items carry the command ids from AFX_IDM_FIRST_MDICHILD on; choosing one activates its
//    window. Nine are listed at most.
//  - Ctrl+F6 and Ctrl+Shift+F6 activate the next and the previous window in that order,
//    wrapping around; Ctrl+F4 closes the active window the way its close box does, so a
//    window that asks before it closes asks here too.
// Hidden windows are neither listed nor visited.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace platform {

constexpr int AFX_IDM_FIRST_MDICHILD = 0xFF00;

class MdiWindowList : public QObject {
public:
    static constexpr int kMaxListed = 9;

    // The keys work anywhere in `frame` (the top-level window around the area); the list goes
    // on `windowMenu` (may be null: keys only). Owned by `frame`.
    MdiWindowList(QMdiArea* area, QMenu* windowMenu, QWidget* frame);

    // The windows as the menu lists them: the first kMaxListed of Shown().
    std::vector<QMdiSubWindow*> Listed() const;
    // The window of a list item's command id, or null.
    QMdiSubWindow* WindowFor(int id) const;
    // The area's active window, also while the frame itself is not the active window.
    QMdiSubWindow* Active() const;

    void ActivateNext(bool backwards);
    void CloseActive();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The windows shown, in the order the menu and Ctrl+F6 take them: creation order, hidden
    // ones skipped.
    std::vector<QMdiSubWindow*> Shown() const;
    // Makes `window` the active one; assistive technology hears of the window, then of the
    // control that has the focus in it.
    void Activate(QMdiSubWindow* window);
    // Replaces the items of the previous opening with the windows open now.
    void RefreshMenu();

    QPointer<QMdiArea> m_area;
    QPointer<QMenu> m_menu;
    QPointer<QWidget> m_frame;
    std::vector<QAction*> m_items;  // the separator and the window items on the menu now
};

}  // namespace platform
