#include "app/document/views/view_slot_rules.h"

#include <map>

#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_panes.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// Kind -> the ribbon command that opens it. Kinds 7, 17-20 and 22 are the exception kinds.
const std::map<int, int>& ViewCommands() {
  static const std::map<int, int> commands = {
      {0, ID_VIEW_FORECAST_REPORT},
      {1, 2906},
      {2, 2613},
      {3, 2608},
      {4, ID_VIEW_OVERRIDE_REPORT_ZELT},
      {5, ID_VIEW_OUTLIER_REPORT},
      {6, ID_VIEW_TRACKING_REPORT},
      {7, ID_VIEW_EXCEPTIONS_VS_HIST},
      {8, ID_VIEW_NUMERIC_OUTPUT},
      {9, ID_VIEW_ITEM_REPORT},
      {10, ID_VIEW_QUERY_REPORT},
      {11, ID_VIEW_DIAGNOSTICS_GRAPH},
      {13, ID_VIEW_GRAPH_2},
      {14, ID_VIEW_GRAPH_3},
      {15, ID_VIEW_GRAPH_4},
      {16, ID_VIEW_GRAPH_5},
      {17, ID_VIEW_EXCEPTIONS_FC_VS_ARCH},
      {18, ID_VIEW_EXCEPTIONS_FC_ACCURACY},
      {19, ID_VIEW_EXCEPTIONS_CUSTOM},
      {20, ID_VIEW_EXCEPTIONS_WATERFALL},
      {21, ID_VIEW_FVA_REPORT},
      {22, ID_VIEW_EXCEPTIONS_FVA_GLOBAL},
      {23, ID_VIEW_PROD_MAPPING_REPORT},
      {24, ID_VIEW_PROD_MAPPING_OUTPUT},
      {25, ID_VIEW_MAPPED_HIST_OUTPUT},
      {26, 3360},
      {27, ID_VIEW_EPICOR_OUTPUT},
      {28, 3585},
      {29, 3446},
      {30, ID_VIEW_OVERRIDE_TRANSACTIONS_REPORT},
      {31, ID_VIEW_OVERRIDE_RECORD_REPORT},
  };
  return commands;
}

// Command -> kind, for the commands that stand for their kind.
const std::map<int, int>& CommandKinds() {
  static const std::map<int, int> kinds = {
      {ID_VIEW_ITEM_REPORT, 9},
      {ID_VIEW_NUMERIC_OUTPUT, 8},
      {ID_VIEW_OUTLIER_REPORT, 5},
      {2608, 3},
      {ID_VIEW_OVERRIDE_REPORT_ZELT, 4},
      {ID_VIEW_OVERRIDE_REPORT_FIR, 4},
      {ID_VIEW_QUERY_REPORT, 10},
      {ID_VIEW_FORECAST_REPORT, 0},
      {2613, 2},
      {ID_VIEW_TRACKING_REPORT, 6},
      {ID_VIEW_DIAGNOSTICS_GRAPH, 11},
      {ID_VIEW_FVA_REPORT, 21},
      {3446, 29},
      {ID_VIEW_OVERRIDE_TRANSACTIONS_REPORT, 30},
      {ID_VIEW_OVERRIDE_RECORD_REPORT, 31},
      {3585, 28},
  };
  return kinds;
}

// The kind's title without a suffix.
std::string BaseTitle(const CScriptDoc& doc, int kind) {
  const std::optional<ViewKindInfo> info = GetViewKindInfo(kind);
  if (!info || info->titleId == 0) return {};
  if (kind == kViewKindOverride) {
    return platform::GetResourceString(doc.Options().OverrideMode != 0
                                           ? platform::kIdsTitleForecastChanges
                                           : platform::kIdsTitleForecastAdjustments);
  }
  std::string title = platform::GetResourceString(info->titleId);
  if (IsExceptionViewKind(kind) && info->exceptionTitleId != 0) {
    title += " - " + platform::GetResourceString(info->exceptionTitleId);
  }
  if (kind >= 13 && kind <= 16) title += " " + std::to_string(kind - 11);
  return title;
}

} // namespace

