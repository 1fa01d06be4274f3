// Building a collection from the data manager's input records: the bracketed script, the
// items' data, the data checks with their capped messages, unique names and the first and
// last history dates.

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <utility>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/exclusion_codes.h"
#include "app/core/items/item.h"
#include "app/core/items/item_queries.h"
#include "app/core/series/variable.h"
#include "app/core/session/message_cap.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/string_helpers.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The data errors of the read under way; the one past the listed ones is replaced by the
// limit message.
MessageCap& DataErrorCap() {
  // One cap serves every collection in the process, so its count carries over from read to read
  // until ResetDataErrorMessageCount restarts it.
  static MessageCap cap(static_cast<std::size_t>(kDataErrorMessageLimit - 1));
  return cap;
}

// Non-forecast kinds count even when the line is not defined; end markers do not. The data check
// and the renaming of duplicates both go by this test.
bool IsListedRow(const CItem& item) {
  return (item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup)) ||
         IsNonForecastKind(item.line.nKind);
}

// The message of an exclusion code the data check sets; 0 for codes without one.
int ExclusionMessage(int code) {
  switch (code) {
    case kExclusionPeriodsPerYearTooLarge:
      return platform::kIdsPeriodsPerYearTooLarge;
    case kExclusionPeriodsPerCycleTooLarge:
      return platform::kIdsPeriodsPerCycleTooLarge;
    case kExclusionYearTooLarge:
      return platform::kIdsStartYearTooLarge;
    case kExclusionPeriodBeyondYear:
      return platform::kIdsStartPeriodTooLarge;
    case kExclusionIncompleteCalendar:
      return platform::kIdsCalendarIncomplete;
    case kExclusionNoHistory:
      return platform::kIdsNoDataFound;
    case kExclusionYearNotPositive:
      return platform::kIdsStartYearTooSmall;
    case kExclusionEmptyGroup:
      return platform::kIdsGroupWithoutItems;
    default:
      return 0;
  }
}

// The text with its first marker replaced by the argument, or the argument appended when a
// text has no marker.
std::string Substitute(const std::string& format, std::string_view marker, const std::string& argument) {
  // Each call fills one marker, so a text with two takes two nested calls, the first argument
  // going to the left one. An empty text yields the argument alone, which keeps the name in the
  // message.
  if (format.find(marker) == std::string::npos) return format.empty() ? argument : format + " " + argument;
  return app::ReplaceFirst(format, marker, argument);
}

// An item without history gives the period before its origin.
int LastHistoryPeriod(const CItem& item) {
  return item.GetOrigin() + item.series[kSeriesHistory]->m_nCount - 1;
}

// Year and period of an absolute period.
HistoryDate DateOf(int absolute, int ppy, int ppc) {
  // With 12 periods a year, 24250 gives year 2020 and remainder 10, so period 11. With one period
  // a year or none the absolute period is itself the year, which also avoids a division by zero.
  if (ppy <= 1) return {absolute, 1, ppy, ppc};
  return {absolute / ppy, absolute % ppy + 1, ppy, ppc};
}

} // namespace

// Text without an equals sign comes back whole.
std::string TextBeforeEquals(std::string_view text) { return std::string(text.substr(0, text.find('='))); }

bool IsModelKeyword(std::string_view text) {
  static const std::set<std::string> keywords = {
      "NONE", "DIF",      "SDIF",   "POW",  "HOLD",    "ROLL",  "MAPE", "DECAY", "CONST", "NEG",  "POS",
      "T1",   "MA",       "SIMPLE", "HOLT", "WINTERS", "ADD",   "ALL",  "TDAY",  "WGT",   "BIAS", "SMA",
      "BJ",   "DISCRETE", "EXSM",   "CFIT", "EVENT",   "INTER", "LOG",  "SQR",   "INV",   "AUTO"};
  return keywords.contains(platform::ToUpperText(text));
}

void ResetDataErrorMessageCount() { DataErrorCap().Restart(); }

DataErrorSlot TakeDataErrorMessageSlot() {
  const std::size_t number = DataErrorCap().Count();
  // With a limit of 100 the cap lists 99: errors 1 to 99 are added, number 100 gives way to the
  // limit message and later ones are dropped.
  if (number <= DataErrorCap().Listed()) return DataErrorSlot::kAdd;
  return number == DataErrorCap().Listed() + 1 ? DataErrorSlot::kLimitReached : DataErrorSlot::kDrop;
}

