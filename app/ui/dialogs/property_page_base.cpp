#include "app/ui/dialogs/property_page_base.h"

#include <cstdlib>
#include <string>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"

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

int Magnitude(int value) { return value >= 0 ? value : ~value; }

// The edit's number as the C conversion reads it: leading digits, else 0.
int ReadInteger(const std::string& text) { return std::atoi(text.c_str()); }

} // namespace

bool EnableIfEnabled(DialogControls& controls, int id, bool enable) {
  if (!controls.HasControl(id) || !controls.IsEnabled(id)) return false;
  return controls.Enable(id, enable);
}

void CheckRow::WriteControls(DialogControls& controls, bool precisionShown) const {
  controls.SetChecked(checkId, checked);
  if (!precisionShown || secondOption) {
    const int shown = precisionShown ? secondValue : value;
    controls.SetText(editId, std::to_string(Magnitude(shown)));
    for (const int id : {editId, spinId}) {
      controls.Show(id, true);
      controls.Enable(id, checked);
    }
  } else {
    controls.Show(spinId, false);
    controls.Show(editId, false);
  }
  if (hasSpin) controls.SetSpinRange(spinId, precisionShown ? SpinRange{0, 14} : SpinRange{0, 256});
}

void CheckRow::ReadControls(const DialogControls& controls, bool precision) {
  checked = controls.IsChecked(checkId);
  if ((checked && value < 0) || (!checked && value >= 0)) value = ~value;
  if (!hasEdit) return;
  const int typed = ReadInteger(controls.Text(editId));
  if (precision) {
    if (secondOption) secondValue = typed;
  } else if (checked) {
    value = typed;
  }
}

int CheckRow::StoredValue() const { return !checked && value >= 0 ? ~value : value; }

PropertyPageBase::PropertyPageBase(CScriptDoc& document, std::uint32_t pageId, DialogControls& controls)
    : document_(document),
      pageId_(pageId),
      controls_(controls),
      options_(document.options),
      settings_(GetAppSettings()) {
  Shared().precisionShown = true;
  Shared().widthShown = false;
  TakeSnapshots(document);
}

void PropertyPageBase::TakeSnapshots(CScriptDoc& document) {
  SharedPageState& shared = Shared();
  shared.documentSnapshot = document.options;
  shared.optionsWorkingCopy = shared.documentSnapshot;
  shared.settingsSnapshot = GetAppSettings().Options;
}

_inivalex& PropertyPageBase::OptionsWorkingCopy() { return Shared().optionsWorkingCopy; }
bool PropertyPageBase::PrecisionShown() { return Shared().precisionShown; }
bool PropertyPageBase::WidthShown() { return Shared().widthShown; }

void PropertyPageBase::AddCheckRow(int* option, int* secondOption, int checkId, int editId, int spinId) {
  CheckRow row;
  row.option = option;
  row.checked = *option >= 0;
  row.value = Magnitude(*option);
  row.secondOption = secondOption;
  if (secondOption) row.secondValue = *secondOption;
  row.checkId = checkId;
  row.editId = editId;
  row.spinId = spinId;
  row.hasEdit = controls_.HasControl(editId);
  row.hasSpin = controls_.HasControl(spinId);
  rows_.push_back(row);
}

void PropertyPageBase::WriteCheckRows() {
  for (const CheckRow& row : rows_) row.WriteControls(controls_, Shared().precisionShown);
}

void PropertyPageBase::ReadCheckRows(bool precision) {
  for (CheckRow& row : rows_) row.ReadControls(controls_, precision);
}

void PropertyPageBase::StoreCheckRows() {
  ReadCheckRows(Shared().precisionShown);
  for (const CheckRow& row : rows_) {
    *row.option = row.StoredValue();
    if (row.secondOption) *row.secondOption = row.secondValue;
  }
}

bool PropertyPageBase::AreAllRowsChecked() const {
  for (const CheckRow& row : rows_) {
    if (!controls_.IsChecked(row.checkId)) return false;
  }
  return true;
}

void PropertyPageBase::SetModifiedIfReady() {
  if (!ready_) return;
  modified_ = true;
  OnPageModified();
}

void PropertyPageBase::SwitchMode() {
  const bool precisionBefore = Shared().precisionShown;
  Shared().precisionShown = controls_.IsChecked(kIdPrecisionMode);
  Shared().widthShown = controls_.IsChecked(kIdWidthMode);
  ReadCheckRows(precisionBefore);
  ready_ = false;
  WriteCheckRows();
  ready_ = true;
  OnRowsChanged();
}

void PropertyPageBase::ApplyRows() {
  if (!ready_) return;
  StoreCheckRows();
  modified_ = false;
  TakeSnapshots(document_);
}

void PropertyPageBase::Cancel() {
  GetAppSettings().Options = Shared().settingsSnapshot;
  document_.options = Shared().documentSnapshot;
}

} // namespace vantrel::ui
