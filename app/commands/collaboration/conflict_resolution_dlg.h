// CConflictResolutionDlg: the logic of the window that asks, at the first conflict of a
// collaboration import, what to do with the imported overrides that conflict with the
// project's stored ones: import them all and delete the conflicting stored overrides,
// import only those without a conflict, or cancel the whole import; and whether to save a
// report of the conflicts as a workbook. The window closes only with OK (Escape does not
// close it), so every import gets an answer.
#pragma once

#include <optional>

#include "app/document/collaboration/collab_conflicts.h"

namespace vantrel {

class CScriptDoc;

// The window's controls.
inline constexpr int IDC_CONFLICT_IMPORT_ALL = 2997;    // import all, delete the conflicting stored ones
inline constexpr int IDC_CONFLICT_IMPORT_FREE = 3106;   // import only the overrides without a conflict
inline constexpr int IDC_CONFLICT_CANCEL_IMPORT = 3107; // import nothing
inline constexpr int IDC_CONFLICT_SAVE_REPORT = 3109;   // save a conflict report

class CConflictResolutionDlg {
 public:
  // `stored`: the conflicting stored entry of an ancestor; none for a conflict with descendants.
  CConflictResolutionDlg(const data::OverrideEntry& imported, const data::OverrideEntry* stored);

  // --- What the window shows ----------------------------------------------------------------
  const data::OverrideEntry& Imported() const { return imported_; }
  const data::OverrideEntry* Conflicting() const { return stored_ ? &*stored_ : nullptr; }
  bool IsRadioSet(int id) const;
  bool IsReportChecked() const { return reportChecked_; }

  // --- What the user does -------------------------------------------------------------------
  // A click on one of the three radio buttons: it becomes the set one and the choice follows.
  void OnRadioClicked(int id);
  void OnReportClicked(bool checked) { reportChecked_ = checked; }
  // Escape: swallowed; false, the window stays open.
  bool OnCancel() { return false; }
  // OK: the check box is read; the view then closes the window.
  void OnOK() { decision_.saveReport = reportChecked_; }

  // The answer once OK closed the window.
  const ConflictDecision& Decision() const { return decision_; }

 private:
  data::OverrideEntry imported_;
  std::optional<data::OverrideEntry> stored_;
  int setRadio_ = IDC_CONFLICT_IMPORT_ALL;
  bool reportChecked_ = true;
  ConflictDecision decision_; // import all, report saved
};

// Shows the dialog modally until OK (the view hands the clicks to the dialog's On... calls).
class ConflictResolutionWindow {
 public:
  virtual ~ConflictResolutionWindow() = default;
  // False when no window could show it.
  virtual bool RunModal(CConflictResolutionDlg& dialog) = 0;
};

// The import's chooser that asks through the window. A window that cannot be shown cancels
// the import, saying so: nothing is imported unasked.
class DialogConflictChooser final : public OverrideConflictChooser {
 public:
  DialogConflictChooser(CScriptDoc& doc, ConflictResolutionWindow& window) : doc_(doc), window_(window) {}
  ConflictDecision Choose(const data::OverrideEntry& imported, const data::OverrideEntry* stored) override;

 private:
  CScriptDoc& doc_;
  ConflictResolutionWindow& window_;
};

} // namespace vantrel
