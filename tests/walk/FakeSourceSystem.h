// A made-up machine for the source rules: environment variables, folders and registry keys given
// as full paths. Children are the given paths whose parent is the asked path (any case).
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/FastStringCaseUtils.h"
#include "walk/SearchSources.h"

namespace lw::test {

class TFakeSourceSystem final : public ISourceSystem {
 public:
  // Adds the path and every ancestor ("c:\a\b\" also makes "c:\a\" and "c:\").
  void AddPath(const std::u16string& path) {
    std::u16string p = path;
    if (p.empty() || p.back() != u'\\') p += u'\\';
    while (!p.empty()) {
      if (std::find(FPaths.begin(), FPaths.end(), p) == FPaths.end()) FPaths.push_back(p);
      p = ParentPath(p);
    }
  }
  // count children "<parent>name0\" ... under parent.
  void AddChildren(const std::u16string& parent, int count, const std::u16string& stem = u"sub") {
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      AddPath(parent + stem + std::u16string(n.begin(), n.end()) + u"\\");
    }
  }
  void SetEnv(const std::u16string& name, const std::u16string& value) { FEnv[LowerCaseText(name)] = value; }

  std::optional<std::u16string> EnvironmentVariable(std::u16string_view name) const override {
    if (name.empty()) return std::nullopt;
    const auto it = FEnv.find(LowerCaseText(name));  // like Windows: names ignore case
    if (it == FEnv.end()) return std::nullopt;
    return it->second;
  }
  TPathList Subfolders(const std::u16string& folder, size_t limit) const override {
    ++FListCalls;
    return Children(folder, limit, false);
  }
  TPathList Subkeys(const std::u16string& keyPath, size_t limit) const override {
    ++FListCalls;
    return Children(keyPath, limit, true);
  }

  mutable int FListCalls = 0;

 private:
  TPathList Children(const std::u16string& parent, size_t limit, bool registry) const {
    TPathList r;
    const std::u16string lp = LowerCaseText(parent);
    for (const std::u16string& p : FPaths) {
      const bool isReg = LowerCaseText(p).rfind(u"hkey_", 0) == 0;
      if (isReg != registry) continue;
      if (LowerCaseText(ParentPath(p)) != lp) continue;
      // Like the system: the asked path followed by the child's own name.
      const std::u16string name = p.substr(ParentPath(p).size());
      r.push_back(parent + name);
      if (limit > 0 && r.size() >= limit) break;
    }
    return r;
  }

  std::vector<std::u16string> FPaths;
  std::map<std::u16string, std::u16string> FEnv;
};

}  // namespace lw::test
