#!/usr/bin/env python3
"""A screen reader's walk through the accessibility bus (AT-SPI), driven by tree_on_bus.

    read_tree.py <program's process id> <message box text>

Once the program's window is on the bus, listens for its tree changes, then waits for the journal grid's context menu to
open: the program must announce it as a new child, and walking down from the desktop must
find it with its items. Then the same for the message box. Exit 0 when everything was
found as expected, 1 otherwise, 77 when this machine cannot read the bus.
"""
import sys
import time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as missing:
    print(f"cannot read the accessibility bus: {missing}", file=sys.stderr)
    sys.exit(77)

WAIT_SECONDS = 30

MENU = [
    ("popup menu", "Sales Journal"),
    ("menu item", "Copy"),
    ("menu item", "Export to CSV…"),
    ("separator", ""),
    ("menu item", "Post Unposted…"),
]


def message_box(text):
    return [
        ("alert", "Quillmere Accounting"),
        ("image", "Question"),
        ("label", text),
        ("push button", "Yes"),
        ("push button", "No"),
    ]


def heard(accessible):
    """(role, name) of the object and all below it that a reader meets, in the tree's order."""
    out = []
    role = accessible.get_role_name()
    name = accessible.get_name() or ""
    plain = role in ("filler", "panel", "frame") and not name
    if not plain:
        out.append((role, name))
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            out.extend(heard(child))
    return out


def program(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def pump(seconds):
    """Lets the bus's events arrive for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for_child(pid, role, name):
    """The program's child of this role and name, found by walking down from the desktop."""
    seen = []
    end = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < end:
        app = program(pid)
        if app is not None:
            app.clear_cache()
            seen = []
            for i in range(app.get_child_count()):
                child = app.get_child_at_index(i)
                if child is None:
                    continue
                seen.append((child.get_role_name(), child.get_name()))
                if seen[-1] == (role, name):
                    return child
        pump(0.2)
    print(f"no {role} named {name!r} among the program's children {seen}", file=sys.stderr)
    return None


def main():
    pid = int(sys.argv[1])
    box_text = sys.argv[2]
    added = []
    events = []

    def on_children_changed(event):
        events.append((event.type, event.source.get_role_name() if event.source else None,
                       event.any_data.get_name() if event.any_data else None))
        if event.type.startswith("object:children-changed:add") and event.any_data is not None:
            if event.source is not None and event.source.get_role_name() == "application":
                added.append((event.any_data.get_role_name(), event.any_data.get_name()))

    # The program learns of a listener that comes after it is on the bus; it does not ask
    # for the listeners already there when its bridge starts late.
    if wait_for_child(pid, "frame", "Quillmere Accounting") is None:
        return 1
    listener = Atspi.EventListener.new(on_children_changed)
    listener.register("object:children-changed")
    print("listening", flush=True)

    ok = True
    menu = wait_for_child(pid, *MENU[0])
    if menu is None:
        return 1
    if heard(menu) != MENU:
        print(f"the menu is heard as {heard(menu)}, not {MENU}", file=sys.stderr)
        ok = False
    end = time.monotonic() + WAIT_SECONDS
    while MENU[0] not in added and time.monotonic() < end:
        pump(0.1)
    if MENU[0] not in added:
        print(f"the program did not announce its menu as a new child: {added} {events}", file=sys.stderr)
        ok = False
    print("menu read", flush=True)

    expected = message_box(box_text)
    box = wait_for_child(pid, *expected[0])
    if box is None:
        return 1
    if heard(box) != expected:
        print(f"the message box is heard as {heard(box)}, not {expected}", file=sys.stderr)
        ok = False
    print("message box read", flush=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
