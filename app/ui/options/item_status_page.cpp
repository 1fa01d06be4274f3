/*
 * Lets the user edit a list of statuses through a private copy and shows it as rows sorted by
 * display order. Rows carry only the status id, and Entry leads from a row back to the status, so
 * after a change to the list Fill has to rebuild the rows before they are used again. The item
 * counts come from the document and are taken before Fill, which prints them. Most edits stay in
 * the copy until ApplyToDocument, but ResetItemsOf changes the document's items as soon as the
 * user agrees. Changed then refreshes the views, marks the document modified and updates the
 * buttons.
 */
#include "app/ui/options/item_status_page.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/settings/app_settings.h"
#include "app/core/utilities/colour_text.h"
#include "app/document/document/definitions/default_statuses.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_state/view_slot.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsEnterStatusName = 37232;
constexpr int kIdsResetStatusWarning = 37230;
constexpr int kIdsUniqueName = 32876;
constexpr int kIdsTypeDefault = 33429;
constexpr int kIdsTypeSystem = 33784;
constexpr int kIdsTypeDefined = 37196;
constexpr int kIdsColourCustom = 33406;
constexpr int kIdsNameOnOneLine = 41950;
constexpr int kIdsNameTooLong = 41951;
constexpr int kIdsNameWithBrackets = 41952;
constexpr int kIdsPermanentYes = 41953;
constexpr int kIdsPermanentNo = 41954;

// The view of the item report and the update that redraws its statuses.
constexpr int kHintStatusesChanged = 10;
constexpr int kHintOptionsApplied = 27;
// The colour of the first status of an empty list: RGB(178, 34, 34).
constexpr Colour kFirstStatusColour = 0x2222B2;

bool IsSystem(const StatusType& type) { return (type.flags & kStatusSystemType) != 0; }
bool IsDefault(const StatusType& type) { return (type.flags & kStatusDefaultType) != 0; }

// Strips blanks and tabs from both ends and keeps those inside, so " On hold " becomes "On hold".
// Text of blanks alone becomes empty, which AskName treats like Cancel.
std::string Trimmed(std::string text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t first = 0;
  while (first < text.size() && blank(static_cast<unsigned char>(text[first]))) ++first;
  return text.substr(first);
}

// The views of the kind (-1: every view) are updated with the hint.
void UpdateViewsOf(CScriptDoc& document, int viewKind, int hint) {
  if (viewKind < 0) {
    document.Services().views->UpdateView(-1, hint);
  } else {
    document.UpdateView(viewKind, hint);
  }
}

} // namespace

// The position matters: Fill picks entry 0 for the default colour and entry 1 for a custom one.
std::vector<std::string> StatusColourChoices() {
  return {platform::GetResourceString(kIdsTypeDefault),
          platform::GetResourceString(kIdsColourCustom) + "\u2026"};
}

// Drops every bracket wherever it stands: "[Active]" becomes "Active". Edit proposes the bare name
// because RefusedName turns down typed brackets.
std::string WithoutBrackets(const std::string& name) {
  std::string bare;
  for (const char c : name) {
    if (c != '[' && c != ']') bare += c;
  }
  return bare;
}

CTabItemStatus::CTabItemStatus(PropertyPageBase& base, StatusListView& list)
    : OptionsPage(base, kItemStatusPageId),
      list_(list),
      statuses_(base.Document().ProjectSettings().StatusTypes) {}

StatusType* CTabItemStatus::Entry(int row) {
  // Shares the lookup of the const overload; the cast takes away only the const that as_const
  // added.
  return const_cast<StatusType*>(std::as_const(*this).Entry(row));
}

// Goes from row to id to position in the list, and gives null for -1, a row past the end or an id
// no longer listed. The pointer leads into statuses_.types and must not be used after that list is
// rebuilt or has grown.
const StatusType* CTabItemStatus::Entry(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  const auto found = statuses_.byId.find(rows_[static_cast<std::size_t>(row)].id);
  return found == statuses_.byId.end() ? nullptr : &statuses_.types[found->second];
}

void CTabItemStatus::CountItems() {
  // Cleared first because the method runs again after items are reset, and old counts would
  // otherwise add up.
  counts_.clear();
  // The active end and group items that are not excluded.
  const ItemCollection& items = Base().Document().MainItems();
  for (int i = 0; i < items.GetItemCount(); ++i) {
    const CItem* item = items.GetItemAt(i);
    if (item != nullptr && IsForecastable(item->bDefined, item->line.nKind, item->nExclusion) &&
        !item->bInactive && item->nExclusion == 0)
      ++counts_[item->status.nStatus];
  }
}

