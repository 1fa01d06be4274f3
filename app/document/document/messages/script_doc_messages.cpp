// The document's message list and the updates that workers of a forecast run make.
#include <algorithm>
#include <climits>
#include <mutex>

#include "app/core/utilities/global_mutex.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using platform::GetResourceString;

// The kind of the rows an import of the data slot brings in; 0 for other slots.
int RowKindOfSlot(int slot) {
  switch (slot) {
    case 3:
      return kRowUnits;
    case 4:
      return kRowExternal;
    case 8:
      return kRowCalculated;
    case 11:
      return kRowExplanatory;
    case 15:
      return kRowMappedHistory;
    default:
      return 0;
  }
}

} // namespace

std::string AutomaticRunAbortedText(std::string_view cause) {
  std::string text = GetResourceString(platform::kIdsAutomaticRunAborted);
  if (cause.empty()) return text;
  // The text's full stop gives way to the cause: "Run aborted." with "no data" becomes "Run
  // aborted: no data".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text + ": " + std::string(cause);
}

void CScriptDoc::AddMessage(std::string text, int item) { messages_.Add(std::move(text), item); }

void CScriptDoc::ReportError(const std::string& text) {
  // A quiet document lists the error and stops there. A run that lists messages without being
  // quiet does both: it adds the entry and still asks.
  if (RunSession().ListsMessages() || quiet_) AddMessage(text, -1);
  if (quiet_) return;
  Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error, platform::PromptAnswer::Ok});
}

// Finds the item by as many leading keys as the hierarchy has levels. With a maximum depth of 2
// that is 3 levels, so a path of 5 keys is cut to its first 3, while one of 2 keys names no single
// item and the message gets -1.
void CScriptDoc::AddMessageForPath(std::string text, const KeyPath& path) {
  std::size_t levels = 0;
  if (mainItems_->GetItemCount() > 0) {
    levels = static_cast<std::size_t>(mainItems_->GetMaxDepth()) + 1;
  } else if (database_->Connection().IsConnected()) {
    // Before any items exist the connected database supplies the level count. A negative count is
    // raised to 0 first, since the cast to an unsigned type would make it huge.
    levels = static_cast<std::size_t>(std::max(database_->Connection().GetLevelCount(), 0));
  }
  int item = -1;
  if (path.size() >= levels) {
    item =
        mainItems_->FindItemByPath(KeyPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(levels)));
  }
  AddMessage(std::move(text), item);
}

void CScriptDoc::AddFormulaErrorMessages(int item, int period, const std::string& row,
                                         const std::string& formula, bool isOverride) {
  const std::string pad = "   ";
  // The heading, the item's path and the line with date, row and formula are built first and
  // handed over together. All three carry the item's index, so each of them leads to the same
  // item.
  std::vector<MessageEntry> entries;
  entries.push_back(
      {GetResourceString(isOverride ? platform::kIdsOverrideFormulaErrors : platform::kIdsFormulaErrors),
       item});
  entries.push_back(
      {pad + GetResourceString(platform::kIdsWordItem) + ": " + mainItems_->GetItemPathText(item, -1), item});
  entries.push_back({pad + GetResourceString(platform::kIdsWordDate) + ": " + std::to_string(period) + " " +
                         GetResourceString(platform::kIdsWordRow) + ": " + row + " " +
                         GetResourceString(platform::kIdsWordFormula) + ": " + formula,
                     item});
  messages_.AddAll(std::move(entries));
}

std::set<std::string> CScriptDoc::ReportDuplicateRowNames(const std::vector<std::string>& names, int slot) {
  // A slot that brings in no rows has kind 0, so the names are then compared with the rows of
  // every kind other than 0.
  const int kind = RowKindOfSlot(slot);
  std::set<std::string> otherKinds;
  for (const ExtType& row : GetAllRowTypes(*this)) {
    // Rows of the imported kind are left out, because an import may bring back names of its own
    // kind. Names are compared in upper case: an external "Price" clashes with a calculated
    // "PRICE".
    if (row.kind != kind) otherKinds.insert(platform::ToUpperText(row.name));
  }
  std::set<std::string> duplicates;
  for (const std::string& name : names) {
    // The set keeps the spelling given by the caller, and a name that occurs twice in the same
    // spelling yields one message.
    if (otherKinds.contains(platform::ToUpperText(name))) duplicates.insert(name);
  }
  const std::string format = GetResourceString(platform::kIdsDuplicateRowName);
  for (const std::string& name : duplicates) {
    std::string text = format;
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
    AddMessage(std::move(text), -1);
  }
  return duplicates;
}

