// A made-up file system and registry for the size checkers, with a gate that holds a chosen
// folder's listing until the test opens it, and counters of what was read.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "walk/SizeSource.h"

namespace lw::test {

// Folders and registry keys live in maps keyed by Key(), and every access goes through FLock.
// Tests can therefore call the setters and counters while the code under test reads from other
// threads.
class TFakeSizeSource final : public ISizeSource {
 public:
  // A registry key as the reader reports it: for each value only its name length and data size,
  // plus the subkey names.
  struct TKey {
    std::vector<std::pair<uint64_t, uint64_t>> Values;  // name characters, data bytes
    std::vector<std::u16string> SubKeys;
  };

  // Lower-cases the path and ends it with one backslash, so "X:\A" and "x:\a\" name the same
  // folder or key.
  static std::u16string Key(std::u16string p) {
    p = LowerCaseText(p);
    if (p.empty() || p.back() != u'\\') p += u'\\';
    return p;
  }

  // Adds a file of `size` bytes at `path` ("x:\a\b\file"); its folders come into being.
  void AddFile(const std::u16string& folder, const std::u16string& name, uint64_t size) {
    std::lock_guard<std::mutex> lock(FLock);
    AddFolderLocked(folder);
    // Names are not checked for duplicates: adding the same file twice lists it twice.
    FFolders[Key(folder)].push_back(TFolderEntry{name, false, size});
  }
  void AddFolder(const std::u16string& folder) {
    std::lock_guard<std::mutex> lock(FLock);
    AddFolderLocked(folder);
  }
  void SetKey(const std::u16string& path, TKey key) {
    std::lock_guard<std::mutex> lock(FLock);
    FKeys[Key(path)] = std::move(key);
  }

  // Listing `folder` waits until Open(); Reached() tells that a listing is waiting there.
  void GateAt(const std::u16string& folder) {
    std::lock_guard<std::mutex> lock(FLock);
    // Only one folder is gated at a time; a new call replaces the old one and closes the gate.
    FGate = Key(folder);
    FGateOpen = false;
  }
  void WaitUntilReached() {
    std::unique_lock<std::mutex> lock(FLock);
    FCv.wait(lock, [this] { return FGateReached; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(FLock);
    FGateOpen = true;
    FCv.notify_all();
  }

  // Counts every request for the folder, including requests for folders that do not exist; gives 0
  // when the folder was never asked for.
  int Listings(const std::u16string& folder) const {
    std::lock_guard<std::mutex> lock(FLock);
    const auto it = FListings.find(Key(folder));
    return it == FListings.end() ? 0 : it->second;
  }
  int KeyOpens(const std::u16string& path) const {
    std::lock_guard<std::mutex> lock(FLock);
    const auto it = FKeyOpens.find(Key(path));
    return it == FKeyOpens.end() ? 0 : it->second;
  }
  // Listings and open keys in progress right now.
  int Active() const { return FActive.load(); }

  // Entries are copied under the lock and handed out after it is released. That way onEntry can
  // call back into the fake, for example to list a subfolder, without deadlock.
  bool EnumerateFolder(const std::u16string& folder,
                       const std::function<bool(const TFolderEntry&)>& onEntry) const override {
    std::vector<TFolderEntry> entries;
    {
      std::unique_lock<std::mutex> lock(FLock);
      const std::u16string k = Key(folder);
      // Counted before the lookup, so failed listings show in Listings too.
      ++FListings[k];
      const auto it = FFolders.find(k);
      // An unknown folder returns false and never reaches the gate.
      if (it == FFolders.end()) return false;
      entries = it->second;
      if (k == FGate) {
        FGateReached = true;
        FCv.notify_all();
        // The wait releases FLock, so the test thread can call Open while this listing blocks.
        FCv.wait(lock, [this] { return FGateOpen; });
      }
    }
    // A gated listing counts as active only after its gate opens.
    ++FActive;
    // A false from onEntry stops the walk early; the listing still returns true.
    for (const TFolderEntry& e : entries)
      if (!onEntry(e)) break;
    --FActive;
    return true;
  }

  // The request is counted even when the key is missing; a missing key gives nullptr.
  std::unique_ptr<IRegistryKeyReader> OpenKey(const std::u16string& keyPath) const override {
    std::lock_guard<std::mutex> lock(FLock);
    const std::u16string k = Key(keyPath);
    ++FKeyOpens[k];
    const auto it = FKeys.find(k);
    if (it == FKeys.end()) return nullptr;
    // The reader gets its own copy of the key, so later SetKey calls do not change an open reader.
    // It shares FActive, so it must not outlive this object.
    return std::make_unique<TReader>(it->second, FActive);
  }

 private:
  class TReader final : public IRegistryKeyReader {
   public:
    // Counts as active from construction to destruction, that is, while the code under test holds
    // the open key.
    TReader(TKey key, std::atomic<int>& active) : FKey(std::move(key)), FActiveRef(active) { ++FActiveRef; }
    ~TReader() override { --FActiveRef; }
    // Never fails.
    bool QueryCounts(uint32_t& subKeys, uint32_t& values) override {
      subKeys = static_cast<uint32_t>(FKey.SubKeys.size());
      values = static_cast<uint32_t>(FKey.Values.size());
      return true;
    }
    // An index past the last value returns false and leaves the outputs unchanged.
    bool ValueSizes(uint32_t index, uint64_t& nameChars, uint64_t& dataBytes) override {
      if (index >= FKey.Values.size()) return false;
      nameChars = FKey.Values[index].first;
      dataBytes = FKey.Values[index].second;
      return true;
    }
    bool SubKeyName(uint32_t index, std::u16string& name) override {
      if (index >= FKey.SubKeys.size()) return false;
      name = FKey.SubKeys[index];
      return true;
    }

   private:
    TKey FKey;
    std::atomic<int>& FActiveRef;
  };

  // Called with FLock held. The recursion creates every ancestor folder and lists each child
  // folder in its parent once, as a folder entry of size 0.
  void AddFolderLocked(const std::u16string& folder) {
    const std::u16string k = Key(folder);
    // An existing folder is left as it is, which also stops the recursion at the first known
    // ancestor.
    if (FFolders.count(k)) return;
    FFolders[k];
    // Register it in its parent: "x:\a\b\" lies in "x:\a\".
    const size_t cut = k.find_last_of(u'\\', k.size() - 2);
    // For "x:\" no backslash lies at or before index 1, so a drive root has no parent and ends the
    // recursion.
    if (cut == std::u16string::npos || cut < 2) return;
    const std::u16string parent = k.substr(0, cut + 1);
    AddFolderLocked(parent);
    FFolders[parent].push_back(TFolderEntry{k.substr(cut + 1, k.size() - cut - 2), true, 0});
  }

  // Mutable so the const ISizeSource overrides can lock, count and wait at the gate.
  mutable std::mutex FLock;
  mutable std::condition_variable FCv;
  std::map<std::u16string, std::vector<TFolderEntry>> FFolders;
  std::map<std::u16string, TKey> FKeys;
  std::u16string FGate;
  // Starts open, so before any GateAt call no listing waits.
  bool FGateOpen = true;
  mutable bool FGateReached = false;
  mutable std::map<std::u16string, int> FListings;
  mutable std::map<std::u16string, int> FKeyOpens;
  // Atomic because Active() reads it without taking the lock.
  mutable std::atomic<int> FActive{0};
};

}  // namespace lw::test
