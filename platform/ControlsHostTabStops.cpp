// Tab stops and the arrow keys of radio groups, as the Windows dialog manager gives them to
// windows built from templates.
#include <QAbstractButton>
#include <QKeyEvent>
#include <functional>
#include <utility>

#include "platform/ControlsHost.h"

namespace platform {

namespace {

// Whether Tab stops at a widget. Clicks and the program still give it the focus.
void SetTabFocus(QWidget* w, bool tabStop) {
    const int policy = w->focusPolicy();
    const int wanted = tabStop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus);
    if (wanted != policy)
        w->setFocusPolicy(static_cast<Qt::FocusPolicy>(wanted));
}

// The arrow keys on a radio button move within its group (Windows' dialog manager), instead of
// Qt's move to the next widget of the window. +1: Down or Right, -1: Up or Left.
class RadioArrows : public QObject {
public:
    RadioArrows(QObject* parent, std::function<void(int)> move)
        : QObject(parent), m_move(std::move(move)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                switch (key->key()) {
                    case Qt::Key_Down:
                    case Qt::Key_Right:
                        m_move(+1);
                        return true;
                    case Qt::Key_Up:
                    case Qt::Key_Left:
                        m_move(-1);
                        return true;
                    default:
                        break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> m_move;
};

}  // namespace

void ControlsHost::ApplyTabStops() {
    // Tab stops where the template puts them (WS_TABSTOP). Every part of a control leaves the
    // chain with it (the fields of an address); a radio group follows its checked button.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        Control& c = m_controls[i];
        if (c.kind == ControlKind::RadioButton) {
            RadioTabStops(i);
        } else if ((c.style & WS_TABSTOP) == 0) {
            SetTabFocus(c.widget, false);
            for (QWidget* part : c.widget->findChildren<QWidget*>()) SetTabFocus(part, false);
        }
    }
}

void ControlsHost::WireRadioKeys(Control& control) {
    const int id = control.id;
    auto* button = static_cast<QAbstractButton*>(control.widget.data());
    // However a button gets checked (operator, program, data exchange), Tab enters its group
    // there.
    QObject::connect(button, &QAbstractButton::toggled, button, [this, id] {
        if (Control* c = Find(id))
            RadioTabStops(static_cast<size_t>(c - m_controls.data()));
    });
    button->installEventFilter(new RadioArrows(button, [this, id](int step) {
        if (Control* c = Find(id))
            RadioArrow(*c, step);
    }));
}

size_t ControlsHost::RadioGroupBegin(size_t index) const {
    while (index > 0 && (m_controls[index].style & WS_GROUP) == 0) --index;
    return index;
}

void ControlsHost::RadioTabStops(size_t index) {
    // Qt's own radio groups (auto-exclusive buttons, exclusive button groups) would do this, but
    // they group by parent widget, refuse to leave a group with nothing checked and move the
    // arrows by position on screen: the groups here are the template's (WS_GROUP).
    const size_t begin = RadioGroupBegin(index);
    const size_t end = static_cast<size_t>(RadioGroupEnd(index));
    bool anyChecked = false;
    for (size_t i = begin; i < end; ++i)
        if (m_controls[i].kind == ControlKind::RadioButton && m_controls[i].widget != nullptr)
            anyChecked |= static_cast<QAbstractButton*>(m_controls[i].widget.data())->isChecked();
    for (size_t i = begin; i < end; ++i) {
        const Control& c = m_controls[i];
        if (c.kind != ControlKind::RadioButton || c.widget == nullptr)
            continue;
        const bool checked = static_cast<QAbstractButton*>(c.widget.data())->isChecked();
        SetTabFocus(c.widget, anyChecked ? checked : (c.style & WS_TABSTOP) != 0);
    }
}

void ControlsHost::RadioArrow(Control& control, int step) {
    const size_t index = static_cast<size_t>(&control - m_controls.data());
    const size_t begin = RadioGroupBegin(index);
    const size_t count = static_cast<size_t>(RadioGroupEnd(index)) - begin;
    for (size_t n = 1; n < count; ++n) {
        const size_t i = begin + (index - begin + (step > 0 ? n : count - n)) % count;
        Control& next = m_controls[i];
        if (next.kind != ControlKind::RadioButton || !OperatorCanUse(&next))
            continue;
        auto* button = static_cast<QAbstractButton*>(next.widget.data());
        button->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Arriving by the keyboard at a button not yet checked chooses it, as a click does. The
        // focus moves first, so that an owner moving it in answer to the click has the last say.
        if (!button->isChecked())
            button->click();
        return;
    }
}

bool ControlsHost::IsTabStop(int id) const {
    const Control* c = Find(id);
    if (c == nullptr)
        return false;
    if (c->kind == ControlKind::RadioButton)
        return (c->widget->focusPolicy() & Qt::TabFocus) != 0;
    return (c->style & WS_TABSTOP) != 0;
}

}  // namespace platform
