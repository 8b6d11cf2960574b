#!/usr/bin/python3
"""An AT-SPI client that listens to the game as a screen reader does.

Started by the screen reader end-to-end test with the program's process id. It finds the
program's board (the object with the table interface) over AT-SPI, prints "ready", then
prints one JSON line per event a screen reader acts on:
  {"kind": "spoken", "text": ..., "t": ...}   a notification showed (what a reader speaks)
  {"kind": "focus", "role": ..., "name": ..., "description": ..., "t": ...}   an object took
           the focus (a table cell, a menu item, a ship box, the help's text...)
t is the CLOCK_MONOTONIC time in seconds. Commands, one a line on standard input:
  cells    prints {"kind": "cells", "names": [...]}: the 121 cell names as this client sees
           them now (libatspi keeps names it has read until told they changed)
  actions  prints {"kind": "actions", ...}: the actions of cell E5 as a client sees them
  focused  prints {"kind": "focused", "index": ..., "name": ..., "description": ...}: the
           cell that has the focus, read afresh (index row * 11 + column; -1 when none)
  text     prints {"kind": "text", "role": ..., "text": ..., "caret": ...}: the text of the
           object that last took the focus, as a reader's say-all reads it
  quit     ends the client
"""

import json
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def emit(record):
    record.setdefault("t", time.monotonic())
    sys.stdout.write(json.dumps(record, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def find_app(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue
    return None


def is_board(node):
    """The board: the object with the table interface (its role is not table)."""
    return "Table" in node.get_interfaces()


def find_board(node, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if is_board(node):
            return node
        for i in range(node.get_child_count()):
            found = find_board(node.get_child_at_index(i), depth + 1)
            if found is not None:
                return found
    except GLib.Error:
        return None
    return None


class Listener:
    def __init__(self, pid):
        self.pid = pid
        self.table = None
        self.cells = []
        self.focused = None
        self.loop = GLib.MainLoop()

    def on_event(self, event):
        try:
            source = event.source
            if source is None:
                return
            if event.type.startswith("object:state-changed:showing"):
                if event.detail1 == 1 and source.get_role() == Atspi.Role.NOTIFICATION:
                    emit({"kind": "spoken", "text": source.get_name()})
            elif event.type.startswith("object:state-changed:focused"):
                if event.detail1 == 1:
                    self.focused = source
                    emit(
                        {
                            "kind": "focus",
                            "role": source.get_role_name(),
                            "name": source.get_name(),
                            "description": source.get_description(),
                        }
                    )
        except GLib.Error as error:
            emit({"kind": "error", "text": str(error)})

    def find_table(self):
        app = find_app(self.pid)
        if app is None:
            return False
        self.table = find_board(app)
        if self.table is None:
            return False
        self.cells = [self.table.get_child_at_index(i) for i in range(121)]
        return True

    def command(self, line):
        line = line.strip()
        if line == "cells":
            emit({"kind": "cells", "names": [cell.get_name() for cell in self.cells]})
        elif line == "actions":
            cell = self.cells[5 * 11 + 5]
            action = cell.get_action_iface()
            names, bindings, descriptions = [], [], []
            for i in range(action.get_n_actions()):
                names.append(action.get_action_name(i))
                bindings.append(action.get_key_binding(i))
                descriptions.append(action.get_action_description(i))
            emit(
                {
                    "kind": "actions",
                    "names": names,
                    "key_bindings": bindings,
                    "descriptions": descriptions,
                }
            )
        elif line == "focused":
            record = {"kind": "focused", "index": -1, "name": "", "description": ""}
            for index, cell in enumerate(self.cells):
                cell.clear_cache()
                if cell.get_state_set().contains(Atspi.StateType.FOCUSED):
                    record.update(
                        index=index, name=cell.get_name(), description=cell.get_description()
                    )
                    break
            emit(record)
        elif line == "text":
            # What a reader's say-all reads: the focused object's whole text, and its caret.
            source = self.focused
            text = source.get_text_iface() if source is not None else None
            if text is None:
                emit({"kind": "text", "role": "", "text": "", "caret": -1})
            else:
                emit(
                    {
                        "kind": "text",
                        "role": source.get_role_name(),
                        "text": text.get_text(0, text.get_character_count()),
                        "caret": text.get_caret_offset(),
                    }
                )
        elif line == "quit":
            self.loop.quit()

    def on_stdin(self, channel, condition):
        if condition & GLib.IO_IN:
            line = channel.readline()
            if line:
                self.command(line)
                return True
        self.loop.quit()
        return False

    def run(self):
        Atspi.init()
        deadline = time.monotonic() + 20
        while not self.find_table():
            if time.monotonic() > deadline:
                emit({"kind": "error", "text": "no table of the program over AT-SPI"})
                return 1
            time.sleep(0.2)
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in ("object:state-changed:showing", "object:state-changed:focused"):
            self.listener.register(kind)
        # A screen reader also listens to these; they keep libatspi's names fresh.
        for kind in ("object:property-change:accessible-name",
                     "object:property-change:accessible-description"):
            self.listener.register(kind)
        channel = GLib.IOChannel.unix_new(sys.stdin.fileno())
        GLib.io_add_watch(channel, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, self.on_stdin)
        # Let the program learn of the listeners before anything is pressed.
        GLib.timeout_add(300, lambda: emit({"kind": "ready"}) and False)
        self.loop.run()
        return 0


if __name__ == "__main__":
    sys.exit(Listener(int(sys.argv[1])).run())
