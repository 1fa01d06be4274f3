/*
 * Keeps the selected radio button and the import decision in step, and runs the window for the
 * import, answering with a cancelled import when it cannot be shown.
 */
#include "app/commands/collaboration/conflict_resolution_dlg.h"

#include "app/document/document/script_doc.h"

namespace vantrel {

CConflictResolutionDlg::CConflictResolutionDlg(const data::OverrideEntry& imported,
                                               const data::OverrideEntry* stored)
    : imported_(imported) {
  // Copied, so the caller's entry need not outlive the dialog; with null, stored_ stays empty and
  // Conflicting() returns null.
  if (stored != nullptr) stored_ = *stored;
}

bool CConflictResolutionDlg::IsRadioSet(int id) const { return setRadio_ == id; }

void CConflictResolutionDlg::OnRadioClicked(int id) {
  // Another control's id must stop here, or the last branch below would turn it into CancelImport.
  if (id != IDC_CONFLICT_IMPORT_ALL && id != IDC_CONFLICT_IMPORT_FREE && id != IDC_CONFLICT_CANCEL_IMPORT)
    return;
  setRadio_ = id;
  decision_.choice = id == IDC_CONFLICT_IMPORT_ALL    ? ConflictChoice::ImportAndDeleteStored
                     : id == IDC_CONFLICT_IMPORT_FREE ? ConflictChoice::KeepStored
                                                      : ConflictChoice::CancelImport;
}

ConflictDecision DialogConflictChooser::Choose(const data::OverrideEntry& imported,
                                               const data::OverrideEntry* stored) {
  CConflictResolutionDlg dialog(imported, stored);
  if (window_.RunModal(dialog)) return dialog.Decision();
  doc_.AddMessage("Error - the conflict resolution window could not be shown; nothing was imported.");
  return {ConflictChoice::CancelImport, false};
}

} // namespace vantrel