ViewTemplate ViewTemplateOf(int kind) {
  if (kind < 0 || kind >= kViewKindCount || kind == kViewKindWithoutRecord) return ViewTemplate::None;
  if (kind == kViewKindOverride) return ViewTemplate::Override;
  if (IsGraphViewKind(kind) || kind == kViewKindTrackingGraph || kind == ToInt(ViewKind::Diagnostics)) {
    return ViewTemplate::Graph;
  }
  return ViewTemplate::Grid;
}

int GetViewCommandId(int kind) {
  const auto found = ViewCommands().find(kind);
  return found == ViewCommands().end() ? 0 : found->second;
}

int GetViewKindOfCommand(int command) {
  if (const auto found = CommandKinds().find(command); found != CommandKinds().end()) return found->second;
  if (command >= ID_VIEW_EXCEPTIONS_VS_HIST && command <= ID_VIEW_EXCEPTIONS_WATERFALL) {
    return ExceptionViewKindOfCommand(command);
  }
  return GraphViewKindOfCommand(command);
}

std::string GetViewTitle(CScriptDoc& doc, int kind) {
  std::string title = BaseTitle(doc, kind);
  if (title.empty()) return title;
  // Graph 1 of a project with data names what it shows besides the active item: its event
  // window, else the forecasts the compare bar compares.
  if (kind == kViewKindGraph1 && doc.IsDataRead()) {
    if (const auto& edits = doc.Services().viewEdits; edits && edits->HasEventWindow(kind))
      title += " - " + platform::GetResourceString(platform::kIdsTitleSuffixEvents);
    else if (IsCompForecastsBarVisible(doc))
      title += " - " + platform::GetResourceString(platform::kIdsTitleSuffixCompareForecasts);
  }
  return title;
}

std::string GetViewSlotTitle(CScriptDoc& doc, const CViewSlot& slot, int suffixStringId) {
  if (slot.title.empty()) return GetViewTitle(doc, slot.kind);
  const std::string suffix =
      suffixStringId != 0 ? platform::GetResourceString(suffixStringId) : std::string();
  return suffix.empty() ? slot.title : slot.title + " - " + suffix;
}

void SetViewSlotCustomTitle(CScriptDoc& doc, CViewSlot& slot, const std::string& text) {
  slot.title = text == GetViewTitle(doc, slot.kind) ? std::string() : text;
}

bool IsMultiItemView(const CScriptDoc& doc, const CViewSlot& slot) {
  switch (slot.kind) {
    case kViewKindOverrideReport: {
      const OverrideReportFilterOptions& report = doc.Options().OverrideReportFilter;
      return report.OvrRepoLayout == 0 || report.OvrInclHeaderRows == 0;
    }
    case 5:
    case 8:
    case 9:
    case 10:
    case 23:
    case 28:
    case 29:
    case 30:
    case 31:
      return true;
    default:
      return IsExceptionViewKind(slot.kind);
  }
}

bool CreateViewSlotFrame(CViewSlot& slot, ViewFrames& frames, platform::UserPrompt& prompt) {
  slot.frameExists = false;
  slot.frameVisible = false;
  slot.frameId = 0;
  const ViewTemplate from = ViewTemplateOf(slot.kind);
  const int frame = from == ViewTemplate::None ? 0 : frames.CreateFrame(slot.kind, from);
  if (frame == 0) {
    prompt.Ask({platform::GetResourceString(platform::kIdsCommandFailed), platform::PromptButtons::Ok,
                platform::PromptIcon::Error, platform::PromptAnswer::Ok});
    return false;
  }
  slot.frameId = frame;
  slot.frameExists = true;
  slot.frameVisible = true;
  return true;
}

void ShowViewSlot(CViewSlot& slot, ViewFrames& frames, platform::UserPrompt& prompt) {
  if (slot.frameExists) {
    frames.ShowFrame(slot.frameId);
    slot.frameVisible = true;
  } else {
    CreateViewSlotFrame(slot, frames, prompt);
  }
  slot.open = true;
}

void HideViewSlot(CViewSlot& slot, ViewFrames& frames) {
  if (slot.frameExists) {
    frames.HideFrame(slot.frameId);
    slot.frameVisible = false;
  }
  slot.open = false;
}

} // namespace vantrel
