/*
 * Gives a view window its context menu, its title with the title editor's values, and its zoom,
 * all without a toolkit. Menus are chosen by view kind and built from fixed tables of command
 * numbers, whose texts come from the caller's lookup or the program's own table. Zoom state lives
 * in the document's view records: ToggleZoom reads the zoomed flag to choose its direction, and
 * ClearZoom and OnExitSizeMove reset it. Arranging on the snap grid is not done here but posted as
 * a command through the caller's function.
 */
#include "app/ui/frames/frame_util.h"

#include <utility>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/document/document/document_services.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/window_document.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_slot_rules.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsCompareForecasts = 37140;
constexpr int kShowNormal = 1; // a placement's show command for a window at its normal place
constexpr int kIdsCustomiseViewTitle = 34538;

// One entry of a menu resource: a command, 0 for a separator; its text is the menu table's.
using MenuLine = int;
// In the lines: the event-code sub-menu, its caption the menu table's text of this key.
constexpr MenuLine kEventCodePopup = -1;

const std::vector<MenuLine>& GraphMenuLines() {
  static const std::vector<MenuLine> lines = {2911, 0,    2164, 2165, 3084, 0, 2184, 0,
                                              2177, 3277, 2174, 2172, 2173, 0, 2166, kEventCodePopup,
                                              0,    2162, 2167};
  return lines;
}

// The event-code sub-menu: the period line, the choice of codes and the first to tenth code.
const std::vector<MenuLine>& EventCodeMenuLines() {
  static const std::vector<MenuLine> lines = {2118, 0,    2119, 0,    2108, 2109, 2110,
                                              2111, 2112, 2113, 2114, 2115, 2116, 2117};
  return lines;
}
const std::vector<MenuLine>& PlanActualMenuLines() {
  static const std::vector<MenuLine> lines = {2162, 2167, 0, 2371};
  return lines;
}
const std::vector<MenuLine>& DiagnosticsMenuLines() {
  static const std::vector<MenuLine> lines = {2780, 0, 2781, 2782, 2783, 2784, 2785, 0, 2162, 2167};
  return lines;
}

// An empty lookup function, a missing text and an empty text all fall back to the program's own
// text, so gaps in a translation are filled line by line.
std::string LineText(int menu, int key, const FrameMenuText& texts) {
  const std::optional<std::string> text = texts ? texts(menu, key) : std::nullopt;
  return text && !text->empty() ? *text : platform::MenuText(menu, key);
}

// The marker adds a popup and fills it by recursion from the event-code table. Its value -1
// doubles as the key of the popup's caption, so changing the value also changes which text is
// looked up.
void AppendLines(MenuModel& model, int menu, const std::vector<MenuLine>& lines, const FrameMenuText& texts) {
  for (const int command : lines) {
    if (command == 0) {
      model.AppendSeparator();
    } else if (command == kEventCodePopup) {
      AppendLines(model.AppendPopup(LineText(menu, command, texts)), menu, EventCodeMenuLines(), texts);
    } else {
      model.AppendCommand(command, LineText(menu, command, texts));
    }
  }
}

MenuModel BuildMenu(int menu, const std::vector<MenuLine>& lines, const FrameMenuText& texts) {
  MenuModel model;
  AppendLines(model, menu, lines, texts);
  return model;
}

bool IsGraphKind(int kind) { return kind == 1 || (kind >= 13 && kind <= 16); }

} // namespace

std::string CutToCharacters(std::string text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // inside a character
    // Counted at a character's first byte, so the cut falls just before the first character over
    // the limit. With limit 2, "aéb" is the bytes 61 C3 A9 62: A9 is skipped, and at 62 the count
    // is already 2, so the first three bytes, "aé", are returned.
    if (characters++ == limit) return text.substr(0, i);
  }
  return text;
}

bool IsTableReportKind(int kind) {
  return kind == 4 || kind == 5 || (kind >= 8 && kind <= 10) || (kind >= 22 && kind <= 31) ||
         IsExceptionViewKind(kind);
}

bool IsGridReportKind(int kind) { return kind == 0 || kind == 6 || kind == 21 || IsTableReportKind(kind); }

int FrameMenuResource(int kind) {
  if (IsGridReportKind(kind)) return kGridFrameMenu;
  if (IsGraphKind(kind)) return kGraphFrameMenu;
  if (kind == 2) return kPlanActualFrameMenu;
  if (kind == 3) return kOverrideFrameMenu;
  if (kind == 11) return kDiagnosticsFrameMenu;
  return kNoFrameMenu;
}

FrameMenuText ProgramFrameMenuTexts() {
  return [](int menu, int command) {
    return platform::LoadLanguageText(platform::ResourceKind::MenuTexts, menu, command);
  };
}

