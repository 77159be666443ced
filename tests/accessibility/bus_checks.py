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
KEY_DOWN = 0xFF54
KEY_F6 = 0xFFC3
KEY_CONTROL = 0xFFE3
KEY_SHIFT = 0xFFE1
MASK_SHIFT = 1
MASK_CONTROL = 4


class Event:
    """One event as it reached the reader, with what it named at that moment."""

    def __init__(self, event):
        self.type = event.type
        self.source = event.source
        self.detail1 = event.detail1
        self.any_data = event.any_data
        self.role = safe(lambda: event.source.get_role_name(), "?")
        self.name = safe(lambda: event.source.get_name(), "?")

    def __repr__(self):
        data = self.any_data
        if isinstance(data, Atspi.Accessible):
            data = describe(data)
        return "%s %d [%s %r] %r" % (self.type, self.detail1, self.role, self.name, data)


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
        # The loop wakes at least this often, so that every wait checks its bound.
        GLib.timeout_add(50, lambda: True)

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        context.iteration(True)

    def wait_for(self, what, condition, bound=EVENT_BOUND):
        """Pumps events until condition() gives something true; fails after `bound`."""
        end = time.monotonic() + bound
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() > end:
                raise AssertionError("%s: not seen within %d s; events:\n  %s" % (
                    what, bound, "\n  ".join(repr(e) for e in self.events[-40:])))
            self.pump()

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
            flags = [s.value_nick for s in (Atspi.StateType.FOCUSED, Atspi.StateType.SHOWING,
                                            Atspi.StateType.SELECTED)
                     if states.contains(s)]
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


def check_combo_value_readable(reader, app):
    """A template combo box is read as its value, labelled by its label, and a change of its
    value is announced with the new value."""
    tavix = module_window(app, "Tavix[1]")
    combos = find_all(tavix, lambda a: a.get_role() == Atspi.Role.COMBO_BOX and showing(a) and
                      labels_of(a) == ["Ch 3"])
    assert len(combos) == 1, "one combo box labelled 'Ch 3' is showing, not %d" % len(combos)
    combo = combos[0]
    items = [item.get_name() for item in find_all(combo, lambda a: a.get_role() ==
                                                  Atspi.Role.LIST_ITEM)]
    value = combo.get_name()
    assert value in items, "'Ch 3' reads %r, which is none of its items %s" % (value, items)
    expected = items[items.index(value) + 1]

    focus_on(reader, combo, "'Ch 3'")
    reader.take_events()
    reader.press(KEY_DOWN)
    announced = reader.wait_for("the new value announced", lambda: [
        e for e in reader.events if e.source == combo and
        e.type == "object:property-change:accessible-name"])
    assert announced[-1].any_data == expected, \
        "the change announced %r, not the new value %r" % (announced[-1].any_data, expected)
    assert combo.get_name() == expected, "'Ch 3' reads %r after the change, not %r" % (
        combo.get_name(), expected)
    assert labels_of(combo) == ["Ch 3"], "the label is lost after the change: %s" % labels_of(
        combo)


CHECKS = {
    "combo_value_readable": check_combo_value_readable,
}
