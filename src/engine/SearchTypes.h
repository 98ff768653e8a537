// The shared vocabulary of a search: verdicts, kinds of text, what is searched for, the filters,
// the request the window hands to the search start, and the process-wide values that start,
// limit, count and stop the walkers. Header-only; every area includes it.
//
// Names are stable: members are only ever added.
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lw {

// ---------------------------------------------------------------------------------------------
// Small bit sets over an enumeration: member n is bit n of Bits (as stored in settings and
// passed between areas).

template <typename E, typename Bits>
class TEnumSet {
  static_assert(std::is_enum_v<E> && std::is_unsigned_v<Bits>);

 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) FBits = static_cast<Bits>(FBits | Bit(m));
  }
  // Bits above the last member are kept as they are (they round-trip through settings).
  static constexpr TEnumSet FromBits(Bits bits) {
    TEnumSet s;
    s.FBits = bits;
    return s;
  }
  constexpr Bits ToBits() const { return FBits; }

  constexpr bool Has(E m) const { return (FBits & Bit(m)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  // True when the two sets share a member.
  constexpr bool Intersects(TEnumSet other) const { return (FBits & other.FBits) != 0; }
  constexpr TEnumSet& Include(E m) {
    FBits = static_cast<Bits>(FBits | Bit(m));
    return *this;
  }
  constexpr TEnumSet& Exclude(E m) {
    FBits = static_cast<Bits>(FBits & ~Bit(m));
    return *this;
  }
  friend constexpr TEnumSet operator|(TEnumSet a, TEnumSet b) { return FromBits(static_cast<Bits>(a.FBits | b.FBits)); }
  friend constexpr TEnumSet operator&(TEnumSet a, TEnumSet b) { return FromBits(static_cast<Bits>(a.FBits & b.FBits)); }
  friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.FBits == b.FBits; }

 private:
  static constexpr Bits Bit(E m) { return static_cast<Bits>(Bits{1} << static_cast<unsigned>(m)); }
  Bits FBits = 0;
};

// ---------------------------------------------------------------------------------------------
// Verdicts and kinds of text (the query engine, engine/SearchEngine.h).

// The verdict on one text.
enum TMatchKind : uint8_t {
  Match_None = 0,    // no match
  Match_Search = 1,  // the text matches the search terms
  Match_Ignore = 2,  // the text holds an ignore term: the item (and all below a folder or key) is skipped
};

// The kind of text judged; it decides which shorter texts Query falls back to.
enum TQueryDataType : uint8_t {
  qdtFilename = 0,       // full path of a file; an archive member name
  qdtFilePath = 1,       // folder or key path ending in a backslash; the start path
  qdtRegEntryName = 2,   // a registry value name
  qdtRegEntryValue = 3,  // a registry value's data as text
  qdtText = 4,           // file contents, metadata values, numeric registry values
};

// ---------------------------------------------------------------------------------------------
// What a search looks for; also the ResultType of a result.

enum TSearchObject : uint8_t {
  soFile = 0,
  soFolder = 1,
  soKey = 2,
  soEntry = 3,  // registry value names are matched
  soData = 4,   // registry value data are matched
  soEntry_REG_BINARY = 5,
  soEntry_REG_DWORD = 6,
  soEntry_REG_QWORD = 7,
  soEntry_REG_EXPAND_SZ = 8,
  soEntry_REG_MULTI_SZ = 9,
  soEntry_REG_SZ = 10,
  soEntry_REG_LINK = 11,
  soEntry_REG_NONE = 12,  // REG_NONE and every type not listed above
  soFilenameNoPath = 13,  // declared only
  soEntrynameNoKey = 14,  // declared only
};
using TSearchObjects = TEnumSet<TSearchObject, uint16_t>;

// All eight registry value-type members (bits 5 to 12).
inline constexpr TSearchObjects kAllRegistryValueTypes{soEntry_REG_BINARY,    soEntry_REG_DWORD,    soEntry_REG_QWORD,
                                                       soEntry_REG_EXPAND_SZ, soEntry_REG_MULTI_SZ, soEntry_REG_SZ,
                                                       soEntry_REG_LINK,      soEntry_REG_NONE};

// File size filter; the limit is an unsigned 64-bit byte count.
enum TFileSizeSearchMode : uint8_t {
  fsmNone = 0,         // no filter
  fsmOnlyBigger = 1,   // size > limit
  fsmOnlySmaller = 2,  // size < limit
  fsmOnlyEqual = 3,    // size == limit
};

