#!/usr/bin/env python3
"""Builds the DOC corpus for bench_doc: real text (the licence texts in /usr/share/common-licenses
and a few man pages rendered by groff) plus generated documents (tables, Western and non-Western
text, a long document), written as flat ODT and converted to Word 97-2003 by LibreOffice; a few
of them are also rewritten with 8-bit text pieces (tests/fixtures/doc/make_8bit_pieces.py).

    python3 bench/doc/make_corpus.py /tmp/doc-corpus

Deterministic apart from LibreOffice's time stamps. Takes under a minute.
"""
import glob
import os
import random
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

OUT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "/tmp/doc-corpus")
rng = random.Random(20240612)

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
"""
TAIL = "</office:text></office:body></office:document>\n"


def clean(s):
    # XML 1.0 has no place for most control characters.
    return "".join(c for c in s if c in "\t\n" or ord(c) >= 32)


def paragraphs_doc(paras):
    return HEAD + "".join("<text:p>%s</text:p>\n" % escape(clean(p)) for p in paras) + TAIL


def text_paragraphs(text):
    paras, cur = [], []
    for line in text.splitlines():
        if line.strip():
            cur.append(line.strip())
        elif cur:
            paras.append(" ".join(cur))
            cur = []
    if cur:
        paras.append(" ".join(cur))
    return paras


def man_page(name):
    for path in glob.glob("/usr/share/man/man1/%s.1*.gz" % name) + glob.glob("/usr/share/man/man1/%s.1.gz" % name):
        src = subprocess.run(["zcat", path], capture_output=True).stdout
        out = subprocess.run(["groff", "-man", "-Tutf8", "-P-c", "-P-b", "-P-u"], input=src,
                             capture_output=True).stdout.decode("utf-8", "replace")
        return out
    return None


def words():
    with open("/usr/share/dict/words", encoding="utf-8", errors="replace") as f:
        return [w.strip() for w in f if w.strip().isalpha() and w.strip().islower() and 3 <= len(w.strip()) <= 11]


def docs():
    for path in sorted(glob.glob("/usr/share/common-licenses/*")):
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                yield "license-" + os.path.basename(path), paragraphs_doc(text_paragraphs(f.read()))
    for name in ["bash", "ls", "tar", "grep", "find", "rsync"]:
        text = man_page(name)
        if text:
            yield "man-" + name, paragraphs_doc(text_paragraphs(text))
    ws = words()
    # A table of random words.
    rows = "".join("<table:table-row>%s</table:table-row>" % "".join(
        "<table:table-cell><text:p>%s</text:p></table:table-cell>" % " ".join(rng.choice(ws) for _ in range(3))
        for _ in range(4)) for _ in range(60))
    yield "gen-table", (HEAD + "<text:p>Table of words</text:p><table:table table:name=\"T\">"
                        "<table:table-column table:number-columns-repeated=\"4\"/>" + rows + "</table:table>" + TAIL)
    # Western European text with accents (8-bit code page range) and non-Western text (Unicode).
    accents = ["café", "crème", "Ärger", "über", "Straße", "naïve", "façade", "señor", "smørrebrød", "Öl"]
    yield "gen-western", paragraphs_doc(" ".join(rng.choice(ws + accents) for _ in range(40)) for _ in range(80))
    foreign = ["Ελληνικά", "γράμματα", "αλφάβητο", "Русский", "текст", "привет", "мир", "книга", "słowo", "Grüße"]
    yield "gen-unicode", paragraphs_doc(" ".join(rng.choice(ws + foreign) for _ in range(30)) for _ in range(80))
    # A long document: about a megabyte of text.
    yield "gen-long", paragraphs_doc(" ".join(rng.choice(ws) for _ in range(120)) for _ in range(1200))


def main():
    soffice = shutil.which("soffice")
    if not soffice:
        sys.exit("soffice (LibreOffice) is needed")
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        names = []
        for name, xml in docs():
            with open(os.path.join(tmp, name + ".fodt"), "w", encoding="utf-8") as f:
                f.write(xml)
            names.append(name)
        subprocess.run([soffice, "-env:UserInstallation=file://" + os.path.join(tmp, "profile"), "--headless",
                        "--convert-to", "doc:MS Word 97", "--outdir", OUT] +
                       [os.path.join(tmp, n + ".fodt") for n in names], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    # Word writes text that fits Windows-1252 as 8-bit pieces, LibreOffice never does: rewrite a
    # few documents that way (mixed 8-bit and UTF-16 pieces for the non-Western one).
    rewrite = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures", "doc",
                           "make_8bit_pieces.py")
    for name in ["gen-western", "gen-unicode", "license-GPL-3", "man-ls", "gen-table"]:
        src = os.path.join(OUT, name + ".doc")
        if os.path.exists(src):
            subprocess.run([sys.executable, rewrite, src, os.path.join(OUT, name + "-8bit.doc")], check=True,
                           stdout=subprocess.DEVNULL)
    print("%d documents in %s" % (len(glob.glob(os.path.join(OUT, "*.doc"))), OUT))


if __name__ == "__main__":
    main()
