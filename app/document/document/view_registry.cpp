/*
 * Answers questions about view windows from records keyed by view kind, and carries out the
 * document's show, hide and refresh requests on them. The free functions work on a registry passed
 * in and need no window, while the CScriptDoc methods apply them to the project's own registry and
 * pass the window work to services_.views. A toggle flips the record's open flag first, and
 * ShowViewState then brings the window into line with it. Refreshes reach only views that are open
 * with a visible frame. Several lookups insert a closed record for a kind not held yet, so even a
 * question can enlarge the registry.
 */
#include "app/document/document/view_registry.h"

#include <array>

#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_tiling.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

constexpr int kLookupContentVariant = 2;

// Commands 2906..2910 open the graph windows in this order.
constexpr std::array<int, 5> kGraphKinds = {1, 13, 14, 15, 16};

// Commands 2890..2895 and 3280..3285 open the exception views in this order.
constexpr std::array<int, 6> kExceptionCommandKinds = {7, 17, 18, 22, 19, 20};

// Visible exception views that make the archive cache depend on the exceptions type.
constexpr std::array<int, 4> kCacheExceptionKinds = {17, 18, 22, 20};

} // namespace

CViewSlot MakeLookupViewSlot() {
  CViewSlot slot;
  slot.kind = -1;
  slot.typeCode = -1;
  slot.contentVariant = kLookupContentVariant;
  return slot;
}

// Goes by number, not by name: the tracking report (6) is not in these ranges, so UpdateOpenViews
// refreshes it and UpdateOpenReportViews does not.
bool IsReportViewKind(int kind) {
  return kind == 4 || kind == 5 || (kind >= 7 && kind <= 10) || (kind >= 17 && kind <= 20) ||
         (kind >= 22 && kind <= 31);
}

const std::set<int>& ExceptionViewKinds() {
  static const std::set<int> kinds = {7, 17, 18, 19, 20, 22};
  return kinds;
}

bool IsExceptionViewKind(int kind) { return ExceptionViewKinds().contains(kind); }

bool IsGraphViewKind(int kind) { return kind == 1 || (kind >= 13 && kind <= 16); }

int GraphIndexToViewKind(int graph) {
  if (graph == 0) return 1;
  // Graph 0 is handled apart because the formula would give it 12, which is no graph kind; graph 1
  // gives 13 and graph 4 gives 16.
  return graph >= 1 && graph <= 4 ? 12 + graph : -1;
}

// The open flag is what the document wants, the two frame flags are what the window reports; a
// record can be open before its frame exists, so all three must hold.
bool IsViewVisible(const CViewSlot& slot) { return slot.open && slot.frameExists && slot.frameVisible; }

CViewSlot* FindViewSlot(ViewRegistry& views, int kind) {
  const auto found = views.find(kind);
  return found == views.end() ? nullptr : &found->second;
}

CViewSlot* FindView(ViewRegistry& views, int kind) {
  const bool graphOrOverride = IsGraphViewKind(kind) || kind == kViewKindTrackingGraph ||
                               kind == kViewKindOverride || kind == ToInt(ViewKind::Diagnostics);
  // A kind outside both groups, such as 10 or 23, gives null even when its record has a frame.
  const bool foundGrid = kind == kViewKindForecastReport || kind == kViewKindOverrideReport ||
                         kind == kViewKindOutlierReport || kind == kViewKindTrackingReport ||
                         kind == kViewKindNumericOutput || kind == kViewKindItemReport ||
                         IsExceptionViewKind(kind);
  if (!graphOrOverride && !foundGrid) return nullptr;
  CViewSlot* slot = FindViewSlot(views, kind);
  // A record made on lookup sits under its kind's key but carries kind -1, so comparing the two
  // keeps it from passing as a real view.
  return slot != nullptr && slot->kind == kind && slot->frameExists ? slot : nullptr;
}

CViewSlot& GetOrInsertViewSlot(ViewRegistry& views, int kind) {
  // try_emplace leaves a record that is already there untouched; the defaults apply only to a new
  // one.
  return views.try_emplace(kind, MakeLookupViewSlot()).first->second;
}

// Missing records are inserted first, so the name is kept even for a view that has not been opened
// yet.
void ShowRowInOverrideViewAndGraph(ViewRegistry& views, const std::string& name) {
  for (const int kind : {kViewKindOverride, kViewKindGraph1})
    GetOrInsertViewSlot(views, kind).rowNames.insert(name);
}

std::set<int> VisibleViewKinds(const ViewRegistry& views) {
  std::set<int> kinds;
  // The kind comes from the registry key, not from slot.kind, so a record made on lookup counts
  // under its proper kind once it is open and visible.
  for (const auto& [kind, slot] : views) {
    if (IsViewVisible(slot)) kinds.insert(kind);
  }
  return kinds;
}

std::set<int> VisibleViewKinds(const ViewRegistry& views, bool reports) {
  std::set<int> kinds;
  for (int kind : VisibleViewKinds(views)) {
    if (IsReportViewKind(kind) == reports) kinds.insert(kind);
  }
  return kinds;
}

