// The operator at the keyboard of a Corvane window: the main window is made the active one, a
// control takes the focus as a click on it gives it, and keys are typed where the focus is.
// QTest sends each key's shortcut override, press and release as the window system does, so
// a key goes the whole way: the application's filters, the focused control, and the windows
// around it for what the control leaves.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "tests/support/WaitUntil.h"

namespace corvane::testing {

class KeyboardOperator {
public:
    // The window `inside` lies in becomes the active window, as when the operator works in it.
    static bool Activate(QWidget* inside) {
        QWidget* window = inside->window();
        window->activateWindow();
        return Until([&] { return QApplication::activeWindow() == window; });
    }
    // The control takes the focus; false when it cannot.
    static bool Focus(QWidget* control) {
        if (control == nullptr || !Activate(control))
            return false;
        control->setFocus(Qt::MouseFocusReason);
        return Until([&] { return QApplication::focusWidget() == control; });
    }
    // A key typed where the focus is.
    static void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            focus = QApplication::activeWindow();
        if (focus != nullptr)
            QTest::keyClick(focus, key, modifiers);
    }

    // Pumps events until the condition holds; false when it did not within the wait's bound.
    template <typename Condition>
    static bool Until(Condition condition) {
        return testsupport::WaitUntil([&] {
            QCoreApplication::processEvents();
            return condition();
        });
    }
};

}  // namespace corvane::testing
