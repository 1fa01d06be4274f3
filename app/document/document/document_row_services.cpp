#include "app/document/document/document_row_services.h"

#include "app/document/document/command_predicates.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"

namespace vantrel {

RowDefinitionTable DocumentRowServices::GetRowDefinitions() const {
  return ToAllRowDefinitions(doc_.ProjectSettings());
}

const RowDefinitionTable& DocumentRowServices::RowsOfKind(int kind) const {
  RowDefinitionTable now = ToRowDefinitions(doc_.ProjectSettings(), kind);
  RowDefinitionTable& kept = rows_[kind];
  if (now != kept) kept = std::move(now);
  return kept;
}

const RowDefinitionTable& DocumentRowServices::GetCalculatedRows() const {
  return RowsOfKind(kRowCalculated);
}
const RowDefinitionTable& DocumentRowServices::GetExternalRows() const { return RowsOfKind(kRowExternal); }
const RowDefinitionTable& DocumentRowServices::GetExplanatoryRows() const {
  return RowsOfKind(kRowExplanatory);
}
const RowDefinitionTable& DocumentRowServices::GetPreviousForecastRows() const {
  return RowsOfKind(kRowPreviousForecast);
}
const RowDefinitionTable& DocumentRowServices::GetLeadTimeRows() const {
  return RowsOfKind(kRowLeadTimeForecast);
}

const CItemHierarchy* DocumentRowServices::GetHelperItems() const {
  return doc_.HelperItems().GetHierarchy();
}

int DocumentRowServices::GetForecastCount() const { return doc_.RunState().ForecastCount(); }

void DocumentRowServices::ApplyTimeFence() { HierarchyForecastSteps(doc_.MainHierarchy()).ApplyTimeFences(); }

bool DocumentRowServices::IsDefaultHierarchyAndUnits() const {
  return vantrel::IsDefaultHierarchyAndUnits(doc_);
}

std::vector<std::pair<std::string, int>> DocumentRowServices::GetUnitsList() const {
  return RefreshUnitNames(doc_);
}

std::string OverrideRowDisplayLabel(const CScriptDoc& doc, int row) {
  for (const ExtType& type : doc.ProjectSettings().Rows(kRowOverride).rows) {
    if (type.OverrideRow == row) return type.name;
  }
  const auto label = doc.Options().ButtonLabels.find(row);
  return label != doc.Options().ButtonLabels.end() ? label->second : std::to_string(row);
}

std::string DocumentRowServices::GetRowDisplayLabel(int rowClass, int index) const {
  if (rowClass == kOverrideGrid) return vantrel::GetRowDisplayLabel(doc_, kOverrideGrid, index);
  const RowDefinitionTable& rows = RowsOfKind(rowClass);
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return {};
  return rows[static_cast<std::size_t>(index)].name;
}

std::string DocumentRowServices::GetDefaultRowName() const {
  const auto& fixed = doc_.ProjectSettings().FixedRows();
  const auto found = fixed.find(kRowStatForecast);
  return found != fixed.end() ? found->second.name : std::string();
}

std::string DocumentRowServices::GetRoundedStatRowName() const {
  const auto& fixed = doc_.ProjectSettings().FixedRows();
  const auto found = fixed.find(kRowIntegerStatForecast);
  return found != fixed.end() ? found->second.name : std::string();
}

std::optional<std::pair<int, int>> DocumentRowServices::FindRowTypeByName(const std::string& name) const {
  const std::pair<int, int> type = vantrel::FindRowTypeByName(doc_, name);
  if (type.first == 0) return std::nullopt;
  return type;
}

std::string DocumentRowServices::GetPeriodDescription(int /*period*/) const { return {}; }

void DocumentRowServices::BeginProgress(int range, int textId) {
  doc_.BeginProgressWithString(range, textId);
}

void DocumentRowServices::SetStatusText(const std::string& text) { doc_.SetStatusText(text); }

int DocumentRowServices::GetProgressRange() const {
  const CScriptDoc::ProgressState state = doc_.GetProgressState();
  savedProgressText_ = state.text;
  savedProgressPosition_ = state.position;
  return state.range;
}

void DocumentRowServices::RestoreProgress(int range) {
  doc_.RestoreProgressState({savedProgressPosition_, range, savedProgressText_});
}

void DocumentRowServices::EndProgress() { doc_.EndProgress(); }

void DocumentRowServices::EvaluateCalculatedRows(CItem& item, int index, const CGFSliceTask& task,
                                                 CFormulaEngine& evaluator, FormulaFailureLog& errors) {
  HierarchyRowDocument::EvaluateCalculatedRows(item, index, task, evaluator, errors);
}

} // namespace vantrel
