// The small commands of the item menu.
#include "app/commands/items/item_commands.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/session/session.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/imports/comments/add_item_comment.h"
#include "app/document/navigation/navigator_labels.h"

namespace vantrel {
namespace {

constexpr int kRunConditional = 2;

CItem* ActiveModifiableItem(const CScriptDoc& doc) {
  if (doc.GetActiveIndex() < 0 || doc.GetActiveIndex() >= doc.GetMainItemCount()) return nullptr;
  CItem* item = doc.GetItem(doc.GetActiveIndex());
  if (item == nullptr || !item->bDefined || item->nExclusion != 0) return nullptr;
  return item->line.nKind == kLineItem || item->line.nKind == kLineGroup ? item : nullptr;
}

// The child's own path: its modifiers stay, the item and the forecast state say it waits.
void MarkForReforecast(CScriptDoc& doc, CItem& item) {
  item.SetNeedsForecast(true, true);
  RefreshItemLabel(doc, doc.GetActiveIndex(), true);
  if (doc.GetProjectState() == kStateForecastMade) MarkForecastsPending(doc, kRunConditional, false);
  doc.SetModified(true);
}

} // namespace

bool OnUpdateReforecastItem(const CScriptDoc& doc) { return ActiveModifiableItem(doc) != nullptr; }

bool OnReforecastItem(CScriptDoc& doc) {
  CItem* item = ActiveModifiableItem(doc);
  if (item == nullptr) return false;
  const int index = doc.GetActiveIndex();
  doc.MainHierarchy().MarkAncestorsDirty(index);
  if (doc.IsCollaborationProject()) {
    // Clearing and setting again would be refused for what the parent gave (DISCONT,
    // TIMEFENCE) and leave the item without it.
    MarkForReforecast(doc, *item);
    return true;
  }
  const std::string text = item->line.GetModifierText(false, false);
  item->ValidateModifiers(index, "", false);
  SetItemModifier(doc, text, {index}, false);
  return true;
}

bool OnUpdateAddComment(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateDataRead && doc.GetMainItemCount() > 0 && doc.GetActiveIndex() >= 0 &&
         doc.GetActiveIndex() < doc.GetMainItemCount();
}

bool OnAddComment(CScriptDoc& doc) { return OnUpdateAddComment(doc) && AddItemComment(doc, -1, ""); }

bool OnFocusSearchBox(CScriptDoc& doc) {
  if (const auto& panes = doc.Services().panes; panes && panes->FocusNavigatorSearch()) return true;
  const std::string text = "Error - the navigator's search box is not available.";
  doc.AddMessage(text);
  if (const auto& bar = doc.Services().statusBar) bar->SetStatusText(text);
  return false;
}

void RegisterItemCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session) {
  CScriptDoc* target = &doc;
  const auto add = [&registry, target, &session](int id, bool (*command)(CScriptDoc&),
                                                 bool (*enabled)(const CScriptDoc&), const char* reason) {
    registry.Register(
        CommandTarget::Document, id,
        [target, &session, command](const CommandMessage&) {
          if (!command(*target)) session.RecordFailure();
        },
        [target, enabled, reason] { return EnabledIf(enabled == nullptr || enabled(*target), reason); });
  };
  add(ID_REFORECAST_ITEM, OnReforecastItem, OnUpdateReforecastItem,
      "Needs an active item or group that is defined and not excluded.");
  add(ID_ADD_COMMENT, OnAddComment, OnUpdateAddComment, "Needs read data and an active main item.");
  add(ID_FOCUS_SEARCH_BOX, OnFocusSearchBox, nullptr, "");
}

} // namespace vantrel