std::optional<std::string> TakeDataErrorsLeftOutMessage() { return DataErrorCap().TakeLeftOutMessage(); }

// Uses up the records and replaces the whole collection. The result is 1 in two different states:
// after a failed line check the lines exist but are not linked and the facts are untouched, while
// after a failed periodicity check the tree is built and the facts are filled.
int CItemHierarchy::BuildFromInputRecords(std::map<ItemPath, InputItemRecord>&& records,
                                          const std::map<std::string, InputItemRecord>& helpers,
                                          const InputBuildSettings& settings, InputBuildFacts* facts) {
  RemoveAll(true);
  ResetDataErrorMessageCount();
  const auto appendItem = [this](const std::string& name, const InputItemRecord& record) {
    CItem& item = AppendLine(name);
    item.SetFromSeriesData(record);
    // Periods the record lacks are gaps for the missing-value rules, not zeros.
    CVariable& history = *item.series[kSeriesHistory];
    if (item.HasCompleteCalendar()) {
      for (int k = 0; k < history.m_nCount; ++k) {
        // Position k holds period origin + k. With origin 24241 and record values at 24241, 24242
        // and 24244, position 2 becomes missing.
        if (!record.values.contains(item.GetOrigin() + k)) history.GetData()[k] = kMissingValue;
      }
    }
    if (IsNonForecastKind(record.nKind)) item.line.nKind = record.nKind;
    item.line.nPpy = item.nPpy;
    item.line.nPpc = item.nPpc;
  };
  // The first record's calendar is all the build needs of the records once their items are
  // made: each record goes as soon as its item has its data, so the read never holds the
  // whole input twice.
  // Plain values, not an optional: the optimiser cannot tell that an engaged optional's
  // values were set and warns of their use.
  const bool hasCalendar = !records.empty();
  const int firstPpy = hasCalendar ? records.begin()->second.nPpy : 0;
  const int firstPpc = hasCalendar ? records.begin()->second.nPpc : 0;
  const ItemPath* previous = nullptr;
  int inputPosition = 0;
  while (!records.empty()) {
    // Taking the node out of the map lets its key be moved into the item further down instead of
    // copied.
    auto node = records.extract(records.begin());
    const ItemPath& path = node.key();
    // The last part of the path names the item; the parts before it are its groups.
    const std::size_t levels = path.empty() ? 0 : path.size() - 1;
    std::size_t differ = 0;
    if (previous != nullptr) {
      // Groups shared with the previous path stay open. After A/B/x, the path A/C/y differs at 1,
      // so one end marker closes B and one group line opens C, while A continues.
      while (differ < levels && differ < previous->size() - 1 && (*previous)[differ] == path[differ])
        ++differ;
      for (std::size_t k = differ; k + 1 < previous->size(); ++k) AppendEndMarker();
    }
    for (std::size_t k = differ; k < levels; ++k) AppendGroup(path[k]);
    appendItem(path.empty() ? std::string() : path.back(), node.mapped());
    CItem& item = *items_.back();
    item.rawLevelKeys = std::move(node.key());
    item.inputPosition = inputPosition++;
    // Points at the item's own copy of the path, because the node ends with this round of the
    // loop. The collection holds its items by pointer, so adding lines does not move it.
    previous = &item.rawLevelKeys.Get();
  }
  if (previous != nullptr) {
    // Closes the groups the last item left open: two markers for a path of three parts.
    for (std::size_t k = 0; k + 1 < previous->size(); ++k) AppendEndMarker();
  }
  if (!helpers.empty()) {
    // Helpers have no path, so they go into one group of their own at the end, in name order.
    AppendGroup(platform::GetResourceString(kStrHelpersGroup));
    for (const auto& [name, record] : helpers) appendItem(name, record);
    AppendEndMarker();
  }

  // This pass sets the exclusions and its result is dropped; the next one, run once the histories
  // have been filled and padded, decides whether the build goes on. Names with a backslash are
  // already changed and announced here, even when the checks are silent.
  ValidateItemLines(false);
  ImputeAndPadHistories();
  if (ValidateItemLines(!settings.silentChecks)) return 1;
  if (itemContext_ != nullptr && itemContext_->IsDebugMode()) ReportDuplicateAttributeLabels();

  LinkGroupParents();
  RebuildCanonicalPaths();
  RebuildItemPaths(false);
  RebuildChildLists();
  for (auto& item : items_) item->nDbItemId = 0;
  MergeRepeatedGroups();

  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (IsActiveGroup(i) && hasCalendar) {
      // A group has no record to take a calendar from, so it gets that of the first record; an end
      // item keeps its own.
      item.nPpy = item.line.nPpy = firstPpy;
      item.nPpc = item.line.nPpc = firstPpc;
    } else if (item.IsDefinedEndItem()) {
      item.line.nPpy = item.nPpy;
      item.line.nPpc = item.nPpc;
      // No message box from the core: the warning goes to the message list.
      if (item.nPpy == 0 && itemContext_ != nullptr && itemContext_->DebugKeys() && document_ != nullptr) {
        document_->AddMessage(
            "Warning - invalid end-item PPY for item " + std::to_string(i) + " - " + item.line.szName, i);
      }
    }
  }
  if (facts != nullptr && hasCalendar) facts->periodsPerCycle = firstPpc;
  const int result = CheckPeriodicity() ? 1 : 0;

  HistoryDate firstDate;
  HistoryDate lastDate;
  GetFirstHistoryDate(firstDate);
  GetLastHistoryDate(lastDate);
  if (facts != nullptr) {
    facts->firstHistory = firstDate;
    facts->lastHistory = lastDate;
  }
  // Turns the last date back into an absolute period: year 2023, period 12 of 12 gives 24288.
  BuildGroupSeries(lastDate.nYear * lastDate.nPpy + lastDate.nPeriod, kSeriesHistory);

  for (int i = 0; i < Count(); ++i) {
    if (!IsActiveGroup(i)) continue;
    const auto depth = static_cast<std::size_t>(GetDepth(i));
    // The list is indexed by group depth. A depth beyond its end or an empty name leaves the
    // group's description as it is.
    if (depth < settings.levelNames.size() && !settings.levelNames[depth].empty()) {
      At(i).strDescription = settings.levelNames[depth];
    }
  }
  for (auto& item : items_) {
    // Numbers are handed out after the merging of repeated groups and in list order. The counter
    // belongs to the class and is not restarted here; a build stopped by the line check takes
    // none.
    if (item->IsDefinedEndItem()) item->nEndItemNumber = CItem::TakeEndItemNumber();
  }
  return result;
}

