/*
 * Moves check row values between a page's options and its controls, and keeps the state that
 * Cancel restores. Values go from option to row copy to control, and return by the same path:
 * ReadCheckRows fills the copies, and only StoreCheckRows writes them into the options. The
 * snapshots and the shown mode live in one process-wide state, so constructing a page retakes the
 * snapshots and resets the mode for pages already open. Apply retakes the snapshots as well, which
 * moves the point Cancel goes back to.
 */
#include "app/ui/dialogs/property_page_base.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "app/core/session/session.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/window_document.h"

namespace vantrel::ui {
namespace {

struct SharedPageState {
  _inivalex settingsSnapshot;
  _inivalex documentSnapshot;
  _inivalex optionsWorkingCopy;
  bool precisionShown = true;
  bool widthShown = false;
};

SharedPageState& Shared() {
  static SharedPageState state;
  return state;
}

} // namespace

// Works one way only: a control that is missing or already disabled gives false and stays as it
// is, so passing true never wakes a disabled control.
bool EnableIfEnabled(DialogControls& controls, int id, bool enable) {
  if (!controls.HasControl(id) || !controls.IsEnabled(id)) return false;
  return controls.Enable(id, enable);
}

void CheckRowControlIds::WriteControls(CheckRow& row, DialogControls& controls, bool precisionShown) const {
  // The row works out its shown state first; the lines below only copy row.controls to the page.
  row.WriteControls(precisionShown);
  const CheckRowControls& shown = row.controls;
  controls.SetChecked(row.CheckId(), shown.checked);
  if (shown.editShown) {
    controls.SetText(editId, std::to_string(shown.edit));
    for (const int id : {editId, spinId}) {
      controls.Show(id, true);
      controls.Enable(id, shown.editEnabled);
    }
  } else {
    controls.Show(spinId, false);
    controls.Show(editId, false);
  }
  if (hasSpin) controls.SetSpinRange(spinId, SpinRange{0, shown.spinMax});
}

// `precision` is the mode the edit's text was shown in, which during a mode switch is not the mode
// now chosen.
void CheckRowControlIds::ReadControls(CheckRow& row, const DialogControls& controls, bool precision) const {
  row.controls.checked = controls.IsChecked(row.CheckId());
  if (hasEdit)
    row.TypeEdit(controls.Text(editId), kPropertyPageEditReading);
  else
    row.controls.editShown = false; // nothing typed: the width and precision stay
  row.ReadControls(precision);
}

PropertyPageBase::PropertyPageBase(CScriptDoc& document, std::uint32_t pageId, DialogControls& controls)
    : document_(document),
      pageId_(pageId),
      controls_(controls),
      options_(WindowSide(document).Options()),
      settings_(SessionOf(WindowSide(document)).Settings()) {
  Shared().precisionShown = true;
  Shared().widthShown = false;
  // Taken before a row can be added, so the snapshots hold the options as they were before this
  // page edits them.
  TakeSnapshots(WindowSide(document));
}

void PropertyPageBase::TakeSnapshots(const WindowDocument& document) {
  SharedPageState& shared = Shared();
  shared.documentSnapshot = document.Options();
  shared.optionsWorkingCopy = shared.documentSnapshot;
  shared.settingsSnapshot = SessionOf(document).Settings().Options;
}

WindowDocument& PropertyPageBase::WindowDoc() const { return WindowSide(document_); }

_inivalex& PropertyPageBase::OptionsWorkingCopy() { return Shared().optionsWorkingCopy; }
bool PropertyPageBase::PrecisionShown() { return Shared().precisionShown; }
bool PropertyPageBase::WidthShown() { return Shared().widthShown; }

// `option` must not be null. Both lists grow together here, because the loops below pair a row
// with its controls by index.
void PropertyPageBase::AddCheckRow(int* option, int* secondOption, int checkId, int editId, int spinId) {
  CheckRow& added = rows_.Add(checkId, *option, secondOption);
  rowControls_.push_back({editId, spinId, controls_.HasControl(editId), controls_.HasControl(spinId)});
  // The row's own controls in the shown mode, so a read before the page is shown keeps them.
  added.WriteControls(Shared().precisionShown);
}

void PropertyPageBase::WriteCheckRows() {
  for (std::size_t i = 0; i < rowControls_.size(); ++i)
    rowControls_[i].WriteControls(rows_.Rows()[i], controls_, Shared().precisionShown);
}

void PropertyPageBase::ReadCheckRows(bool precision) {
  for (std::size_t i = 0; i < rowControls_.size(); ++i)
    rowControls_[i].ReadControls(rows_.Rows()[i], controls_, precision);
}

void PropertyPageBase::StoreCheckRows() {
  ReadCheckRows(Shared().precisionShown);
  rows_.WriteBack();
}

bool PropertyPageBase::AreAllRowsChecked() const {
  // The controls rather than the rows: a box the planner just clicked counts before it is read.
  const std::vector<CheckRow>& rows = rows_.Rows();
  // A page without rows counts as checked.
  return std::all_of(rows.begin(), rows.end(),
                     [this](const CheckRow& row) { return controls_.IsChecked(row.CheckId()); });
}

void PropertyPageBase::SetModifiedIfReady() {
  if (!ready_) return;
  modified_ = true;
  PageModified();
}

void PropertyPageBase::SwitchMode() {
  // The old mode is kept because the edits still show its numbers: a precision of 3 read in width
  // mode would become a width of 3.
  const bool precisionBefore = Shared().precisionShown;
  Shared().precisionShown = controls_.IsChecked(kIdPrecisionMode);
  Shared().widthShown = controls_.IsChecked(kIdWidthMode);
  ReadCheckRows(precisionBefore);
  // Filling the controls can raise change notifications; with ready off, SetModifiedIfReady
  // ignores them.
  ready_ = false;
  WriteCheckRows();
  ready_ = true;
  RowsChanged();
}

void PropertyPageBase::ApplyRows() {
  if (!ready_) return;
  StoreCheckRows();
  modified_ = false;
  // Must follow the store, or a later Cancel would undo what was just applied.
  TakeSnapshots(WindowSide(document_));
}

void PropertyPageBase::Cancel() {
  WindowDocument& document = WindowSide(document_);
  // The contents are assigned in place, so the references the pages hold stay valid.
  SessionOf(document).Settings().Options = Shared().settingsSnapshot;
  document.Options() = Shared().documentSnapshot;
}

} // namespace vantrel::ui
