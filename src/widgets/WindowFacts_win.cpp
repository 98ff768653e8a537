#include "widgets/WindowFacts_win.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace lw::widgets {

namespace {

struct TLink {
  TSubclassProc Proc;
  UINT_PTR Id;
  DWORD_PTR Data;
};

struct TFacts {
  TControl* Control = nullptr;
  bool OwnClass = false;       // the kit's own window procedure forgets the entry
  WNDPROC Original = nullptr;  // set once our procedure sits in front of the window's
  std::vector<TLink> Chain;    // in the order added; removed links are nulled while dispatching
  int Running = -1;            // index of the link whose procedure runs now
  int Dispatching = 0;         // nesting of FactsProc for this window
  uint64_t Layout[static_cast<int>(TLayoutFact::lfCount)] = {};
};

// Entries are reached by pointer outside the lock; unique_ptr keeps them in place when the map
// grows, and only the window's own thread (at WM_NCDESTROY) erases one.
std::mutex gLock;
std::unordered_map<HWND, std::unique_ptr<TFacts>>& Table() {
  static auto* t = new std::unordered_map<HWND, std::unique_ptr<TFacts>>();
  return *t;
}

TFacts* Find(HWND h) {
  std::lock_guard<std::mutex> g(gLock);
  auto it = Table().find(h);
  return it == Table().end() ? nullptr : it->second.get();
}

TFacts* FindOrAdd(HWND h) {
  std::lock_guard<std::mutex> g(gLock);
  auto& slot = Table()[h];
  if (!slot) slot = std::make_unique<TFacts>();
  return slot.get();
}

void Erase(HWND h) {
  std::lock_guard<std::mutex> g(gLock);
  Table().erase(h);
}

bool OfThisProcess(HWND h) {
  DWORD pid = 0;
  return h != nullptr && GetWindowThreadProcessId(h, &pid) != 0 && pid == GetCurrentProcessId();
}

LRESULT CallLink(TFacts* f, int from, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  int i = from;
  while (i >= 0 && f->Chain[static_cast<size_t>(i)].Proc == nullptr) --i;
  const int saved = f->Running;
  f->Running = i;
  LRESULT r;
  if (i >= 0) {
    const TLink link = f->Chain[static_cast<size_t>(i)];
    r = link.Proc(h, msg, wp, lp, link.Id, link.Data);
  } else {
    r = CallWindowProcW(f->Original, h, msg, wp, lp);
  }
  f->Running = saved;
  return r;
}

LRESULT CALLBACK FactsProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TFacts* f = Find(h);
  if (f == nullptr) return DefWindowProcW(h, msg, wp, lp);  // cannot happen: the entry outlives us
  ++f->Dispatching;
  const LRESULT r = CallLink(f, static_cast<int>(f->Chain.size()) - 1, h, msg, wp, lp);
  --f->Dispatching;
  if (msg == WM_NCDESTROY && f->Dispatching == 0) {
    // The window is gone; its procedure is left as it is (another subclass may sit above ours).
    Erase(h);
  } else if (f->Dispatching == 0) {
    std::erase_if(f->Chain, [](const TLink& l) { return l.Proc == nullptr; });
  }
  return r;
}

// Puts FactsProc in front of the window's procedure once, so that the entry is forgotten with the
// window even when no kit code hears its WM_NCDESTROY.
bool EnsureHooked(HWND h, TFacts* f) {
  if (f->Original != nullptr) return true;
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
  if (previous == nullptr) return false;
  f->Original = previous;
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FactsProc));
  return true;
}

}  // namespace

bool AddSubclass(HWND hwnd, TSubclassProc proc, UINT_PTR id, DWORD_PTR data) {
  if (proc == nullptr || !OfThisProcess(hwnd)) return false;
  TFacts* f = FindOrAdd(hwnd);
  if (!EnsureHooked(hwnd, f)) return false;
  for (TLink& l : f->Chain)
    if (l.Proc == proc && l.Id == id) {
      l.Data = data;
      return true;
    }
  f->Chain.push_back(TLink{proc, id, data});
  return true;
}

void RemoveSubclass(HWND hwnd, TSubclassProc proc, UINT_PTR id) {
  TFacts* f = Find(hwnd);
  if (f == nullptr) return;
  for (TLink& l : f->Chain)
    if (l.Proc == proc && l.Id == id) l.Proc = nullptr;
  if (f->Dispatching == 0) std::erase_if(f->Chain, [](const TLink& l) { return l.Proc == nullptr; });
}

LRESULT DefSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TFacts* f = Find(hwnd);
  if (f == nullptr || f->Original == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  return CallLink(f, f->Running - 1, hwnd, msg, wp, lp);
}

TControl* KitControlOf(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  const TFacts* f = Find(hwnd);
  return f != nullptr ? f->Control : nullptr;
}

void SetKitControl(HWND hwnd, TControl* control, bool ownClass) {
  if (hwnd == nullptr) return;
  if (control == nullptr) {
    TFacts* f = Find(hwnd);
    if (f == nullptr) return;
    f->Control = nullptr;
    // A kit window of its own class forgets itself here, at its WM_NCDESTROY, unless FactsProc
    // sits in front of it and will.
    if (f->OwnClass && f->Original == nullptr) Erase(hwnd);
    return;
  }
  TFacts* f = FindOrAdd(hwnd);
  f->Control = control;
  f->OwnClass = ownClass;
}

uint64_t LayoutFact(HWND hwnd, TLayoutFact fact) {
  const TFacts* f = Find(hwnd);
  return f != nullptr ? f->Layout[static_cast<int>(fact)] : 0;
}

void SetLayoutFact(HWND hwnd, TLayoutFact fact, uint64_t value) {
  if (hwnd == nullptr) return;
  TFacts* f = value != 0 ? FindOrAdd(hwnd) : Find(hwnd);
  if (f == nullptr) return;
  f->Layout[static_cast<int>(fact)] = value;
  // Windows that are not kit windows of their own class need FactsProc to be forgotten.
  if (!f->OwnClass && !EnsureHooked(hwnd, f)) Erase(hwnd);
}

size_t WindowFactsCount() {
  std::lock_guard<std::mutex> g(gLock);
  return Table().size();
}

}  // namespace lw::widgets
