// The keys that open a context menu from the keyboard: the Menu key and, as on Windows,
// Shift+F10.
//
// Qt turns the Menu key into a context-menu event of reason Keyboard for the focused widget,
// placed on it; Shift+F10 is made into the same event here. Such an event travels like a
// right click's: a widget with a context menu of its own opens it, others pass it to the
// window around them. The list and tree controls answer it as a right click on their focused
// item (ListCtrl.h, TreeCtrl.h).
//
// The layer's windows install this for the application when they are made; installing it
// again does nothing.
#pragma once

namespace platform {

void InstallContextMenuKeys();

}  // namespace platform
