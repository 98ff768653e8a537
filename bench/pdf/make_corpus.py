#!/usr/bin/env python3
"""Builds the PDF corpus for bench_pdf_recall: documents made here by LibreOffice (from generated
flat ODT, DOCX, HTML, CSV and text), groff (real man pages and a -ms document), ghostscript
(ps2pdf of groff PostScript and of a hand-written PostScript file), qpdf (object streams,
linearized, encrypted with an empty user password: RC4 40 and 128, AES 128 and 256), copies
whose page streams our own encoders (tests/fixtures/pdf/pdfgen.py) rewrote with each text
filter, plus the PDFs found on this machine outside /proc, named by their producer. The file
name's first part (up to "_") is the producer row of the benchmark.

    python3 bench/pdf/make_corpus.py /tmp/pdf-corpus

Deterministic apart from the producers' time stamps. Takes about a minute.
"""
import glob
import gzip
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import zlib
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "fixtures", "pdf"))
import pdfgen  # noqa: E402  (the filter encoders)

OUT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "/tmp/pdf-corpus")
rng = random.Random(20240611)


def words():
    with open("/usr/share/dict/words", encoding="utf-8", errors="replace") as f:
        ws = [w.strip() for w in f if w.strip().isalpha() and w.strip().islower() and 3 <= len(w.strip()) <= 11]
    return ws


WORDS = words()
FOREIGN = [
    "Die Straße führt über den Fluss nach Köln, wo Bäcker frühmorgens Brötchen verkaufen.",
    "Größere Änderungen müssen schriftlich bestätigt werden, schließlich zählt jede Übersicht.",
    "Le garçon a déjà mangé la crème brûlée au café près de la rivière.",
    "Η γρήγορη καφέ αλεπού πηδά πάνω από τον τεμπέλη σκύλο στην Αθήνα.",
    "Съешь же ещё этих мягких французских булок да выпей чаю.",
    "El niño español comió paella en la playa mientras llovía.",
]
LICENSE_TEXT = open("/usr/share/common-licenses/Apache-2.0", encoding="utf-8").read().split("\n\n")


def sentence(n=None):
    n = n or rng.randint(6, 16)
    s = " ".join(rng.choice(WORDS) for _ in range(n))
    return s[0].upper() + s[1:] + rng.choice([".", ".", ".", "?", "!", ";"])


def paragraph():
    if rng.random() < 0.15:
        return rng.choice(FOREIGN)
    if rng.random() < 0.2:
        return " ".join(rng.choice(LICENSE_TEXT).split())
    return " ".join(sentence() for _ in range(rng.randint(2, 7)))


FONTS = ["DejaVu Serif", "DejaVu Sans", "Nimbus Roman", "Nimbus Sans", "C059", "P052", "URW Bookman",
         "DejaVu Sans Mono", "URW Gothic"]


def fodt(paragraphs, tables, fonts):
    styles = []
    for i, font in enumerate(fonts):
        styles.append('<style:style style:name="P%d" style:family="paragraph"><style:text-properties '
                      'fo:font-family="\'%s\'" fo:font-size="%dpt"/></style:style>' % (i, font, rng.choice([9, 10, 11, 12])))
    styles.append('<style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/>'
                  '</style:style>')
    body = []
    for i in range(paragraphs):
        if i % 6 == 0:
            body.append('<text:h text:outline-level="%d">%s</text:h>' % (1 + i % 3, escape(sentence(rng.randint(2, 5)))))
        p = escape(paragraph())
        if rng.random() < 0.3:
            ws = p.split(" ")
            k = rng.randrange(len(ws))
            ws[k] = '<text:span text:style-name="B">%s</text:span>' % ws[k]
            p = " ".join(ws)
        body.append('<text:p text:style-name="P%d">%s</text:p>' % (rng.randrange(len(fonts)), p))
        if tables and i % 8 == 4:
            cols = rng.randint(2, 5)
            rows = []
            for _ in range(rng.randint(2, 6)):
                cells = "".join('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' %
                                escape(" ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 3))))
                                for _ in range(cols))
                rows.append("<table:table-row>%s</table:table-row>" % cells)
            body.append('<table:table table:name="T%d"><table:table-column table:number-columns-repeated="%d"/>%s'
                        '</table:table>' % (i, cols, "".join(rows)))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document '
            'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
            'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
            'office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">'
            '<office:automatic-styles>%s</office:automatic-styles><office:body><office:text>%s'
            '</office:text></office:body></office:document>\n' % ("".join(styles), "\n".join(body)))


