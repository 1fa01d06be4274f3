// The override view's side of the commit: the commit, retain and revert of the document
// (app/document/imports/overrides/override_commit.h) shown in the form: the spread amounts
// taken over, the committed cells' tips, the comment box, the buttons, the long-commit sound
// and the question that keeps pending edits from being lost.
#include <chrono>
#include <optional>
#include <string>

#include "app/document/document/script_doc.h"
#include "app/document/imports/overrides/override_commit.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {

using platform::GetResourceString;

// The form around one commit of the document's edits.
class COverrideView::CommitWindow final : public OverrideCommitWindow {
 public:
  explicit CommitWindow(COverrideView& view) : view_(view) {}

  void PrepareWrite() override {
    view_.UpdateFocusGrid();
    focus_ = view_.m_nFocusGrid;
    if (focus_ >= 1 && focus_ <= 4) current_ = view_.Grid(focus_).CurrentCell();
    // The spread amounts travel with the project; a box that holds no number is reported and
    // leaves its setting, the commit goes on.
    CScriptDoc& doc = *view_.m_pDoc;
    double amount = 0;
    if (!view_.m_form.ControlText(kIdcIncrementEdit).empty() &&
        view_.ReadNumber(kIdcIncrementEdit, amount) == 0)
      doc.Options().OverrideByIncrement = amount;
    if (!view_.m_form.ControlText(kIdcPercentEdit).empty() && view_.ReadNumber(kIdcPercentEdit, amount) == 0)
      doc.Options().OverrideByPercent = amount;
  }
  void ShowMessage(const std::string& text) override { view_.m_form.ShowMessage(text); }
  void ShowCommittedCell(const CommittedOverrideCell& cell) override {
    if (cell.removed) {
      view_.SetCellTip(kGridOverride, cell.row, cell.column, "");
      return;
    }
    view_.SetCellTooltip(kGridOverride, cell.row, cell.column, cell.period, cell.formula, cell.comment,
                         cell.created, cell.user, cell.source, cell.committed, cell.locked);
  }
  void WriteEnded(bool) override {
    if (view_.m_pDoc->Options().OverrideMode83 == 0 || focus_ == 0) return;
    view_.m_strPointFormula.clear();
    if (const auto& bar = view_.m_pDoc->Services().statusBar) bar->SetStatusText("");
  }
  void EditsWritten() override {
    view_.m_bPendingEdits = false;
    if (focus_ != 0 && current_) view_.ShowCellComment(focus_, current_->first, current_->second);
    view_.TakeRevertSnapshot();
    // The changelog shows the changes just written.
    view_.LoadChangeHistory();
  }
  void EditsRetained() override { view_.m_form.EnableControl(kIdcRetain, false); }
  void EditsCommitted() override {
    view_.m_bPendingEdits = false;
    view_.m_form.EnableControl(kIdcRetain, false);
    view_.m_form.EnableControl(kIdcCommit, false);
    view_.m_form.EnableControl(kIdcDisaggregationLevel, view_.IsDisaggregationAvailable());
  }

 private:
  COverrideView& view_;
  int focus_ = 0;
  std::optional<std::pair<int, int>> current_;
};

bool COverrideView::IsLongCommit(std::chrono::steady_clock::duration elapsed) {
  return elapsed > std::chrono::milliseconds(30999);
}

bool COverrideView::CommitOverrides() {
  CommitWindow window(*this);
  return WriteOverrideEdits(*m_pDoc, window);
}

bool COverrideView::ExportRetainedOverrides(bool fromCommit) {
  CommitWindow window(*this);
  return RetainOverrideEdits(*m_pDoc, window, fromCommit);
}

void COverrideView::OnRetainOverrides() { ExportRetainedOverrides(false); }

bool COverrideView::CommitPendingEdits() {
  CommitWindow window(*this);
  return CommitOverrideEdits(*m_pDoc, window);
}

void COverrideView::OnCommitOverrides() {
  const auto now = [this] { return m_commitClock ? m_commitClock() : std::chrono::steady_clock::now(); };
  const auto started = now();
  ForecastPendingItemsBeforeCommit(*m_pDoc);
  const auto current = m_modelOverride.CurrentCell();
  if (!CommitPendingEdits()) return;
  // The changelog of the cell the planner committed from lists the change just made, once
  // the refreshed grid has its current cell again.
  if (m_pDoc->Options().OverrideMode83 != 0) {
    if (!m_modelOverride.CurrentCell() && current) m_modelOverride.SetCurrentCell(*current);
    FillChangelog();
  }
  if (IsLongCommit(now() - started)) m_pDoc->Services().frame->PlayAsteriskSound();
}

void COverrideView::ScanLaggedPeriods() { ScanLaggedOverridePeriods(*m_pDoc); }

std::string COverrideView::CommitBlockedReason() const {
  if (m_pDoc->OverrideEditing().Edits().CountErrorCells(kGridOverride) > 0)
    return GetResourceString(platform::kIdsCommitBlockedByErrors);
  if (!m_pDoc->OverrideEditing().HasUncommittedEdits())
    return GetResourceString(platform::kIdsCommitNothingToCommit);
  return {};
}

// --- Pending edits when the view moves on -----------------------------------------------

void COverrideView::TakeRevertSnapshot() { m_revertPoint = TakeOverrideRevertPoint(*m_pDoc); }

bool COverrideView::PromptCommit() {
  while (m_pDoc->OverrideEditing().HasUncommittedEdits()) {
    const platform::PromptAnswer answer = m_pDoc->Prompt().Ask(
        {GetResourceString(platform::kIdsCommitOverrides), platform::PromptButtons::YesNo,
         platform::PromptIcon::Question, platform::PromptAnswer::Yes});
    if (answer == platform::PromptAnswer::Yes) {
      // A commit the database refuses is not asked again (a run without a user would ask
      // forever): the edits stay pending for the Commit button.
      if (!CommitPendingEdits()) break;
    } else if (answer == platform::PromptAnswer::No) {
      // Back to the records and adjusted forecast of the last commit.
      RevertOverrideEdits(*m_pDoc, m_revertPoint);
      m_bPendingEdits = false;
      m_form.EnableControl(kIdcRetain, false);
      m_form.EnableControl(kIdcCommit, false);
    } else {
      break;
    }
  }
  return m_pDoc->OverrideEditing().HasUncommittedEdits();
}

void COverrideView::ResolvePendingEdits() {
  const _inivalex& options = m_pDoc->Options();
  if (options.OverrideMode83 != 0 || options.ManualOverride == 0) {
    // Edits the database refused stay pending rather than count as saved.
    if (PromptCommit()) return;
    SetAwaitingCommit(false);
    return;
  }
  if (!m_bPendingEdits) return;
  const platform::PromptAnswer answer =
      m_pDoc->Prompt().Ask({GetResourceString(platform::kIdsRetainOverrides), platform::PromptButtons::YesNo,
                            platform::PromptIcon::Question, platform::PromptAnswer::Yes});
  if (answer == platform::PromptAnswer::Yes && !ExportRetainedOverrides(false)) return;
  SetPendingEdits(false);
}

} // namespace vantrel::ui
