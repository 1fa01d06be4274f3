#include "app/ui/collaboration/project_opts_dlg.h"

#include "app/document/document/command_predicates.h"
#include "app/document/document/script_doc.h"

namespace vantrel {

CProjectOptsDlg::CProjectOptsDlg(const CScriptDoc& doc, BatchJobChoices& choices, bool keepAllowed)
    : doc_(doc), choices_(choices), keepAllowed_(keepAllowed), doNotRebuild_(choices.ProjectRecalc == 0) {}

bool CProjectOptsDlg::IsEnabled(int control) const {
  const bool rebuild = choices_.ProjectRecalc != 0;
  switch (control) {
    case IDC_REBUILD_KEEP:
      return keepAllowed_;
    case IDC_REBUILD_SETTINGS:
    case IDC_REBUILD_MODIFIERS:
      return rebuild;
    case IDC_REBUILD_HOT_LIST:
      return rebuild && hotListUsable_;
    case IDC_REBUILD_OVERRIDES:
      return rebuild && overridesUsable_;
    default:
      return true; // rebuild, OK, Cancel, Help
  }
}

bool CProjectOptsDlg::IsChecked(int control) const {
  switch (control) {
    case IDC_REBUILD_KEEP:
      return doNotRebuild_;
    case IDC_REBUILD_RECALC:
      return choices_.ProjectRecalc != 0;
    case IDC_REBUILD_HOT_LIST:
      return choices_.RestoreHotList != 0;
    case IDC_REBUILD_SETTINGS:
      return choices_.RestoreSettings != 0;
    case IDC_REBUILD_MODIFIERS:
      return choices_.RestoreModifiers != 0;
    case IDC_REBUILD_OVERRIDES:
      return choices_.RestoreOverrides != 0;
    default:
      return false;
  }
}

void CProjectOptsDlg::OnClicked(int control, bool checked) {
  if (!IsEnabled(control)) return;
  switch (control) {
    case IDC_REBUILD_KEEP:
      doNotRebuild_ = true;
      choices_.ProjectRecalc = 0;
      break;
    case IDC_REBUILD_RECALC:
      doNotRebuild_ = false;
      choices_.ProjectRecalc = 1;
      break;
    case IDC_REBUILD_HOT_LIST:
      choices_.RestoreHotList = checked ? 1 : 0;
      break;
    case IDC_REBUILD_SETTINGS:
      choices_.RestoreSettings = checked ? 1 : 0;
      break;
    case IDC_REBUILD_MODIFIERS:
      choices_.RestoreModifiers = checked ? 1 : 0;
      break;
    case IDC_REBUILD_OVERRIDES:
      choices_.RestoreOverrides = checked ? 1 : 0;
      break;
    default:
      return;
  }
  UpdateControls();
}

void CProjectOptsDlg::UpdateControls() {
  // The hot list is stored by item in the project database: after an export made in another
  // hierarchy it names other groups, so it is not carried over.
  ProjectDatabase& database = doc_.Database();
  const bool dataRead = doc_.GetProjectState() >= kStateDataRead && doc_.GetMainItemCount() > 0 &&
                        database.Connection().IsConnected();
  hotListUsable_ = !(dataRead && !database.Roadmap().IsLastExportInCurrentHierarchy());
  if (!hotListUsable_) choices_.RestoreHotList = 0;
  // A child without forecasting keeps no overrides of its own; locked statistical forecasts
  // take no overrides either.
  overridesUsable_ = CanModifyProject(doc_);
}

} // namespace vantrel