// Attribute filter members; a file is rejected when it breaks any member in the set.
enum TFileAttrib : uint8_t {
  amAny = 0,  // the whole filter is off
  amNoReadOnly = 1,
  amOnlyReadOnly = 2,
  amNoSystem = 3,
  amOnlySystem = 4,
  amNoArchive = 5,
  amOnlyArchive = 6,
  amNoHidden = 7,
  amOnlyHidden = 8,
};
using TFileAttribMode = TEnumSet<TFileAttrib, uint16_t>;

// Kinds of file searched inside (content extraction), one byte.
enum TSearchInsideFile : uint8_t {
  sifZip = 0,   // "zip": member names
  sifRar = 1,   // "rar": member names
  sif7z = 2,    // declared, never tested
  sifDoc = 3,   // "docx", "doc"
  sifPdf = 4,   // "pdf"
  sifOdt = 5,   // "odt"
  sifEpub = 6,  // "epub"
  sifText = 7,  // every extension of the text-file list
};
using TSearchInsideFiles = TEnumSet<TSearchInsideFile, uint8_t>;

// State of one walker in the window's status map.
enum TThreadStatus : uint8_t {
  tsCreated = 0,
  tsRunning = 1,  // declared, never assigned
  tsCompleted = 2,
};

// The plain-text extensions searched inside when the user's list is blank.
inline constexpr char16_t kDefaultTextFileExts[] =
    u"txt, text, log, nfo, csv, tsv, sub, srt, bat, c, h, cpp, sql, js, java, css, htm, html, xml, php, pas, md, json";

// ---------------------------------------------------------------------------------------------
// The request: everything the window collects for one search. A plain value; each walker copies
// what it needs. The four event handlers travel beside it to the search start (walk/).

struct TSearchRequest {
  std::u16string SessionID;                    // 8 upper-case hex digits; tags every walker event
  std::vector<std::u16string> Sources;         // drive, network and "hkey_" start paths
  std::vector<std::u16string> Excludes;        // folders and keys never entered
  std::vector<std::u16string> SearchPatterns;  // search terms, one per line (at least one non-blank)
  std::vector<std::u16string> IgnorePatterns;  // ignore terms, one per line; may be empty
  TSearchObjects Target{soFile, soFolder};     // what to search for
  int SearchDepth = 99;                        // deepest level below a start path; 0 = its own entries
  int ProximitySearch = 0;                     // proximity window in words; 0 = off
  bool LogicModeOR = true;                     // true: any term; false: all terms
  bool IgnoreSpecialChars = false;             // natural option "chars"
  bool IgnoreAccents = false;                  // natural option "accents"
  bool Lemmatize = false;                      // natural option "lemmatize"
  bool SearchSound = false;                    // natural option "sound"
  bool SearchSimilar = false;                  // natural option "similar"
  bool SearchByFilename = true;                // match file paths and names
  bool MetaData = false;                       // match file metadata values
  TSearchInsideFiles SearchInsideFiles{};      // empty when content search is off
  std::u16string SearchInsideTextFiles;        // extensions for sifText; empty unless sifText is set
  std::u16string FileExts = u"*";              // file-type filter; "*" = every type
  TFileSizeSearchMode FileSearchMode = fsmNone;
  uint64_t FileSearchSize = 0;              // bytes
  TFileAttribMode FileAttribSearch{amAny};  // {amAny} = attribute filter off
  bool SkipReadOnlyKeys = false;            // open keys for full access so read-only keys drop out
  bool ReadSizes = false;                   // folder and key hits get their total size computed
};

// ---------------------------------------------------------------------------------------------
// Process-wide search values: written by the main thread (before walkers start, or to stop them),
// read by walkers and readers without a lock. Everything shared between threads is atomic;
// the maps are the main thread's alone.

// Abort levels; the first non-zero level set wins (RaiseAbortLevel).
enum : int32_t {
  abTimeout = 1,
  abTooManyResults = 2,
  abStop = 10,
  abClose = 99,
  abAppClosing = 666,
};

// Start phases of a search.
enum : uint8_t {
  spIdle = 0,      // idle, or stopped by the window
  spCreating = 1,  // walkers are being created
  spCreated = 2,   // all walkers created
};

