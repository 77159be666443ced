"""What a screen reader reads of the programs over the AT-SPI bus: the reader (libatspi, as
Orca uses it) and the table of checks bus_session.py runs.

A check gets the reader and the program's application object; it drives the program with the
keys an operator presses (synthesised through the registry, as assistive technology does),
waits for proof on the bus within a bound, and fails with what the bus said instead."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EVENT_BOUND = 20.0  # seconds for the program to answer a key or a change on the bus

KEY_TAB = 0xFF09
KEY_RIGHT = 0xFF53
KEY_DOWN = 0xFF54
KEY_HOME = 0xFF50
KEY_RETURN = 0xFF0D
KEY_F6 = 0xFFC3
KEY_CONTROL = 0xFFE3
KEY_SHIFT = 0xFFE1
KEY_W = 0x77
KEY_2 = 0x32
MASK_SHIFT = 1
MASK_CONTROL = 4
MASK_ALT = 8


class Event:
    """One event as it reached the reader, with what it named at that moment."""

    def __init__(self, event):
        self.type = event.type
        self.source = event.source
        self.detail1 = event.detail1
        self.any_data = event.any_data
        self.role = safe(lambda: event.source.get_role_name(), "?")
        self.name = safe(lambda: event.source.get_name(), "?")
        # Read now, as the role and the name are: read when the events are printed, an object
        # that has gone since (a message box answered) read "?", as if the event had come for
        # an object already gone.
        self.data = describe(self.any_data) if isinstance(self.any_data, Atspi.Accessible) \
            else self.any_data

    def __repr__(self):
        return "%s %d [%s %r] %r" % (self.type, self.detail1, self.role, self.name, self.data)


def safe(call, fallback):
    try:
        return call()
    except GLib.Error:
        return fallback


def describe(accessible):
    return "%s %r" % (safe(lambda: accessible.get_role_name(), "?"),
                      safe(lambda: accessible.get_name(), "?"))


class Reader:
    """libatspi in this process, listening to every object, focus and window event."""

    def __init__(self):
        Atspi.init()
        self.events = []
        self._listener = Atspi.EventListener.new(lambda e: self.events.append(Event(e)))
        for kind in ("object:", "focus:", "window:"):
            self._listener.register(kind)

    def wait_for(self, what, condition, bound=EVENT_BOUND):
        """Runs libatspi's event loop, as a screen reader does, until condition() gives
        something true, and returns it; fails after `bound`. Inside the loop libatspi answers
        names and states from its cache, which only the program's events keep up to date, so
        a condition reads what a screen reader would read."""
        end = time.monotonic() + bound
        outcome = {}

        def poll():
            try:
                result = condition()
            except Exception as error:  # ends the loop; raised again below
                outcome["error"] = error
                result = None
            if result or "error" in outcome or time.monotonic() > end:
                outcome["result"] = result
                Atspi.event_quit()
                return False
            return True

        GLib.timeout_add(20, poll)
        Atspi.event_main()
        if "error" in outcome:
            raise outcome["error"]
        if not outcome.get("result"):
            raise AssertionError("%s: not seen within %d s; events:\n  %s" % (
                what, bound, "\n  ".join(repr(e) for e in self.events[-40:])))
        return outcome["result"]

    def read(self, call):
        """What call() reads inside the event loop, from libatspi's cache as a screen reader
        reads it."""
        return self.wait_for("a read", lambda: [call()])[0]

    def wait_for_application(self, pid, bound):
        def find():
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and safe(app.get_process_id, -1) == pid:
                    return app
            return None
        return self.wait_for("the program on the bus", find, bound)

    def take_events(self):
        events, self.events = self.events, []
        return events

    # The operator's keys, through the registry's keyboard (XTest on the program's display).
    def press(self, keysym, modifiers=0):
        if modifiers:
            Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.LOCKMODIFIERS)
        Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
        if modifiers:
            Atspi.generate_keyboard_event(modifiers, None, Atspi.KeySynthType.UNLOCKMODIFIERS)

    def dump(self, app):
        def walk(accessible, depth):
            if depth > 40:
                return
            states = accessible.get_state_set()
            flags = [s.value_nick for s in (
                Atspi.StateType.FOCUSED, Atspi.StateType.SHOWING, Atspi.StateType.SELECTED,
                Atspi.StateType.CHECKED, Atspi.StateType.EDITABLE, Atspi.StateType.READ_ONLY,
                Atspi.StateType.IS_DEFAULT) if states.contains(s)]
            if not states.contains(Atspi.StateType.SENSITIVE):
                flags.append("insensitive")
            description = accessible.get_description()
            if description:
                flags.append("description=%r" % description)
            relations = []
            for relation in accessible.get_relation_set() or []:
                targets = [describe(relation.get_target(i))
                           for i in range(relation.get_n_targets())]
                relations.append("%s->%s" % (relation.get_relation_type().value_nick, targets))
            text = ""
            iface = accessible.get_text_iface()
            if iface is not None:
                text = " text=%r" % iface.get_text(0, -1)
            print("%s%s %s%s %s" % ("  " * depth, describe(accessible), flags, text,
                                    " ".join(relations)))
            for i in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(i)
                if child is not None:
                    walk(child, depth + 1)
        walk(app, 0)
        for event in self.events:
            print("event:", event)


def children(accessible):
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield child


def find_all(accessible, predicate, depth=0):
    """Every descendant that matches, in tree order."""
    found = []
    if depth > 40:
        return found
    for child in children(accessible):
        if predicate(child):
            found.append(child)
        found.extend(find_all(child, predicate, depth + 1))
    return found


def showing(accessible):
    return accessible.get_state_set().contains(Atspi.StateType.SHOWING)


def labels_of(accessible):
    """The names of the objects that label `accessible` (its labelled-by relation)."""
    names = []
    for relation in accessible.get_relation_set() or []:
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names.extend(relation.get_target(i).get_name()
                         for i in range(relation.get_n_targets()))
    return names


def module_window(app, title):
    windows = find_all(app, lambda a: a.get_role() == Atspi.Role.FRAME and
                       a.get_name() == title)
    assert windows, "no window %r on the bus" % title
    return windows[0]


def focus_on(reader, accessible, what):
    """Gives `accessible` the focus as assistive technology does and waits for its event."""
    assert accessible.get_component_iface().grab_focus(), "%s takes no focus" % what
    reader.wait_for("the focus event of " + what, lambda: any(
        e.type.startswith("object:state-changed:focused") and e.detail1 == 1 and
        e.source == accessible for e in reader.events))


def tavix_ch3_combo(reader, app):
    """The Tavix window's combo box labelled "Ch 3", read as one of its items, and the item
    after that one."""
    tavix = module_window(app, "Tavix[1]")
    combos = find_all(tavix, lambda a: a.get_role() == Atspi.Role.COMBO_BOX and showing(a) and
                      labels_of(a) == ["Ch 3"])
    assert len(combos) == 1, "one combo box labelled 'Ch 3' is showing, not %d" % len(combos)
    combo = combos[0]
    items = [item.get_name() for item in find_all(combo, lambda a: a.get_role() ==
                                                  Atspi.Role.LIST_ITEM)]
    value = reader.read(combo.get_name)
    assert value in items, "'Ch 3' reads %r, which is none of its items %s" % (value, items)
    return combo, items[items.index(value) + 1]


def check_combo_value_readable(reader, app):
    """A template combo box is read as its value, labelled by its label, and a change of its
    value is announced with the new value."""
    combo, expected = tavix_ch3_combo(reader, app)

    focus_on(reader, combo, "'Ch 3'")
    reader.take_events()
    reader.press(KEY_DOWN)
    announced = reader.wait_for("the new value announced", lambda: [
        e for e in reader.events if e.source == combo and
        e.type == "object:property-change:accessible-name"])
    assert announced[-1].any_data == expected, \
        "the change announced %r, not the new value %r" % (announced[-1].any_data, expected)
    now = reader.read(combo.get_name)
    assert now == expected, "'Ch 3' reads %r after the change, not %r" % (now, expected)
    assert labels_of(combo) == ["Ch 3"], "the label is lost after the change: %s" % labels_of(
        combo)


def check_combo_pick_read_on_return(reader, app):
    """A value picked in a template combo's drop-down with Return is told before the focus
    returns to the combo box, so the focus reads the new value, not the one it replaces."""
    combo, expected = tavix_ch3_combo(reader, app)

    focus_on(reader, combo, "'Ch 3'")
    reader.take_events()
    reader.press(KEY_DOWN, MASK_ALT)
    reader.press(KEY_DOWN)
    reader.wait_for("the next item highlighted in the drop-down", lambda: any(
        e.name == expected and e.source != combo for e in focus_events(reader.events)))
    reader.take_events()
    reader.press(KEY_RETURN)
    reader.wait_for("the focus back on the combo box", lambda: any(
        e.source == combo for e in focus_events(reader.events)))
    events = reader.take_events()
    back = max(i for i, e in enumerate(events) if e.type.startswith("focus:") and
               e.source == combo)
    renamed = [i for i, e in enumerate(events) if e.source == combo and
               e.type == "object:property-change:accessible-name" and e.any_data == expected]
    said = [e for e in events if e.source == combo]
    assert renamed and renamed[0] < back, \
        "the new value %r was not told before the focus returned: %s" % (expected, said)
    assert events[back].name == expected, \
        "the focus returned to %r, not to the new value %r" % (events[back].name, expected)


def focus_events(events):
    return [e for e in events if e.type.startswith("focus:")]


def window_of(accessible):
    """The innermost frame around `accessible` (a module window or the main window)."""
    while accessible is not None:
        if accessible.get_role() == Atspi.Role.FRAME:
            return accessible
        accessible = accessible.get_parent()
    return None


def press_until_focus(reader, keysym, modifiers, count, what):
    """Presses a key `count` times, each time waiting for the focus event it brings, and
    returns every focus event in between: the last focus event proves that all that the
    earlier keys sent has arrived."""
    reader.take_events()
    for n in range(count):
        reader.press(keysym, modifiers)
        reader.wait_for("%s: the focus event of key %d" % (what, n + 1),
                        lambda: len(focus_events(reader.events)) >= n + 1)
    return reader.take_events()


def check_tab_focus_once(reader, app):
    """Tab and Shift+Tab between a page's controls and the window's own send one focus event
    each, for the control: none for the module window's frame."""
    tavix = module_window(app, "Tavix[1]")
    last = find_all(tavix, lambda a: a.get_role() == Atspi.Role.CHECK_BOX and showing(a) and
                    a.get_name() == "Ch 8: Link to Ch1")
    assert len(last) == 1, "the Frequency page's last control is not showing once"
    focus_on(reader, last[0], "the page's last control")
    names = [(e.role, e.name) for e in focus_events(
        press_until_focus(reader, KEY_TAB, 0, 2, "Tab"))]
    # The Resolution group is one Tab stop, entered on its checked button (the instrument
    # holds 24 bits).
    assert names == [("page tab list", names[0][1]), ("radio button", "24 bits")], \
        "Tab from the page's last control announced %s" % names
    names = [(e.role, e.name) for e in focus_events(
        press_until_focus(reader, KEY_TAB, MASK_SHIFT, 2, "Shift+Tab"))]
    assert names == [("page tab list", names[0][1]), ("check box", "Ch 8: Link to Ch1")], \
        "Shift+Tab back to the page announced %s" % names


