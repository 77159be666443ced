#include "platform/ContextMenuKeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

class ShiftF10 : public QObject {
public:
    explicit ShiftF10(QObject* application) : QObject(application) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return false;
        // An open menu has the keyboard; it takes the key itself.
        if (QApplication::activePopupWidget() != nullptr)
            return false;
        // The key's first receiver is the focused widget (or the window, when none has focus).
        auto* target = static_cast<QWidget*>(watched);
        if (!target->isEnabled())
            return true;
        // Where Qt puts the Menu key's menu: at the text cursor, else the widget's middle.
        const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at),
                               key->modifiers());
        QApplication::sendEvent(target, &menu);
        return true;
    }
};

}  // namespace

void InstallContextMenuKeys() {
    static QPointer<ShiftF10> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (installed != nullptr || application == nullptr)
        return;
    installed = new ShiftF10(application);
    application->installEventFilter(installed);
}

}  // namespace platform
