#include "platform/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ControlsHost.h"

namespace platform::detail {

namespace {

constexpr char kAccessibleAs[] = "platformAccessibleAs";
// kQtDefault: unmarked
enum AccessibleAs {
    kQtDefault = 0,
    kAlert,
    kTemplateButton,
    kTemplateCombo,
    kSpinButton,
    kPanel,
    kComboLabel,
    kReadOnlyEdit
};
constexpr char kComboLabelName[] = "platformAccessibleLabel";

QAccessible::Role RoleOf(const QAbstractButton* button) {
    if (qobject_cast<const QRadioButton*>(button) != nullptr)
        return QAccessible::RadioButton;
    if (qobject_cast<const QCheckBox*>(button) != nullptr)
        return QAccessible::CheckBox;
    return QAccessible::Button;
}

class TemplateButton : public QAccessibleWidget {
public:
    explicit TemplateButton(QAbstractButton* button) : QAccessibleWidget(button, RoleOf(button)) {}

    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = ControlsHost::WithoutAccessKeys(Button()->text());
        } else if (t == QAccessible::Accelerator) {
            text = QKeySequence::mnemonic(Button()->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton* button = Button();
        state.checkable = button->isCheckable();
        state.checked = button->isChecked();
        if (const auto* box = qobject_cast<const QCheckBox*>(button))
            state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        state.pressed = button->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(button))
            state.defaultButton = push->isDefault();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled())
            names << (Button()->isCheckable() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != pressAction() && action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Clicked after the call returns, so that a box the click opens never holds the
        // assistive technology that asked; a disabled button ignores it, as it does the mouse.
        if (widget()->isEnabled())
            Button()->animateClick();
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The label of a template combo box, as the target of the combo's labelled-by relation: the
// bridge sends a combo box's name with every change of its value, so the name must be the
// value and the label must live elsewhere. Its object is a plain child of the combo box, so the
// interface goes with the combo box; it reads the name the dialog gave the combo box.
class ComboLabel : public QAccessibleInterface {
public:
    explicit ComboLabel(QObject* label) : m_label(label) {}

    bool isValid() const override { return m_label != nullptr && Combo() != nullptr; }
    QObject* object() const override { return m_label; }
    QWindow* window() const override {
        QAccessibleInterface* combo = ComboInterface();
        return combo != nullptr ? combo->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        if ((match & QAccessible::Labelled) != 0)
            if (QAccessibleInterface* combo = ComboInterface())
                found.append({combo, QAccessible::Labelled});
        return found;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Beside the combo box, as a label in the dialog is, though no child of its parent.
    QAccessibleInterface* parent() const override {
        QAccessibleInterface* combo = ComboInterface();
        return combo != nullptr ? combo->parent() : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || Combo() == nullptr)
            return QString();
        return Combo()->accessibleName();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return QRect(); }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QComboBox* combo = Combo();
        state.invisible = combo == nullptr || !combo->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    QComboBox* Combo() const {
        return m_label != nullptr ? qobject_cast<QComboBox*>(m_label->parent()) : nullptr;
    }
    QAccessibleInterface* ComboInterface() const {
        return Combo() != nullptr ? QAccessible::queryAccessibleInterface(Combo()) : nullptr;
    }

    QPointer<QObject> m_label;
};

// As Qt's own combo box interface on Linux: the name is the value shown, as the bridge reads
// and announces a combo box by its name only (it offers no text, value or selected child for
// it); the label the dialog gave the widget is told by the labelled-by relation.
class TemplateCombo : public QAccessibleWidget {
public:
    explicit TemplateCombo(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    int childCount() const override { return Combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Combo()->view());
        if (index == 1 && Combo()->isEditable())
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr)
            return -1;
        if (child->object() == Combo()->view())
            return 0;
        if (Combo()->isEditable() && child->object() == Combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found =
            QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) != 0 && !Combo()->accessibleName().isEmpty())
            if (QObject* label =
                    Combo()->findChild<QObject*>(kComboLabelName, Qt::FindDirectChildrenOnly))
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(label))
                    found.prepend({i, QAccessible::Label});
        return found;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Combo()->view()->isVisible();
        state.editable = Combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (Combo()->view()->isVisible())
            Combo()->hidePopup();
        else
            Combo()->showPopup();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// A panel holds controls; it is focused only when it holds the keyboard focus itself. Qt counts
// a widget focused whenever the widget its focus goes on to has it, so the IP-address control
// said focused beside its first part, and two objects on the bus claimed the focus.
class Panel : public QAccessibleWidget {
public:
    explicit Panel(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Grouping) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }
};

// A read-only field, as the system's read-only edit is read: its text can be read, selected and
// copied, and it says it is read-only and not editable. Qt 6.4's own interface for a line edit
// reports it editable whatever it takes, and a screen reader says "editable" first.
class ReadOnlyEdit : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReadOnlyEdit(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value && Shown())
            return Edit()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface, over what the field shows.
    QString text(int startOffset, int endOffset) const override {
        if (!Shown() || startOffset > endOffset)
            return QString();
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return Shown() ? int(Edit()->text().size()) : 0; }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText())
            return;
        *startOffset = Edit()->selectionStart();
        *endOffset = *startOffset + Edit()->selectionLength();
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    // Measured from the cursor the field draws, so a text scrolled sideways is placed right.
    QRect characterRect(int offset) const override {
        const QString shown = text(offset, offset + 1);
        if (shown.isEmpty())
            return QRect();
        const QLineEdit* edit = Edit();
        const QFontMetrics metrics(edit->font());
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QString all = edit->text();
        const int x = cursor.x() + metrics.horizontalAdvance(all.left(offset)) -
                      metrics.horizontalAdvance(all.left(edit->cursorPosition()));
        const QRect r(x, cursor.y(), metrics.horizontalAdvance(shown), metrics.height());
        return QRect(edit->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }
    // A field has one look for all its text.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    bool Shown() const { return Edit()->echoMode() == QLineEdit::Normal; }
};