// Walks the lines once, keeping the open groups as a stack so that a message can show the full
// path of a failing line. True means at least one line has an exclusion other than
// kExclusionEmpty.
bool CItemHierarchy::ValidateItemLines(bool report) {
  std::vector<std::string> open; // names of the open groups, outermost first
  bool anyFailed = false;
  for (int i = 0; i < Count(); ++i) {
    CItem& item = At(i);
    if (item.bDefined && item.line.nKind == kLineEnd) {
      // An end marker with no open group is passed over.
      if (!open.empty()) open.pop_back();
      continue;
    }
    const bool group = item.bDefined && item.line.nKind == kLineGroup;
    if (IsListedRow(item)) {
      if (item.IsDefinedEndItem()) {
        const std::string& text = item.line.szText;
        const auto slash = text.find('\\');
        // A backslash followed by a model keyword introduces a model and stays: "Sales\MA=3" is
        // kept, since "MA" is in the list. "North\East" becomes "NorthEast". The text after the
        // first backslash decides, but a rename removes them all.
        if (slash != std::string::npos && !IsModelKeyword(TextBeforeEquals(text.substr(slash + 1)))) {
          std::string renamed = text;
          std::erase(renamed, '\\');
          if (document_ != nullptr) {
            std::string message = Substitute(platform::GetResourceString(kMsgFieldNameChanged), "%s", text);
            document_->AddMessage(Substitute(message, "%s", renamed), i);
          }
          item.SetLineText(renamed, true);
        }
      }
      // kExclusionEmpty marks the line without failing the check, so the build can go on.
      if (item.UpdateExclusion() && item.nExclusion != kExclusionEmpty) {
        anyFailed = true;
        const int messageId = ExclusionMessage(item.nExclusion);
        if (report && messageId != 0 && document_ != nullptr) {
          std::vector<std::string> path = open;
          path.push_back(item.line.szName);
          for (std::string& name : path) {
            if (name.empty()) name = "NULL";
          }
          // A slot is taken only for an error that has a message and is to be reported, so silent
          // passes and codes without a text do not use up the limit.
          switch (TakeDataErrorMessageSlot()) {
            case DataErrorSlot::kAdd:
              document_->AddMessage(platform::FormatStringText(messageId, {JoinStrings(path, " > ")}), i);
              break;
            case DataErrorSlot::kLimitReached:
              document_->AddMessage(platform::GetResourceString(kMsgDataErrorLimit), -1);
              break;
            case DataErrorSlot::kDrop:
              break;
          }
        }
      }
    }
    // Pushed after the check, since the message path already adds the line's own name. An excluded
    // group is pushed as well, or its end marker would close the wrong one.
    if (group) open.push_back(item.line.szName);
  }
  if (report && document_ != nullptr) {
    if (const std::optional<std::string> leftOut = TakeDataErrorsLeftOutMessage())
      document_->AddMessage(*leftOut, -1);
  }
  return anyFailed;
}