std::optional<MenuModel> BuildFrameContextMenu(int kind, const FrameMenuText& texts) {
  switch (FrameMenuResource(kind)) {
    case kGraphFrameMenu:
      return BuildMenu(kGraphFrameMenu, GraphMenuLines(), texts);
    case kPlanActualFrameMenu: {
      MenuModel menu = BuildMenu(kPlanActualFrameMenu, PlanActualMenuLines(), texts);
      AppendWaterfallMenuItems(menu); // the plan-versus-actual graph offers the waterfall choices too
      return menu;
    }
    case kDiagnosticsFrameMenu:
      return BuildMenu(kDiagnosticsFrameMenu, DiagnosticsMenuLines(), texts);
    default:
      return std::nullopt;
  }
}

// The limit applies to the finished title, so the compare wording counts towards it and may be
// cut.
std::string FrameTitle(CScriptDoc& doc, const CViewSlot& slot, bool compareBarShown) {
  const std::string title = slot.kind == 1 && compareBarShown
                                ? GetViewSlotTitle(doc, slot, kIdsCompareForecasts)
                                : GetViewSlotTitle(doc, slot);
  return CutToCharacters(title, kMaxFrameTitle);
}

CaptionEdit BeginCaptionEdit(CScriptDoc& doc, const CViewSlot& slot) {
  const std::string defaultTitle = GetViewTitle(doc, slot.kind);
  // An empty stored title stands for the default, so the editor then opens with the default as its
  // value.
  return {platform::GetResourceString(kIdsCustomiseViewTitle), slot.title.empty() ? defaultTitle : slot.title,
          defaultTitle};
}

bool ApplyCaptionEdit(CScriptDoc& doc, CViewSlot& slot, const std::string& value) {
  SetViewSlotCustomTitle(doc, slot, value); // the default title stores nothing
  return IsGraphKind(slot.kind);
}

void ToggleZoom(CScriptDoc& doc, int frameId, const std::function<void(int command)>& post) {
  CViewSlot* target = FindViewState(doc, frameId);
  if (target == nullptr) return;
  WindowDocument& window = WindowSide(doc);
  MainFrameShell& frame = *window.Services().frame;
  ViewWindows& views = *window.Services().views;
  if (target->zoomed) {
    for (auto& [kind, slot] : window.ProjectSettings().views) {
      // A record has no stored place when its view was not visible, or its placement could not be
      // read, as the zoom began; such a view is not opened here.
      if (slot.frameExists && slot.zoomReturn) {
        slot.open = true;
        views.SetViewPlacement(kind, *slot.zoomReturn);
        slot.zoomed = false;
      }
      slot.restoredByZoom = false;
    }
    // The loop skips a target without a frame or a stored place, so its flag is cleared here too;
    // otherwise the next toggle would unzoom again.
    target->zoomed = false;
  } else {
    const std::optional<std::pair<int, int>> area = frame.GetMdiClientSize();
    // Leaves before any record is touched, so the places stored earlier survive.
    if (!area) return;
    for (auto& [kind, slot] : window.ProjectSettings().views) {
      std::optional<WindowPlacement> placement =
          IsViewVisible(slot) ? views.GetViewPlacement(kind) : std::nullopt;
      // A view zoomed before goes back to its own place, not to the whole area it filled.
      if (placement && slot.zoomed && &slot != target && slot.zoomReturn) placement = slot.zoomReturn;
      // Stored before the show command is changed below, so unzooming also brings back the
      // original one. A view that is not visible stores an empty value, which wipes a place left
      // by an earlier zoom.
      slot.zoomReturn = placement;
      if (!placement) continue;
      placement->showCmd = kShowNormal;
      if (&slot == target) {
        slot.zoomed = true;
        continue;
      }
      views.SetViewPlacement(kind, *placement);
      slot.restoredByZoom = true;
      slot.zoomed = false;
    }
    if (!target->zoomReturn) return; // its window cannot be read: nothing to come back to
    // Only this copy is enlarged; the stored return place stays as read. An area of 1200 by 800
    // gives the rectangle 0, 0, 1200, 800.
    WindowPlacement filling = *target->zoomReturn;
    filling.showCmd = kShowNormal;
    filling.left = 0;
    filling.top = 0;
    filling.right = area->first;
    filling.bottom = area->second;
    views.SetViewPlacement(target->kind, filling);
  }
  // Windows the user placed freely stay where they are: only with snap-to-grid on are they
  // arranged again.
  if (window.Options().SnapToGrid != 0) post(ID_SNAP_VIEWS_TO_GRID);
}

void ClearZoom(CScriptDoc& doc, int frameId) {
  // The stored return places stay, but the next toggle sees no zoom and so stores the current ones
  // over them.
  if (CViewSlot* slot = FindViewState(doc, frameId)) slot->zoomed = false;
}

void OnExitSizeMove(CScriptDoc& doc, int frameId, const std::function<void(int command)>& post) {
  WindowDocument& window = WindowSide(doc);
  if (window.Options().SnapToGrid != 0) post(ID_SNAP_VIEWS_TO_GRID);
  ClearZoom(doc, frameId);
  window.SetModified(true); // the changed window layout is saved with the project
}

} // namespace vantrel::ui
