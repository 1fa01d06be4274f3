// Small view services of the main frame and the commands around the view registry.
#include "app/document/views/view_panes.h"

#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/views/view_commands.h"

namespace vantrel {
namespace {

constexpr int kGraphWindowKinds[] = {1, 13, 14, 15, 16}; // graph windows 1 to 5
constexpr int kDetailViewKinds[] = {6, 2, 17, 18, 22, 21, 20};

// Destroys the kind's frame when there is one and marks the record closed.
void DropViewFrame(CScriptDoc& doc, FrameNotifications& frame, int kind) {
  CViewSlot* slot = doc.FindViewSlot(kind);
  if (slot == nullptr) return;
  if (slot->frameExists) frame.DestroyView(kind);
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
      if (number >= doc.options.NumGraphs) doc.options.NumGraphs = number + 1;
      OnViewGraph(doc, ID_VIEW_GRAPH_1 + number);
      slot = doc.FindViewSlot(kind);
      if (slot != nullptr && slot->open && slot->frameExists && slot->frameVisible) return kind;
      if (slot != nullptr && slot->open && !slot->frameExists)
        return kind; // shown by a main frame without frame windows
      continue;
    }
    if (!slot->open) {
      doc.Services().frame->ShowView(kind);
      slot->open = true;
      slot->frameVisible = true;
      return kind;
    }
  }
  return -1;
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
  FrameNotifications& frame = *doc.Services().frame;
  DropViewFrame(doc, frame, kViewKindOverride);
  for (const int kind : {kViewKindTrackingGraph, kViewKindTrackingReport}) {
    if (const CViewSlot* slot = doc.FindViewSlot(kind); slot != nullptr && slot->open) doc.ToggleView(kind);
    DropViewFrame(doc, frame, kind);
  }
}

} // namespace vantrel
