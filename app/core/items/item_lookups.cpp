// The item's model definitions, formula cells, remembered forecasts, filter values, comments,
// status and the small tests the grids and the forecast driver make before they use an item.

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/item_context.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/script_characters.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/string_helpers.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "vantrel/statistics_api.h"

namespace vantrel {
namespace {

template <class Model>
Model* ModelOfType(const std::unique_ptr<CModel>& model, int type) {
  // The type code is compared before the static_cast, which checks nothing itself, so each caller
  // must pass the code that belongs to its Model. The line keeps ownership of the result.
  return model != nullptr && model->GetType() == type ? static_cast<Model*>(model.get()) : nullptr;
}

// Marks a navigator label of an item with comments (U+25E5, black upper right triangle).
constexpr const char* kCommentMark = "\xE2\x97\xA5";

} // namespace

CModelComponent* CItem::GetComponentModel() const {
  return ModelOfType<CModelComponent>(line.pModel, kModelComponent);
}

CModelDynRegr* CItem::GetDynRegrModel() const {
  return ModelOfType<CModelDynRegr>(line.pModel, kModelDynRegr);
}

CModelMachLearn* CItem::GetMachLearnModel() const {
  return ModelOfType<CModelMachLearn>(line.pModel, kModelMachLearn);
}

const CompModelDef* CItem::GetComponentModelDef() const {
  const CModelComponent* model = GetComponentModel();
  // The model holds only the definition's name, so the document is searched on each call. Callers
  // must expect null, which is also the answer for a model of another type.
  return model != nullptr ? pDoc->FindComponentModelDef(model->szDefinition) : nullptr;
}

const DynRegrModelDef* CItem::GetDynRegrModelDef() const {
  const CModelDynRegr* model = GetDynRegrModel();
  return model != nullptr ? pDoc->FindDynRegrModelDef(model->szDefinition) : nullptr;
}

const MachLearnModelDef* CItem::GetMachLearnDefinition() const {
  const CModelMachLearn* model = GetMachLearnModel();
  return model != nullptr ? pDoc->FindMachLearnModelDef(model->szDefinition) : nullptr;
}

const ItemRowCell* CItem::FindRowCell(int row, int period) const {
  const auto& byRow = calcRowCells.Read();
  const auto cells = byRow.find(row);
  // Both levels are searched with find, so asking for an absent cell never inserts one. The result
  // points into the item's own cells and must not be kept across a change to them.
  if (cells == byRow.end()) return nullptr;
  const auto cell = cells->second.find(period);
  return cell == cells->second.end() ? nullptr : &cell->second;
}

std::string CItem::GetRowCellText(int row, int period) const {
  const ItemRowCell* cell = FindRowCell(row, period);
  // A missing cell and a cell with an empty formula both give an empty text; FindRowCell tells
  // them apart.
  return cell != nullptr ? cell->strFormula : std::string();
}

// An inactive end item while dead items are skipped, or a group with inactive descendants
// while they are kept, has values only up to the end of its fit window; every other item up
// to the end of its adjusted forecast.
int CItem::ForecastValueEnd() const {
  const bool skipDead = Options().SkipDeadSKUs != 0;
  const bool deadEndItem = line.nKind == kLineItem && bInactive && skipDead;
  const bool deadGroup = line.nKind == kLineGroup && bHasInactiveDescendant && !skipDead;
  // The end is exclusive and counted from the origin: a fit offset of 2 and a fit length of 24
  // give 26, so the last index with a value is 25.
  if (bDefined && (deadEndItem || deadGroup)) return nFitOffset + nFitLength;
  return Series(kSeriesAdjusted).m_nCount;
}

int CItem::ForecastValueIndex(int period) const {
  if (!HasCompleteCalendar()) return -1;
  const int i = period - GetOrigin();
  // With origin 13, fit offset 2 and end 26, period 37 gives index 24, while period 14 (index 1)
  // and period 39 (index 26) give -1.
  return i >= nFitOffset && i < ForecastValueEnd() ? i : -1;
}

bool CItem::HasRowCell(int rowKind, int rowIndex, int period) const {
  // The row type decides where its cells live: in this item, or in the document, where the answer
  // does not depend on the item.
  if (pDoc->RowTypeKeepsItemCells(rowKind, rowIndex)) return FindRowCell(rowIndex, period) != nullptr;
  return pDoc->RowTypeHasOwnCell(rowKind, rowIndex, period);
}

bool CItem::HasForecastValueAt(int period) const {
  // True promises a place for a value, not a number: GetForecastValueAt still returns the missing
  // marker when the units factor is missing.
  return ForecastValueIndex(period) >= 0 || storedPeriodValues.Read().contains(period);
}

double CItem::GetForecastValueAt(int period) const {
  const PeriodMap& storedValues = storedPeriodValues.Read();
  // A stored value wins over the adjusted series and is returned as it stands, without the units
  // factor applied below.
  if (const auto stored = storedValues.find(period); stored != storedValues.end()) return stored->second;
  const int i = ForecastValueIndex(period);
  if (i < 0) return kMissingValue;
  const double factor = GetUnitFactor(pDoc->GetCurrentUnitsIndex(), period);
  // Tested before multiplying, since -9999 used as a factor would turn a value of 120 into
  // -1199880, which no longer reads as missing.
  if (factor == kMissingValue) return kMissingValue;
  return factor * StoredAt(kSeriesAdjusted, i);
}

AttributeValue CItem::GetFilterValue(int slot) const {
  // A slot outside the list, negative ones included, gives a default value instead of reading past
  // the end.
  if (slot < 0 || static_cast<std::size_t>(slot) >= attributeValues.size()) return AttributeValue{};
  return attributeValues[static_cast<std::size_t>(slot)];
}

std::string ItemComment::GetShortText() const {
  constexpr const char* kWhiteSpace = " \t\r\n\v\f";
  const auto first = strText.find_first_not_of(kWhiteSpace);
  // Past this point a non-blank character exists, so the search from the end must succeed and the
  // length below is at least 1.
  if (first == std::string::npos) return {};
  const auto last = strText.find_last_not_of(kWhiteSpace);
  std::string out;
  for (const char c : std::string_view(strText).substr(first, last - first + 1)) {
    const char blank = (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    // Runs of blanks shrink to one, so "a", a line break, a tab and "b" become "a b". The check
    // looks at the output, so it also covers runs that mix spaces and line breaks.
    if (blank == ' ' && !out.empty() && out.back() == ' ') continue;
    out += blank;
  }
  // Cut after 100 characters, never inside one: continuation bytes are 10xxxxxx.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if ((static_cast<unsigned char>(out[i]) & 0xC0) == 0x80) continue;
    // Here i is the first byte of character 101, so exactly 100 characters stay. For 150
    // characters of two bytes each the cut falls at byte 200.
    if (++characters > 100) {
      out.resize(i);
      break;
    }
  }
  return out;
}

std::string CItem::GetFirstCommentText() const {
  return comments.empty() ? std::string() : comments.front().GetShortText();
}

std::string CItem::GetNavigatorText(int slot) {
  const bool details = pDoc->ShowsScriptDetail();
  const bool omitLimits = pDoc->GetCollaborationType() != 0;
  // A negative slot means no description is wanted and falls through to the plain form.
  if (pAppSettings->Options.ShowNavItemDesc != 0 && slot >= 0) {
    const std::string description = GetFilterValue(slot).strValue;
    std::string text = description.empty() ? line.szName : line.szName + " - " + description;
    if (details) text += " " + line.GetModifierText(false, omitLimits) + " ";
    return text;
  }
  std::string text = details ? line.FormatLineText(omitLimits) : line.szName;
  if (!comments.empty()) text += kCommentMark;
  return text;
}

bool CItem::TouchStatus() {
  const bool moved = status.Touch(pDoc->GetCurrentTime(), pDoc->GetUserName());
  // The document is told only when Touch reports a change, so a touch without effect leaves its
  // statuses unmarked.
  if (moved) pDoc->MarkItemStatusesChanged();
  return moved;
}

std::string CItem::GetStatusName() const {
  const auto definition = pDoc->FindStatusDefinition(status.nStatus);
  return definition ? definition->name : std::string("NA");
}

int CItem::GetStatusExtraValue() const {
  const auto definition = pDoc->FindStatusDefinition(status.nStatus);
  // 0 stands both for an unknown status and for a definition whose extra value is 0.
  return definition ? definition->extraValue : 0;
}

// Periods whose value is missing (a units factor or a correction the hierarchy could not
// give) are left out: the -9999 marker would otherwise swamp the mean and deviation.
std::optional<std::vector<double>> CItem::CorrectedGroupHistory(int itemIndex) const {
  // No result and an empty list differ: no result sends the mean and deviation to the item's
  // stored statistics, while a list, even an empty one, is what they are computed from.
  const ItemHierarchyQueries* hierarchy = pDoc->GetHierarchy();
  // The null test on the hierarchy must come before the query below, which dereferences it.
  if (itemIndex < 0 || hierarchy == nullptr || !bDefined || line.nKind != kLineGroup) return std::nullopt;
  if (!hierarchy->UsesOutlierCorrection(itemIndex)) return std::nullopt;
  PeriodMap history;
  BuildHistoryMap(history, true, -1, -1);
  std::vector<double> values;
  values.reserve(history.size());
  for (const auto& [period, value] : history) {
    // The correction is chosen period by period, so one list can mix corrected and plain history
    // values.
    const double used = hierarchy->IsOutlierCorrectedAt(itemIndex, period)
                            ? hierarchy->GetCorrectedHistoryValue(itemIndex, period)
                            : value;
    if (used != kMissingValue) values.push_back(used);
  }
  return values;
}

double CItem::GetHistoryMean(int itemIndex) const {
  const auto values = CorrectedGroupHistory(itemIndex);
  // The stored mean serves every case but a defined group under outlier correction;
  // GetHistoryStdDev makes the same choice, so the two describe the same values.
  if (!values) return stat.ymean;
  return mean(values->data(), static_cast<int>(values->size()));
}

double CItem::GetHistoryStdDev(int itemIndex) const {
  const auto values = CorrectedGroupHistory(itemIndex);
  if (!values) return stat.ysdev;
  return stdev(values->data(), static_cast<int>(values->size()));
}

bool CItem::IsForecastInPlay() const {
  int n = nFitLength;
  if (n <= 0) {
    if (Options().NewProductsForecasting == 0) return false;
    // Without a fit window an item counts only when new products are forecast, and then by the
    // length of its adjusted forecast.
    n = Series(kSeriesAdjusted).m_nCount;
  }
  if (n <= 0) return false;
  const bool skipDead = Options().SkipDeadSKUs != 0;
  if (line.nKind == kLineItem && bInactive && skipDead) return false;
  // A group with inactive descendants is out while dead items are kept, the reverse of the
  // end-item rule above. ForecastValueEnd tests the same pairs.
  return !(line.nKind == kLineGroup && bHasInactiveDescendant && !skipDead);
}

int CItem::RemoveBoundModifiers(int itemIndex) {
  (void)itemIndex; // the message goes to the item itself
  std::string path;
  // Level keys "East" and "Shoes" give "East > Shoes"; the separator is left out while the path is
  // still empty.
  for (const std::string& key : GetLevelKeys()) path += (path.empty() ? "" : " > ") + key;
  struct Bound {
    const char* keyword;
    // A reference, so clearing it through the table below clears the line's own option even though
    // the table is const.
    unsigned char& flag;
    double value;
  };
  optionsex& o = line.options;
  const Bound bounds[] = {
      {"LOWER", o.bLower, o.dLower}, {"UPPER", o.bUpper, o.dUpper}, {"LEADTIME", o.bLeadTime, o.dLeadTime}};
  int removed = 0;
  for (const Bound& bound : bounds) {
    if (bound.flag == 0) continue;
    // Only the flag is cleared and the number stays in the options. With the LEADTIME flag off,
    // GetLeadTime falls back to the project's safety stock lead time unless the item has a
    // LEADTIME definition value.
    bound.flag = 0;
    std::string text = platform::GetResourceString(platform::kIdsBoundModifierRemoved);
    // Each call fills the first "%s" still left, so the keyword must go in before the value.
    text = app::ReplaceFirst(std::move(text), "%s", bound.keyword);
    text = app::ReplaceFirst(std::move(text), "%s", FormatTrimmedPlaces(bound.value, 10));
    pDoc->AddItemMessage(*this, text);
    pDoc->AddItemMessage(*this, "   " + path);
    ++removed;
  }
  return removed;
}

} // namespace vantrel
