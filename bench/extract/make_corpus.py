#!/usr/bin/env python3
"""Builds the DOCX, ODT and EPUB corpus for bench_extract from real text on this machine: the
licence texts in /usr/share/common-licenses (plain paragraphs) and man pages rendered by groff
to HTML (headings, bold and italic runs, indented lists, some tables). LibreOffice turns each
source into ODT and DOCX, and a subset into EPUB.

    python3 bench/extract/make_corpus.py out/extract-corpus

Deterministic apart from LibreOffice's time stamps. Takes about a minute.
"""
import gzip
import os
import shutil
import subprocess
import sys
import tempfile

OUT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "out/extract-corpus")
LICENCES = ["Apache-2.0", "Artistic", "GPL-2", "GPL-3", "LGPL-2.1", "MPL-2.0", "GFDL-1.3", "CC0-1.0"]
MAN_PAGES = ["tar", "grep", "find", "sed", "bash", "ssh", "gzip", "rsync", "zip", "unzip", "ffmpeg", "gs",
             "ls", "cp", "make", "gcc", "git", "curl", "man", "less"]
EPUB_FROM = 6  # the first sources of each kind also become EPUBs


def man_source(name):
    for sec in ("1", "8"):
        p = "/usr/share/man/man%s/%s.%s.gz" % (sec, name, sec)
        if os.path.exists(p):
            return p
    return None


def main():
    if os.path.isdir(OUT) and len(os.listdir(OUT)) > 0:
        print("corpus exists:", OUT)
        return
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        sources = []
        for lic in LICENCES:
            src = os.path.join("/usr/share/common-licenses", lic)
            if os.path.exists(src):
                dst = os.path.join(tmp, "licence-%s.txt" % lic.lower())
                shutil.copy(src, dst)
                sources.append(dst)
        for name in MAN_PAGES:
            src = man_source(name)
            if src is None:
                continue
            roff = gzip.open(src).read()
            # grohtml writes the images of tables and equations into its working folder.
            r = subprocess.run(["groff", "-Thtml", "-man", "-P-r", "-P-l"], input=roff, capture_output=True, cwd=tmp)
            if r.returncode != 0 or len(r.stdout) < 2000:
                continue
            dst = os.path.join(tmp, "man-%s.html" % name)
            with open(dst, "wb") as f:
                f.write(r.stdout)
            sources.append(dst)
        env = dict(os.environ, HOME=tmp)
        # HTML opens in Writer/Web; converting it to ODT first gives the same Writer document the
        # DOCX and EPUB filters expect.
        subprocess.run(["soffice", "--headless", "--convert-to", "odt", "--outdir", OUT] + sources,
                       env=env, capture_output=True, check=True)
        odts = sorted(os.path.join(OUT, f) for f in os.listdir(OUT) if f.endswith(".odt"))
        subprocess.run(["soffice", "--headless", "--convert-to", "docx:MS Word 2007 XML", "--outdir", OUT] + odts,
                       env=env, capture_output=True, check=True)
        epub_src = [o for o in odts if os.path.basename(o).startswith("licence-")][:EPUB_FROM // 2] + \
                   [o for o in odts if os.path.basename(o).startswith("man-")][:EPUB_FROM]
        subprocess.run(["soffice", "--headless", "--convert-to", "epub", "--outdir", OUT] + epub_src,
                       env=env, capture_output=True, check=True)
    for ext in ("docx", "odt", "epub"):
        n = len([f for f in os.listdir(OUT) if f.endswith("." + ext)])
        print("%-4s %3d files" % (ext, n))


if __name__ == "__main__":
    main()
