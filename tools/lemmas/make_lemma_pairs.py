#!/usr/bin/env python3
"""Writes "lemma,word form" lines for the built-in lemma data, from WordNet 3.0 and Hunspell en_US.

    python3 tools/lemmas/make_lemma_pairs.py [--wordnet DIR] [--hunspell DIR] [--report FILE] OUTPUT

Sources (Debian packages wordnet-base and hunspell-en-us):
  - WordNet's lemma lists (index.noun/verb/adj/adv), its exception lists of irregular forms
    (noun.exc, verb.exc, adj.exc, adv.exc) and its tagged sense counts (cntlist.rev);
  - the Hunspell en_US dictionary, expanded through its affix rules into every word it accepts.

What becomes a pair:
  - the irregular forms of the exception lists ('mice' -> 'mouse', 'went' -> 'go');
  - regular forms of one-word WordNet lemmas: noun plurals, verb -s, -ed and -ing forms, adjective
    and adverb -er and -est forms (consonant doubling, e-dropping and y -> i included). A regular
    form is taken when Hunspell's affix rules make it from the lemma (or from the lemma's last
    part, for 'reheated' or 'outshines'), or when it is the lemma's regular spelling and a word
    Hunspell knows (Hunspell lists many forms as words of their own: 'gathers', 'running',
    'booths'). Comparatives need their superlative as a word too ('bigger' with 'biggest'),
    which keeps agent nouns out ('offer' is not more 'off');
  - hyphenated compounds whose last part inflects ('e-mails' -> 'e-mail').
Never taken: closed-class words ('his' is not the plural of 'hi'), the undoubled forms of a
one-syllable word with an -e twin ('hated' is a form of 'hate', not 'hat'), regular pasts of
verbs with irregular ones ('seed' is not the past of 'see').
When a form has several possible lemmas the most used one wins (WordNet's tagged sense counts of
that lemma in that part of speech); a form that is a lemma used at least three times as often as
its candidate stays as it is ('ground' is not lemmatized to 'grind', nor 'physics' to 'physic').
No lemma is a word form itself, so that lemmatizing is done after one look-up: the plurals of -ing
nouns take the verb ('buildings' -> 'build'), and the other forms of a word that is a form of
another are left out ('founded' is no form of 'find').

The output starts with the twelve number words and is then sorted by word form. Multi-word lemmas
are written with spaces (the data tool turns them into hyphens).
"""

import argparse
import collections
import os
import re
import sys

NUMBER_PAIRS = [
    ("1st", "first"), ("2nd", "second"), ("3rd", "third"),
    ("1", "one"), ("2", "two"), ("3", "three"), ("4", "four"), ("5", "five"),
    ("6", "six"), ("7", "seven"), ("8", "eight"), ("9", "nine"),
]
NUMBERS = {form for _, form in NUMBER_PAIRS}
DROPPED = {"a", "an", "in", "on", "the", "of", "at", "for"}

POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
# WordNet sense-key types: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
SS_TYPE_POS = {"1": "n", "2": "v", "3": "a", "4": "r", "5": "a"}

# Inflection kinds and the parts of speech they apply to.
KINDS = {
    "plural": "n",
    "third": "v",
    "past": "v",
    "ing": "v",
    "comparative": "ar",
    "superlative": "ar",
}

# Spellings Hunspell's affix rules never make; for these a form only has to be a Hunspell word.
IRREGULAR_SPELLINGS = {"double", "oes", "men", "ying", "ick", "keep-e", "ch-s", "h-s"}

WORD = re.compile(r"^[a-z0-9]+(?:-[a-z0-9]+)*$")
VOWELS = set("aeiou")


# ---- Hunspell