def switch_windows(reader, keys, leaving, entering, how, from_menu=False):
    """Switches module windows by `keys` (a list of (keysym, modifiers)) and asserts that the
    window entered is announced, then the control that takes the focus there, and nothing of
    the window left. A menu that closes gives the focus back to where it was before anything
    is chosen (`from_menu`): that control may be read first."""
    reader.take_events()
    for keysym, modifiers in keys:
        reader.press(keysym, modifiers)
    reader.wait_for(how + ": the focus of a control in the window entered", lambda: any(
        e.source != entering and window_of(e.source) == entering
        for e in focus_events(reader.events)))
    events = [e for e in focus_events(reader.take_events())
              if window_of(e.source) in (leaving, entering)]
    sources = [(e.role, e.name) for e in events]
    if from_menu and events and window_of(events[0].source) == leaving:
        events = events[1:]
    assert [e for e in events if window_of(e.source) == leaving] == [], \
        "%s: the window left was announced: %s" % (how, sources)
    assert len(events) == 2 and events[0].source == entering, \
        "%s: not the window, then its control: %s" % (how, sources)


def check_window_switch_announced(reader, app):
    """Ctrl+F6 and the Window menu announce the module window they go to before the control
    that takes the focus there, and nothing of the window they leave."""
    tavix = module_window(app, "Tavix[1]")
    kintor = module_window(app, "Kintor[2]")
    radio = find_all(tavix, lambda a: a.get_role() == Atspi.Role.RADIO_BUTTON and
                     a.get_name() == "20 bits")
    focus_on(reader, radio[0], "'20 bits'")
    switch_windows(reader, [(KEY_F6, MASK_CONTROL)], tavix, kintor, "Ctrl+F6")
    # Window > 2 Tavix[1] (the windows are listed in the order they opened): the menu comes
    # with Alt+W, the item with 2.
    switch_windows(reader, [(KEY_W, MASK_ALT), (KEY_2, 0)], kintor, tavix, "the Window menu",
                   from_menu=True)


