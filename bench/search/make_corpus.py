#!/usr/bin/env python3
"""Builds the corpus of the content-search benchmark (bench/search/run.sh):

    big-utf8/corpus.txt      25 MB of English-like text in UTF-8 (a few accented words)
    big-latin1/corpus.txt    the same text with a few Latin-1 bytes, so it is not UTF-8 (the
                             first one 64 KB in, the rest read in the ANSI code page)
    small/dNN/fNNNN.txt      20,000 text files of 1 to 10 KB in 20 folders
    empty/                   nothing: the cost of starting an empty search

    python3 bench/search/make_corpus.py out/search-corpus

Sentences of words drawn from /usr/share/dict/words (Debian: wamerican) with the frequent short
words of English mixed in, so that letter frequencies resemble real text. Deterministic (fixed
seed). Takes about half a minute.
"""
import os
import random
import sys

OUT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "out/search-corpus")
BIG_BYTES = 25 << 20
SMALL_FILES = 20000
SMALL_FOLDERS = 20

rng = random.Random(20240614)

COMMON = ("the of and to in a is that for it as with was on be by at this are from or have an "
          "not but which they you one all were we their there can has more will if when been "
          "would also into other some these its than then them only time may new about").split()


def dictionary_words():
    with open("/usr/share/dict/words", encoding="utf-8", errors="replace") as f:
        return [w.strip() for w in f if w.strip().isalpha() and w.strip().isascii() and 2 <= len(w.strip()) <= 12]


WORDS = dictionary_words()
ACCENTED = ["café", "naïve", "façade", "résumé", "Zürich", "Ångström"]


def sentence():
    n = rng.randint(5, 18)
    out = []
    for _ in range(n):
        r = rng.random()
        if r < 0.45:
            out.append(rng.choice(COMMON))
        else:
            out.append(rng.choice(WORDS))
    if rng.random() < 0.3:
        out.insert(rng.randrange(len(out)), str(rng.randint(1, 2024)))
    s = " ".join(out)
    return s[0].upper() + s[1:] + rng.choice([".", ".", ".", ",", "?", "!", ";", ":"])


def text_of_size(size, accents=True):
    """Paragraphs of a few sentences wrapped at 72 characters, an empty line between them."""
    lines, total = [], 0
    while total < size:
        words = []
        for _ in range(rng.randint(2, 8)):
            s = sentence()
            if accents and rng.random() < 0.002:
                s = rng.choice(ACCENTED) + " " + s
            words.extend(s.split(" "))
        line = ""
        for w in words:
            if line and len(line) + 1 + len(w) > 72:
                lines.append(line)
                total += len(line) + 1
                line = w
            else:
                line = line + " " + w if line else w
        lines.extend([line, ""])
        total += len(line) + 2
    return "\n".join(lines)[:size] + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    big = text_of_size(BIG_BYTES).encode("utf-8")
    write(os.path.join(OUT, "big-utf8", "corpus.txt"), big)

    # The same text, ASCII only, with "café" in Latin-1 at a few places: invalid UTF-8 from the
    # first one on.
    ascii_big = bytearray(big.decode("utf-8").encode("ascii", "replace"))
    for at in (64 << 10, 5 << 20, 12 << 20, 20 << 20, len(ascii_big) - 4096):
        space = ascii_big.find(b" ", at)
        ascii_big[space + 1:space + 1] = b"caf\xe9 "
    write(os.path.join(OUT, "big-latin1", "corpus.txt"), bytes(ascii_big))

    for i in range(SMALL_FILES):
        size = rng.randint(1024, 10 * 1024)
        folder = os.path.join(OUT, "small", "d%02d" % (i % SMALL_FOLDERS))
        write(os.path.join(folder, "f%05d.txt" % i), text_of_size(size, accents=False).encode("utf-8"))

    os.makedirs(os.path.join(OUT, "empty"), exist_ok=True)


if __name__ == "__main__":
    main()