class Affix:
    __slots__ = ("flag", "prefix", "cross", "strip", "add", "cond")

    def __init__(self, flag, prefix, cross, strip, add, cond):
        self.flag, self.prefix, self.cross = flag, prefix, cross
        self.strip = "" if strip == "0" else strip
        self.add = "" if add == "0" else add.split("/")[0]
        pattern = "." if cond in ("", ".") else cond
        self.cond = re.compile(("^" + pattern) if prefix else (pattern + "$"))

    def apply(self, word):
        if not self.cond.search(word):
            return None
        if self.prefix:
            if self.strip and not word.startswith(self.strip):
                return None
            return self.add + word[len(self.strip):]
        if self.strip and not word.endswith(self.strip):
            return None
        return word[: len(word) - len(self.strip)] + self.add


def read_affixes(path):
    rules = collections.defaultdict(list)
    cross = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 4 or parts[0] not in ("PFX", "SFX"):
                continue
            kind, flag = parts[0], parts[1]
            if flag not in cross:  # header line: kind flag cross_product count
                cross[flag] = parts[2] == "Y"
                continue
            cond = parts[4] if len(parts) > 4 else "."
            rules[flag].append(Affix(flag, kind == "PFX", cross[flag], parts[2], parts[3], cond))
    return rules


def expand_hunspell(directory):
    """Returns (every word Hunspell accepts, lower-cased; {(stem, flag): forms} of its suffixes)."""
    rules = read_affixes(os.path.join(directory, "en_US.aff"))
    words = set()
    made = collections.defaultdict(set)
    with open(os.path.join(directory, "en_US.dic"), encoding="utf-8") as f:
        next(f)  # the entry count
        for line in f:
            entry = line.strip()
            if not entry:
                continue
            stem, _, flags = entry.partition("/")
            lower = stem.lower()
            words.add(lower)
            prefixes = [r for fl in flags for r in rules.get(fl, ()) if r.prefix]
            suffixed = []
            for fl in flags:
                for rule in rules.get(fl, ()):
                    if rule.prefix:
                        continue
                    form = rule.apply(stem)
                    if form is None:
                        continue
                    words.add(form.lower())
                    made[(lower, fl)].add(form.lower())
                    if rule.cross:
                        suffixed.append(form)
            for rule in prefixes:
                for base in [stem] + (suffixed if rule.cross else []):
                    form = rule.apply(base)
                    if form is not None:
                        words.add(form.lower())
    return words, made


# ---- WordNet

def read_wordnet(directory):
    lemmas = {}
    for pos, name in POS_FILES.items():
        found = set()
        with open(os.path.join(directory, "index." + name), encoding="latin-1") as f:
            for line in f:
                if not line.startswith(" "):
                    found.add(line.split(" ", 1)[0])
        lemmas[pos] = found
    exceptions = {}
    for pos, name in POS_FILES.items():
        table = collections.defaultdict(list)
        with open(os.path.join(directory, name + ".exc"), encoding="latin-1") as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2:
                    table[parts[0]].extend(p for p in parts[1:] if p not in table[parts[0]])
        exceptions[pos] = table
    counts = collections.Counter()
    with open(os.path.join(directory, "cntlist.rev"), encoding="latin-1") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 3 or "%" not in parts[0]:
                continue
            lemma, key = parts[0].split("%", 1)
            pos = SS_TYPE_POS.get(key[:1])
            if pos:
                counts[(lemma, pos)] += int(parts[2])
    return lemmas, exceptions, counts


# ---- Regular inflection

def doubles_final_consonant(word):
    """Whether the word ends consonant-vowel-consonant, so that its last consonant may double
    before an ending ('run' -> 'running', 'quiz' -> 'quizzes'); the forms are checked later."""
    if len(word) < 3 or word[-1] in VOWELS or word[-1] in "wxy" or word[-2] not in VOWELS:
        return False
    if word[-3] in VOWELS:
        return word[-3] == "u" and len(word) >= 4 and word[-4] == "q"  # 'qu' acts as a consonant
    return True


