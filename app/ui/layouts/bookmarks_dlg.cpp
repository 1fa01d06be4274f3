#include "app/ui/layouts/bookmarks_dlg.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "app/commands/layouts/layout_commands.h"
#include "app/commands/layouts/layout_match.h"
#include "app/core/items/item.h"
#include "app/core/session/session.h"
#include "app/document/document/document_services.h"
#include "app/document/document/document_views.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/window_document.h"
#include "app/document/navigation/document_navigator.h"
#include "app/document/views/view_slot_rules.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsSaveChanges = 32772; // "%s" the layout
constexpr int kIdsDefaultUnits = 33429;
// The views listed only with the debug keys on (the mapping files and the calculated rows),
// and the query report only in debug mode.
constexpr int kFirstDebugKeysKind = 24, kLastDebugKeysKind = 26;
constexpr int kQueryReportKind = 10;

std::set<std::string> NamesOf(const BookmarkMap& layouts) {
  std::set<std::string> names;
  for (const auto& [name, layout] : layouts) names.insert(name);
  return names;
}

bool Listed(const WindowDocument& doc, int kind) {
  if (kind == kViewKindWithoutRecord) return false;
  if (kind >= kFirstDebugKeysKind && kind <= kLastDebugKeysKind) return SessionOf(doc).DebugKeys();
  if (kind == kQueryReportKind) return IsDebugModeOf(doc);
  return true;
}

// The indexes of the items whose groups the navigator shows open.
std::vector<int> NavigatorItems(CScriptDoc& doc) {
  NavigatorState state;
  std::vector<int> items;
  if (!SaveNavigatorState(doc, state)) return items;
  for (const std::vector<std::string>& keys : state.expanded) {
    const int index = WindowSide(doc).FindItemIndex(keys);
    if (index >= 0) items.push_back(index);
  }
  return items;
}

std::vector<std::string> ActiveItemKeys(const WindowDocument& doc) {
  const CItem* item = doc.GetItem(doc.GetActiveIndex());
  return item != nullptr ? item->GetLevelKeys() : std::vector<std::string>{};
}

} // namespace

CBookmarksDlg::CBookmarksDlg(CScriptDoc& doc, std::optional<CBookmark> edited)
    : doc_(doc),
      window_(WindowSide(doc)),
      working_(window_.Views().Bookmarks()),
      edited_(edited ? std::move(*edited) : CBookmark{}) {
  Refill();
}

void CBookmarksDlg::OnOpen() {
  if (working_.empty()) OnNew();
}

void CBookmarksDlg::OnClosed() { window_.Services().frame->RefreshLayoutSelector(); }

void CBookmarksDlg::Refill() {
  FillNameBox();
  FillViewRows();
  UpdateButtons();
}

void CBookmarksDlg::FillNameBox() {
  entries_.clear();
  const auto command = [this](int text, NameBoxCommand which) {
    entries_.push_back({platform::GetResourceString(text), which});
  };
  command(platform::kIdsLayoutEntryNew, NameBoxCommand::New);
  if (!edited_.name.empty()) {
    command(platform::kIdsLayoutEntryRename, NameBoxCommand::Rename);
    command(platform::kIdsLayoutEntrySaveAs, NameBoxCommand::SaveAs);
    command(platform::kIdsLayoutEntryDelete, NameBoxCommand::Delete);
  }
  const auto firstName = static_cast<int>(entries_.size());
  for (const auto& [name, layout] : working_) entries_.push_back({name, NameBoxCommand::None});
  selection_ = 0;
  if (edited_.name.empty() || !working_.contains(edited_.name)) return;
  for (int i = firstName; i < static_cast<int>(entries_.size()); ++i) {
    if (platform::EqualsNoCase(entries_[static_cast<std::size_t>(i)].text, edited_.name)) {
      selection_ = i;
      break;
    }
  }
}

void CBookmarksDlg::FillViewRows() {
  rows_.clear();
  if (!ViewListShown()) return;
  // By title; of two views with one title the later kind is listed.
  std::map<std::string, int> byTitle;
  for (const auto& [kind, slot] : window_.ProjectSettings().views) {
    if (!Listed(window_, kind)) continue;
    byTitle[slot.title.empty() ? GetViewTitle(doc_, kind) : slot.title] = kind;
  }
  for (const auto& [title, kind] : byTitle)
    rows_.push_back({kind, title, edited_.openViews.contains(kind), edited_.settingsViews.contains(kind)});
}