def check_tab_list_name_follows_page(reader, app):
    """The page tab list reads the page it shows, not the first one."""
    tavix = module_window(app, "Tavix[1]")
    tabs = find_all(tavix, lambda a: a.get_role() == Atspi.Role.PAGE_TAB_LIST)
    assert len(tabs) == 1, "one page tab list in Tavix[1], not %d" % len(tabs)
    name = reader.read(tabs[0].get_name)
    assert name == "Frequency", "the tab list reads %r" % name
    focus_on(reader, tabs[0], "the page tab list")
    reader.press(KEY_RIGHT)
    reader.wait_for("the Amplitude page shown", lambda: any(
        showing(p) for p in find_all(tavix, lambda a: a.get_role() == Atspi.Role.PANEL and
                                     a.get_name() == "Amplitude")))
    reader.wait_for("the tab list named after the Amplitude page",
                    lambda: tabs[0].get_name() == "Amplitude")


def check_frame_title_follows_window(reader, app):
    """The main window's title, which names the active module window, reads the new title
    after a window switch."""
    frames = [w for w in children(app) if w.get_role() == Atspi.Role.FRAME]
    assert len(frames) == 1, "one main window on the bus, not %d" % len(frames)
    title = reader.read(frames[0].get_name)
    assert title == "Corvane - Tavix[1]", "the main window reads %r" % title
    tavix = module_window(app, "Tavix[1]")
    focus_on(reader, find_all(tavix, lambda a: a.get_role() == Atspi.Role.PUSH_BUTTON and
                              a.get_name() == "OK")[0], "Tavix's OK")
    reader.press(KEY_F6, MASK_CONTROL)
    reader.wait_for("the main window's title naming Kintor[2]",
                    lambda: frames[0].get_name() == "Corvane - Kintor[2]")