def soffice(work, files, fmt="pdf", outdir=None):
    subprocess.run(["soffice", "-env:UserInstallation=file://%s/profile" % work, "--headless", "--convert-to", fmt,
                    "--outdir", outdir or work] + files, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def main():
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp()
    try:
        build(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%d PDFs in %s" % (len(glob.glob(os.path.join(OUT, "*.pdf"))), OUT))


def build(work):
    # LibreOffice from flat ODT: 1 to 12 pages, one to four fonts, some with tables.
    odts = []
    for i in range(10):
        name = os.path.join(work, "lo_odt_%02d.fodt" % i)
        with open(name, "w", encoding="utf-8") as f:
            f.write(fodt(rng.randint(4, 90), i % 2 == 0, rng.sample(FONTS, rng.randint(1, 4))))
        odts.append(name)
    soffice(work, odts, "pdf", OUT)
    # The same kind of document through DOCX.
    docx_src = []
    for i in range(4):
        name = os.path.join(work, "lo_docx_%02d.fodt" % i)
        with open(name, "w", encoding="utf-8") as f:
            f.write(fodt(rng.randint(10, 60), True, rng.sample(FONTS, 3)))
        docx_src.append(name)
    soffice(work, docx_src, "docx")
    soffice(work, [n[:-5] + ".docx" for n in docx_src], "pdf", OUT)
    # HTML with tables, CSV through Calc, plain text (a license, many pages).
    for i in range(2):
        rows = "".join("<tr>%s</tr>" % "".join("<td>%s</td>" % escape(rng.choice(WORDS)) for _ in range(4))
                       for _ in range(20))
        with open(os.path.join(work, "lo_html_%d.html" % i), "w", encoding="utf-8") as f:
            f.write("<html><body><h1>%s</h1><p>%s</p><table border=1>%s</table><p>%s</p></body></html>" %
                    (escape(sentence(4)), escape(paragraph()), rows, escape(paragraph())))
    with open(os.path.join(work, "lo_calc.csv"), "w", encoding="utf-8") as f:
        for _ in range(60):
            f.write(",".join(rng.choice(WORDS) for _ in range(5)) + ",%d\n" % rng.randint(0, 99999))
    shutil.copy("/usr/share/common-licenses/GPL-3", os.path.join(work, "lo_text_gpl3.txt"))
    soffice(work, [os.path.join(work, n) for n in ("lo_html_0.html", "lo_html_1.html", "lo_calc.csv",
                                                   "lo_text_gpl3.txt")], "pdf", OUT)

    # groff: real man pages, straight to PDF and through PostScript and ghostscript.
    pages = ["ls", "grep", "tar", "find", "gzip", "cp", "chmod", "sed", "awk", "ssh", "curl", "bash"]
    found = []
    for p in pages:
        src = glob.glob("/usr/share/man/man1/%s.1.gz" % p)
        if src:
            found.append((p, src[0]))
    for k, (p, src) in enumerate(found[:10]):
        troff = gzip.open(src).read()
        pdf = subprocess.run(["groff", "-man", "-Tpdf", "-k"], input=troff, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout
        with open(os.path.join(OUT, "groff_man_%s.pdf" % p), "wb") as f:
            f.write(pdf)
        if k < 4:
            ps = subprocess.run(["groff", "-man", "-Tps", "-k"], input=troff, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL).stdout
            subprocess.run(["ps2pdf", "-", os.path.join(OUT, "ps2pdf_man_%s.pdf" % p)], input=ps, check=True)
    ms = ".TL\n%s\n.AU\nA. Writer\n" % sentence(4)
    for i in range(40):
        ms += (".NH\n%s\n" % sentence(3) if i % 5 == 0 else "") + ".PP\n" + paragraph() + "\n"
    with open(os.path.join(work, "doc.ms"), "w", encoding="utf-8") as f:
        f.write(ms)
    with open(os.path.join(OUT, "groff_ms.pdf"), "wb") as f:
        f.write(subprocess.run(["groff", "-ms", "-Tpdf", "-k", os.path.join(work, "doc.ms")],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout)

    # Hand-written PostScript: several standard fonts, many lines, two pages.
    ps = ["%!PS"]
    for page in range(2):
        y = 760
        for i in range(45):
            font = ["Times-Roman", "Helvetica", "Courier", "Times-Bold", "Helvetica-Oblique"][i % 5]
            text = sentence(rng.randint(4, 9)).replace("(", "").replace(")", "")
            ps.append("/%s findfont 10 scalefont setfont 50 %d moveto (%s) show" % (font, y, text))
            y -= 16
        ps.append("showpage")
    with open(os.path.join(work, "fonts.ps"), "w") as f:
        f.write("\n".join(ps) + "\n")
    subprocess.run(["ps2pdf", os.path.join(work, "fonts.ps"), os.path.join(OUT, "ps2pdf_fonts.pdf")], check=True)

    # qpdf: object streams and linearized copies of some of the above.
    for src in ["lo_odt_01", "lo_odt_02", "groff_man_ls"]:
        subprocess.run(["qpdf", "--object-streams=generate", os.path.join(OUT, src + ".pdf"),
                        os.path.join(OUT, "qpdf_objstm_%s.pdf" % src)], check=False)
    for src in ["lo_odt_03", "lo_text_gpl3"]:
        subprocess.run(["qpdf", "--linearize", os.path.join(OUT, src + ".pdf"),
                        os.path.join(OUT, "qpdf_linear_%s.pdf" % src)], check=False)

    # More PostScript through ghostscript: man pages with justified lines (word gaps made by
    # character spacing).
    for p, src in found[4:8]:
        ps = subprocess.run(["groff", "-man", "-Tps", "-k"], input=gzip.open(src).read(), stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL).stdout
        subprocess.run(["ps2pdf", "-", os.path.join(OUT, "ps2pdf_man_%s.pdf" % p)], input=ps, check=True)

    # Encrypted copies with an empty user password, one per kind of the standard handler.
    kinds = [("rc4-40", ["--allow-weak-crypto", "--encrypt", "", "owner", "40", "--"]),
             ("rc4-128", ["--allow-weak-crypto", "--encrypt", "", "owner", "128", "--"]),
             ("aes-128", ["--encrypt", "", "owner", "128", "--use-aes=y", "--"]),
             ("aes-256", ["--encrypt", "", "owner", "256", "--"])]
    for src in ["lo_odt_05", "groff_man_grep", "ps2pdf_fonts"]:
        for kind, args in kinds:
            subprocess.run(["qpdf"] + args + [os.path.join(OUT, src + ".pdf"),
                                              os.path.join(OUT, "encrypted_%s_%s.pdf" % (kind, src))], check=False)

    # Page streams rewritten through each text filter (checked with qpdf --check).
    filters = [("asciihex", "/ASCIIHexDecode", "", pdfgen.ascii_hex),
               ("ascii85", "/ASCII85Decode", "", pdfgen.ascii85),
               ("lzw", "/LZWDecode", "", pdfgen.lzw),
               ("runlength", "/RunLengthDecode", "", pdfgen.run_length),
               ("chain", "[/ASCII85Decode /FlateDecode]", "", lambda d: pdfgen.ascii85(zlib.compress(d))),
               ("png", "/FlateDecode", "<< /Predictor 12 /Columns 40 >>",
                lambda d: zlib.compress(pdfgen.png_rows(d, 40))),
               ("tiff", "/LZWDecode", "<< /Predictor 2 /Columns 40 >>", lambda d: pdfgen.lzw(pdfgen.tiff_rows(d, 40)))]
    for k, (name, flt, parms, encode) in enumerate(filters):
        src = ["lo_odt_06", "groff_man_cp", "lo_docx_00", "groff_man_sed", "lo_html_0", "ps2pdf_man_ls",
               "lo_odt_04"][k]
        refilter(work, os.path.join(OUT, src + ".pdf"), os.path.join(OUT, "filtered_%s_%s.pdf" % (name, src)),
                 flt, parms, encode)

    # PDFs found on this machine, named by their producer.
    res = subprocess.run("find / -xdev -name '*.pdf' -not -path '/proc/*' -not -path '/work/*' "
                         "-not -path '/tmp/*' 2>/dev/null", shell=True, stdout=subprocess.PIPE, text=True)
    for path in sorted(res.stdout.split("\n")):
        if path and os.path.isfile(path):
            info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
            m = re.search(r"^Producer:\s*(\S+)", info, re.M)
            producer = re.sub(r"[^a-z0-9]", "", (m.group(1) if m else "unknown").lower()) or "unknown"
            producer = re.sub(r"\d+$", "", producer) or producer
            shutil.copy(path, os.path.join(OUT, "found-%s_%s" % (producer, os.path.basename(path))))


def refilter(work, src, dst, flt, parms, encode):
    """Rewrites every page content stream of `src` through one filter: qpdf's QDF form lays the
    streams out plainly, the data is replaced, fix-qdf repairs lengths and offsets."""
    qdf = os.path.join(work, "refilter.qdf")
    subprocess.run(["qpdf", "--qdf", "--object-streams=disable", "--stream-data=uncompress", src, qdf], check=True)
    data = open(qdf, "rb").read()
    pattern = re.compile(rb"(%% Contents for page \d+\n%% Original object ID: [^\n]*\n\d+ 0 obj\n<<\n"
                         rb"  /Length \d+ 0 R\n)(>>\nstream\n)(.*?)(\nendstream)", re.S)

    def one(m):
        extra = b"  /Filter " + flt.encode() + b"\n" + (b"  /DecodeParms " + parms.encode() + b"\n" if parms else b"")
        return m.group(1) + extra + m.group(2) + encode(m.group(3)) + m.group(4)
    with open(qdf + ".new", "wb") as f:
        f.write(pattern.sub(one, data))
    fixed = subprocess.run(["fix-qdf", qdf + ".new"], stdout=subprocess.PIPE, check=True).stdout
    with open(dst, "wb") as f:
        f.write(fixed)
    check = subprocess.run(["qpdf", "--check", dst], capture_output=True, text=True)
    if check.returncode != 0:
        print("qpdf --check failed for", dst, check.stdout[-300:], check.stderr[-300:])


if __name__ == "__main__":
    main()