void CBookmarksDlg::UpdateButtons() {
  const std::optional<CBookmark> active = CompareWithActiveLayout(doc_);
  applyEnabled_ = active ? !LayoutsMatch(*active, edited_) : selection_ != 0;
}

void CBookmarksDlg::KeepInWorkingMap() {
  if (!edited_.name.empty()) working_[edited_.name] = edited_;
}

void CBookmarksDlg::ReadViewRows() {
  for (const BookmarkViewRow& row : rows_) {
    if (row.display) {
      edited_.openViews.insert(row.kind);
    } else {
      edited_.openViews.erase(row.kind);
    }
    if (row.settings) {
      edited_.settingsViews.insert(row.kind);
    } else {
      edited_.settingsViews.erase(row.kind);
    }
  }
  KeepInWorkingMap();
}

void CBookmarksDlg::AskToSaveChanges() {
  ReadViewRows();
  if (edited_.name.empty()) return;
  BookmarkMap& own = window_.Views().Bookmarks();
  const auto found = own.find(edited_.name);
  if (found == own.end() || LayoutsMatch(edited_, found->second)) return;
  std::string question = platform::GetResourceString(kIdsSaveChanges);
  if (const auto at = question.find("%s"); at != std::string::npos) question.replace(at, 2, edited_.name);
  if (platform::AskUser(PromptOf(window_), question, platform::PromptButtons::YesNo,
                        platform::PromptIcon::Question,
                        platform::PromptAnswer::Yes) != platform::PromptAnswer::Yes)
    return;
  working_[edited_.name] = edited_;
  found->second = edited_;
  window_.SetModified(true);
  window_.Services().frame->RefreshLayoutSelector();
}

std::optional<std::pair<std::string, std::string>> CBookmarksDlg::AskName(int title, const std::string& name,
                                                                          const std::string& description) {
  const std::optional<Dialogs::NameAndDescription> answer = window_.Services().dialogs->AskNameAndDescription(
      platform::GetResourceString(title), name, description, NamesOf(window_.Views().Bookmarks()));
  if (!answer || answer->name.empty()) return std::nullopt;
  if (const std::optional<std::string> refusal = RefuseLayoutName(answer->name)) {
    platform::AskUser(PromptOf(window_), *refusal, platform::PromptButtons::Ok,
                      platform::PromptIcon::Warning);
    return std::nullopt;
  }
  return std::make_pair(answer->name, answer->description);
}

void CBookmarksDlg::OnNew() {
  AskToSaveChanges();
  const auto answer = AskName(platform::kIdsNewLayoutTitle, MakeNewLayoutName(working_), {});
  if (answer) {
    CBookmark layout;
    layout.name = answer->first;
    layout.description = answer->second;
    layout.settingsViews = VisibleViewKindsOf(window_);
    CaptureLayoutWithViewOptions(doc_, layout);
    edited_ = std::move(layout);
    KeepInWorkingMap();
  }
  Refill();
}

void CBookmarksDlg::OnRename() {
  ReadViewRows();
  const auto answer = AskName(platform::kIdsRenameLayoutTitle, edited_.name, edited_.description);
  if (answer) {
    working_.erase(edited_.name);
    edited_.name = answer->first;
    edited_.description = answer->second;
    KeepInWorkingMap();
  }
  Refill();
}

void CBookmarksDlg::OnSaveAs() {
  ReadViewRows();
  const auto answer =
      AskName(platform::kIdsSaveLayoutAsTitle, MakeNewLayoutName(working_), edited_.description);
  // A name the working layouts have already stores nothing.
  if (answer && !working_.contains(answer->first)) {
    CBookmark copy = edited_;
    copy.name = answer->first;
    copy.description = answer->second;
    copy.BookmarkId = 0;
    StoreLayoutInDatabase(doc_, copy.name, copy, kLayoutSavedStep);
    edited_ = std::move(copy);
    KeepInWorkingMap();
  }
  Refill();
}

void CBookmarksDlg::Delete() {
  working_.erase(edited_.name);
  edited_.name.clear();
  edited_.description.clear();
  Refill();
}

