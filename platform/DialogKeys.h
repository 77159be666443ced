// The keys the Windows dialog manager gives the windows built from templates (IsDialogMessage),
// for dialogs and form views alike:
//  - Enter presses the push button holding the focus; anywhere else it presses the window's
//    default push button (the template's DEFPUSHBUTTON, IDOK when it has none), and only beeps
//    when that button is disabled or hidden. A control that takes Enter for itself (a window
//    may give one a filter that swallows it) keeps it: the window sees only what the control
//    leaves.
//  - Escape sends IDCANCEL (BN_CLICKED) to the window, unless its IDCANCEL button is disabled;
//    a form view that has a Cancel button of another id takes IDCANCEL as that button.
//  - In a form view with a tab control, Ctrl+Tab and Ctrl+Page Down choose the next tab,
//    Ctrl+Shift+Tab and Ctrl+Page Up the previous one, wrapping around as a property sheet
//    does, with the notifications of the operator's choice. They work wherever the focus is in
//    the form, and the control holding the focus never sees them (a combo box would step its
//    list, a list its items). A focus left on the page that went away goes to the tabs.
#pragma once

namespace platform {

class ControlsHost;
class CWnd;

namespace detail {

// Enter and Escape in the window `owner` whose controls `host` holds.
void PressEnterIn(ControlsHost& host, CWnd& owner);
void PressEscapeIn(ControlsHost& host, CWnd& owner);

// Gives every form view (FormView.h) the keys above; installing again does nothing.
void InstallFormKeys();

}  // namespace detail

}  // namespace platform
