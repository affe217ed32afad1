"""Calls the board's table interface over the accessibility bus with rows, columns and
indexes outside the board, as any client may, and prints each answer. Exits 1 when the
program left the bus (it ended) or when an answer names a cell or has text.
    atspi_table_calls.py APPLICATION-NAME"""
import sys

import pyatspi

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from atspi_tree import find_application  # noqa: E402


def find_table(node):
    if node.getRoleName() == "table":
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = find_table(child) if child is not None else None
        if found is not None:
            return found
    return None


app = find_application(sys.argv[1])
table = find_table(app) if app is not None else None
if table is None:
    print("no table on the bus", file=sys.stderr)
    sys.exit(1)
t = table.queryTable()
calls = [
    ("getRowExtentAt(-1, -1)", lambda: t.getRowExtentAt(-1, -1)),
    ("getColumnExtentAt(0, 4)", lambda: t.getColumnExtentAt(0, 4)),
    ("isSelected(9, 9)", lambda: t.isSelected(9, 9)),
    ("getRowColumnExtentsAtIndex(99)", lambda: t.getRowColumnExtentsAtIndex(99)),
    ("getRowColumnExtentsAtIndex(-1)", lambda: t.getRowColumnExtentsAtIndex(-1)),
    ("getRowDescription(-1)", lambda: t.getRowDescription(-1)),
    ("getRowDescription(99)", lambda: t.getRowDescription(99)),
    ("getRowDescription(2147483647)", lambda: t.getRowDescription(2147483647)),
    ("getColumnDescription(-2147483648)", lambda: t.getColumnDescription(-2147483648)),
    ("getAccessibleAt(4, 0)", lambda: t.getAccessibleAt(4, 0)),
    ("getIndexAt(-1, 7)", lambda: t.getIndexAt(-1, 7)),
    ("getRowAtIndex(99)", lambda: t.getRowAtIndex(99)),
    ("getColumnAtIndex(-5)", lambda: t.getColumnAtIndex(-5)),
]
bad = False
for name, call in calls:
    try:
        answer = call()
    except Exception as error:  # a refused call is an answer too
        answer = f"refused ({type(error).__name__})"
    print(f"{name} -> {answer!r}")
    if "Description" in name and answer not in ("", None) and not str(answer).startswith("refused"):
        bad = True
    if name.startswith("getAccessibleAt") and answer is not None and not str(answer).startswith("refused"):
        if answer.name or answer.getRoleName() == "table cell":
            bad = True
# Still there: the program answers a plain question.
if t.nRows != 4 or t.nColumns != 4:
    print("the table no longer answers", file=sys.stderr)
    sys.exit(1)
sys.exit(1 if bad else 0)