void CBookmarksDlg::ChooseLayout(const std::string& name) {
  AskToSaveChanges();
  const auto found = working_.find(name);
  if (found == working_.end()) return;
  edited_ = found->second;
  ApplyLayout(doc_, name);
  Refill();
}

void CBookmarksDlg::ChooseNameEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  const NameBoxEntry entry = entries_[static_cast<std::size_t>(index)];
  switch (entry.command) {
    case NameBoxCommand::New:
      OnNew();
      break;
    case NameBoxCommand::Rename:
      OnRename();
      break;
    case NameBoxCommand::SaveAs:
      OnSaveAs();
      break;
    case NameBoxCommand::Delete:
      Delete();
      break;
    case NameBoxCommand::None:
      ChooseLayout(entry.text);
      break;
  }
}

void CBookmarksDlg::ClickCell(int row, int column) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  BookmarkViewRow& cell = rows_[static_cast<std::size_t>(row)];
  if (column == kDisplayColumn) {
    cell.display = !cell.display;
    if (cell.display) {
      edited_.openViews.insert(cell.kind);
    } else {
      edited_.openViews.erase(cell.kind);
    }
    // The layout takes the windows as they are, without places: Apply shows them anew.
    CaptureLayout(doc_, edited_);
    for (auto& [kind, record] : edited_.views) record.placement.reset();
  } else if (column == kSettingsColumn) {
    cell.settings = !cell.settings;
    if (cell.settings) {
      edited_.settingsViews.insert(cell.kind);
      CaptureViewOptions(doc_, cell.kind, edited_);
    } else {
      edited_.settingsViews.erase(cell.kind);
    }
  } else {
    return;
  }
  KeepInWorkingMap();
  UpdateButtons();
}

bool CBookmarksDlg::IncludeOption(int control) const {
  switch (control) {
    case kIncludeHotList:
      return edited_.UseHotList != 0;
    case kIncludeNavigator:
      return edited_.UseNavLayout != 0;
    case kIncludeSelectedItem:
      return edited_.UseSelItem != 0;
    case kIncludeProjectState:
      return edited_.ProjState != 0;
    default:
      return false;
  }
}

void CBookmarksDlg::SetIncludeOption(int control, bool on) {
  const bool switchedOn = on && !IncludeOption(control);
  const int value = on ? 1 : 0;
  if (control == kIncludeHotList) {
    edited_.UseHotList = value;
    if (switchedOn) edited_.hotListItems = window_.HotList();
    if (!on) edited_.hotListItems.clear();
  } else if (control == kIncludeNavigator) {
    edited_.UseNavLayout = value;
    if (switchedOn) edited_.navigatorItems = NavigatorItems(doc_);
  } else if (control == kIncludeSelectedItem) {
    edited_.UseSelItem = value;
    if (switchedOn) edited_.activeItem = ActiveItemKeys(window_);
  } else if (control == kIncludeProjectState) {
    edited_.ProjState = value;
    if (switchedOn) {
      edited_.Hierarchy = window_.ProjectSettings().GetAttributeMapText();
      edited_.Units = window_.ProjectSettings().GetUnitsName();
      if (edited_.Units.empty()) edited_.Units = platform::GetResourceString(kIdsDefaultUnits);
    }
    if (!on) {
      edited_.Hierarchy.clear();
      edited_.Units.clear();
    }
  } else {
    return;
  }
  KeepInWorkingMap();
  UpdateButtons();
}

void CBookmarksDlg::Apply() {
  ReadViewRows();
  BookmarkMap& own = window_.Views().Bookmarks();
  own = working_;
  if (own.contains(edited_.name)) {
    if (edited_.UseHotList == 0) edited_.hotListItems.clear();
    if (edited_.UseNavLayout == 0) edited_.navigatorItems.clear();
    if (edited_.UseSelItem != 0) edited_.activeItem = ActiveItemKeys(window_);
    own[edited_.name] = edited_;
    ApplyLayout(doc_, edited_.name);
    edited_ = own[edited_.name];
    CaptureLayoutWithViewOptions(doc_, edited_);
    StoreLayoutInDatabase(doc_, edited_.name, edited_, kLayoutEditedStep);
    // The project keeps the layout as stored, with the database's number of it.
    own[edited_.name] = edited_;
    working_ = own;
  }
  window_.SetModified(true);
  window_.Services().frame->RefreshLayoutSelector();
  Refill();
}

} // namespace vantrel::ui
