#!/usr/bin/python3
"""Seconds of speech of each text, as espeak-ng says it at Orca's default rate (174 words a
minute): a model of what a screen reader takes to speak a text, for docs/accessibility.md.

    tools/spoken_seconds.py fr "F5 vide." "2 à trouver." "..."

The first argument is espeak-ng's voice (fr, en). Speech-dispatcher reads ":" aloud at its
default punctuation level; write it out ("deux points", "colon") to model a text that
holds one.
"""

import subprocess
import sys
import tempfile
import wave


def seconds(text, voice):
    with tempfile.NamedTemporaryFile(suffix=".wav") as sound:
        subprocess.run(["espeak-ng", "-v", voice, "-s", "174", "-w", sound.name, text], check=True)
        with wave.open(sound.name) as wav:
            return wav.getnframes() / wav.getframerate()


if __name__ == "__main__":
    for text in sys.argv[2:]:
        print(f"{seconds(text, sys.argv[1]):.1f} s  {text}")