int CItemHierarchy::MakeItemNamesUnique(bool withItemIndex) {
  std::set<std::string> used; // every path text in use, old and new
  std::vector<int> listed;
  for (int i = 0; i < Count(); ++i) {
    if (!IsListedRow(At(i))) continue;
    listed.push_back(i);
    // All path texts are gathered before anything is renamed, so a new name also avoids items
    // further down the list.
    used.insert(GetItemPathText(i, -1));
  }
  std::map<std::string, int> seen;
  int renamed = 0;
  for (const int i : listed) {
    CItem& item = At(i);
    const std::string pathText = GetItemPathText(i, -1);
    int& count = seen[pathText];
    if (count >= 1) {
      // Relies on the path text ending with the item's name: what is left is the parent's part,
      // under which the new name must be unique.
      const std::string prefix = pathText.substr(0, pathText.size() - item.line.szName.size());
      std::string name;
      // A new name never takes one that another item already has under the same parent.
      for (int n = count;; ++n) {
        name = item.line.szName + "_" + std::to_string(n);
        if (!used.contains(prefix + name)) break;
      }
      used.insert(prefix + name);
      if (document_ != nullptr) {
        std::string message =
            Substitute(platform::GetResourceString(kMsgDuplicateNameChanged), "%s", item.line.szName);
        document_->AddMessage(Substitute(message, "%s", name), withItemIndex ? i : -1);
      }
      item.line.szName = name;
      item.line.Normalize();
      ++renamed;
    }
    // Counts the text from before the rename, so a third x starts its search at 2.
    ++count;
  }
  return renamed;
}

void CItemHierarchy::GetFirstHistoryDate(HistoryDate& out) const {
  out = HistoryDate{};
  bool found = false;
  for (int i = 0; i < Count(); ++i) {
    const CItem& item = At(i);
    if (!IsForecastableAt(i) || item.series[kSeriesHistory]->m_nCount <= 0) continue;
    // The best date so far is turned back into an absolute period to compare with the item's
    // origin. On a tie the earlier item in the list keeps its place.
    if (!found || item.GetOrigin() < out.nYear * out.nPpy + out.nPeriod) {
      out = {item.nY1, item.nP1, item.nPpy, item.nPpc};
      found = true;
    }
  }
  // Without any history both dates come out the same, taken from the item lines by the fallback in
  // GetLastHistoryDate.
  if (!found && Count() > 0) GetLastHistoryDate(out);
}

void CItemHierarchy::GetLastHistoryDate(HistoryDate& out) const {
  out = HistoryDate{};
  const auto scan = [this, &out](bool needHistory) {
    bool found = false;
    int best = 0;
    for (int i = 0; i < Count(); ++i) {
      const CItem& item = At(i);
      if (!IsForecastableAt(i)) continue;
      // The first scan wants items that have history; the second takes item lines whether they
      // have any or not.
      if (needHistory ? item.series[kSeriesHistory]->m_nCount <= 0 : item.line.nKind != kLineItem) continue;
      const int last = LastHistoryPeriod(item);
      if (found && last <= best) continue;
      best = last;
      found = true;
      // Periods run 1 .. ppy, so the year and period are counted from the period before.
      out = DateOf(last - 1, item.nPpy, item.nPpc);
    }
    return found;
  };
  // The second scan runs only when the first found nothing, so an item without history cannot
  // override a real last date.
  if (!scan(true)) scan(false);
}

} // namespace vantrel
