// What the kit keeps about a window (its kit control, its layout facts, its subclass chain), held
// in this process instead of in window properties and comctl32 subclasses: under Wine each
// GetPropW, and comctl32's subclass dispatch on every message, is a trip to the window server,
// and a start-up of the main window made more than sixty thousand of them.
//
// Entries live until the window's WM_NCDESTROY. Windows of this process only; the functions may
// be called from any thread, but subclass procedures run on the window's thread as usual.
#pragma once

#include <windows.h>

#include <cstdint>

namespace lw::widgets {

class TControl;

// Same contract as comctl32's SUBCLASSPROC: call DefSubclass for what the procedure leaves to the
// window.
using TSubclassProc = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM, UINT_PTR id, DWORD_PTR data);

// Adds `proc` (or replaces the data of the same proc and id) in front of the window's procedure.
// Returns false when the window is null or not of this process.
bool AddSubclass(HWND hwnd, TSubclassProc proc, UINT_PTR id, DWORD_PTR data);
// Takes `proc` with `id` out of the chain; safe from inside the chain.
void RemoveSubclass(HWND hwnd, TSubclassProc proc, UINT_PTR id);
// Passes a message to the next procedure down the chain (in the end the window's own). Only
// from inside a subclass procedure of `hwnd`.
LRESULT DefSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The kit control of a window; null when none. SetKitControl(h, nullptr) forgets it.
TControl* KitControlOf(HWND hwnd);
void SetKitControl(HWND hwnd, TControl* control, bool ownClass);

// Layout facts, packed as the layout helpers want them; 0 when never set.
enum class TLayoutFact { lfTag, lfTagSet, lfMargins, lfDock, lfKind, lfHighestChildTag, lfCount };
uint64_t LayoutFact(HWND hwnd, TLayoutFact fact);
void SetLayoutFact(HWND hwnd, TLayoutFact fact, uint64_t value);

// Number of windows with an entry (tests: entries go with their windows).
size_t WindowFactsCount();

}  // namespace lw::widgets
