#!/usr/bin/env python3
"""Seconds of speech per key from Orca's debug log and the harness's timeline.

    orca_speech.py [--language english|french] [--rate 174] [--verbose] ORCA_DEBUG_LOG TIMELINE

Every "SPEECH OUTPUT: '...'" line of the log belongs to the key that caused it: Orca queues
the program's events as they arrive and handles them in turn, sometimes more than a second
later, so an utterance is dated by the arrival of the event Orca was handling when it spoke
(the "Queueing" line of that event), or by Orca's handling of a key press for its echo, and
falls to the last key of the timeline pressed before that date (the timeline holds
"HH:MM:SS.nnnnnnnnn KIND KEY" lines; the log's lines carry Orca's own "HH:MM:SS.ffffff"
stamps from the same clock). Each utterance is timed by synthesising it
with espeak-ng at RATE words a minute (Orca's default rate) into a wave file and reading
its length. speech-dispatcher reads some punctuation aloud at the level Orca asks for
("most"): its own symbol table (symbols.dic of the voice's language) says which, and those
symbols are replaced by their words before timing, as the server does; the others stay as
the text holds them, for espeak-ng to pause on. The voice is English or French after the
utterance's words, the run's language when they say nothing.

Prints every key with what was said, then a table of seconds per kind of key, then whether
"New game, level n" was spoken at start-up, after each F2 and after each level change, and
how many times of how many.
"""
import argparse
import datetime
import functools
import re
import statistics
import subprocess
import sys

