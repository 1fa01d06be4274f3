// Small view services of the main frame and the commands around the view registry.
#include "app/document/views/view_panes.h"

#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_commands.h"

namespace vantrel {
namespace {

constexpr int kGraphWindowKinds[] = {1, 13, 14, 15, 16}; // graph windows 1 to 5
constexpr int kDetailViewKinds[] = {6, 2, 17, 18, 22, 21, 20};

// Destroys the kind's frame when there is one and marks the record closed.
void DropViewFrame(CScriptDoc& doc, int kind) {
  CViewSlot* slot = doc.FindViewSlot(kind);
  if (slot == nullptr) return;
  if (slot->frameExists && doc.Services().views) doc.Services().views->DestroyView(kind);
  slot->frameExists = false;
  slot->frameVisible = false;
  slot->open = false;
}

} // namespace

int ShowNextGraphView(CScriptDoc& doc) {
  // The first graph window is the one already in use: the walk starts after it.
  for (int number = 1; number < 5; ++number) {
    const int kind = kGraphWindowKinds[number];
    CViewSlot* slot = doc.FindViewSlot(kind);
    if (slot == nullptr || !slot->frameExists) {
      if (number >= doc.Options().NumGraphs) doc.Options().NumGraphs = number + 1;
      OnViewGraph(doc, ID_VIEW_GRAPH_1 + number);
      slot = doc.FindViewSlot(kind);
      if (slot != nullptr && slot->open && slot->frameExists && slot->frameVisible) return kind;
      if (slot != nullptr && slot->open && !slot->frameExists)
        return kind; // shown by a main frame without frame windows
      continue;
    }
    if (!slot->open) {
      if (doc.Services().views) doc.Services().views->ShowView(kind);
      slot->open = true;
      slot->frameVisible = true;
      return kind;
    }
  }
  return -1;
}

int CountShownGraphViews(const CScriptDoc& doc) {
  int shown = 0;
  for (const int kind : kGraphWindowKinds) {
    const auto found = doc.ProjectSettings().views.find(kind);
    if (found != doc.ProjectSettings().views.end() && found->second.open && found->second.frameExists &&
        found->second.frameVisible)
      ++shown;
  }
  return shown;
}

bool IsAnyDetailViewOpen(CScriptDoc& doc) {
  if (const CViewSlot* slot = doc.FindViewSlot(kViewKindOverride); slot != nullptr && slot->frameExists)
    return true;
  for (const int kind : kDetailViewKinds) {
    if (const CViewSlot* slot = doc.FindViewSlot(kind); slot != nullptr && slot->open) return true;
  }
  return false;
}

void CloseOverrideAndTrackingViews(CScriptDoc& doc) {
  if (const CViewSlot* report = doc.FindViewSlot(kViewKindForecastReport);
      report == nullptr || !report->open) {
    OnViewForecastReport(doc);
  }
  if (const CViewSlot* overrides = doc.FindViewSlot(kViewKindOverride);
      overrides != nullptr && overrides->open) {
    // The override view's edits are dropped, not settled: it closes with the project's data.
    doc.OverrideEditing().MarkEditsSettled();
    if (const auto& edits = doc.Services().viewEdits) edits->ResetOverrideEditState();
    OnViewOverride(doc);
  }
  DropViewFrame(doc, kViewKindOverride);
  for (const int kind : {kViewKindTrackingGraph, kViewKindTrackingReport}) {
    if (const CViewSlot* slot = doc.FindViewSlot(kind); slot != nullptr && slot->open) doc.ToggleView(kind);
    DropViewFrame(doc, kind);
  }
}

CViewSlot* FindForecastReportView(CScriptDoc& doc) {
  return FindView(doc.ProjectSettings().views, kViewKindForecastReport);
}

bool IsCompForecastsBarVisible(const CScriptDoc& doc) {
  return doc.Services().dataSourcesUi->IsCompareForecastsBarShown();
}

void HideCompForecastsBar(CScriptDoc& doc) {
  if (const auto& panes = doc.Services().panes; panes && IsCompForecastsBarVisible(doc))
    panes->HideComparisonBar();
}

namespace {

// The first graph window with an open event window, in graph order; -1 when none.
int FirstEventWindowKind(const CScriptDoc& doc) {
  if (!doc.Services().viewEdits) return -1; // no main window, no event window
  for (const int kind : kGraphWindowKinds) {
    const auto found = doc.ProjectSettings().views.find(kind);
    if (found != doc.ProjectSettings().views.end() && found->second.frameExists &&
        doc.Services().viewEdits->HasEventWindow(kind))
      return kind;
  }
  return -1;
}

bool HasOverrideView(const CScriptDoc& doc) {
  const auto found = doc.ProjectSettings().views.find(kViewKindOverride);
  return found != doc.ProjectSettings().views.end() && found->second.frameExists;
}

} // namespace

bool HasOpenEventWindow(const CScriptDoc& doc) { return FirstEventWindowKind(doc) >= 0; }

void ConfirmEventChanges(CScriptDoc& doc) {
  if (!doc.Services().viewEdits) return;
  ViewEditWindows& edits = *doc.Services().viewEdits;
  for (const int kind : kGraphWindowKinds) {
    const CViewSlot* slot = doc.FindViewSlot(kind);
    if (slot == nullptr || !slot->frameExists || !edits.HasEventWindow(kind)) continue;
    if (edits.ConfirmEventChanges(kind)) return;
  }
}

bool CloseEventWindows(CScriptDoc& doc) {
  const int kind = FirstEventWindowKind(doc);
  if (kind < 0) return true;
  ViewEditWindows& edits = *doc.Services().viewEdits; // there is an event window
  if (!edits.ConfirmEventChanges(kind)) return false;
  edits.CloseEventWindow(kind);
  return true;
}

bool SettleOverrideViewEdits(CScriptDoc& doc) {
  if (!HasOverrideView(doc) || doc.GetProjectState() < kStateForecastMade) return false;
  const auto& edits = doc.Services().viewEdits;
  if (doc.Options().OverrideMode83 != 0 || doc.Options().ManualOverride == 0) {
    if (doc.OverrideEditing().HasUncommittedEdits() && edits) edits->AskToCommitOverrides();
    doc.OverrideEditing().MarkEditsSettled();
  } else if (edits && edits->OverrideViewHasPendingEdits()) {
    edits->AskToKeepOverrideEdits();
  }
  if (!edits) return false; // without a main window no view holds edits
  edits->ResetOverrideEditState();
  return edits->OverrideViewHasPendingEdits();
}

bool HasOpenItemViews(const CScriptDoc& doc) {
  for (const int kind : {3, 6, 2, 17, 18, 22, 20, 21}) {
    const auto found = doc.ProjectSettings().views.find(kind);
    if (found != doc.ProjectSettings().views.end() && found->second.open) return true;
  }
  return false;
}

void ResetItemViews(CScriptDoc& doc) {
  const auto setOpen = [&doc](int kind, bool open) {
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
    if (slot.open == open) return;
    slot.open = open;
    doc.ShowViewState(kind);
  };
  setOpen(kViewKindForecastReport, true);
  if (HasOverrideView(doc)) {
    doc.OverrideEditing().MarkEditsSettled(); // the edits cannot be written without the database
    setOpen(kViewKindOverride, false);
  }
  for (const int kind : {2, 6}) setOpen(kind, false);
}

bool CommitPendingOverrides(CScriptDoc& doc) {
  if (!HasOverrideView(doc) || doc.GetProjectState() < kStateForecastMade) return false;
  if (const auto& edits = doc.Services().viewEdits; edits && doc.OverrideEditing().HasUncommittedEdits())
    edits->AskToCommitOverrides();
  if (!doc.OverrideEditing().HasUncommittedEdits()) doc.UpdateOpenViews();
  return doc.OverrideEditing().HasUncommittedEdits();
}

} // namespace vantrel
