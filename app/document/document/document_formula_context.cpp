#include "app/document/document/document_formula_context.h"

#include <algorithm>
#include <span>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/data/periods/period_labels.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "platform/strings/string_ids.h"

namespace vantrel {
namespace {

// A value of the hierarchy with its flags; a missing value is an error that is also NULL.
FormulaValue ToFormulaValue(const CellValue& cell) {
  FormulaValue value(cell.value);
  // The flags are combined with those the constructor set from the number, so a cell can add an
  // error or null state but never clear one.
  value.error = value.error || cell.bError;
  value.null = value.null || cell.bNotAvailable;
  value.text = cell.text;
  return value;
}

} // namespace

DocumentFormulaContext::DocumentFormulaContext(CScriptDoc& document, bool helpers)
    : doc_(document), helpers_(helpers) {}

// Helper items follow the main items in the document: with 200 main items, helper 3 is document
// item 203. Negative indexes pass through unchanged, since adding the offset to -1 would give 199,
// a real main item.
int DocumentFormulaContext::ToDocumentIndex(int itemIndex) const {
  if (itemIndex < 0 || !helpers_) return itemIndex;
  return itemIndex + doc_.GetMainItemCount();
}

const CItemHierarchy* DocumentFormulaContext::MainHierarchy() const {
  return doc_.MainItems().GetHierarchy();
}

bool DocumentFormulaContext::UsesDefaultHierarchy() const {
  return doc_.ProjectSettings().IsIdentityAttributeMap();
}

// A fixed row takes precedence over a list, and a kind with neither gives an empty source. The
// returned reference leads into rows_, and its contents are replaced when a later call finds that
// the kind's rows have changed.
const RowDefinitionTable& DocumentFormulaContext::GetRowTypes(int kind) const {
  const ProjectSettingsRecord& settings = doc_.ProjectSettings();
  const ExtType* fixed = settings.FixedRow(kind);
  std::span<const ExtType> source;
  if (fixed != nullptr) {
    source = std::span<const ExtType>(fixed, 1);
  } else if (const auto list = settings.RowLists().find(kind); list != settings.RowLists().end()) {
    source = list->second.rows;
  }
  // Held through both the comparison and the rebuild, so two threads asking for the same kind
  // cannot fill its entry at once.
  const std::scoped_lock lock(rowsMutex_);
  KindTable& kept = rows_[kind];
  // The built flag covers the first call for a kind without rows: its empty source already equals
  // the empty kept.source, so the comparison alone would skip the conversion.
  if (!kept.built || !std::ranges::equal(source, kept.source)) {
    // The snapshot is a copy because the span only views the settings' rows and could not show a
    // later edit to them.
    kept.source.assign(source.begin(), source.end());
    kept.rows =
        fixed != nullptr ? RowDefinitionTable{ToRowDefinition(*fixed, 0)} : ToRowDefinitions(settings, kind);
    kept.built = true;
  }
  return kept.rows;
}

const RowDefinition* DocumentFormulaContext::FindExtTypeByCode(std::string_view code) const {
  // The search over every kind's rows, as the interface defines it, over this project's rows.
  return ItemFormulaContext::FindExtTypeByCode(code);
}

std::string DocumentFormulaContext::GetBracedCode(int kind) const {
  return ItemFormulaContext::GetBracedCode(kind);
}

// The row is matched against OverrideRow, the number NumberOverrideRows gives, and not against a
// position in the list. The bool tells whether the matching row is of the blank kind.
std::optional<std::pair<std::string, bool>> DocumentFormulaContext::FindOverrideRowType(int row) const {
  const auto& lists = doc_.ProjectSettings().RowLists();
  const auto list = lists.find(kRowOverride);
  if (list == lists.end()) return std::nullopt;
  for (const ExtType& type : list->second.rows) {
    if (type.OverrideRow == row) return std::pair{type.name, type.kind == kRowBlank};
  }
  return std::nullopt;
}

int DocumentFormulaContext::FindCalcRowIndex(const std::string& name) const {
  return ItemFormulaContext::FindCalcRowIndex(name);
}

std::optional<int> DocumentFormulaContext::ParsePeriodLabel(std::string_view label,
                                                            int periodsPerYear) const {
  // Item formulas name months by the year-and-month strings.
  const int period =
      app::ParsePeriodLabel(label, periodsPerYear, platform::kIdsYearJanuary, doc_.LabelStyle());
  // A negative period is the parser's sign of failure, turned here into an empty optional so that
  // it cannot pass for a period.
  if (period < 0) return std::nullopt;
  return period;
}

// The sign test keeps an item index of -1 from matching a document whose active index is -1 too.
bool DocumentFormulaContext::IsActiveItem(int itemIndex) const {
  return itemIndex >= 0 && doc_.GetActiveIndex() == ToDocumentIndex(itemIndex);
}

void DocumentFormulaContext::ReportFormulaError(int itemIndex, int period, const std::string& rowName,
                                                const std::string& formula) {
  doc_.AddFormulaErrorMessages(ToDocumentIndex(itemIndex), period, rowName, formula, false);
}

// The result is null without a hierarchy, so callers must test it before logging.
FormulaFailureLog* DocumentFormulaContext::GetFormulaFailures() {
  return hierarchy_ != nullptr ? &hierarchy_->GetFormulaFailures() : nullptr;
}

// Without a hierarchy the base class supplies the factor, whereas the other value methods here
// report a missing or empty result.
FormulaValue DocumentFormulaContext::GetConversionFactor(int itemIndex, int period, int unitsIndex) const {
  if (hierarchy_ == nullptr) return ItemFormulaContext::GetConversionFactor(itemIndex, period, unitsIndex);
  return ToFormulaValue(hierarchy_->GetEffectiveUnitFactor(itemIndex, period, unitsIndex));
}

double DocumentFormulaContext::GetAggregateValue(int itemIndex, int series, int period,
                                                 int unitsIndex) const {
  if (hierarchy_ == nullptr) return kMissingValue;
  return hierarchy_->GetAggregateValue(itemIndex, series, period, unitsIndex);
}

// Without a hierarchy the map is empty, which looks the same as a row that holds no values.
std::map<int, double> DocumentFormulaContext::GetRowValues(int itemIndex, const RowDefinition& row) const {
  PeriodMap values;
  if (hierarchy_ != nullptr) hierarchy_->GetRowValues(itemIndex, row, values);
  return values;
}

FormulaValue DocumentFormulaContext::GetRowValue(int itemIndex, const RowDefinition& row, int period) const {
  if (hierarchy_ == nullptr) return FormulaValue::Null();
  return ToFormulaValue(hierarchy_->GetRowValue(itemIndex, row, period));
}

double DocumentFormulaContext::GetIntegerForecast(int itemIndex, int period, bool statistical) const {
  if (hierarchy_ == nullptr) return kMissingValue;
  return hierarchy_->GetRoundedForecastValue(itemIndex, period, statistical);
}

// Picks the archived forecast by its origin, while GetLeadTimeForecast picks it by lag. Both pass
// on only the number, so the flags of the archived cell are lost.
double DocumentFormulaContext::GetPreviousForecast(int origin, int ArrIndex, int itemIndex,
                                                   int period) const {
  if (hierarchy_ == nullptr) return kMissingValue;
  return hierarchy_->GetArchivedValueByOrigin(origin, ArrIndex, itemIndex, period).value;
}

double DocumentFormulaContext::GetLeadTimeForecast(int offset, int ArrIndex, int itemIndex,
                                                   int period) const {
  if (hierarchy_ == nullptr) return kMissingValue;
  return hierarchy_->GetArchivedValueByLag(offset, ArrIndex, itemIndex, period).value;
}

// The empty map is static because the method returns a reference, which has to outlive the call
// when there is no main hierarchy.
const std::map<std::string, std::map<int, double>>& DocumentFormulaContext::GetHelperValues() const {
  static const std::map<std::string, std::map<int, double>> none;
  const CItemHierarchy* main = MainHierarchy();
  return main != nullptr ? main->GetHelperVariables() : none;
}

const std::set<std::string>& DocumentFormulaContext::GetSelectedHelperKeys() const {
  static const std::set<std::string> none;
  const CItemHierarchy* main = MainHierarchy();
  return main != nullptr ? main->GetUsedHelperNames() : none;
}

} // namespace vantrel
