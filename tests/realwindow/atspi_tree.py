"""Prints the accessible tree of a running program as the desktop's accessibility bus
(AT-SPI) shows it to a screen reader: one line a node, "role: name | description", indented
by depth.   atspi_tree.py APPLICATION-NAME"""
import sys
import time

import pyatspi


def find_application(name, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def show(node, depth):
    print("  " * depth + f"{node.getRoleName()}: {node.name} | {node.description}")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            show(child, depth + 1)


app = find_application(sys.argv[1])
if app is None:
    print(f"no application {sys.argv[1]!r} on the accessibility bus", file=sys.stderr)
    sys.exit(1)
show(app, 0)