# The text, then the voice's name when not the default one, then its settings (a dict).
SPEECH = re.compile(
    r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?(?:\{.*\}|None)?\s*$")
STAMP = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - ")

SYMBOLS = "/usr/share/speech-dispatcher/locale/{}/symbols.dic"
LEVELS = {"none": 0, "some": 1, "most": 2, "char": 3, "all": 3}
FRENCH_WORDS = {
    "vide", "eau", "navire", "colonne", "ligne", "nouvelle", "partie", "niveau", "indice",
    "donné", "trouver", "marqué", "marqués", "gagnée", "perdue", "plateau", "cellule", "menu",
    "facile", "difficile", "langue", "nouveau", "indices", "complète", "à", "était",
}
ENGLISH_WORDS = {
    "empty", "water", "ship", "column", "row", "new", "game", "level", "hint", "given",
    "find", "marked", "won", "lost", "board", "easy", "hard", "language", "clues", "complete",
    "table", "cell", "notification",
}
KINDS = [
    ("first", "first key (cursor shown)"),
    ("along", "arrow along a row"),
    ("row", "arrow to another row"),
    ("mark", "mark (W/S)"),
    ("mark_moves", "mark, the hint moves on"),
    ("hint", "hint (H)"),
    ("new", "New (F2)"),
    ("menu", "menu keys"),
    ("level", "level change (Return)"),
    ("language", "language switch (Return)"),
    ("edge", "arrow against the edge"),
    ("bar", "arrow along the menu bar"),
    ("bar_down", "Down on a command of the bar"),
    ("help", "help opens (F1)"),
    ("paragraph", "Down in the help"),
    ("open", "about window opens"),
    ("back", "Escape back to the board"),
    ("after", "arrow after a close"),
    ("undo", "undo (Ctrl+Z)"),
    ("redo", "redo (Ctrl+Y)"),
    ("fill", "water filled (Space)"),
    ("code", "code copied (Ctrl+C)"),
    ("ask", "open dialog (Ctrl+O)"),
    ("type", "typing in the dialog"),
    ("opened", "code opened (Return)"),
    ("daily", "daily puzzle (Return)"),
]


def clock(text):
    t = datetime.datetime.strptime(text[:15], "%H:%M:%S.%f")
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


def symbol_table(locale):
    """{symbol: (words, level or None)} from the "symbols:" section of a locale's table."""
    table = {}
    try:
        lines = open(SYMBOLS.format(locale), encoding="utf-8").read().splitlines()
    except OSError:
        return table
    section = None
    for line in lines:
        if line.startswith("#") or not line.strip():
            continue
        if line.strip().endswith(":") and "\t" not in line:
            section = line.strip()[:-1]
            continue
        fields = line.split("\t")
        if section != "symbols" or len(fields) < 2 or len(fields[0]) != 1:
            continue
        level = fields[2].strip() if len(fields) > 2 and fields[2].strip() else None
        table[fields[0]] = (fields[1].strip(), level)
    return table


@functools.lru_cache(maxsize=None)
def spoken_symbols(voice):
    """The symbols speech-dispatcher says aloud at the "most" level, with the voice's words.
    A language's table may leave a symbol's level out: it is then the base table's."""
    base = symbol_table("base")
    words = {}
    for symbol, (word, level) in symbol_table(voice).items():
        level = level or base.get(symbol, ("", "all"))[1] or "all"
        if LEVELS.get(level, 3) <= LEVELS["most"] and word:
            words[symbol] = word
    return words


def as_spoken(text, voice):
    """The text as speech-dispatcher hands it to the synthesiser at the "most" level."""
    words = spoken_symbols(voice)
    # A full stop, comma or similar ends or splits a sentence: espeak-ng pauses there and
    # the server leaves those to it; only the symbols of the table are said as words.
    keep = set(".,!?'-")
    return "".join(f" {words[c]} " if c in words and c not in keep else c for c in text)


@functools.lru_cache(maxsize=None)
def seconds(text, voice, rate):
    if not text.strip():
        return 0.0
    wave = subprocess.run(
        ["espeak-ng", "-s", str(rate), "-v", voice, "--stdout", text],
        check=True, capture_output=True).stdout
    rate_hz = int.from_bytes(wave[24:28], "little")
    channels = int.from_bytes(wave[22:24], "little")
    bits = int.from_bytes(wave[34:36], "little")
    return max(0, len(wave) - 44) / (rate_hz * channels * bits / 8)


def voice_of(text, default):
    words = set(re.findall(r"[\wàâçéèêëîïôûùüÿ]+", text.lower()))
    french = len(words & FRENCH_WORDS)
    english = len(words & ENGLISH_WORDS)
    if french > english:
        return "fr"
    if english > french:
        return "en"
    return default


def read_timeline(path):
    keys = []
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if len(parts) >= 3:
            keys.append((clock(parts[0]), parts[1], parts[2]))
    return keys


QUEUED = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - EVENT MANAGER: Queueing (.*)$")
DEQUEUED = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - EVENT MANAGER: Dequeued (.*)$")
KEY_PRESS = re.compile(r"^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT")
# A square's name as the cursor reaches it: "E4 empty.", "J10 navire donné."
SQUARE_NAME = re.compile(r"^[A-J](?:10|[1-9]) [a-zé ]+\.?$")


def read_speech(path):
    """(cause, spoken at, text) for every utterance: the cause is when the event Orca was
    handling arrived, or when it handled the key press it echoes."""
    utterances = []
    waiting = []  # (arrival, event) queued and not yet handled, in order
    cause = None
    key_pressed = False
    for line in open(path, encoding="utf-8", errors="replace"):
        stamp = STAMP.match(line)
        if key_pressed and stamp:
            cause = clock(stamp.group(1))
            key_pressed = False
        if KEY_PRESS.match(line):
            key_pressed = True
            continue
        m = QUEUED.match(line)
        if m:
            waiting.append((clock(m.group(1)), m.group(2).strip()))
            continue
        m = DEQUEUED.match(line)
        if m:
            event = m.group(2).strip()
            kind = event.split(" ", 1)[0]
            match = next((w for w in waiting if w[1] == event), None) or \
                next((w for w in waiting if w[1].split(" ", 1)[0] == kind), None)
            if match:
                waiting.remove(match)
                cause = match[0]
            else:
                cause = clock(m.group(1))
            continue
        m = SPEECH.match(line)
        if m:
            said = clock(m.group(1))
            utterances.append((cause if cause is not None else said, said, m.group(2)))
    return utterances


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--language", default="english", choices=["english", "french"])
    parser.add_argument("--rate", type=int, default=174)
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("log")
    parser.add_argument("timeline")
    args = parser.parse_args()
    default_voice = "en" if args.language == "english" else "fr"

    keys = read_timeline(args.timeline)
    utterances = read_speech(args.log)
    if not keys:
        sys.exit("empty timeline")

    per_key = []  # (kind, key, [(text, voice, seconds)])
    for i, (start, kind, key) in enumerate(keys):
        if kind == "end":
            break
        last = i + 1 >= len(keys) or keys[i + 1][1] == "end"
        end = float("inf") if last else keys[i + 1][0]
        said = []
        for t, _, text in utterances:
            if start <= t < end:
                voice = voice_of(text, default_voice)
                said.append((text, voice, seconds(as_spoken(text, voice), voice, args.rate)))
        # A mark after which the hint moved the cursor on to the next square of its reason
        # also says that square: a mark and a move, counted apart.
        if kind == "mark" and any(SQUARE_NAME.match(text) for text, _, _ in said):
            kind = "mark_moves"
        per_key.append((kind, key, said))

    print(f"Orca's speech per key ({args.language} run; espeak-ng at {args.rate} words a minute)")
    for kind, key, said in per_key:
        total = sum(s for _, _, s in said)
        print(f"\n[{kind} {key}] {total:.1f} s")
        for text, voice, s in said:
            print(f"    {s:5.2f} s {voice}  {text}")

    print("\nSeconds of speech per kind of key")
    print(f"{'kind of key':<28}{'keys':>5}{'median':>9}{'mean':>8}{'max':>8}")
    for kind, title in KINDS:
        totals = [sum(s for _, _, s in said) for k, _, said in per_key if k == kind]
        if totals:
            print(f"{title:<28}{len(totals):>5}{statistics.median(totals):>8.1f}s"
                  f"{statistics.mean(totals):>7.1f}s{max(totals):>7.1f}s")

    # The start-up greeting: when it is heard, the utterances before it said one after the
    # other (Orca queues each after the last), each from when Orca sent it.
    if keys[0][1] == "startup":
        start = keys[0][0]
        greeting = re.compile(r"(Korvelix, level \d|Korvelix, niveau \d)")
        busy_until = start
        before = []
        for _, sent, text in utterances:
            if sent < start:
                continue
            voice = voice_of(text, default_voice)
            begins = max(sent, busy_until)
            busy_until = begins + seconds(as_spoken(text, voice), voice, args.rate)
            if greeting.search(text):
                print(f"\nStart-up greeting: begins {begins - start:.1f} s, ends "
                      f"{busy_until - start:.1f} s after the program started; said before it: "
                      + (" / ".join(before) or "nothing"))
                break
            before.append(text)

    print("\n\"New game, level n\" spoken")
    news = re.compile(r"(New game, level \d|Nouvelle partie, niveau \d|Korvelix, level \d|"
                      r"Korvelix, niveau \d)")
    counts = {}  # kind: [heard, keys]
    for kind, key, said in per_key:
        if kind in ("startup", "new", "level", "language"):
            heard = [news.search(text).group(1) for text, _, _ in said if news.search(text)]
            print(f"  {kind:<9} {key:<7} {'yes: ' + heard[0] if heard else 'no'}")
            count = counts.setdefault(kind, [0, 0])
            count[0] += bool(heard)
            count[1] += 1
    for kind in ("new", "level"):
        if kind in counts:
            print(f"  after {kind}: {counts[kind][0]} of {counts[kind][1]}")


if __name__ == "__main__":
    main()
