/*
 * Picks the items that go into an output and builds the texts and messages around it. Item
 * selection tests each candidate against the project's options, its fit and its discontinuation
 * before appending it to the caller's list. Messages are built from string-table texts with their
 * markers filled in, then go to the document's message list, with the run session deciding about
 * failure records and the cap. The overwrite question keeps its answer in an object owned by the
 * caller, so one object has to be passed along for all files of an export.
 */
#include "app/document/document/report_helpers.h"

#include <atomic>
#include <filesystem>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text. Otherwise a replacement that itself contains the
  // marker, such as "A%1" for "%1", would be replaced again without end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool Qualifies(const CScriptDoc& doc, int index, int selector) {
  const CItem* item = doc.GetItem(index);
  if (item == nullptr) return false;
  const bool endItem = item->line.nKind == kLineItem;
  const bool group = item->line.nKind == kLineGroup;
  // Script lines of other kinds, and items with an exclusion set, never qualify, whatever the
  // options say.
  if (!(endItem || group) || item->nExclusion != 0) return false;
  const _inivalex& options = doc.Options();
  // The two outputs have separate options for unforecasted items. When the option is on, the fit,
  // activity and discontinuation tests below are all skipped.
  const bool unforecasted = selector == kOutputItemsNumericOutput ? options.OutputUnforecastedItems != 0
                                                                  : options.ItemReportUnforecastedItems != 0;
  if (!unforecasted) {
    // An item without a fit still counts as forecast when new-product forecasting is on and it has
    // overrides.
    const bool fitted = item->nFitLength > 0 || (options.NewProductsForecasting != 0 && item->bHasOverrides);
    if (!fitted) return false;
    if (options.SkipDeadSKUs == 0 && item->bInactive) return false;
    CItemHierarchy& hierarchy = const_cast<CScriptDoc&>(doc).MainHierarchy();
    const int origin = doc.Calendar().LastHistoricPeriod() - doc.Calendar().Holdout;
    // An item discontinued at or before the forecast origin is dropped; a later one stays. With
    // the last historic period 24288 and a holdout of 3 the origin is 24285, so 24285 is dropped
    // and 24286 stays.
    if (hierarchy.IsDiscontinued(index, false) && hierarchy.GetDiscontinuePeriod(index, false) <= origin)
      return false;
  }
  if (selector == kOutputItemsNumericOutput) {
    const bool excludeGroups = options.ExcludeGrpTotalsOut != 0;
    // Excluding groups takes precedence: with both options on, end items stay in. Otherwise the
    // two together would leave the output empty.
    const bool excludeSingular = !excludeGroups && options.ExcludeSingularItems > 0;
    if (endItem && excludeSingular) return false;
    if (group && excludeGroups) return false;
  }
  return true;
}

} // namespace

// Results are appended in the order of `in`; `out` is not cleared first, and an index listed twice
// is appended twice.
void FilterOutputItems(const CScriptDoc& doc, const std::vector<int>& in, std::vector<int>& out,
                       int selector) {
  const int count = doc.GetMainItemCount();
  for (const int index : in)
    if (index >= 0 && index < count && Qualifies(doc, index, selector)) out.push_back(index);
}

void CollectLineItems(const CScriptDoc& doc, int line, std::vector<int>& out) {
  for (int index = 0; index < doc.GetMainItemCount(); ++index) {
    const CItem* item = doc.GetItem(index);
    if (item != nullptr && item->nLineIndex == line) out.push_back(index);
  }
}

std::string FormatHierarchyOrder(const CScriptDoc& doc, const std::vector<int>& order, bool numeric) {
  const std::vector<std::string>& labels = doc.ProjectSettings().attributeLabels;
  std::string text;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Levels count from 0. The numeric form shows them from 1, so {2, 0, 1} reads "3-1-2", while
    // the fallback name keeps the raw number: level 5 without a label is "ItemId5".
    const int k = order[i];
    std::string part;
    if (numeric)
      part = std::to_string(k + 1);
    else if (k >= 0 && static_cast<std::size_t>(k) < labels.size())
      part = labels[static_cast<std::size_t>(k)];
    else
      part = "ItemId" + std::to_string(k);
    if (i > 0) text += numeric ? "-" : " > ";
    text += part;
  }
  return text;
}

std::string GetHierarchyOrderText(const CScriptDoc& doc, bool numeric) {
  // An empty stored order stands for the natural one, so three levels give "1-2-3".
  std::vector<int> order = doc.ProjectSettings().AttributeMaps;
  if (order.empty())
    for (int level = 0; level < GetLevelCount(doc); ++level) order.push_back(level);
  return FormatHierarchyOrder(doc, order, numeric);
}

void AppendLevelNameRow(const CScriptDoc& doc, app::CSheetTable& table, int row, int& column) {
  for (const std::string& name : doc.ReadState().LevelNames()) table.SetText(row, column++, name);
}

std::string FormatResourceMessage(int stringId, const std::string& first, const std::string& second) {
  std::string text = platform::GetResourceString(stringId);
  ReplaceAll(text, "%1", first);
  ReplaceAll(text, "%2", second);
  return text;
}

int AddMessageFromResource(CScriptDoc* doc, int stringId, const std::string& argument, int item) {
  if (doc == nullptr) return 0;
  // Without an argument the text is used as it stands, so a %1 in it would remain visible.
  const std::string text =
      argument.empty() ? platform::GetResourceString(stringId) : FormatResourceMessage(stringId, argument);
  // A batch run lists every error and logs it; the first one is kept as the run's cause.
  if (!doc->RunSession().MayAskUser()) {
    doc->RunSession().RecordFailure(text);
    doc->Log(text);
  }
  doc->AddMessage(text, item);
  return 0;
}

void AddLimitedMessage(CScriptDoc* doc, int stringId, const std::string& first, const std::string& second,
                       int item) {
  if (doc == nullptr) return;
  const int count = doc->RunSession().CountLimitedMessage();
  if (count > kLimitedMessageCap) return;
  // Message number 10,000 is replaced by the limit notice. Before that, an empty first argument is
  // shown as the text for "unknown", so the sentence has no gap.
  const std::string text =
      count == kLimitedMessageCap
          ? platform::GetResourceString(kIdsMessageLimitReached)
          : FormatResourceMessage(stringId, first.empty() ? platform::GetResourceString(kIdsUnknown) : first,
                                  second);
  doc->AddMessage(text, item);
}

bool ConfirmFileOverwrite(const CScriptDoc& doc, OverwriteQuestion& question, const std::string& templatePath,
                          const std::string& name, std::string& out) {
  const std::filesystem::path pattern(templatePath);
  // The template lends its folder and extension: "C:\out\report.xlsx" with the name "North" gives
  // "C:\out\North.xlsx". The path is set before any question, so it is filled even when the result
  // is false.
  out = (pattern.parent_path() / (name + pattern.extension().string())).string();
  std::error_code error;
  if (!std::filesystem::exists(out, error)) return true;
  if (!doc.RunSession().MayAskUser()) {
    question.answer = kOverwriteYesToAll;
    return true;
  }
  // Yes and no hold for one file, so the next existing file asks again, while yes to all and
  // cancel skip the question.
  if (question.answer == kOverwriteNotAsked || question.answer == kOverwriteYes ||
      question.answer == kOverwriteNo)
    question.answer = question.ask ? question.ask(out) : kOverwriteNo;
  // Cancel returns false just as no does; a caller that wants to stop the whole export has to look
  // at question.answer.
  return question.answer == kOverwriteYes || question.answer == kOverwriteYesToAll;
}

} // namespace vantrel
