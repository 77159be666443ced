// What assistive technology is told about the layer's own widgets where Qt's default would
// mislead it (internal to the layer).
//
// A message box is our own dialog, which Qt would announce as an empty dialog; it is an alert.
//
// Qt's own interface for a button takes a radio button that is not auto-exclusive (the host
// keeps radio groups by WS_GROUP, not by parent widget) for a check box, and its toggle action
// flips the button without a click, so the owner never hears of the change. A button built
// from a dialog template is shown for what it is instead, and its press and toggle actions
// both click it, as the mouse does, so the host raises BN_CLICKED to its owner.
//
// A combo box built from a template keeps its label as the widget's accessible name, but is
// read as Qt's own combo boxes are on Linux: named by the value it shows, labelled by its label.
// The Linux bridge offers a combo box's name only (no text, value or selected child) and sends
// that name when the value changes, so a combo named by its label never says its value.
//
// A read-only single-line edit says it is read-only and not editable (Qt 6.4's interface says
// both, and a screen reader says "editable"); its text reads as before.
//
// The arrows of an up-down control are a spin button. An IP-address control (one field made
// of parts), a page of a tab control and the tab control's display area are panels, not
// frames or dialogs, and a panel is focused only when it holds the focus itself, not when its
// focus goes on to a part.
//
// Qt makes a widget's interface while the widget is being constructed; these calls replace
// it, so call them once the widget is built and before it is shown.
#pragma once

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QString;
class QWidget;

namespace platform::detail {

void AccessibleAsAlert(QWidget* box);
void AccessibleAsTemplateButton(QAbstractButton* button);
void AccessibleAsTemplateCombo(QComboBox* combo);
void AccessibleAsReadOnlyEdit(QLineEdit* edit);
void AccessibleAsSpinButton(QWidget* arrows);
void AccessibleAsPanel(QWidget* panel);

// Sets a window's title and, when it changed, tells assistive technology, which Qt does not:
// a screen reader kept reading the title the window had when it first read it.
void SetWindowTitleTold(QWidget* window, const QString& title);

}  // namespace platform::detail
