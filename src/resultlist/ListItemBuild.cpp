/*
 * Turns a walker's result record into a row item. MakeTexts reads each word from one key and
 * English table, through either a plain English lookup or the translation lookup, to build a
 * TListItemTexts. BuildListItem uses such a set to fill the item's names, size, icon name and type
 * text (ItemTypeText). It then builds the tooltip (ItemTooltipText), which fills a template with
 * AppendFilled and adds label lines and attribute words. TListItemBuilder keeps one word set and a
 * random engine and supplies the per-row random number and tick on each Build. New words are used
 * only after ReloadTexts.
 */
#include "resultlist/ListItemBuild.h"

#include <initializer_list>

#include "app/settings/Translations.h"
#include "engine/FastStringCaseUtils.h"
#include "engine/SearchTypes.h"
#include "platform/Platform.h"

namespace lw {

namespace {

// Both views refer to string literals, so every TWord constant stays valid for the whole program.
struct TWord {
  std::u16string_view Key;
  std::u16string_view English;
};

// Each word with its key and English default in one place: the English table and the lookup
// both read this list, so nothing else spells them.
constexpr TWord kFileType{u"Lookwise.types-file", u"File"};
constexpr TWord kFolderType{u"Lookwise.types-folder", u"Folder"};
constexpr TWord kKeyType{u"Lookwise.types-key", u"Registry key"};
constexpr TWord kEntryType{u"Lookwise.types-entry", u"Registry entry"};
constexpr TWord kItemTypeLabel{u"Lookwise.columns-type", u"Item type"};
constexpr TWord kCreatedLabel{u"Lookwise.columns-created", u"Created"};
constexpr TWord kLastModifiedLabel{u"Lookwise.columns-last-mod", u"Last Modified"};
constexpr TWord kAttributesLabel{u"Lookwise.columns-attributes", u"File attributes"};
constexpr TWord kAttrArchive{u"Lookwise.attrib-archive", u"Archive file"};
constexpr TWord kAttrReadOnly{u"Lookwise.attrib-read-only", u"Read only"};
constexpr TWord kAttrSystem{u"Lookwise.attrib-system", u"System file"};
constexpr TWord kAttrHidden{u"Lookwise.attrib-hidden", u"Hidden"};
constexpr TWord kAttrNone{u"Lookwise.attrib-none", u"No attributes"};
constexpr TWord kFileTip{u"Lookwise.result-file", u"Filename: {1}"};
constexpr TWord kFolderTip{u"Lookwise.result-dir", u"Directory: {1}"};
constexpr TWord kKeyTip{u"Lookwise.result-reg-key", u"Registry key: {1}"};
constexpr TWord kEntryValueTip{u"Lookwise.result-reg-entry-value", u"Registry key: {1}<br>Entry: {2}<br>Value: {3}"};
constexpr TWord kEntryTip{u"Lookwise.result-reg-entry", u"Registry key: {1}<br>Entry: {2}"};

// Calls `lookup` once for each word. The four column labels also pass through LabelWord, so each
// ends in ": " whatever punctuation a translation gives them.
template <class Lookup>
TListItemTexts MakeTexts(Lookup lookup) {
  TListItemTexts t;
  t.FileType = lookup(kFileType);
  t.FolderType = lookup(kFolderType);
  t.KeyType = lookup(kKeyType);
  t.EntryType = lookup(kEntryType);
  t.ItemTypeLabel = LabelWord(lookup(kItemTypeLabel));
  t.CreatedLabel = LabelWord(lookup(kCreatedLabel));
  t.LastModifiedLabel = LabelWord(lookup(kLastModifiedLabel));
  t.AttributesLabel = LabelWord(lookup(kAttributesLabel));
  t.AttrArchive = lookup(kAttrArchive);
  t.AttrReadOnly = lookup(kAttrReadOnly);
  t.AttrSystem = lookup(kAttrSystem);
  t.AttrHidden = lookup(kAttrHidden);
  t.AttrNone = lookup(kAttrNone);
  t.FileTip = lookup(kFileTip);
  t.FolderTip = lookup(kFolderTip);
  t.KeyTip = lookup(kKeyTip);
  t.EntryValueTip = lookup(kEntryValueTip);
  t.EntryTip = lookup(kEntryTip);
  return t;
}

// A template filled as the lookup fills it ({1}.. in order, capital first letter for an
// all-lower-case text), appended to `out`; its "<br>" were already turned into line breaks when
// it was looked up, so a "<br>" inside a path or value stays text, and so does a "{2}" in a path.
// One pass into the caller's buffer: a search fills one tooltip per hit, on the thread that also
// serves the walkers their hand-overs, and each allocation there is time they wait.
void AppendFilled(std::u16string& out, std::u16string_view tmpl, std::initializer_list<std::u16string_view> params) {
  // Records where this fill begins, so the capital-letter check below sees only the appended text
  // and not what `out` already held.
  const size_t start = out.size();
  for (size_t i = 0; i < tmpl.size();) {
    // Only a brace, one digit 1 to 9 and a closing brace form a placeholder. "Directory: {1}" with
    // {"C:\\Data"} gives "Directory: C:\\Data", and a "{10}" is never read as the tenth parameter.
    if (tmpl[i] == u'{' && i + 2 < tmpl.size() && tmpl[i + 1] >= u'1' && tmpl[i + 1] <= u'9' && tmpl[i + 2] == u'}') {
      const size_t n = static_cast<size_t>(tmpl[i + 1] - u'1');
      // A placeholder past the given parameters, such as "{3}" with two parameters, falls through
      // and is copied as text.
      if (n < params.size()) {
        out += params.begin()[n];
        i += 3;
        continue;
      }
    }
    out += tmpl[i++];
  }
  // When IsAllLowerCase holds for the appended part, only its first character goes through
  // ToUpper. This runs after the parameters are in, so it looks at the whole filled text.
  if (out.size() > start && IsAllLowerCase(std::u16string_view(out).substr(start))) out[start] = ToUpper(out[start]);
}

// Each added line starts with CR LF rather than ending with one, so the tooltip never ends in a
// line break.
void AppendLine(std::u16string& out, const std::u16string& label, std::u16string_view text) {
  out += u"\r\n";
  out += label;
  out += text;
}

}  // namespace

// Does the "<br>" to CR LF step itself, so the English templates take the form TListItemTexts
// requires.
TListItemTexts EnglishListItemTexts() {
  return MakeTexts([](const TWord& w) {
    std::u16string s(w.English);
    ReplaceAll(s, u"<br>", u"\r\n");
    return s;
  });
}

TListItemTexts TranslatedListItemTexts() {
  // Passes the English default together with its key to the translation lookup.
  return MakeTexts([](const TWord& w) { return app::Translate(w.English, w.Key); });
}

// Example: " :Created: " loses the leading " :" and the trailing ": ", leaving "Created", which
// becomes "Created: ". An empty or all-colon word gives just ": ".
std::u16string LabelWord(std::u16string_view word) {
  while (!word.empty() && (word.front() == u':' || word.front() == u' ')) word.remove_prefix(1);
  while (!word.empty() && (word.back() == u':' || word.back() == u' ')) word.remove_suffix(1);
  std::u16string out(word);
  out += u": ";
  return out;
}

// Chooses the text from the TSearchObject value `resultType`, not from the item type. This lets
// registry entries carry their value type.
std::u16string ItemTypeText(uint8_t resultType, std::u16string_view fullPath, const TListItemTexts& texts) {
  auto entryWith = [&](std::u16string_view type) { return texts.EntryType + u": " + std::u16string(type); };
  switch (resultType) {
    case soFile: {
      const std::u16string ext = FileTypeExtension(fullPath);
      // A file whose FileTypeExtension is empty shows only the file word.
      if (ext.empty()) return texts.FileType;
      std::u16string out;
      // The extra 2 holds the ": " between the file word and the extension, so the append chain
      // below allocates once.
      out.reserve(texts.FileType.size() + 2 + ext.size());
      return out.append(texts.FileType).append(u": ").append(ext);
    }
    case soFolder:
      return texts.FolderType;
    case soKey:
      return texts.KeyType;
    // Plain entries and data hits share the entry word without any value type.
    case soEntry:
    case soData:
      return texts.EntryType;
    // Typed entries show the entry word, ": " and the type name, e.g. "Registry entry: REG_BINARY"
    // in English.
    case soEntry_REG_BINARY:
      return entryWith(u"REG_BINARY");
    case soEntry_REG_DWORD:
      return entryWith(u"REG_DWORD");
    case soEntry_REG_QWORD:
      return entryWith(u"REG_QWORD");
    case soEntry_REG_EXPAND_SZ:
      return entryWith(u"REG_EXPAND_SZ");
    case soEntry_REG_MULTI_SZ:
      return entryWith(u"REG_MULTI_SZ");
    case soEntry_REG_SZ:
      return entryWith(u"REG_SZ");
    case soEntry_REG_LINK:
      return entryWith(u"REG_LINK");
    case soEntry_REG_NONE:
      return entryWith(u"REG_NONE");
    // Any other value gives an empty type text, which the painter then leaves out.
    default:
      return {};
  }
}

namespace {

// Appends the word for each known flag in list order, with ", " between words. For example {32,
// 16, 1} gives "Archive file, Read only" in English, because 16 has no word. A list with no known
// flag gives the no-attribute word.
void AppendAttributeText(std::u16string& out, std::span<const uint32_t> attributes, const TListItemTexts& texts) {
  const size_t start = out.size();
  for (uint32_t flag : attributes) {
    const std::u16string* word = nullptr;
    switch (flag) {
      case 1:
        word = &texts.AttrReadOnly;
        break;
      case 2:
        word = &texts.AttrHidden;
        break;
      case 4:
        word = &texts.AttrSystem;
        break;
      case 32:
        word = &texts.AttrArchive;
        break;
      default:
        break;
    }
    if (!word) continue;
    // Compares against `start` rather than against empty, so a label already in `out` does not
    // count as a first word.
    if (out.size() > start) out += u", ";
    out += *word;
  }
  if (out.size() == start) out += texts.AttrNone;
}

}  // namespace

std::u16string AttributeText(std::span<const uint32_t> attributes, const TListItemTexts& texts) {
  std::u16string out;
  AppendAttributeText(out, attributes, texts);
  return out;
}

std::u16string ItemTooltipText(const TThreadSearchResult& r, std::u16string_view itemTypeStr, bool showValue,
                               const TListItemTexts& texts, TListDateFormatter formatDate) {
  std::u16string tip;
  // Reserves the path and value lengths plus 160 units for template and label text, so most
  // tooltips fill without reallocating.
  tip.reserve(r.FullPath.size() + r.EntryValue.size() + 160);
  switch (r.ItemType) {
    case itFile:
      AppendFilled(tip, texts.FileTip, {r.FullPath});
      break;
    case itFolder:
      AppendFilled(tip, texts.FolderTip, {r.FullPath});
      break;
    case itKey:
      AppendFilled(tip, texts.KeyTip, {r.FullPath});
      break;
    // The entry templates take the key path and the entry name as separate parameters, not the
    // full path.
    case itEntry:
      // The value line is used only when the caller asks for it and there is a value. An empty
      // value falls back to the shorter template.
      if (showValue && !r.EntryValue.empty())
        AppendFilled(tip, texts.EntryValueTip, {r.Path, r.Name, r.EntryValue});
      else
        AppendFilled(tip, texts.EntryTip, {r.Path, r.Name});
      break;
    // An unknown item type adds no heading, so the tooltip begins with the CR LF of the type line.
    default:
      break;
  }
  AppendLine(tip, texts.ItemTypeLabel, itemTypeStr);
  // A date of 10.0 or less adds no line. With no formatter the line keeps only its label.
  if (r.Created > 10.0) AppendLine(tip, texts.CreatedLabel, formatDate ? formatDate(r.Created) : u"");
  if (r.LastModified > 10.0) AppendLine(tip, texts.LastModifiedLabel, formatDate ? formatDate(r.LastModified) : u"");
  // The attribute label goes in with empty text, and the attribute words are then appended
  // directly after it on the same line.
  AppendLine(tip, texts.AttributesLabel, u"");
  AppendAttributeText(tip, r.Attributes, texts);
  // Escaping runs once over the finished tooltip, so template words and labels are escaped along
  // with paths and values.
  EscapeListTextInPlace(tip);
  return tip;
}

TLookwiseListItem BuildListItem(const TThreadSearchResult& r, const TListItemBuildContext& ctx) {
  // ctx.Texts is dereferenced without a check and must be set.
  const TListItemTexts& texts = *ctx.Texts;
  TLookwiseListItem item;
  item.RowID = MakeRowID(ctx.Random, ctx.RowsInList, ctx.Tick);
  item.Name = r.Name;
  item.Path = r.Path;
  item.FullPath = r.FullPath;
  // Item type values past itEntry become itNone, so the switches below see only known members.
  item.ItemType = r.ItemType <= itEntry ? static_cast<TListItemType>(r.ItemType) : itNone;
  item.Created = r.Created;
  item.LastModified = r.LastModified;
  // Only entries keep a value, and it is escaped here. Other item types keep the default.
  if (item.ItemType == itEntry) item.EntryValue = EscapeListText(r.EntryValue);
  item.ItemTypeStr = ItemTypeText(r.ResultType, r.FullPath, texts);
  // Only files and registry entries get a size. Folders and keys keep the defaults, and the
  // painter skips an empty size text.
  if (item.ItemType == itFile || item.ItemType == itEntry) {
    item.SizeInt = r.Size;
    item.SizeStr = UI_Helper_FormatFilesize(r.Size);
  }
  // itNone leaves IconID at its default, and images->IndexOf of that name may then give -1, which
  // Draw refuses.
  switch (item.ItemType) {
    case itFile:
      item.IconID = kIconFile;
      break;
    case itFolder:
      item.IconID = kIconFolder;
      break;
    case itKey:
      item.IconID = kIconKey;
      break;
    case itEntry:
      item.IconID = kIconEntry;
      break;
    default:
      break;
  }
  // The tooltip uses the type text made just above, so the list and its hint always agree.
  item.HintStr = ItemTooltipText(r, item.ItemTypeStr, ctx.ShowValueInTooltip, texts, ctx.FormatDate);
  return item;
}

// Delegates with the words of the current language, read once here.
TListItemBuilder::TListItemBuilder() : TListItemBuilder(TranslatedListItemTexts()) {}

TListItemBuilder::TListItemBuilder(TListItemTexts texts)
    : FTexts(std::move(texts)), FRandom(static_cast<uint32_t>(platform::TickCount64() | 1u)) {}

// Replaces the whole word set. Items already built keep their old texts.
void TListItemBuilder::ReloadTexts() { FTexts = TranslatedListItemTexts(); }

TLookwiseListItem TListItemBuilder::Build(const TThreadSearchResult& r, uint64_t rowsInList, bool showValueInTooltip) {
  TListItemBuildContext ctx;
  ctx.Texts = &FTexts;
  ctx.RowsInList = rowsInList;
  // Reduces the engine's output to 0..999, the range the context field requires.
  ctx.Random = static_cast<uint32_t>(FRandom() % 1000u);
  // Each Build reads a fresh tick, so two rows built in the same call sequence can differ in tick
  // as well as random part.
  ctx.Tick = platform::TickCount64();
  ctx.ShowValueInTooltip = showValueInTooltip;
  return BuildListItem(r, ctx);
}

}  // namespace lw