def states_of(accessible):
    states = accessible.get_state_set()
    return {s.value_nick for s in (Atspi.StateType.EDITABLE, Atspi.StateType.READ_ONLY)
            if states.contains(s)}


def check_read_only_field_not_editable(reader, app):
    """A read-only field (the utilities' folder) says read-only and not editable, so a screen
    reader does not call it editable; its text still reads. A field that takes typing (a part
    of the address) says editable."""
    fields = find_all(app, lambda a: a.get_role() == Atspi.Role.TEXT and showing(a))
    folders = [f for f in fields if f.get_name().endswith(" directory")]
    assert len(folders) == 1, "one folder field is showing, not %s" % [
        describe(f) for f in fields]
    folder = folders[0]
    states = reader.read(lambda: states_of(folder))
    assert states == {"read-only"}, "the folder field says %s" % sorted(states)
    text = reader.read(lambda: folder.get_text_iface().get_text(0, -1))
    assert text, "the folder field's text does not read"
    parts = [f for f in fields if f.get_name().startswith("IP Address part")]
    assert parts, "no part of the address is showing"
    states = reader.read(lambda: states_of(parts[0]))
    assert states == {"editable"}, "%s says %s" % (parts[0].get_name(), sorted(states))


def fresh_states(accessible):
    """What the program says of `accessible` now, not what libatspi kept from earlier."""
    accessible.clear_cache()
    return accessible.get_state_set()


def check_address_focus_on_part_only(reader, app):
    """The IP-address control with the focus in its first part: that part is the one object
    that says focused, not the control around it as well."""
    parts = find_all(app, lambda a: a.get_role() == Atspi.Role.TEXT and showing(a) and
                     a.get_name().endswith("part 1 of 4"))
    assert len(parts) == 1, "one address's first part is showing, not %d" % len(parts)
    part = parts[0]
    # A program as shipped may set its first focus before its bridge is up, so the focus is
    # read from the part itself rather than from its event.
    reader.wait_for("the focus in the address's first part", lambda: fresh_states(
        part).contains(Atspi.StateType.FOCUSED))
    control = part.get_parent()
    focused = [describe(a) for a in [control] + list(children(control))
               if fresh_states(a).contains(Atspi.StateType.FOCUSED)]
    assert focused == [describe(part)], "focused in the address: %s" % focused


