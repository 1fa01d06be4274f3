// Progress of long document operations in the status bar: pane 0 a text, pane 1 a bar of
// a fixed number of steps. The position lives in the progress sink, so steps made by other
// code (the item sequence, workers) are honoured. A quiet document shows nothing.
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

// With 0 steps only the text changes; a bar that is already running keeps its range and position.
void CScriptDoc::BeginProgress(int steps, const std::string& text) {
  if (quiet_) return;
  SetStatusText(text);
  if (steps > 0) {
    progress_.CountSteps(steps);
    Progress().Start(steps);
    if (services_.statusBar) services_.statusBar->SetProgressBar(steps);
  }
}

void CScriptDoc::BeginProgressWithString(int steps, int stringId) {
  // String id 0 and a resource without text both end at the general processing text.
  std::string text = stringId != 0 ? platform::GetResourceString(stringId) : std::string();
  if (text.empty()) text = platform::GetResourceString(platform::kIdsProcessing);
  BeginProgress(steps, text);
}

void CScriptDoc::SetProgressPos(int position) {
  if (quiet_ || !progress_.Reaches(position)) return;
  // The sink takes increments, so the target is turned into a difference: from position 40, a call
  // with 45 advances it by 5. The status bar gets the absolute position.
  Progress().Advance(position - Progress().Position());
  if (services_.statusBar) services_.statusBar->SetProgressPosition(position);
}

void CScriptDoc::StepProgress(int steps) {
  if (quiet_) return;
  SetProgressPos(static_cast<int>(Progress().Position()) + steps);
}

CScriptDoc::ProgressState CScriptDoc::GetProgressState() const {
  ProgressState state;
  // A quiet document reports position 0, while range and text are still given.
  state.position = quiet_ ? 0 : static_cast<int>(Progress().Position());
  state.range = progress_.Steps();
  state.text = progress_.Text();
  return state;
}

void CScriptDoc::RestoreProgressState(const ProgressState& state) {
  // The range has to be started before the position is set, because SetProgressPos works out its
  // difference from the sink's current position.
  BeginProgress(state.range, state.text);
  SetProgressPos(state.position);
}

bool CScriptDoc::CreateProgressDlg(int stringId, int count) {
  progressDlg_ = services_.dialogs->CreateProgressWindow(platform::GetResourceString(stringId), count,
                                                         options_.ExpTryMachLearn != 0);
  return progressDlg_ != nullptr;
}

bool CScriptDoc::PumpProgressDlg() {
  // Without a dialog there is nobody to cancel, so the work goes on. When Pump returns false, the
  // cancel request goes to the progress sink, where workers can see it, and the caller is told to
  // stop.
  if (!progressDlg_) return true;
  if (progressDlg_->Pump(Progress().Position())) return true;
  Progress().RequestCancel();
  return false;
}

void CScriptDoc::SetStatusText(const std::string& text) {
  if (quiet_) return;
  progress_.ShowText(text);
  if (services_.statusBar) services_.statusBar->SetStatusText(text);
}

void CScriptDoc::SetStatusTextFromResource(int stringId) {
  if (const auto text = platform::LoadResourceString(stringId)) SetStatusText(*text);
}

void CScriptDoc::EndProgress() {
  if (quiet_) return;
  progress_.StopCounting();
  Progress().ResetRange();
  // A bar of 0 steps stands for no bar; BeginProgress never passes 0 to the status bar.
  if (services_.statusBar) services_.statusBar->SetProgressBar(0);
  SetStatusText(platform::GetResourceString(platform::kIdsReady));
}

} // namespace vantrel
