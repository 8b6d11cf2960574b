#!/usr/bin/env python3
"""A whole game played by keys at a person's pace, the way a blind player who follows hints
plays it: only from what Orca says.

    orca_game.py --language english|french --log ORCA_DEBUG_LOG --timeline TIMELINE
                 [--pause 1] [--max-keys 400]

Run by orca_speech.sh inside its X server, with Orca and the program running and the
program's window focused. Every other round the player looks around (an arrow along the
row, an arrow to another row), then presses H; Orca says the square the cursor went to and
the hint's reason, which ends on what the square is ("E4 is water", "E4 est un navire"),
and the player marks it so (W/S, in French E/N). H again when the reason gave the cursor's
square no verdict. The game ends when Orca says it is won or lost. Each key is written to
the timeline ("HH:MM:SS.nnnnnnnnn KIND KEY") for orca_speech.py; the exit status is 0 for a
won game, 1 for a lost one, 2 when the keys ran out.
"""
import argparse
import datetime
import re
import subprocess
import sys
import time

# The text runs to the last quote before Orca's settings: it may hold quotes ("de l'eau").
SPEECH = re.compile(
    r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?(?:\{.*\}|None)?\s*$")
SQUARE = r"[A-J](?:10|[1-9])"
# What a square's name says: "E4 empty", "E4 vide", "E4 given ship"...
FOCUS = re.compile(rf"^({SQUARE}) (?:empty|water|ship|given ship|vide|eau|navire|navire donné)\.?$")
WON = ("Game won", "Partie gagnée")
LOST = ("Game lost", "Partie perdue")


def verdict_on(text, square):
    """'water', 'ship' or None: what the hint's text says of `square`."""
    said = re.compile(
        rf"(?:^|[^A-J0-9]){square}(?:(?:, | and | et ){SQUARE})*"
        r" (?:is|are|est|sont) (water|a ship|ships|de l'eau|un navire|des navires)\b")
    m = said.search(text)
    if not m:
        return None
    return "water" if m.group(1) in ("water", "de l'eau") else "ship"


class Orca:
    """What Orca has said so far, read from its debug log as it grows."""

    def __init__(self, path):
        self.file = open(path, encoding="utf-8", errors="replace")
        self.file.seek(0, 2)
        self.pending = ""

    def new_lines(self):
        said = []
        chunk = self.file.read()
        if not chunk:
            return said
        self.pending += chunk
        *lines, self.pending = self.pending.split("\n")
        for line in lines:
            m = SPEECH.match(line)
            if m:
                said.append(m.group(1))
        return said


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--language", choices=["english", "french"], required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--timeline", required=True)
    parser.add_argument("--pause", type=float, default=1.0)
    parser.add_argument("--max-keys", type=int, default=400)
    args = parser.parse_args()
    marks = {"water": "w", "ship": "s"} if args.language == "english" else \
        {"water": "e", "ship": "n"}

    orca = Orca(args.log)
    timeline = open(args.timeline, "a", encoding="utf-8")
    heard = []  # every utterance since the game began
    cursor = None
    keys = 0

    def listen(seconds):
        """Reads what Orca says for `seconds`; the cursor's square is the last one named."""
        nonlocal cursor
        said = []
        end = time.monotonic() + seconds
        while True:
            for text in orca.new_lines():
                said.append(text)
                heard.append(text)
                m = FOCUS.match(text)
                if m:
                    cursor = m.group(1)
            if time.monotonic() >= end:
                return said
            time.sleep(0.05)

    def press(kind, key):
        nonlocal keys
        keys += 1
        stamp = datetime.datetime.now().strftime("%H:%M:%S.%f") + "000"
        timeline.write(f"{stamp} {kind} {key}\n")
        timeline.flush()
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        return listen(args.pause)

    def ended():
        return next((e for e in WON + LOST if any(e in t for t in heard)), None)

    press("first", "Right")
    hints = 0
    round_ = 0
    while keys < args.max_keys and not ended():
        round_ += 1
        if round_ % 2 == 0 and cursor:
            # A look around: along the row, then to another row, away from the edges.
            press("along", "Left" if cursor[0] == "J" else "Right")
            if ended():
                break
            press("row", "Up" if cursor[1:] == "10" else "Down")
        verdict = None
        for _ in range(3):
            said = press("hint", "h")
            hints += 1
            # The reason may come after the pause: wait for it a while longer.
            waited = 0.0
            while not any(verdict_on(t, SQUARE) for t in said) and waited < 3.0:
                said += listen(0.25)
                waited += 0.25
            verdict = next((v for v in (verdict_on(t, cursor) for t in said if cursor) if v),
                           None)
            if verdict or ended():
                break
        if ended():
            break
        if not verdict:
            print(f"no verdict for {cursor} after three H: {said}", file=sys.stderr)
            break
        press("mark", marks[verdict])
    # The last word may come after the last key.
    listen(3)
    end = ended()
    stamp = datetime.datetime.now().strftime("%H:%M:%S.%f") + "000"
    timeline.write(f"{stamp} end -\n")
    print(f"{keys} keys, {hints} H, {'not ended' if not end else 'heard: ' + end}")
    if end in WON:
        return 0
    return 1 if end else 2


if __name__ == "__main__":
    sys.exit(main())