def check_list_move_focus_once(reader, app):
    """A move in Drenlo's file list, in the mode it shows, sends one focus event, for the item
    the operator sees, read by its file name: none from the hidden view of another mode, and
    none for a column other than the name."""
    views = find_all(app, lambda a: a.get_name() == "Files" and showing(a))
    assert len(views) == 1, "one file list is showing, not %s" % [describe(v) for v in views]
    view = views[0]
    # The program gave the list the focus before it said ready; what that sent is in before the
    # first key.
    reader.wait_for("the focus in the file list", lambda: any(
        e.type.startswith("focus:") and view in (e.source, e.source.get_parent())
        for e in reader.events))
    # Large icons flow left to right, the report runs down.
    key = KEY_RIGHT if view.get_role() == Atspi.Role.LIST else KEY_DOWN
    events = focus_events(press_until_focus(reader, key, 0, 2, "a move"))
    said = [(e.role, e.name) for e in events]
    assert [name for _, name in said] == ["BARS-100.CMP", "LINE UP.PST"], \
        "two moves from A.DNL announced %s" % said
    for event in events:
        assert event.source.get_parent() == view and showing(event.source), \
            "%s is not an item of the list shown" % describe(event.source)


def file_list(reader, app):
    """The file list shown, once the focus the program gave it before it said ready is in, and
    the key that moves to the next file in its mode (large icons flow left to right, the report
    runs down)."""
    views = find_all(app, lambda a: a.get_name() == "Files" and showing(a))
    assert len(views) == 1, "one file list is showing, not %s" % [describe(v) for v in views]
    view = views[0]
    reader.wait_for("the focus in the file list", lambda: any(
        e.type.startswith("focus:") and view in (e.source, e.source.get_parent())
        for e in reader.events))
    return view, KEY_RIGHT if view.get_role() == Atspi.Role.LIST else KEY_DOWN


def focus_names_until(reader, view, name):
    """Waits for the focus event of the list's item `name` and returns the names of every
    focus event up to it."""
    reader.wait_for("the focus event of " + name, lambda: any(
        e.source.get_parent() == view and e.name == name for e in focus_events(reader.events)))
    return [e.name for e in focus_events(reader.take_events())]


def check_list_tab_announces_item(reader, app):
    """Tab from the folder tree into Drenlo's file list announces the list, then its current
    item by its file name, once: the item the keys act on, not the list alone."""
    view, next_key = file_list(reader, app)
    tree = find_all(app, lambda a: a.get_role() == Atspi.Role.TREE and
                    a.get_name() == "Folders" and showing(a))
    assert len(tree) == 1, "one folder tree is showing, not %d" % len(tree)
    # The tree's interface takes no focus from a reader: Shift+Tab goes there, as an operator
    # goes.
    reader.take_events()
    reader.press(KEY_TAB, MASK_SHIFT)
    reader.wait_for("the focus of the folder tree", lambda: any(
        e.source == tree[0] for e in focus_events(reader.events)))
    reader.take_events()
    reader.press(KEY_TAB)
    reader.wait_for("the focus of the file list", lambda: any(
        e.source == view for e in focus_events(reader.events)))
    # The next file's event proves that all Tab sent has arrived.
    reader.press(next_key)
    said = focus_names_until(reader, view, "BARS-100.CMP")
    assert said == ["Files", "A.DNL", "BARS-100.CMP"], \
        "Tab into the list, then a move, announced %s" % said


def check_list_home_announces_item(reader, app):
    """Home on the item that is current already announces that item, as a move does."""
    view, next_key = file_list(reader, app)
    reader.take_events()
    reader.press(KEY_HOME)
    reader.press(next_key)
    said = focus_names_until(reader, view, "BARS-100.CMP")
    assert said == ["A.DNL", "BARS-100.CMP"], "Home on A.DNL, then a move, announced %s" % said


CHECKS = {
    "combo_value_readable": check_combo_value_readable,
    "combo_pick_read_on_return": check_combo_pick_read_on_return,
    "tab_focus_once": check_tab_focus_once,
    "window_switch_announced": check_window_switch_announced,
    "tab_list_name_follows_page": check_tab_list_name_follows_page,
    "frame_title_follows_window": check_frame_title_follows_window,
    "read_only_field_not_editable": check_read_only_field_not_editable,
    "list_move_focus_once": check_list_move_focus_once,
    "list_tab_announces_item": check_list_tab_announces_item,
    "list_home_announces_item": check_list_home_announces_item,
    "address_focus_on_part_only": check_address_focus_on_part_only,
}