void CTabItemStatus::Load() {
  // Has to come before Fill, which reads the counts.
  CountItems();
  Fill();
}

void CTabItemStatus::Fill() {
  // Every status is shown, by its order and, for equal orders, in list order, so that no
  // status is lost when the list is stored again.
  std::vector<std::size_t> order(statuses_.types.size());
  // Sorts positions rather than statuses, so the stored list keeps its own sequence while the rows
  // follow the display order.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return statuses_.types[a].order < statuses_.types[b].order;
  });
  const CScriptDoc& document = Base().Document();
  const bool debugKeys = document.RunSession().DebugKeys();
  rows_.clear();
  for (const std::size_t position : order) {
    const StatusType& type = statuses_.types[position];
    StatusRow row;
    row.id = type.id;
    row.name = type.name;
    // The default flag is tested first, so a status that is both default and system is shown as
    // the default type.
    row.type = platform::GetResourceString(IsDefault(type)  ? kIdsTypeDefault
                                           : IsSystem(type) ? kIdsTypeSystem
                                                            : kIdsTypeDefined);
    // A system status leaves the optional empty, which tells the list to show no box.
    if (!IsSystem(type)) {
      row.permanent = (type.flags & kStatusPermanent) != 0;
      row.permanentText = platform::GetResourceString(*row.permanent ? kIdsPermanentYes : kIdsPermanentNo);
    }
    // The text colour doubles as the status's default colour; a background that differs from it
    // counts as custom.
    row.customColour = type.backgroundColour != type.textColour;
    row.colour = type.backgroundColour;
    row.colourText =
        debugKeys ? FormatRgbText(type.backgroundColour) : StatusColourChoices()[row.customColour ? 1 : 0];
    const auto count = counts_.find(type.id);
    // A status that no counted item holds has no entry in the map and is shown as 0.
    row.count = FormatInteger(document, count == counts_.end() ? 0 : count->second);
    rows_.push_back(std::move(row));
  }
  list_.ShowRows(rows_);
}

// Starts from an empty list and goes through Add, so that the id lookup matches the new positions.
// The statuses are taken by value, which lets a caller pass the list that is being replaced.
void CTabItemStatus::Rebuild(std::vector<StatusType> types) {
  StatusTypeList list;
  for (StatusType& type : types) list.Add(std::move(type));
  statuses_ = std::move(list);
}

void CTabItemStatus::UpdateControls() {
  const int row = list_.SelectedRow();
  // With no selection the row is -1 and the entry null, which disables all five buttons.
  const StatusType* entry = Entry(row);
  const int last = static_cast<int>(rows_.size()) - 1;
  Controls().Enable(kIdStatusEdit, entry != nullptr && !IsSystem(*entry));
  Controls().Enable(kIdStatusReset, entry != nullptr && !IsDefault(*entry));
  Controls().Enable(kIdStatusRemove, entry != nullptr && !IsSystem(*entry));
  Controls().Enable(kIdStatusUp, entry != nullptr && row > 0);
  Controls().Enable(kIdStatusDown, entry != nullptr && row < last);
}

void CTabItemStatus::OnChange() {
  if (!Base().Ready()) return;
  UpdateControls();
  UpdateSetAsDefault();
}

StatusMenuState CTabItemStatus::MenuState(int row) const {
  const StatusType* entry = Entry(row);
  if (entry == nullptr) return {};
  // In the order edit, reset, remove. Any existing status can be edited from the menu, a default
  // one cannot be reset, and only a status that is neither default nor system can be removed.
  return {true, !IsDefault(*entry), !IsDefault(*entry) && !IsSystem(*entry)};
}

// The first rule broken decides the message. Names are compared without case and without brackets,
// so "active" clashes with "[Active]". The status with the id self is skipped, which lets a rename
// change only the case of its own name.
std::optional<std::string> CTabItemStatus::RefusedName(const std::string& name, int self) const {
  if (name.find_first_of("\r\n") != std::string::npos) return platform::GetResourceString(kIdsNameOnOneLine);
  if (name.find_first_of("[]") != std::string::npos) return platform::GetResourceString(kIdsNameWithBrackets);
  // The size counts bytes: 64 pass and 65 are refused, and a character that takes several bytes
  // uses up that many.
  if (name.size() > kStatusNameLimit)
    return platform::FormatStringText(kIdsNameTooLong, {std::to_string(kStatusNameLimit)});
  for (const StatusType& type : statuses_.types) {
    if (type.id != self && platform::EqualsNoCase(WithoutBrackets(type.name), name))
      return platform::GetResourceString(kIdsUniqueName);
  }
  return std::nullopt;
}

