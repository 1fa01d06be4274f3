#include "app/commands/layouts/layout_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "app/document/document/bookmark.h"
#include "app/document/document/data_sources_ui.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/read/data_sources_command.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The numeric output's file options that a layout keeps.
constexpr std::array<std::int32_t _inivalex::*, 16> kLayoutNumericOutputFields = {
    &_inivalex::DataMode,
    &_inivalex::RecordBreakUp,
    &_inivalex::OutputDefaultUnits,
    &_inivalex::OutputDefaultHier,
    &_inivalex::Headings,
    &_inivalex::Orientation,
    &_inivalex::OutputUnforecastedItems,
    &_inivalex::ExcludeSingularItems,
    &_inivalex::ExcludeGrpTotalsOut,
    &_inivalex::UseXactionLayout,
    &_inivalex::FieldDelimiter,
    &_inivalex::RecordDelimiter,
    &_inivalex::OutputDecimal,
    &_inivalex::UseQuotes,
    &_inivalex::InclPlaceholder,
    &_inivalex::OutputSingleFile,
};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The stored place, its right and bottom edges held inside the window area as it is now.
WindowPlacement PlacementInArea(WindowPlacement placement, const std::pair<int, int>& area) {
  placement.right = std::min(placement.right, area.first);
  placement.bottom = std::min(placement.bottom, area.second);
  return placement;
}

// The views the layout lists open are shown (made when missing), every other open view is
// closed; a shown view with a stored place goes there.
void ApplyLayoutViews(CScriptDoc& doc, const CBookmark& layout) {
  FrameNotifications& frame = *doc.Services().frame;
  for (int kind = 0; kind < kViewKindCount; ++kind) {
    if (kind == kViewKindWithoutRecord) continue;
    const bool open = layout.openViews.contains(kind);
    const CViewSlot* existing = doc.FindViewSlot(kind);
    if (!open && (existing == nullptr || !existing->open)) continue;
    CViewSlot& slot = GetOrInsertViewSlot(doc.projectSettings.views, kind);
    if (slot.open != open || (open && !slot.frameVisible)) {
      slot.open = open;
      if (!open) slot.fixed = false;
      doc.ShowViewState(kind);
    }
    const auto stored = layout.views.find(kind);
    const std::optional<std::pair<int, int>> area = frame.GetMdiClientSize();
    if (!open || stored == layout.views.end() || !stored->second.placement || !area) continue;
    frame.SetViewPlacement(kind, PlacementInArea(*stored->second.placement, *area));
  }
}

} // namespace

void ApplyLayoutOptions(CScriptDoc& doc, const CBookmark& layout) {
  doc.activeBookmark = layout.name;
  doc.activeBookmarkMatches = true;
  doc.options.Decimals = layout.Decimals;
  doc.options.PercentPrecision = layout.PercentPrecision;
  doc.options.ShowThousands = layout.ShowThousands;
  if (layout.settingsViews.contains(kViewKindNumericOutput)) {
    for (const auto field : kLayoutNumericOutputFields) doc.options.*field = layout.options.*field;
    doc.options.ForecastPrefix = layout.options.ForecastPrefix;
  }
  doc.modified = true;
}

bool ApplyLayout(CScriptDoc& doc, const std::string& name) {
  doc.activeBookmark = name;
  const auto found = doc.bookmarks.find(name);
  if (found == doc.bookmarks.end()) return false;
  ApplyLayoutOptions(doc, found->second);
  doc.activeBookmark = name; // the map's key, also for a layout whose own name differs
  if (doc.RunSession().ShowsWindows()) {
    ApplyLayoutViews(doc, found->second);
    std::string text = platform::GetResourceString(platform::kIdsLayoutApplied);
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    doc.SetStatusText(text);
  }
  return true;
}

bool OnUpdateLayoutSelect(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateForecastMade && !doc.dataSourcesUi->IsCompareForecastsBarShown();
}

bool OnLayoutSelect(CScriptDoc& doc, const std::string& chosenText) {
  if (!EnsureOverridesCommitted(doc)) return false;
  const std::string name = Trimmed(chosenText);
  if (!doc.bookmarks.contains(name)) {
    doc.Dispatcher().Post({ID_LAYOUT_ADD, 0, 0});
    return false;
  }
  ApplyLayout(doc, name);
  doc.modified = true;
  doc.Services().frame->RefreshLayoutSelector();
  return true;
}

} // namespace vantrel