struct TSearchGlobals {
  // Defaults used when the window's box does not hold a number.
  static constexpr int32_t kDefaultMaxSeconds = 190;
  static constexpr int32_t kDefaultMaxSecondsPerFile = 3;
  static constexpr int32_t kDefaultMaxResults = 9999;
  static constexpr int32_t kMaxResultsCeiling = 49999;
  static constexpr uint64_t kDefaultMaxDocSize = 31457280;   // 30 MiB
  static constexpr uint64_t kDefaultMaxZipSize = 629145600;  // 600 MiB

  std::atomic<int32_t> AbortLevel{0};       // > 0: every walker and reader stops at its next check
  std::atomic<int32_t> StopFlag{0};         // 1 after Stop; read only by the window
  std::atomic<uint8_t> StartPhase{spIdle};  // spIdle / spCreating / spCreated
  std::atomic<int32_t> RunningWalkers{0};   // walkers begun whose done event is not yet handled
  std::atomic<int32_t> ThreadsMaxEst{0};    // GLOB_SEARCH_THREADS_MAX_EST: walkers planned
  std::atomic<int32_t> ThreadsMaxAct{0};    // GLOB_SEARCH_THREADS_MAX_ACT: highest running count
  std::atomic<bool> LogicModeOR{true};

  std::atomic<int32_t> MaxSeconds{kDefaultMaxSeconds};                // whole search, per walker
  std::atomic<int32_t> MaxSecondsPerFile{kDefaultMaxSecondsPerFile};  // one file's tests
  std::atomic<int32_t> MaxResults{kDefaultMaxResults};
  std::atomic<uint64_t> MaxDocSize{kDefaultMaxDocSize};  // larger documents are not read
  std::atomic<uint64_t> MaxZipSize{kDefaultMaxZipSize};  // larger archives are not listed

  // Main thread only: walker status by start path (trimmed, lower case, trailing backslash) and
  // the path counts by PathKeyHash of a start path.
  std::map<std::u16string, TThreadStatus> ThreadStatus;
  std::unordered_map<std::u16string, uint64_t> PathCounts;

  // True once an abort level is set (the readers' abort flag).
  bool Aborted() const { return AbortLevel.load(std::memory_order_relaxed) > 0; }

  // Sets the abort level to `level` only while it is 0; returns whether this call set it.
  bool RaiseAbortLevel(int32_t level) {
    int32_t expected = 0;
    return level != 0 && AbortLevel.compare_exchange_strong(expected, level);
  }

  // A walker begins: counts it and keeps the highest count. Returns the new count.
  int32_t WalkerStarted() {
    const int32_t now = RunningWalkers.fetch_add(1) + 1;
    int32_t seen = ThreadsMaxAct.load();
    while (seen < now && !ThreadsMaxAct.compare_exchange_weak(seen, now)) {
    }
    return now;
  }
  // A walker's done event was handled. Returns the new count.
  int32_t WalkerDone() { return RunningWalkers.fetch_sub(1) - 1; }

  // The counters, the abort level and the stop flag back to 0 for a new search (main thread).
  void ResetRunState() {
    AbortLevel = 0;
    StopFlag = 0;
    RunningWalkers = 0;
    ThreadsMaxEst = 0;
    ThreadsMaxAct = 0;
    ThreadStatus.clear();
  }

  // The application's temporary data folder, ending in a backslash; empty until start-up set it.
  // Copied under a lock so readers on any thread see a whole value.
  std::u16string TempDir() const {
    std::lock_guard<std::mutex> lock(FTempDirLock);
    return FTempDir;
  }
  void SetTempDir(std::u16string dir) {
    std::lock_guard<std::mutex> lock(FTempDirLock);
    FTempDir = std::move(dir);
  }

 private:
  mutable std::mutex FTempDirLock;
  std::u16string FTempDir;
};

// The one set of process-wide search values.
inline TSearchGlobals& SearchGlobals() {
  static TSearchGlobals globals;
  return globals;
}

// Whether more whole seconds than `limitSeconds` have passed from startTick to nowTick (both in
// milliseconds). A negative limit is always exceeded; 0 allows the first second.
inline bool SecondsLimitExceeded(uint64_t startTick, uint64_t nowTick, int64_t limitSeconds) {
  const int64_t elapsed = nowTick > startTick ? static_cast<int64_t>((nowTick - startTick) / 1000) : 0;
  return elapsed > limitSeconds;
}

}  // namespace lw