bool NeedsArchiveCache(const ViewRegistry& views, const ArchiveCacheInputs& inputs) {
  if (!inputs.dataRead) return false;
  // Looks up without inserting, since the registry is const here; a kind without a record counts
  // as not visible.
  const auto visible = [&views](int kind) {
    const auto found = views.find(kind);
    return found != views.end() && IsViewVisible(found->second);
  };
  if (visible(kViewKindTrackingGraph) || visible(kViewKindTrackingReport)) return true;
  const bool loadNow = inputs.deferLoadCache == 0;
  for (int kind : kCacheExceptionKinds) {
    // The first visible kind decides, and the answer would be the same for each of the four, so
    // their order does not matter. With loading deferred and kind 18 visible, type 4 gives true
    // and type 2 gives false.
    if (visible(kind)) return (inputs.exceptionsType >= 3 && inputs.exceptionsType <= 5) || loadNow;
  }
  return loadNow;
}

int GraphViewKindOfCommand(int command) {
  // This command lies outside the consecutive range, so it is matched before the offset is taken;
  // 2908 has offset 2 and gives kind 14.
  if (command == ID_VIEW_GRAPH_1_BIG) return kGraphKinds[0];
  const int offset = command - ID_VIEW_GRAPH_1;
  if (offset < 0 || offset >= static_cast<int>(kGraphKinds.size())) return -1;
  return kGraphKinds[static_cast<std::size_t>(offset)];
}

int ExceptionViewKindOfCommand(int command) {
  // Both command ranges share one table. For 3283 the offset from 2890 is 393 and is passed over,
  // then the offset from 3280 is 3, which gives kind 22.
  for (int first : {ID_VIEW_EXCEPTIONS_FIRST, ID_SHOW_EXCEPTIONS_FIRST}) {
    const int offset = command - first;
    if (offset >= 0 && offset < static_cast<int>(kExceptionCommandKinds.size())) {
      return kExceptionCommandKinds[static_cast<std::size_t>(offset)];
    }
  }
  return -1;
}

// --- CScriptDoc -------------------------------------------------------------------------

CViewSlot* CScriptDoc::FindViewSlot(int kind) { return vantrel::FindViewSlot(projectSettings_.views, kind); }

// The reference is returned after the window calls and the tile command, so nothing they run may
// erase this record.
CViewSlot& CScriptDoc::ToggleView(int kind) {
  CViewSlot& slot = GetOrInsertViewSlot(projectSettings_.views, kind);
  // Must come before the flip: a view being closed loses its fixed mark, while one being opened
  // keeps what it has.
  if (slot.open) slot.fixed = false;
  slot.open = !slot.open;
  ShowViewState(kind);
  if (TilesViewsWithoutSavedPlaces(*this)) Dispatcher().Send({ID_WINDOW_TILE_HORZ, 0, 0});
  // A hidden report keeps no data rows: the GUI empties the grid when it hides the frame.
  return slot;
}

// Makes the window follow slot.open without changing the flag, so callers set the flag first. A
// closed record without a frame needs no window call.
CViewSlot& CScriptDoc::ShowViewState(int kind) {
  CViewSlot& slot = GetOrInsertViewSlot(projectSettings_.views, kind);
  // Taken before ShowView, because afterwards the new window's own rectangle could be in the list
  // and PlaceShownView would no longer see that no other view was open.
  const std::vector<app::Rect> others = CollectOpenViewRects(*this);
  if (slot.open) {
    SetStatusTextFromResource(platform::kIdsPreparingReport);
    // The main frame shows the view's frame, creating it when missing.
    if (services_.views) services_.views->ShowView(kind);
    PlaceShownView(*this, kind, others);
    // Goes straight to the service, so the visibility test in CScriptDoc::UpdateView does not
    // apply; a hint of 0 means nothing is pending.
    if (slot.pendingHint != 0 && services_.views) services_.views->UpdateView(-1, slot.pendingHint);
    SetStatusTextFromResource(platform::kIdsReady);
  } else if (slot.frameExists) {
    if (services_.views) services_.views->HideView(kind);
  }
  return slot;
}

bool CScriptDoc::IsViewOpen(int kind) {
  // Without windows the saved views give the answer. With windows, an unknown kind gets a closed
  // record and the answer is false.
  if (!RunSession().ShowsWindows()) return views_.SavedViews().contains(kind);
  return GetOrInsertViewSlot(projectSettings_.views, kind).open;
}

// A hint for a view that is not visible is dropped here, not stored for later.
void CScriptDoc::UpdateView(int kind, int hint) {
  const CViewSlot& slot = GetOrInsertViewSlot(projectSettings_.views, kind);
  if (IsViewVisible(slot) && services_.views) services_.views->UpdateView(kind, hint);
}

void CScriptDoc::UpdateViews(const std::set<int>& kinds, int hint) {
  for (int kind : kinds) UpdateView(kind, hint);
}

// The kinds are collected into a set of their own before the first update, so records inserted
// meanwhile do not disturb the loop; UpdateView tests visibility again for each kind.
void CScriptDoc::UpdateOpenViews() { UpdateViews(VisibleViewKinds(projectSettings_.views, false), 0); }

void CScriptDoc::UpdateOpenReportViews() { UpdateViews(VisibleViewKinds(projectSettings_.views, true), 0); }

std::set<int> CScriptDoc::GetVisibleViewKinds() const { return VisibleViewKinds(projectSettings_.views); }

bool CScriptDoc::IsViewKindFlagSet(int kind) {
  // Uses the plain lookup, so asking adds no record. The viewEdits service is asked last, only for
  // a visible graph window.
  const CViewSlot* slot = FindViewSlot(kind);
  return slot != nullptr && IsViewVisible(*slot) && IsGraphViewKind(kind) && services_.viewEdits &&
         services_.viewEdits->HasEventWindow(kind);
}

} // namespace vantrel
