#!/usr/bin/env python3
"""The content-search table of bench/search/run.sh: lookwise-cli under Wine against GNU grep on
the same files in the same run. Run it through run.sh, which builds, makes the corpus and holds
the Wine session:

    python3 bench/search/content_bench.py --cli <wine-exec.sh> <lookwise-cli.exe> --corpus DIR [--repeat N]

Rows:
  big-utf8 / big-latin1, 1, 8 and 40 absent terms: one 25 MB text file,
      lookwise-cli "t1|t2|..." /F /NoName /In:txt /MaxDoc:100MB /From:<folder>
      against grep -F -i -c -e t1 -e t2 ... <file>. "ours" is the console program's time less
      the time of the same search over an empty folder (the Wine start and the search start,
      "start s").
  small, 8 absent terms: 20,000 files of 1-10 KB in 20 folders (times, then files per second),
      against grep -r -F -i -l over the same folder.
Processor time (user + system of the process, as wait4 reports it) and wall-clock time, each
the best of N runs (the machine is shared: the best run is the one least disturbed); "x grep" is
our time over grep's (lower is faster; 1.0 is grep's speed). Processor time leaves out what other
programs take from a busy machine and what Wine's server does for us, wall time includes both.
The load average is printed with the table.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

WORDS = ["license", "software", "copyright", "warranty", "distribution", "function", "program", "version",
         "system", "option", "file", "default", "command", "error", "output", "input", "library", "package",
         "source", "binary", "network", "server", "client", "memory", "buffer", "thread", "process", "signal",
         "window", "display", "keyboard", "printer", "language", "character", "encoding", "unicode", "example",
         "manual", "section", "document"]


class Timing:
    """Best wall time and best processor time (user + system of the process, from wait4) of
    several runs, each taken separately."""

    def __init__(self):
        self.wall = None
        self.cpu = None

    def add(self, wall, cpu):
        self.wall = wall if self.wall is None else min(self.wall, wall)
        self.cpu = cpu if self.cpu is None else min(self.cpu, cpu)

    def minus(self, other):
        t = Timing()
        t.wall = max(self.wall - other.wall, 1e-6)
        t.cpu = max(self.cpu - other.cpu, 1e-6)
        return t


def best_of(repeat, argv, want_status=None):
    """Timing of `repeat` runs and the last run's standard output. Output goes to files, not
    pipes: a Wine service that the program starts may inherit a pipe and hold it open long after
    the program itself has ended."""
    timing = Timing()
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        for _ in range(repeat):
            out.seek(0)
            out.truncate()
            err.seek(0)
            err.truncate()
            start = time.perf_counter()
            p = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=err)
            _, raw, usage = os.wait4(p.pid, 0)
            p.returncode = os.waitstatus_to_exitcode(raw)
            elapsed = time.perf_counter() - start
            if want_status is not None and p.returncode not in want_status:
                err.seek(0)
                sys.exit("unexpected exit status %d of %s\n%s" % (p.returncode, " ".join(argv[:3]), err.read().decode()))
            timing.add(elapsed, usage.ru_utime + usage.ru_stime)
        out.seek(0)
        return timing, out.read().decode("utf-8", "replace")


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\") + ("\\" if os.path.isdir(path) else "")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", nargs=2, required=True, metavar=("WINE_EXEC", "EXE"))
    ap.add_argument("--corpus", required=True)
    ap.add_argument("--repeat", type=int, default=5)
    a = ap.parse_args()
    cli = list(a.cli)

    def ours(terms, folder, status=(1,)):
        return best_of(a.repeat, cli + ["|".join(terms), "/F", "/NoName", "/In:txt", "/MaxDoc:100MB",
                                        "/From:" + wine_path(folder)], status)[0]

    print("load average before: %.2f %.2f %.2f" % os.getloadavg())
    # A present term first: the chain must find the file at all.
    _, out = best_of(1, cli + ["license", "/F", "/NoName", "/In:txt", "/MaxDoc:100MB",
                               "/From:" + wine_path(os.path.join(a.corpus, "big-utf8"))], (0, 1))
    present = "corpus.txt" in out
    print("check: a present term %s\n" % ("is found" if present else "is NOT found"))

    print("%-11s %5s | %8s %8s %7s | %8s %8s %7s | %8s" % ("file", "terms", "grep cpu", "ours cpu", "x grep",
                                                           "grep s", "ours s", "x grep", "start s"))
    row = "%-11s %5s | %8.3f %8.3f %7.2f | %8.3f %8.3f %7.2f | %8.3f"
    for variant in ("big-utf8", "big-latin1"):
        folder = os.path.join(a.corpus, variant)
        file = os.path.join(folder, "corpus.txt")
        for n in (1, 8, 40):
            terms = [w + "qz" for w in WORDS[:n]]
            grep_argv = ["grep", "-F", "-i", "-c"] + [x for t in terms for x in ("-e", t)] + [file]
            g, _ = best_of(a.repeat, grep_argv, (1,))
            empty = ours(terms, os.path.join(a.corpus, "empty"))
            mine = ours(terms, folder).minus(empty)
            print(row % (variant, n, g.cpu, mine.cpu, mine.cpu / g.cpu, g.wall, mine.wall, mine.wall / g.wall,
                         empty.wall))

    small = os.path.join(a.corpus, "small")
    files = sum(len(f) for _, _, f in os.walk(small))
    terms = [w + "qz" for w in WORDS[:8]]
    g, _ = best_of(a.repeat, ["grep", "-r", "-F", "-i", "-l"] + [x for t in terms for x in ("-e", t)] + [small], (1,))
    empty = ours(terms, os.path.join(a.corpus, "empty"))
    mine = ours(terms, small).minus(empty)
    print(row % ("small", "8", g.cpu, mine.cpu, mine.cpu / g.cpu, g.wall, mine.wall, mine.wall / g.wall, empty.wall))
    print("  %d files: grep %.0f files/s, ours %.0f files/s (processor time); grep %.0f, ours %.0f (wall)"
          % (files, files / g.cpu, files / mine.cpu, files / g.wall, files / mine.wall))
    print("load average after: %.2f %.2f %.2f" % os.getloadavg())


if __name__ == "__main__":
    main()