// Return in a combo box's drop-down: Qt's drop-down closes first, so the focus went back to
// the combo box while it still showed the old value, and a screen reader read that value; the
// new one followed as a change of name. The item picked is made current here, before the
// drop-down sees the key, so the change is told first and the focus returns to the new value.
// Qt's pick that follows finds it current and tells no second change.
class PickBeforeClose : public QObject {
public:
    explicit PickBeforeClose(QComboBox* combo) : QObject(combo), m_combo(combo) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const QAbstractItemView* view = m_combo->view();
        const QModelIndex picked = view->currentIndex();
        if (view->isVisible() && picked.isValid() && (picked.flags() & Qt::ItemIsEnabled) &&
            picked.parent() == m_combo->rootModelIndex() && picked.row() != m_combo->currentIndex())
            m_combo->setCurrentIndex(picked.row());
        return false;  // the drop-down closes and tells of the pick as before
    }

private:
    QComboBox* m_combo;
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
    if (object != nullptr && object->property(kAccessibleAs).toInt() == kComboLabel)
        return new ComboLabel(object);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    switch (widget->property(kAccessibleAs).toInt()) {
        case kAlert:
            return new QAccessibleWidget(widget, QAccessible::AlertMessage);
        case kTemplateButton:
            return new TemplateButton(static_cast<QAbstractButton*>(widget));
        case kTemplateCombo:
            return new TemplateCombo(static_cast<QComboBox*>(widget));
        case kSpinButton:
            return new QAccessibleWidget(widget, QAccessible::SpinBox);
        case kPanel:
            return new Panel(widget);
        case kReadOnlyEdit:
            return new ReadOnlyEdit(static_cast<QLineEdit*>(widget));
        default:
            return nullptr;
    }
}

void MarkAs(QWidget* widget, AccessibleAs as) {
    QAccessible::installFactory(&MakeInterface);  // a factory installed is kept
    // The interface Qt made while it constructed the widget goes; the next query makes ours.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    widget->setProperty(kAccessibleAs, static_cast<int>(as));
}

}  // namespace

void AccessibleAsAlert(QWidget* box) {
    MarkAs(box, kAlert);
}

void AccessibleAsTemplateButton(QAbstractButton* button) {
    MarkAs(button, kTemplateButton);
}

void AccessibleAsTemplateCombo(QComboBox* combo) {
    MarkAs(combo, kTemplateCombo);
    auto* label = new QObject(combo);
    label->setObjectName(kComboLabelName);
    label->setProperty(kAccessibleAs, static_cast<int>(kComboLabel));
    // Installed after the drop-down's own filter, so it sees the key first.
    combo->view()->installEventFilter(new PickBeforeClose(combo));
}

void AccessibleAsReadOnlyEdit(QLineEdit* edit) {
    MarkAs(edit, kReadOnlyEdit);
}

void AccessibleAsSpinButton(QWidget* arrows) {
    MarkAs(arrows, kSpinButton);
}

void AccessibleAsPanel(QWidget* panel) {
    MarkAs(panel, kPanel);
}

void SetWindowTitleTold(QWidget* window, const QString& title) {
    if (window->windowTitle() == title)
        return;
    window->setWindowTitle(title);
    QAccessibleEvent renamed(window, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

}  // namespace platform::detail
