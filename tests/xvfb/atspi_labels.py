#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints the text of every label of an application's windows, one a line, as assistive
# technologies read them over AT-SPI: python3 atspi_labels.py APPLICATION [WINDOW]
# (WINDOW: only the window of that title). Exit 1 when the application is not found.
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def labels(node, depth=0):
    if node is None or depth > 30:
        return
    try:
        role = node.get_role()
        if role == Atspi.Role.LABEL:
            yield node.get_name()
        for i in range(node.get_child_count()):
            yield from labels(node.get_child_at_index(i), depth + 1)
    except gi.repository.GLib.Error:
        return


def main():
    application, window = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != application:
            continue
        for j in range(app.get_child_count()):
            frame = app.get_child_at_index(j)
            if window is None or frame.get_name() == window:
                for text in labels(frame):
                    print(text)
        return 0
    return 1


sys.exit(main())