def candidates(lemma, kind):
    """(form, spelling) pairs a regular inflection of `lemma` may take."""
    out = []
    last = lemma[-1]
    consonant_y = last == "y" and len(lemma) > 1 and lemma[-2] not in VOWELS
    if kind in ("plural", "third"):
        if consonant_y:
            out.append((lemma[:-1] + "ies", "plain"))
        elif lemma.endswith(("s", "x", "z", "ch", "sh")):
            out.append((lemma + "es", "plain"))
            if lemma.endswith("ch"):
                out.append((lemma + "s", "ch-s"))  # 'stomachs', 'monarchs'
            if lemma.endswith(("s", "z")) and doubles_final_consonant(lemma):
                out.append((lemma + last + "es", "double"))
        else:
            out.append((lemma + "s", "plain" if last != "h" else "h-s"))  # 'booths', 'laughs'
            if last == "o":
                out.append((lemma + "es", "oes"))
        if kind == "plural" and lemma.endswith("man") and len(lemma) >= 5:
            out.append((lemma[:-3] + "men", "men"))
    elif kind == "past":
        if last == "e":
            out.append((lemma + "d", "plain"))
        elif consonant_y:
            out.append((lemma[:-1] + "ied", "plain"))
        else:
            out.append((lemma + "ed", "plain"))
            if doubles_final_consonant(lemma):
                out.append((lemma + last + "ed", "double"))
            if lemma.endswith("c"):
                out.append((lemma + "ked", "ick"))
    elif kind == "ing":
        if lemma.endswith("ie"):
            out.append((lemma[:-2] + "ying", "ying"))
        if last == "e" and len(lemma) > 2:
            out.append((lemma[:-1] + "ing", "plain"))
            if lemma[-2] in "eoy" or lemma in ("be",):
                out.append((lemma + "ing", "keep-e"))
        elif last == "e":
            out.append((lemma + "ing", "keep-e"))
        else:
            out.append((lemma + "ing", "plain"))
            if doubles_final_consonant(lemma):
                out.append((lemma + last + "ing", "double"))
            if lemma.endswith("c"):
                out.append((lemma + "king", "ick"))
    elif kind in ("comparative", "superlative"):
        end = "er" if kind == "comparative" else "est"
        if last == "e":
            out.append((lemma + end[1:], "plain"))
        elif consonant_y:
            out.append((lemma[:-1] + "i" + end, "plain"))
        else:
            out.append((lemma + end, "plain"))
            if doubles_final_consonant(lemma):
                out.append((lemma + last + end, "double"))
    return out


# ---- Putting it together

# Closed-class words are never taken as inflected forms, whatever the lists say ('his' is not the
# plural of 'hi', nor 'its' of 'it', nor 'after' the comparative of 'aft'); and the comparatives of
# quantity words stay as they are ('more' is not lemmatized to 'much').
FUNCTION_WORDS = set("""
about above across after against along amid among amongst around as because before behind below
beneath beside besides between beyond but by despite down during except inside into like near nor
off onto or out outside over past per since than that though through throughout till to toward
towards under underneath unless unlike until unto up upon versus via with within without yet
he him his she her hers it its we us our ours you your yours they them their theirs me my mine
myself yourself himself herself itself ourselves yourselves themselves this these those who whom
whose which what whatever whoever whichever whomever also always often perhaps thus hence else
ever never either neither whether rather other another each every both any some many much more
most few fewer less least several such own same further furthest farther farthest
""".split())

# The Hunspell flags by which a form may be made, per inflection: a plural may also be the plural
# of an agent noun (Z: 'healers' next to R: 'healer'), of an -ion noun (X) or of an -ing noun (J).
FLAGS_OF_KIND = {
    "plural": "SZXJ",
    "third": "S",
    "past": "D",
    "ing": "G",
    "comparative": "R",
    "superlative": "T",
}


