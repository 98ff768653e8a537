/*
 * Copies the Search, Ignore and Settings page inputs into a TSearchForm field by field,
 * translating check boxes into sets and enum values. It also picks the source lists by the
 * quick/custom choice and derives AnyFileCriterion. WriteBackCheckedForm goes the other way after
 * the form has been checked. It returns exactly the fields that CheckSearchForm trims or defaults
 * (sources, exclusions, the extension boxes, proximity, depth) so the boxes show what was
 * searched.
 */
#include "app/search/PageSearch.h"

namespace lw {

TSearchForm SearchFormFromPage(const app::TSearchInputs& in, const app::TGeneralSettings& g, bool fileTypeBoxChecked,
                               bool readSizes, app::TDefaultLists& defaults) {
  TSearchForm f;
  f.SearchTerms = app::SplitLines(in.Search);
  f.IgnoreTerms = app::SplitLines(in.Ignore);
  f.Kinds = {in.Files, in.Folders, in.Keys, in.Entries};
  f.RegName = in.EntryName;
  f.RegData = in.EntryValue;
  f.RegTypeFilter = in.EntryType;
  // Each checked type box adds its type. With none checked RegTypes stays empty, which
  // CheckSearchForm rejects when entries are searched with the type filter on.
  const std::pair<bool, TSearchObject> types[] = {
      {in.RegBin, soEntry_REG_BINARY},    {in.RegDwr, soEntry_REG_DWORD},    {in.RegQwr, soEntry_REG_QWORD},
      {in.RegSez, soEntry_REG_EXPAND_SZ}, {in.RegSmz, soEntry_REG_MULTI_SZ}, {in.RegStr, soEntry_REG_SZ},
      {in.RegLnk, soEntry_REG_LINK},      {in.RegNon, soEntry_REG_NONE},
  };
  for (const auto& [on, type] : types)
    if (on) f.RegTypes.Include(type);
  f.QuickSources = in.SourceQuick;
  // Quick sources ignore the two boxes completely, and WriteBackCheckedForm leaves those boxes
  // untouched in that case.
  if (in.SourceQuick) {
    f.Sources = app::SplitLines(defaults.Includes());
    f.Excludes = app::SplitLines(defaults.ExcludesQuick());
  } else {
    f.Sources = app::SplitLines(in.Sources);
    f.Excludes = app::SplitLines(in.Exclude);
  }
  f.SizeFilterOn = in.SizeOn;
  // SizeChoice 1 gives smaller and 2 gives bigger; 0 or any other value gives equal.
  f.SizeMode = in.SizeChoice == 1 ? fsmOnlySmaller : in.SizeChoice == 2 ? fsmOnlyBigger : fsmOnlyEqual;
  f.SizeText = in.SizeText;
  f.ContentOn = in.FilesByContent;
  f.Inside = {in.InsideZip, in.InsideRar, in.InsideTxt, in.InsideDoc, in.InsideOdt, in.InsidePdf, in.InsideEpub};
  f.TextExts = in.TextFileExts;
  f.TypeFilterOn = in.FileType;
  f.FileExts = in.FileExts;
  f.AttrFilterOn = in.AttribOn;
  const std::pair<bool, TFileAttrib> attribs[] = {
      {in.AttrH1, amOnlyHidden}, {in.AttrH0, amNoHidden}, {in.AttrR1, amOnlyReadOnly}, {in.AttrR0, amNoReadOnly},
      {in.AttrS1, amOnlySystem}, {in.AttrS0, amNoSystem}, {in.AttrA1, amOnlyArchive},  {in.AttrA0, amNoArchive},
  };
  // This tracks whether any attribute box is checked, whether or not AttribOn is set. A checked
  // box therefore counts toward AnyFileCriterion even with the attribute filter off.
  bool anyAttribBox = false;
  for (const auto& [on, a] : attribs)
    if (on) {
      f.Attribs.Include(a);
      anyAttribBox = true;
    }
  f.ByName = in.FilesByName;
  f.Meta = in.FilesByMetadata;
  // CheckSearchForm refuses a search with no registry kind when this is false. The inside-file
  // boxes count here even when FilesByContent is off.
  f.AnyFileCriterion = fileTypeBoxChecked || in.SizeOn || anyAttribBox || in.FilesByName || in.InsideZip ||
                       in.InsideRar || in.InsideDoc || in.InsideOdt || in.InsidePdf || in.InsideTxt || in.InsideEpub ||
                       in.FilesByMetadata;
  f.LogicAnd = !in.LogicOr;
  f.ProximityOn = in.Proximity;
  f.ProximityText = in.ProximityText;
  f.DepthText = in.Depth;
  f.Chars = in.NaturalChars;
  f.Accents = in.NaturalAccents;
  f.Lemma = in.NaturalLemmatize;
  f.Similar = in.NaturalSimilar;
  f.Sound = in.NaturalSound;
  f.SkipReadOnlyKeys = g.HideBadReg;
  f.ReadSizes = readSizes;
  return f;
}

void WriteBackCheckedForm(const TSearchForm& f, app::TSearchInputs& in) {
  // Only custom sources have their trimmed lists joined back into the boxes.
  if (!f.QuickSources) {
    in.Sources = app::JoinLines(f.Sources);
    in.Exclude = app::JoinLines(f.Excludes);
  }
  in.FileExts = f.FileExts;
  in.TextFileExts = f.TextExts;
  in.ProximityText = f.ProximityText;
  in.Depth = f.DepthText;
}

}  // namespace lw