int CScriptDoc::ShowMessages() {
  if (RunSession().ListsMessages() || quiet_ || messages_.Empty()) return 0;
  // A copy, because the list is cleared below while the number shown is still needed for the
  // result.
  const std::vector<MessageEntry> shown = messages_.Entries();
  const int picked = services_.dialogs->ShowMessages(shown);
  messages_.Clear();
  // The selection is posted only for a valid main item that is not already active; a pick of -1 or
  // of the active item leaves things as they are.
  if (picked >= 0 && picked != activeItem_ && picked < mainItems_->GetItemCount()) {
    services_.dispatcher->Post({kMsgSelectItem, 1, picked});
  }
  return static_cast<int>(shown.size());
}

void CScriptDoc::SaveItemModifiersToArchive(int item) {
  if (item < 0 || item >= mainItems_->GetItemCount()) return;
  const std::string text = mainItems_->GetModifierText(item, projectSettings_.ProjCollabType == 1);
  // Held from here on, so that setting the pending flag and storing the text happen as one step
  // for other threads using this mutex. The text is read before the lock.
  const std::lock_guard lock(app::GetGlobalMutex());
  database_->Exports().SetPending(PendingExport::Modifiers);
  database_->Items().StoreItemModifiers(item, text);
}

void CScriptDoc::MarkItemLabelDirty(int item) {
  if (item < 0) return;
  // Workers of a run may mark labels at the same time, so the set is touched only under the mutex;
  // marking an item twice leaves one entry.
  const std::lock_guard lock(app::GetGlobalMutex());
  dirtyLabels_.insert(item);
}

std::set<int> CScriptDoc::TakeDirtyItemLabels() {
  const std::lock_guard lock(app::GetGlobalMutex());
  // Handing over and emptying happen under one lock, so a label marked meanwhile is either in this
  // set or in the next one.
  return std::exchange(dirtyLabels_, {});
}

// Gives the smallest start period among the items that qualify, or INT_MAX when none does, so a
// caller has to test for that value before using the result as a period.
int CScriptDoc::GetEarliestStartPeriod(const std::vector<int>& items) const {
  int earliest = INT_MAX;
  for (int index : items) {
    const std::optional<ItemStartFacts> facts = mainItems_->GetStartFacts(index);
    if (!facts) continue;
    const bool qualifies = facts->leadingPeriods > 0 || (facts->countSecondary && facts->secondaryLength > 0);
    // The exclusion rule decides which flag counts: the first with a nonzero rule, the second with
    // rule 0.
    const bool skipped = (facts->excludedFirst && facts->exclusionRule != 0) ||
                         (facts->excludedSecond && facts->exclusionRule == 0);
    if (!qualifies || skipped) continue;
    // Periods are numbered continuously across years: 12 periods per year, first year 2020, first
    // period 3, offset 0 and 5 leading periods give 24240 + 3 + 0 + 5 = 24248. The sum is made in
    // long long so that large inputs do not overflow int before the minimum is taken.
    const long long start = static_cast<long long>(facts->periodsPerYear) * facts->firstYear +
                            facts->firstPeriod + facts->periodOffset + facts->leadingPeriods;
    earliest = static_cast<int>(std::min<long long>(earliest, start));
  }
  return earliest;
}

namespace {

// A failed save in batch mode: the text joins the run's message list and the run fails;
// else it is shown, with the hint after it.
void ReportSaveFailure(CScriptDoc& doc, const std::string& text, const std::string& hint) {
  if (!doc.RunSession().MayAskUser()) {
    // In batch mode the hint is dropped: the list and the run's failure record get the bare text.
    doc.AddMessage(text);
    doc.RunSession().RecordFailure(text);
  } else {
    doc.Prompt().Ask({text + hint, platform::PromptButtons::Ok, platform::PromptIcon::Error});
  }
}

std::string Format(int stringId, const std::string& value) {
  return app::ReplaceFirst(platform::GetResourceString(stringId), "%s", value);
}

} // namespace

void CScriptDoc::ReportFileNotCreated(const std::string& path, const std::string& cause) {
  std::string text = Format(platform::kIdsFileCannotBeCreated, path);
  // Closes the cause with a full stop unless it has one: "disk full" gets it, "disk full." stays
  // as it is. back() needs the test for an empty cause before it.
  if (!cause.empty()) text += " " + cause + (cause.back() == '.' ? "" : ".");
  // Logged before the failure is reported, so the line is in the log even while a prompt is
  // waiting for its answer.
  Log(text);
  ReportSaveFailure(*this, text, "\r\n\r\n" + platform::GetResourceString(platform::kIdsContactSupport));
}

// What went wrong is in the message list already (each failed export step names its table).
void CScriptDoc::ReportProjectNotSaved() {
  ReportSaveFailure(*this, platform::GetResourceString(platform::kIdsProjectNotSaved), {});
}

} // namespace vantrel
