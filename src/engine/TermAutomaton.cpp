#include "engine/TermAutomaton.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/FastStringCaseUtils.h"

namespace lw {

namespace {

struct TKeyTables {
  std::array<uint8_t, 65536> keys{};
  // True when no character below 256 lower-cases to one at or above 256; only then can a key
  // below 256 stand for the character itself.
  bool latin1Closed = true;
};

const TKeyTables& KeyTables() {
  static const TKeyTables tables = [] {
    InitCaseMaps();
    TKeyTables t;
    for (uint32_t c = 0; c < 65536; ++c) t.keys[c] = static_cast<uint8_t>(LowerCaseMap[c] & 0xFF);
    for (uint32_t c = 0; c < 256; ++c)
      if (LowerCaseMap[c] > 0xFF) t.latin1Closed = false;
    return t;
  }();
  return tables;
}

struct TBuildNode {
  std::vector<std::pair<uint8_t, uint32_t>> kids;  // key, node
  std::vector<uint32_t> own;                       // ids of terms ending here
};

uint32_t Child(const TBuildNode& n, uint8_t key) {
  for (const auto& [k, v] : n.kids)
    if (k == key) return v;
  return 0;  // node 0 is the root, never anybody's child
}

}  // namespace

const uint8_t* TTermAutomaton::KeyMap() { return KeyTables().keys.data(); }

TTermAutomaton::TTermAutomaton(std::span<const std::u16string> terms) {
  const TKeyTables& tables = KeyTables();
  FAsciiMode = tables.latin1Closed;

  // The trie over keys. A term's characters are its lower-case forms, and a text character c
  // matches one exactly when LowerCaseMap[c] equals it, so the term's key is the low byte of
  // the character itself.
  std::vector<TBuildNode> nodes(1);
  FTerms.reserve(terms.size());
  for (uint32_t id = 0; id < terms.size(); ++id) {
    std::u16string term = LowerCaseText(terms[id]);
    uint32_t cur = 0;
    for (char16_t c : term) {
      if (c > 0xFF) FAsciiMode = false;
      const uint8_t key = static_cast<uint8_t>(c & 0xFF);
      uint32_t next = Child(nodes[cur], key);
      if (next == 0) {
        next = static_cast<uint32_t>(nodes.size());
        nodes[cur].kids.emplace_back(key, next);
        nodes.emplace_back();
      }
      cur = next;
    }
    if (!term.empty()) nodes[cur].own.push_back(id);
    FTerms.push_back(std::move(term));
  }

  // Suffix links in breadth-first order (a node's link is shallower, so it is done first). A node
  // ends its own terms and those of every suffix that ends terms; the nearest such suffix is its
  // output link, so a term that ends inside a longer one is never missed.
  const uint32_t count = static_cast<uint32_t>(nodes.size());
  std::vector<uint32_t> fail(count, 0), outLink(count, UINT32_MAX), order;
  std::vector<uint8_t> hasOutput(count, 0);
  order.reserve(count);
  order.push_back(0);
  for (size_t qi = 0; qi < order.size(); ++qi) {
    const uint32_t u = order[qi];
    if (u != 0) {
      const uint32_t f = fail[u];
      outLink[u] = !nodes[f].own.empty() ? f : outLink[f];
      hasOutput[u] = !nodes[u].own.empty() || outLink[u] != UINT32_MAX;
    }
    for (const auto& [key, v] : nodes[u].kids) {
      uint32_t link = 0;
      if (u != 0) {
        for (uint32_t f = fail[u];; f = fail[f]) {
          if (const uint32_t w = Child(nodes[f], key)) {
            link = w;
            break;
          }
          if (f == 0) break;
        }
      }
      fail[v] = link;
      order.push_back(v);
    }
  }

  // Number the states so that those with output come last: the scan loop then tests a single
  // comparison per character.
  std::vector<uint32_t> renum(count, 0);
  uint32_t next = 0;
  for (uint32_t u : order)
    if (!hasOutput[u]) renum[u] = next++;
  FFirstOutput = next;
  for (uint32_t u : order)
    if (hasOutput[u]) renum[u] = next++;
  FStateCount = count;

  std::vector<uint32_t> byNew(count);
  for (uint32_t u = 0; u < count; ++u) byNew[renum[u]] = u;
  FOutStart.reserve(count - FFirstOutput + 1);
  FOutStart.push_back(0);
  FOutNext.reserve(count - FFirstOutput);
  for (uint32_t s = FFirstOutput; s < count; ++s) {
    const uint32_t u = byNew[s];
    FOutIds.insert(FOutIds.end(), nodes[u].own.begin(), nodes[u].own.end());
    FOutStart.push_back(static_cast<uint32_t>(FOutIds.size()));
    FOutNext.push_back(outLink[u] == UINT32_MAX ? kNoOutput : renum[outLink[u]] - FFirstOutput);
  }

  if (count <= kDenseStateLimit) {
    // Complete table: a missing edge takes the row of the suffix link, which is already filled.
    FDense.assign(static_cast<size_t>(count) * 256, 0);
    for (uint32_t u : order) {
      uint16_t* row = &FDense[static_cast<size_t>(renum[u]) * 256];
      if (u != 0) {
        const uint16_t* linkRow = &FDense[static_cast<size_t>(renum[fail[u]]) * 256];
        std::copy(linkRow, linkRow + 256, row);
      }
      for (const auto& [key, v] : nodes[u].kids) row[key] = static_cast<uint16_t>(renum[v]);
    }
    return;
  }

  FRootRow.assign(256, 0);
  for (const auto& [key, v] : nodes[0].kids) FRootRow[key] = renum[v];
  FFail.assign(count, 0);
  FEdgeStart.assign(count + 1, 0);
  for (uint32_t s = 0; s < count; ++s) {
    const uint32_t u = byNew[s];
    FFail[s] = renum[fail[u]];
    auto kids = nodes[u].kids;
    std::sort(kids.begin(), kids.end());
    for (const auto& [key, v] : kids) {
      FEdgeKey.push_back(key);
      FEdgeTarget.push_back(renum[v]);
    }
    FEdgeStart[s + 1] = static_cast<uint32_t>(FEdgeKey.size());
  }
}

uint32_t TTermAutomaton::NextSparse(uint32_t s, uint8_t key) const {
  for (;;) {
    if (s == 0) return FRootRow[key];
    const uint8_t* first = FEdgeKey.data() + FEdgeStart[s];
    const uint8_t* last = FEdgeKey.data() + FEdgeStart[s + 1];
    const uint8_t* it = std::lower_bound(first, last, key);
    if (it != last && *it == key) return FEdgeTarget[it - FEdgeKey.data()];
    s = FFail[s];
  }
}

bool TTermAutomaton::Verify(uint32_t id, const char16_t* text, size_t end) const {
  const std::u16string& term = FTerms[id];
  const size_t len = term.size();
  if (len == 0 || end < len) return false;
  const char16_t* start = text + (end - len);
  for (size_t k = 0; k < len; ++k)
    if (LowerCaseMap[start[k]] != term[k]) return false;
  return true;
}

}  // namespace lw
