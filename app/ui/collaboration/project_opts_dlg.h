// CProjectOptsDlg: the logic of the question a project asks while it opens when its input
// data changed since it was saved: keep the saved forecast, or rebuild it from the new data
// and carry the hot list, the project settings, the modifiers and the overrides into the
// rebuild. It edits the program's open choices directly: the carry-over answers stay the
// defaults of the next opening, the rebuild choice is preset by the loader every time.
#pragma once

#include "app/core/settings/batch_job_options.h"

namespace vantrel {

class CScriptDoc;

// The window's controls.
inline constexpr int IDC_REBUILD_KEEP = 1080;
inline constexpr int IDC_REBUILD_RECALC = 1081;
inline constexpr int IDC_REBUILD_HOT_LIST = 1157;
inline constexpr int IDC_REBUILD_SETTINGS = 1256;
inline constexpr int IDC_REBUILD_MODIFIERS = 1197;
inline constexpr int IDC_REBUILD_OVERRIDES = 1209;

class CProjectOptsDlg {
 public:
  // `keepAllowed`: a saved forecast exists that the project may keep.
  CProjectOptsDlg(const CScriptDoc& doc, BatchJobChoices& choices, bool keepAllowed);

  void OnInitDialog() { UpdateControls(); }

  bool IsEnabled(int control) const;
  bool IsChecked(int control) const;
  // A click on a radio button (checked is then true) or a check box.
  void OnClicked(int control, bool checked);

  // Which controls may be used, from the choices now; a hot list that belongs to another
  // hierarchy than the project's last export is switched off.
  void UpdateControls();

 private:
  const CScriptDoc& doc_;
  BatchJobChoices& choices_;
  bool keepAllowed_;
  bool doNotRebuild_;
  bool hotListUsable_ = true, overridesUsable_ = true;
};

} // namespace vantrel
