#!/usr/bin/env python3
"""Builds the DOCX, ODT and EPUB corpus for bench_extract from real text on this machine: the
licence texts in /usr/share/common-licenses (plain paragraphs) and man pages rendered by groff
to HTML (headings, bold and italic runs, indented lists, some tables). LibreOffice turns each
source into ODT and DOCX, and a subset into EPUB. Then the word-processor shape that cuts words:
DOCX written by python-docx with every paragraph cut into runs inside words (as Word's editing
sessions and spelling marks leave them), LibreOffice's ODTs with their text cut into spans inside
words, and EPUBs LibreOffice makes from those (span elements inside words).

    python3 bench/extract/make_corpus.py out/extract-corpus

Deterministic apart from LibreOffice's time stamps. Takes about a minute.
"""
import gzip
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

try:
    import docx  # python3-docx (Debian's python)
    import docx.oxml.ns
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    raise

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
    make_split_runs(OUT)
    for ext in ("docx", "odt", "epub"):
        n = len([f for f in os.listdir(OUT) if f.endswith("." + ext)])
        print("%-4s %3d files" % (ext, n))


rng = random.Random(1313)


def cut_points(text, every=(3, 9)):
    """Positions inside words where a run or span ends, every few letters."""
    out, i = [], rng.randint(*every)
    while i < len(text):
        if text[i - 1].isalpha() and text[i].isalpha():
            out.append(i)
        i += rng.randint(*every)
    return out


def pieces(text):
    out, last = [], 0
    for c in cut_points(text):
        out.append(text[last:c])
        last = c
    out.append(text[last:])
    return out


def spans(text):
    """XML-escaped text with every other piece in a bold span."""
    from xml.sax.saxutils import escape
    return "".join(escape(p) if k % 2 == 0 else '<text:span text:style-name="Tcut">%s</text:span>' % escape(p)
                   for k, p in enumerate(pieces(text)))


def make_split_runs(out):
    licences = [os.path.join("/usr/share/common-licenses", n) for n in LICENCES]
    licences = [p for p in licences if os.path.exists(p)]
    with tempfile.TemporaryDirectory() as tmp:
        for path in licences:
            name = os.path.basename(path).lower()
            paras = [" ".join(p.split()) for p in open(path, encoding="utf-8").read().split("\n\n") if p.strip()]
            d = docx.Document()
            for text in paras:
                p = d.add_paragraph()
                # Word marks every paragraph and run with the editing session that made it (and
                # cuts runs where sessions change); docx2txt also needs a paragraph's attributes.
                p._p.set(docx.oxml.ns.qn("w:rsidR"), "00%06X" % rng.randrange(1 << 24))
                for k, piece in enumerate(pieces(text)):
                    r = p.add_run(piece)
                    r._r.set(docx.oxml.ns.qn("w:rsidR"), "00%06X" % rng.randrange(1 << 24))
                    r.bold = k % 3 == 1
                    r.italic = k % 4 == 2
            d.save(os.path.join(out, "split-runs-%s.docx" % name))
            # The ODT that LibreOffice made of the same licence, its text cut into spans.
            odt = os.path.join(out, "licence-%s.odt" % name)
            if not os.path.exists(odt):
                continue
            with zipfile.ZipFile(odt) as z:
                members = [(i, z.read(i.filename)) for i in z.infolist()]
            target = os.path.join(tmp, "split-spans-%s.odt" % name)
            with zipfile.ZipFile(target, "w") as z:
                for info, data in members:
                    if info.filename == "content.xml":
                        data = cut_content(data.decode("utf-8")).encode("utf-8")
                    z.writestr(info, data, compress_type=info.compress_type)
            shutil.copy(target, out)
        env = dict(os.environ, HOME=tmp)
        split_odts = sorted(os.path.join(tmp, f) for f in os.listdir(tmp) if f.endswith(".odt"))
        if split_odts:
            subprocess.run(["soffice", "--headless", "--convert-to", "epub", "--outdir", out] + split_odts[:4],
                           env=env, capture_output=True, check=True)


def cut_content(xml):
    from xml.sax.saxutils import unescape

    def one(m):
        parts = re.split(r"(<[^>]*>)", m.group(2))
        return m.group(1) + "".join(p if p.startswith("<") else spans(unescape(p)) for p in parts) + "</text:p>"
    xml = re.sub(r"(<text:p[^>]*>)(.*?)</text:p>", one, xml, flags=re.S)
    bold = ('<style:style style:name="Tcut" style:family="text"><style:text-properties fo:font-weight="bold"/>'
            '</style:style>')
    if "<office:automatic-styles/>" in xml:
        return xml.replace("<office:automatic-styles/>", "<office:automatic-styles>%s</office:automatic-styles>" % bold, 1)
    return xml.replace("</office:automatic-styles>", bold + "</office:automatic-styles>", 1)


if __name__ == "__main__":
    main()
