"""Prints the accessible tree of a running program as the desktop's accessibility bus
(AT-SPI) shows it to a screen reader: one line a node, "role: name | description", indented
by depth, with " | text: ..." where the node has text and " | not visible" where it is not.   atspi_tree.py APPLICATION-NAME"""
import sys
import time

import pyatspi


def find_applications(name, timeout=20):
    """Every application of that name on the bus: a toolkit loaded beside Qt (GTK, for its
    platform theme) can register one more, with no windows of its own."""
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        found = []
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                found.append(app)
        if found:
            return found
        time.sleep(0.2)
    return []


def find_application(name, timeout=20):
    """The application of that name that has windows (Qt's), or None."""
    apps = find_applications(name, timeout)
    with_windows = [app for app in apps if app.childCount > 0]
    return (with_windows or apps or [None])[0]


def text_of(node):
    """The node's text, as a screen reader's review of the screen reads it; None without one."""
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def show(node, depth):
    line = "  " * depth + f"{node.getRoleName()}: {node.name} | {node.description}"
    text = text_of(node)
    line = line if text is None else f"{line} | text: {text}"
    # What a review of the screen passes over, which reads only what is visible.
    visible = node.getState().contains(pyatspi.STATE_VISIBLE)
    print(line if visible else f"{line} | not visible")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            show(child, depth + 1)


if __name__ == "__main__":
    apps = find_applications(sys.argv[1])
    if not apps:
        print(f"no application {sys.argv[1]!r} on the accessibility bus", file=sys.stderr)
        sys.exit(1)
    for app in apps:
        show(app, 0)
