#include "platform/DialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include "platform/ControlsHost.h"
#include "platform/ControlsTab.h"
#include "platform/FormView.h"
#include "platform/Wnd.h"

namespace platform {

namespace detail {

namespace {

int DefaultButtonId(const DialogTemplate& dialogTemplate) {
    for (const ControlTemplate& c : dialogTemplate.controls)
        if (c.kind == ControlKind::DefPushButton)
            return c.id;
    return IDOK;
}

int TabControlId(const DialogTemplate& dialogTemplate) {
    for (const ControlTemplate& c : dialogTemplate.controls)
        if (c.kind == ControlKind::Tab)
            return c.id;
    return 0;
}

// The form view a widget lies in, through the dialogs (pages) between them; null when it lies
// in none.
CFormView* FormAround(QWidget* widget) {
    while (widget != nullptr) {
        CWnd* wnd = CWnd::FromWidget(widget);
        if (wnd == nullptr || wnd->GetWidget() == nullptr)
            return nullptr;
        if (auto* form = dynamic_cast<CFormView*>(wnd))
            return form;
        if (wnd->GetWidget()->isWindow())
            return nullptr;
        widget = wnd->GetWidget()->parentWidget();
    }
    return nullptr;
}

// +1 for the next page, -1 for the previous one, 0 for any other key.
int PageStep(const QKeyEvent* key) {
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const bool controlShift = modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    switch (key->key()) {
        case Qt::Key_Tab:
            return control ? 1 : (controlShift ? -1 : 0);
        case Qt::Key_Backtab:
            return controlShift || control ? -1 : 0;
        case Qt::Key_PageDown:
            return control ? 1 : 0;
        case Qt::Key_PageUp:
            return control ? -1 : 0;
        default:
            return 0;
    }
}

void StepPage(CFormView& form, int step) {
    const int tabId = TabControlId(form.BuiltTemplate());
    const int count = form.GetTabCount(tabId);
    if (count <= 1)
        return;
    const int current = form.GetTabCurSel(tabId);
    const int next = current < 0 ? 0 : (current + step + count) % count;
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (!form.ChooseTab(tabId, next))
        return;
    // The control that had the focus went with its page: the tabs take it, as the place the
    // operator is at.
    if (focus.isNull() || !focus->isVisible())
        if (auto* tab = dynamic_cast<ControlsTab*>(form.GetDlgItem(tabId)))
            tab->TabBar()->setFocus(Qt::TabFocusReason);
}

class FormKeys : public QObject {
public:
    explicit FormKeys(QObject* application) : QObject(application) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) ||
            !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // The page keys reach the focused control first; they are the form's before it sees
        // them, and no shortcut of the frame takes them either.
        if (const int step = PageStep(key); step != 0) {
            // A window of its own over the form (a combo box's open list) keeps its keys.
            CFormView* form = FormAround(widget);
            if (form == nullptr || form->GetWidget()->window() != widget->window() ||
                TabControlId(form->BuiltTemplate()) == 0)
                return false;
            if (type == QEvent::ShortcutOverride) {
                // The MDI area takes Ctrl+Tab for its windows in a filter of its own, which may
                // have come after this one; the press that follows is the form's first.
                QCoreApplication::instance()->installEventFilter(this);
                key->accept();
                return true;
            }
            StepPage(*form, step);
            return true;
        }
        // Enter and Escape: what the controls left of them, arriving at the form itself.
        if (type != QEvent::KeyPress)
            return false;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool escape = key->key() == Qt::Key_Escape;
        if (!enter && !escape)
            return false;
        auto* form = dynamic_cast<CFormView*>(CWnd::FromWidget(widget));
        if (form == nullptr || form->GetWidget() != widget)
            return false;
        if (enter)
            PressEnterIn(*form, *form);
        else
            PressEscapeIn(*form, *form);
        return true;
    }
};

}  // namespace

void PressEnterIn(ControlsHost& host, CWnd& owner) {
    // A push button holding the focus is the one Enter presses.
    const int focus = host.GetFocusId();
    int id = DefaultButtonId(host.BuiltTemplate());
    if (focus != 0 && qobject_cast<QPushButton*>(host.GetDlgItem(focus)) != nullptr)
        id = focus;
    if (QWidget* button = host.GetDlgItem(id)) {
        if (!button->isEnabled() || button->isHidden()) {
            QApplication::beep();
            return;
        }
    }
    owner.SendMessage(WM_COMMAND, MakeWParam(id, BN_CLICKED), 0);
}

void PressEscapeIn(ControlsHost& host, CWnd& owner) {
    if (QWidget* cancel = host.GetDlgItem(IDCANCEL))
        if (!cancel->isEnabled())
            return;
    owner.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
}

void InstallFormKeys() {
    static QPointer<FormKeys> installed;
    QCoreApplication* application = QCoreApplication::instance();
    if (installed != nullptr || application == nullptr)
        return;
    installed = new FormKeys(application);
    application->installEventFilter(installed);
}

}  // namespace detail

}  // namespace platform