class Hunspell:
    def __init__(self, directory):
        self.words, self.made = expand_hunspell(directory)
        self.origin = collections.defaultdict(set)  # form -> {(stem, flag)} that make it
        for (stem, flag), forms in self.made.items():
            for form in forms:
                self.origin[form].add((stem, flag))

    def makes(self, form, lemma, kind):
        """Whether the inflection `kind` of `lemma` is `form` by Hunspell's rules, or by the same
        rule applied to a word one "e" shorter ('hate' -> 'hated', which Hunspell makes from
        'hat'). A word that could double its last consonant and has such an -e twin gives its
        undoubled forms to the twin ('hated' and 'hating' are not forms of 'hat')."""
        flag = FLAGS_OF_KIND[kind][0]
        if len(form) <= len(lemma):
            return False
        if kind in ("past", "ing", "comparative", "superlative") and self.has_e_twin(lemma) and (
                form.startswith(lemma) and form[len(lemma)] in "ei"):
            return False
        if form in self.made.get((lemma, flag), ()):
            return True
        return (kind != "plural" and lemma.endswith("e") and len(lemma) > 3
                and form.startswith(lemma[:-1]) and form[len(lemma) - 1] in "ei"
                and form in self.made.get((lemma[:-1], flag), ()))

    def has_e_twin(self, lemma):
        """A one-syllable word that doubles its last consonant and has a twin with a final "e"
        ('hat' and 'hate', 'star' and 'stare'): 'hated' and 'staring' belong to the twin. Longer
        words keep their undoubled forms ('severed', 'enveloped')."""
        return (doubles_final_consonant(lemma) and lemma + "e" in self.words
                and len(re.findall("[aeiouy]+", lemma)) == 1)

    def makes_plural_of_derived(self, form, lemma):
        """Whether `form` is the plural Hunspell makes of the agent, -ion or -ing noun `lemma`
        ('healers' and 'healer' from 'heal', 'clearings' and 'clearing' from 'clear')."""
        singular_flag = {"Z": "R", "X": "N", "J": "G"}
        return any(flag in singular_flag and lemma in self.made.get((stem, singular_flag[flag]), ())
                   for stem, flag in self.origin.get(form, ()))


def regular_source(hunspell, form, lemma, kind, spelling, irregular_past):
    """How a regular form of a lemma is confirmed, or None: "hunspell" when Hunspell's rules make
    it from the lemma (or from the lemma's last part, for a prefixed or compound word), "word"
    when it is only the regular spelling of that inflection and a word Hunspell knows (Hunspell
    lists many plurals and verb forms as words of their own: 'gathers', 'activities')."""
    if len(lemma) <= 2 and kind not in ("plural", "ing") and spelling != "oes":
        return None  # Hunspell's flags on 'be' make 'bed'; 'does' and 'goes' are real
    if hunspell.makes(form, lemma, kind):
        return "hunspell"
    if kind == "plural" and hunspell.makes_plural_of_derived(form, lemma):
        return "hunspell"
    if form not in hunspell.words:
        return None
    if spelling == "plain":
        for i in range(1, len(lemma) - 2):
            if form[:i] == lemma[:i] and hunspell.makes(form[i:], lemma[i:], kind):
                return "hunspell"
        # The regular spelling alone is weaker evidence: not for two-letter lemmas ('hms'), not
        # for the past of a verb with irregular forms ('seed' is not the past of 'see'), and not
        # for a consonant-doubling word with an -e twin ('hated' belongs to 'hate', not 'hat').
        if len(lemma) < 3 or (kind == "past" and lemma in irregular_past):
            return None
        if kind in ("past", "ing", "comparative", "superlative") and hunspell.has_e_twin(lemma):
            return None
        return "word"
    if spelling in IRREGULAR_SPELLINGS:
        return "word"
    return None