// Gives nullopt both for Cancel and for a name with nothing left after trimming, so callers end
// quietly in either case.
std::optional<std::string> CTabItemStatus::AskName(const std::string& proposal) const {
  CScriptDoc& document = Base().Document();
  const std::optional<std::string> typed =
      document.Services().dialogs->EnterText(platform::GetResourceString(kIdsEnterStatusName), proposal);
  if (!typed) return std::nullopt;
  std::string name = Trimmed(*typed);
  if (name.empty()) return std::nullopt;
  return name;
}

void CTabItemStatus::Changed(int viewKind, int hint) {
  CScriptDoc& document = Base().Document();
  UpdateViewsOf(document, viewKind, hint);
  document.SetModified(true);
  UpdateControls();
  UpdateSetAsDefault();
}

void CTabItemStatus::Add() {
  const std::optional<std::string> name = AskName({});
  if (!name) return;
  CScriptDoc& document = Base().Document();
  // No status made here has id 0, because ids start at 1, so a new name is compared with the whole
  // list.
  if (const std::optional<std::string> refused = RefusedName(*name, 0)) {
    platform::AskUser(document.Prompt(), *refused, platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return;
  }
  StatusType added;
  added.name = *name;
  added.id = 1;
  added.order = 0;
  for (const StatusType& type : statuses_.types) {
    // One above the highest value in use: ids 1, 2 and 5 give 6, and orders 0, 1 and 2 give 3.
    // Gaps are not refilled. In an empty list the starting values 1 and 0 remain.
    added.id = std::max(added.id, type.id + 1);
    added.order = std::max(added.order, type.order + 1);
  }
  // Derived from the last status in list order, which need not be the last row shown.
  const Colour colour =
      statuses_.types.empty() ? kFirstStatusColour : RotateHueGolden(statuses_.types.back().backgroundColour);
  // Both colours start out equal, so the new status is shown with its default colour.
  added.textColour = added.backgroundColour = colour;
  statuses_.Add(added);
  Fill();
  // The new status has the highest order and so sits in the last row.
  list_.SelectRow(static_cast<int>(rows_.size()) - 1);
  Changed(kViewKindItemReport, kHintStatusesChanged);
}

void CTabItemStatus::Edit() {
  // The button offers no system status; the list's menu does.
  StatusType* entry = Entry(list_.SelectedRow());
  if (entry == nullptr) return;
  // The id is kept instead of relying on the pointer across the dialogs; the status is looked up
  // by it again when the name is stored.
  const int id = entry->id;
  const std::optional<std::string> name = AskName(WithoutBrackets(entry->name));
  if (!name) return;
  CScriptDoc& document = Base().Document();
  // A new name that another status holds would make two statuses of one name.
  if (const std::optional<std::string> refused = RefusedName(*name, id)) {
    platform::AskUser(document.Prompt(), *refused, platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return;
  }
  statuses_.types[statuses_.byId.at(id)].name = *name;
  const int row = list_.SelectedRow();
  Fill();
  // Renaming does not touch the order, so the status is still in the same row.
  list_.SelectRow(row);
  Changed(kViewKindItemReport, kHintStatusesChanged);
}

// Returns false only when the user declines, and callers must then leave the list alone. The
// default's name is read from the document's list, not from the page's copy, so a rename not yet
// applied does not appear in the question.
bool CTabItemStatus::ResetItemsOf(int id, const std::string& name) {
  CScriptDoc& document = Base().Document();
  const StatusTypeList& current = document.ProjectSettings().StatusTypes;
  std::string defaultName;
  for (const StatusType& type : current.types) {
    if (IsDefault(type)) {
      defaultName = type.name;
      break;
    }
  }
  // Without a default status the items return to status 1.
  if (defaultName.empty() && current.byId.contains(1)) defaultName = current.types[current.byId.at(1)].name;
  const platform::PromptAnswer answer = platform::AskUser(
      document.Prompt(), platform::FormatStringText(kIdsResetStatusWarning, {name, defaultName}),
      platform::PromptButtons::OkCancel, platform::PromptIcon::Warning);
  if (answer != platform::PromptAnswer::Ok) return false;
  // Without a hierarchy there are no items to change, and the answer still counts as agreed.
  if (CItemHierarchy* items = document.MainItems().GetHierarchy()) items->ReplaceItemStatus(id);
  return true;
}

void CTabItemStatus::Reset() {
  const StatusType* entry = Entry(list_.SelectedRow());
  if (entry == nullptr || IsDefault(*entry)) return;
  if (!ResetItemsOf(entry->id, entry->name)) return;
  const int row = list_.SelectedRow();
  // The items have just changed status, so the counts have to be taken again before the rows are
  // filled.
  CountItems();
  Fill();
  list_.SelectRow(row);
  Changed(-1, kHintStatusesChanged);
}

void CTabItemStatus::Remove() {
  const StatusType* entry = Entry(list_.SelectedRow());
  if (entry == nullptr || IsSystem(*entry) || IsDefault(*entry)) return;
  // A copy, because its name and order are still needed while the remaining statuses are gathered
  // and the list is replaced.
  const StatusType removed = *entry;
  if (!ResetItemsOf(removed.id, removed.name)) return;
  std::vector<StatusType> kept;
  for (StatusType type : statuses_.types) {
    // Matched by name without case rather than by id, so any other status of the same name goes
    // too.
    if (platform::EqualsNoCase(type.name, removed.name)) continue;
    // Closes the gap in the display order: removing order 1 from 0, 1, 2, 3 turns 2 and 3 into 1
    // and 2.
    if (type.order > removed.order) --type.order;
    kept.push_back(std::move(type));
  }
  Rebuild(std::move(kept));
  CountItems();
  Fill();
  Changed(-1, kHintStatusesChanged);
}

void CTabItemStatus::Move(int step) {
  const int row = list_.SelectedRow();
  const int target = row + step;
  StatusType* entry = Entry(row);
  StatusType* other = Entry(target);
  // Moving up from the first row or down from the last leads to a row that does not exist, and
  // nothing happens.
  if (entry == nullptr || other == nullptr) return;
  // The two rows trade orders: 3 and 4 become 4 and 3, and the sort in Fill then shows them the
  // other way round.
  std::swap(entry->order, other->order);
  // Rows of equal order keep their list positions: the two change places in the list too.
  if (entry->order == other->order)
    std::swap(statuses_.types[statuses_.byId.at(entry->id)], statuses_.types[statuses_.byId.at(other->id)]);
  // After a swap of positions the id lookup no longer matches the list, so it has to be built anew
  // before Fill and any call of Entry.
  Rebuild(statuses_.types);
  Fill();
  // The selection follows the moved status, so that repeated clicks carry the same one along.
  list_.SelectRow(target);
  Base().Document().Database().Exports().SetPending(PendingExport::ItemStatuses);
  Changed(kViewKindItemReport, kHintStatusesChanged);
}

void CTabItemStatus::SetPermanent(int row, bool permanent) {
  StatusType* entry = Entry(row);
  if (entry == nullptr || IsSystem(*entry)) return;
  // Clears the permanent bit and sets it again if asked, leaving the type bits of the flags as
  // they were.
  entry->flags = (entry->flags & ~kStatusPermanent) | (permanent ? kStatusPermanent : 0);
  Fill();
  list_.SelectRow(row);
  UpdateSetAsDefault();
}

void CTabItemStatus::ChooseColour(int row, bool custom) {
  StatusType* entry = Entry(row);
  if (entry == nullptr) return;
  if (custom) {
    const std::optional<Colour> chosen = list_.ChooseColour(entry->backgroundColour);
    // Cancel keeps the colour. The rows are filled again all the same, so the choice shown goes
    // back to what is stored.
    if (chosen) entry->backgroundColour = *chosen;
  } else {
    // Returning to the default means copying the text colour, the test that Fill uses for a custom
    // colour.
    entry->backgroundColour = entry->textColour;
  }
  Fill();
  list_.SelectRow(row);
  UpdateControls();
  UpdateSetAsDefault();
}

void CTabItemStatus::ApplyToDocument() {
  // The document receives the list sorted by id. The display order is not lost, since each status
  // carries it in its order field, and the rows still find their statuses because they hold ids.
  std::vector<StatusType> byId = statuses_.types;
  std::stable_sort(byId.begin(), byId.end(),
                   [](const StatusType& a, const StatusType& b) { return a.id < b.id; });
  Rebuild(std::move(byId));
  CScriptDoc& document = Base().Document();
  document.ProjectSettings().StatusTypes = statuses_;
  UpdateViewsOf(document, -1, kHintOptionsApplied);
}

bool CTabItemStatus::SetAsDefaultEnabled() const {
  // Every field counts, the order too.
  return !(BuildDefaultStatuses(Base().Settings()).types == statuses_.types);
}

void CTabItemStatus::SetAsDefault() {
  CAppSettings& settings = Base().Settings();
  // Writes the page's copy, including edits that have not been applied to the document.
  SaveDefaultStatuses(settings, statuses_);
  // The next settings save writes the status list with the interface part.
  settings.UiStateDirty = true;
  UpdateSetAsDefault();
}

} // namespace vantrel::ui
