#!/usr/bin/python3
"""An AT-SPI client that listens to the game as a screen reader does.

Started by the screen reader end-to-end test with the program's process id, or with none
before the program starts (to hear what it says at start-up; "attach" gives the id
later). It listens to every object, window and focus event, as a screen reader does, prints
"ready", then one JSON line per event:
  {"kind": "event", "t": ...}   any event (the test counts them: a screen reader drops
                                events once too many wait for it)
  {"kind": "spoken", "text": ..., "t": ...}   a notification showed (what a reader speaks)
  {"kind": "focus", "role": ..., "name": ..., "description": ..., "t": ...}   an object took
           the focus (a table cell, a menu item, a ship box, the help's text...)
t is the CLOCK_MONOTONIC time in seconds. Commands, one a line on standard input:
  attach PID  finds the board of the program with that process id; prints
              {"kind": "attached"} (or an error)
  cells    prints {"kind": "cells", "names": [...]}: the 121 cell names as this client sees
           them now (libatspi keeps names it has read until told they changed); reads
           their descriptions too
  actions  prints {"kind": "actions", ...}: the actions of cell E5 as a client sees them
  focused  prints {"kind": "focused", "index": ..., "name": ..., "description": ...}: the
           cell that has the focus, read afresh (index row * 11 + column; -1 when none)
  text     prints {"kind": "text", "role": ..., "text": ..., "caret": ...}: the text of the
           object that last took the focus, as a reader's say-all reads it
  menu NAME  does the first action of the program's menu item named NAME (as a reader's
             user can), then prints {"kind": "menu", "t": ...} with the time before it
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
        emit({"kind": "event", "type": event.type})
        try:
            if not (event.type.startswith("object:state-changed:showing")
                    or event.type.startswith("object:state-changed:focused")):
                return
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

    def attach(self):
        deadline = time.monotonic() + 20
        while not self.find_table():
            if time.monotonic() > deadline:
                emit({"kind": "error", "text": "no table of the program over AT-SPI"})
                return False
            time.sleep(0.2)
        return True

    def find_menu_item(self, node, name, depth=0):
        if node is None or depth > 8:
            return None
        try:
            role = node.get_role()
            if role in (Atspi.Role.MENU_ITEM, Atspi.Role.RADIO_MENU_ITEM,
                        Atspi.Role.CHECK_MENU_ITEM) and node.get_name() == name:
                return node
            if is_board(node):
                return None
            for i in range(node.get_child_count()):
                found = self.find_menu_item(node.get_child_at_index(i), name, depth + 1)
                if found is not None:
                    return found
        except GLib.Error:
            return None
        return None

    def command(self, line):
        line = line.strip()
        if line.startswith("attach "):
            self.pid = int(line.split()[1])
            if self.attach():
                emit({"kind": "attached"})
        elif line.startswith("menu "):
            item = self.find_menu_item(find_app(self.pid), line[len("menu "):])
            if item is None:
                emit({"kind": "error", "text": "no menu item " + line[len("menu "):]})
                return
            record = {"kind": "menu", "t": time.monotonic()}
            item.get_action_iface().do_action(0)
            emit(record)
        elif line == "cells":
            # Descriptions too, as a reader going over every square would hear them.
            names = []
            for cell in self.cells:
                names.append(cell.get_name())
                cell.get_description()
            emit({"kind": "cells", "names": names})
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
        if self.pid is not None and not self.attach():
            return 1
        # Every kind, as a screen reader registers for most; the name and description
        # changes among them keep libatspi's names fresh.
        self.listener = Atspi.EventListener.new(self.on_event)
        for kind in ("object:", "window:", "focus:"):
            self.listener.register(kind)
        channel = GLib.IOChannel.unix_new(sys.stdin.fileno())
        GLib.io_add_watch(channel, GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, self.on_stdin)
        # Let the program learn of the listeners before anything is pressed.
        GLib.timeout_add(300, lambda: emit({"kind": "ready"}) and False)
        self.loop.run()
        return 0


if __name__ == "__main__":
    sys.exit(Listener(int(sys.argv[1]) if len(sys.argv) > 1 else None).run())
