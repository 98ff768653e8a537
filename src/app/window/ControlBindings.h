// The one table between the window's page controls and the settings model's records: which
// check box, radio button, edit, memo or track bar shows which value of TSearchInputs (the
// Search, Ignore and advanced-search pages) and TGeneralSettings (the Settings page and the
// result filters). The window reads and writes its controls through TControlAccess, so the
// transfer in both directions is this table and nothing else. Portable.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/settings/SettingsModel.h"

namespace lw::app {

enum TControlKind { ckCheck, ckRadio, ckEdit, ckMemo, ckTrack };

// One row: a control by its name and how its state maps onto a record R. Check boxes and radio
// buttons use GetFlag/SetFlag (a radio button of a group stands for one value of the group's
// field: setting it on stores the value, setting it off forgets a value that was its own),
// edits and memos GetText/SetText, track bars GetNumber/SetNumber.
template <typename R>
struct TControlBinding {
  std::u16string_view Control;
  TControlKind Kind;
  bool (*GetFlag)(const R&) = nullptr;
  void (*SetFlag)(R&, bool) = nullptr;
  std::u16string (*GetText)(const R&) = nullptr;
  void (*SetText)(R&, std::u16string_view) = nullptr;
  int (*GetNumber)(const R&) = nullptr;
  void (*SetNumber)(R&, int) = nullptr;
};

std::span<const TControlBinding<TSearchInputs>> SearchInputBindings();
std::span<const TControlBinding<TGeneralSettings>> GeneralSettingBindings();

// The window's side: the state of a control found by its name. A name the window does not know
// reads as off / empty / 0 and is not written.
class TControlAccess {
 public:
  virtual ~TControlAccess() = default;
  virtual bool Checked(std::u16string_view control) const = 0;
  virtual void SetChecked(std::u16string_view control, bool on) = 0;
  virtual std::u16string Text(std::u16string_view control) const = 0;
  virtual void SetText(std::u16string_view control, std::u16string_view text) = 0;
  virtual int Position(std::u16string_view control) const = 0;
  virtual void SetPosition(std::u16string_view control, int position) = 0;
};

// Controls into the record (values without a control, such as a group's value that no radio
// button stands for, keep theirs) and back.
void ControlsToInputs(const TControlAccess& controls, TSearchInputs& in);
void InputsToControls(const TSearchInputs& in, TControlAccess& controls);
void ControlsToGeneral(const TControlAccess& controls, TGeneralSettings& g);
void GeneralToControls(const TGeneralSettings& g, TControlAccess& controls);

// The kind of a bound control; false when the name is in neither table.
bool BoundControlKind(std::u16string_view control, TControlKind& kind);

}  // namespace lw::app