class Pairs:
    def __init__(self, counts):
        self.counts = counts
        self.by_form = collections.defaultdict(dict)  # form -> {(lemma, pos): (source, kind)}

    def add(self, form, lemma, pos, source, kind):
        if form == lemma or not WORD.match(form) or form in FUNCTION_WORDS:
            return
        self.by_form[form].setdefault((lemma, pos), (source, kind))

    def score(self, lemma, pos):
        return self.counts.get((lemma.replace(" ", "_"), pos), 0)


def build(wordnet_dir, hunspell_dir, report):
    lemmas, exceptions, counts = read_wordnet(wordnet_dir)
    hunspell = Hunspell(hunspell_dir)
    pairs = Pairs(counts)
    rejected = []

    # Irregular forms, as WordNet lists them. Phrases of several words ('attorneys_general') are
    # left out: text has them as separate words, which the lemmatizer never looks up together.
    # A lemma of several words is written with spaces ('bases-on-balls' -> 'base on balls'); the
    # data tool joins them with hyphens.
    for pos, table in exceptions.items():
        for form, bases in table.items():
            if "_" in form:
                continue
            for base in bases:
                pairs.add(form, base.replace("_", " "), pos, "exception", "irregular")

    # Regular forms of one-word lemmas.
    irregular_past = {b for bases in exceptions["v"].values() for b in bases}
    for kind, poses in KINDS.items():
        for pos in poses:
            for lemma in sorted(lemmas[pos]):
                if not re.match(r"^[a-z]{2,}$", lemma):
                    continue
                forms = candidates(lemma, kind)
                for form, spelling in forms:
                    source = regular_source(hunspell, form, lemma, kind, spelling, irregular_past)
                    # An -er form is a comparative only when the -est form exists too ('bigger' and
                    # 'biggest'), which keeps agent nouns out ('offer' is not more 'off').
                    if source and kind in ("comparative", "superlative"):
                        other = "superlative" if kind == "comparative" else "comparative"
                        twin = [f for f, sp in candidates(lemma, other) if sp == spelling]
                        if not any(f in hunspell.words for f in twin):
                            source = None
                    if source:
                        pairs.add(form, lemma, pos, source, kind)
                    elif form in hunspell.words:
                        rejected.append((form, lemma, kind))

    # Hyphenated compounds inflect in their last part, the way that part inflects on its own
    # ('x-rays', 'e-mailed'); compounds with an irregular form of their own are left to it.
    single = collections.defaultdict(list)
    for form, options in pairs.by_form.items():
        for (lemma, pos), (source, kind) in options.items():
            if source != "exception" and "-" not in form:
                single[(lemma, pos)].append((form, kind))
    irregular_bases = {pos: {b for bases in table.values() for b in bases} for pos, table in exceptions.items()}
    for pos in ("n", "v"):
        for lemma in sorted(lemmas[pos]):
            if "-" not in lemma or not WORD.match(lemma) or lemma in irregular_bases[pos]:
                continue
            head, _, last = lemma.rpartition("-")
            if len(last) < 2:
                continue
            for form, kind in single.get((last, pos), ()):
                pairs.add(head + "-" + form, lemma, pos, "compound", kind)

    # One lemma per form: the most used reading. A form that is a lemma of its own (in another
    # part of speech, for an irregular form) is kept as it is when it is used at least three times
    # as often as its candidate ('ground' stays, while 'better' becomes 'good').
    chosen = []
    kept_as_words = []
    source_rank = {"exception": 0, "hunspell": 1, "word": 2, "compound": 3}
    pos_rank = {"a": 0, "v": 1, "n": 2, "r": 3}
    for form, options in sorted(pairs.by_form.items()):
        if form in DROPPED:
            continue
        (lemma, pos), (source, kind) = max(
            options.items(),
            key=lambda o: (pairs.score(*o[0]), -source_rank[o[1][0]], -pos_rank[o[0][1]], " " not in o[0][0],
                           -len(o[0][0]), o[0][0]),
        )
        wn_form = form if any(form in lemmas[p] for p in POS_FILES) else form.replace("-", "_")
        own_pos = [p for p in POS_FILES if wn_form in lemmas[p] and (source != "exception" or p != pos)]
        own = sum(counts.get((wn_form, p), 0) for p in own_pos)
        candidate = pairs.score(lemma, pos)
        # A comparative that is a noun as well, or that only its spelling confirms, gives way to
        # any reading of its own that is used as much ('archer' is not more 'arch', 'liver' not
        # more 'live', 'flipper' not more 'flip').
        weak = kind in ("comparative", "superlative") and (source == "word" or wn_form in lemmas["n"])
        if own_pos and (own >= 3 * max(candidate, 1) or (weak and own >= candidate)):
            kept_as_words.append((form, lemma, own, candidate))
            continue
        chosen.append((form, lemma, pos, source, kind))

    # The lemmatizer looks a word up once, so a lemma that is a word form itself would split a
    # family: 'building' gives 'build', and 'buildings' must give 'build' as well, not 'building'.
    # The plural of an -ing noun follows its lemma to the verb ('buildings', 'beginnings'), as do
    # the forms of number words ('ones' -> '1'); other forms of a word that is itself a form of
    # another are left out: 'flattered' is no form of 'flat', 'founded' none of 'find', 'boring'
    # none of 'bear'.
    def kind_of(form, lemma, source, kind):
        if source != "exception":
            return kind
        for k in KINDS:  # WordNet lists regular doubled forms too ('beginning', 'running')
            if any(f == form for f, _ in candidates(lemma, k)):
                return k
        return "irregular"

    lemma_of = {form: (digits, "number") for digits, form in NUMBER_PAIRS}
    for form, lemma, pos, source, kind in chosen:
        if " " not in lemma:
            lemma_of.setdefault(form, (lemma, kind_of(form, lemma, source, kind)))
    result = []
    followed = []
    for form, lemma, pos, source, kind in chosen:
        if form in NUMBERS:
            continue
        final = lemma
        if lemma in lemma_of:
            final, next_kind = lemma_of[lemma]
            if not (next_kind == "number" or (kind == "plural" and next_kind == "ing")) or final in lemma_of:
                final = None
            followed.append((form, lemma, final or "(left out)"))
        if final is not None and final.replace(" ", "-") != form:
            result.append((form, final, pos, source, kind))

    if report:
        with open(report, "w", encoding="utf-8") as f:
            f.write("# forms kept as words of their own (form, candidate lemma, own count, lemma count)\n")
            for row in kept_as_words:
                f.write("%s,%s,%d,%d\n" % row)
            f.write("# Hunspell words not confirmed as that inflection of the lemma (not taken)\n")
            for row in sorted(set(rejected)):
                f.write("%s,%s,%s\n" % row)
            f.write("# lemmas that are forms themselves, followed or left out (form, lemma, final lemma)\n")
            for row in followed:
                f.write("%s,%s,%s\n" % row)
            f.write("# taken (form, lemma, part of speech, source, kind)\n")
            for row in result:
                f.write("%s,%s,%s,%s,%s\n" % row)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("output")
    parser.add_argument("--wordnet", default="/usr/share/wordnet")
    parser.add_argument("--hunspell", default="/usr/share/hunspell")
    parser.add_argument("--report", help="also write the decisions taken, for review")
    args = parser.parse_args()

    pairs = build(args.wordnet, args.hunspell, args.report)
    with open(args.output, "w", encoding="utf-8", newline="\n") as f:
        for lemma, form in NUMBER_PAIRS:
            f.write("%s,%s\n" % (lemma, form))
        for form, lemma, *_ in pairs:
            f.write("%s,%s\n" % (lemma, form))
    print("%d pairs written to %s" % (len(NUMBER_PAIRS) + len(pairs), args.output))


if __name__ == "__main__":
    sys.exit(main())
