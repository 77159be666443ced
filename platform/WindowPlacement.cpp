#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Wnd.h"

namespace platform {

namespace {

const char* const kPendingFrameSize = "platform.PendingFrameSize";

// What the frame adds to the window; nothing until the window system has framed it.
QSize Decoration(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

// A frame size asked for before the window was framed. The window is sized for it once the
// frame appears: on showing offscreen, with the move that reparenting into the frame brings
// under X11. Without a window manager no frame ever comes and the window keeps the size.
class PendingFrameSize : public QObject {
public:
    PendingFrameSize(QWidget* window, QSize frame) : QObject(window), m_frame(frame) {
        setObjectName(kPendingFrameSize);
        window->installEventFilter(this);
    }

    static void Drop(QWidget* window) {
        delete window->findChild<QObject*>(kPendingFrameSize, Qt::FindDirectChildrenOnly);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const QSize decoration = Decoration(window);
        if (decoration.isNull())
            return false;
        window->removeEventFilter(this);
        // A window maximised meanwhile keeps that; its normal size is what was asked for.
        if (window->windowState() == Qt::WindowNoState)
            window->resize(m_frame - decoration);
        deleteLater();
        return false;
    }

private:
    QSize m_frame;
};

}  // namespace

bool GetWindowPlacement(const CWnd* window, WINDOWPLACEMENT& placement) {
    QWidget* w = window != nullptr ? window->GetWidget() : nullptr;
    if (w == nullptr)
        return false;
    placement.showCmd = w->isMaximized() ? 3 : (w->isMinimized() ? 2 : 1);
    // The normal rectangle, also while maximised, so a restore comes back to it. Qt keeps it
    // without the frame; the frame around it is the decoration the window has now.
    const QRect normal = w->normalGeometry();
    if (normal.isValid() && (w->isMaximized() || w->isMinimized())) {
        const QRect frame = w->frameGeometry();
        const QRect inner = w->geometry();
        placement.rcNormalPosition =
            normal.adjusted(frame.left() - inner.left(), frame.top() - inner.top(),
                            frame.right() - inner.right(), frame.bottom() - inner.bottom());
    } else {
        placement.rcNormalPosition = w->frameGeometry();
    }
    return true;
}

bool SetWindowPlacement(CWnd* window, const WINDOWPLACEMENT& placement) {
    QWidget* w = window != nullptr ? window->GetWidget() : nullptr;
    if (w == nullptr || !placement.rcNormalPosition.isValid())
        return false;
    MoveWindowFrame(w, placement.rcNormalPosition);
    if (placement.showCmd == 3)
        w->showMaximized();
    if (placement.showCmd == 2)
        w->showMinimized();
    return true;
}

QRect GetWindowRect(const CWnd* window) {
    QWidget* w = window != nullptr ? window->GetWidget() : nullptr;
    return w == nullptr ? QRect() : w->frameGeometry();
}

void MoveWindowFrame(QWidget* window, const QRect& frame) {
    if (window == nullptr)
        return;
    PendingFrameSize::Drop(window);
    // A window's position is its frame's corner, also before the frame exists.
    window->move(frame.topLeft());
    const QSize decoration = Decoration(window);
    window->resize(frame.size() - decoration);
    if (decoration.isNull())
        new PendingFrameSize(window, frame.size());
}

bool RectFitsScreen(const QRect& rect, QSize minimum) {
    if (rect.width() < minimum.width() || rect.height() < minimum.height())
        return false;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = rect.intersected(screen->availableGeometry());
        if (shown.width() >= minimum.width() && shown.height() >= minimum.height())
            return true;
    }
    return false;
}

namespace {

bool Usable(const QRect& area) {
    return area.width() > 0 && area.height() > 0;
}

// The rectangle moved into `area` and shrunk to it where it is larger.
QRect ClampInto(const QRect& rect, const QRect& area) {
    const int width = std::min(rect.width(), area.width());
    const int height = std::min(rect.height(), area.height());
    const int x = std::clamp(rect.x(), area.left(), area.left() + area.width() - width);
    const int y = std::clamp(rect.y(), area.top(), area.top() + area.height() - height);
    return QRect(x, y, width, height);
}

}  // namespace

QRect RectInsideArea(const QRect& rect, const std::vector<QRect>& areas, const QRect& primary) {
    QRegion room;
    for (const QRect& area : areas)
        if (Usable(area))
            room += area;
    // Every part of it is on some screen: a window spanning two monitors stays as it was.
    if (!room.isEmpty() && QRegion(rect).subtracted(room).isEmpty())
        return rect;

    QRect best = primary;
    qint64 bestShown = 0;
    QRect bounds;       // of the screens it overlaps
    QRect row, column;  // what those screens share across and down
    for (const QRect& area : areas) {
        const QRect shown = rect.intersected(area);
        if (!Usable(area) || shown.isEmpty())
            continue;
        const qint64 size = qint64{shown.width()} * shown.height();
        if (size > bestShown) {
            best = area;
            bestShown = size;
        }
        if (bounds.isNull()) {
            bounds = row = column = area;
            continue;
        }
        bounds = bounds.united(area);
        row = QRect(
            QPoint(std::min(row.left(), area.left()), std::max(row.top(), area.top())),
            QPoint(std::max(row.right(), area.right()), std::min(row.bottom(), area.bottom())));
        column =
            QRect(QPoint(std::max(column.left(), area.left()), std::min(column.top(), area.top())),
                  QPoint(std::min(column.right(), area.right()),
                         std::max(column.bottom(), area.bottom())));
    }
    // A screen that reports no room (a placeholder while no monitor is attached, or a work area
    // that misses its screen) says nothing of where the window belongs: shrinking to it would
    // leave the window invisible.
    if (!Usable(best))
        return rect;

    // Only what lies off every screen is brought in: across the screens it overlaps where they
    // cover all of the result, else onto the one it overlaps most. Of the results that lie on
    // the screens, the one that keeps most of the window and moves it least wins.
    QRect placed = ClampInto(rect, best);
    auto keeps = [&](const QRect& r) { return qint64{r.width()} * r.height(); };
    auto moves = [&](const QRect& r) {
        return std::abs(qint64{r.x()} - rect.x()) + std::abs(qint64{r.y()} - rect.y());
    };
    for (const QRect& span : {bounds, row, column}) {
        if (!Usable(span))
            continue;
        const QRect candidate = ClampInto(rect, span);
        if (!QRegion(candidate).subtracted(room).isEmpty())
            continue;
        if (keeps(candidate) > keeps(placed) ||
            (keeps(candidate) == keeps(placed) && moves(candidate) < moves(placed)))
            placed = candidate;
    }
    return placed;
}

QRect RectInsideScreen(const QRect& rect) {
    std::vector<QRect> areas;
    for (QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    return RectInsideArea(rect, areas, primary != nullptr ? primary->availableGeometry() : QRect());
}

}  // namespace platform
