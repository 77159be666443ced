// How the operator sees a field: drawn as the system draws a read-only edit, on the background
// of the dialog it lies in, or in the colour of a field that takes typing.
#pragma once

#include <QPalette>
#include <QWidget>

namespace testsupport {

inline bool DrawnAsReadOnly(const QWidget* field) {
    if (field == nullptr || field->parentWidget() == nullptr)
        return false;
    return field->palette().color(QPalette::Base) ==
           field->parentWidget()->palette().color(QPalette::Window);
}

}  // namespace testsupport
