#include "app/document/database/zelt_view_project.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_machine_learning.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/row_kinds.h"
#include "app/core/items/safety_stock.h"
#include "app/core/series/variable.h"
#include "app/core/settings/app_settings.h"
#include "app/core/settings/report_options.h"
#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/archive_export.h"
#include "app/document/database/document_zelt_view.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/items/sigma_records.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/numeric_output_item.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/row_definitions.h"
#include "app/document/document/view_state/view_slot.h"

namespace vantrel {

int ZeltViewProject::ProjectDocId() const { return view_.Doc().Options().ProjectId; }

std::string ZeltViewProject::ProjectTitle() const { return view_.Doc().Location().ProjectName(); }

std::vector<std::string> ZeltViewProject::ScriptLines() const {
  // Only the stored texts are known; a store of other line objects gives none.
  if (const auto* lines = dynamic_cast<const StoredScriptLines*>(&view_.Doc().ScriptLines()))
    return lines->lines;
  return {};
}

std::vector<int> ZeltViewProject::HierarchyDefinition() const {
  return view_.Doc().ProjectSettings().AttributeMaps;
}

std::vector<std::string> ZeltViewProject::AttributeNames() const {
  return view_.Doc().ProjectSettings().attributeLabels;
}

int ZeltViewProject::DocumentState() const { return view_.Doc().GetProjectState(); }

std::vector<std::string> ZeltViewProject::UnitsNames() const {
  std::vector<std::string> names;
  for (const ExtType& units : view_.Doc().ProjectSettings().Rows(kRowUnits).rows) names.push_back(units.name);
  return names;
}

std::string ZeltViewProject::DefaultUnitsName() const {
  return view_.Doc().ProjectSettings().information.ProjectTermDefault;
}

int ZeltViewProject::CurrentUnitsIndex() const { return view_.Doc().ProjectSettings().UnitsIndex; }

int ZeltViewProject::ForecastOrigin() const {
  const ProjectCalendar& c = view_.Doc().Calendar();
  return c.periodsPerYear * c.lastYear + c.lastPeriod - c.Holdout;
}

int ZeltViewProject::FirstHistoricYear() const { return view_.Doc().Calendar().firstYear; }

int ZeltViewProject::FirstHistoricPeriod() const { return view_.Doc().Calendar().firstPeriod; }

int ZeltViewProject::PeriodsPerYear() const { return view_.Doc().Calendar().periodsPerYear; }

int ZeltViewProject::LastHistoricPeriod() const {
  const ProjectCalendar& c = view_.Doc().Calendar();
  return c.periodsPerYear * c.lastYear + c.lastPeriod;
}

int ZeltViewProject::ForecastHorizon() const { return view_.Doc().Options().Horizon; }

std::string ZeltViewProject::PeriodLabel(int absPeriod) const {
  return GetPeriodLabel(view_.Doc(), absPeriod);
}

const app::PeriodLabelStyle& ZeltViewProject::LabelStyle() const { return view_.Doc().LabelStyle(); }

int ZeltViewProject::MaxBatchTransItems() const {
  return view_.Doc().Options().MaxBatchTransItems > 0 ? view_.Doc().Options().MaxBatchTransItems : 4000;
}

data::ZeltArchiveSettings ZeltViewProject::ArchiveSettings() const {
  data::ZeltArchiveSettings settings;
  settings.forecastHorizon = view_.Doc().Options().Horizon;
  settings.upperPercentile = view_.Doc().Options().Upper;
  settings.lowerPercentile = view_.Doc().Options().Lower;
  settings.skipDeadItems = view_.Doc().Options().SkipDeadSKUs;
  settings.overrideRows = view_.Doc().Options().OverrideRows;
  settings.overrideMode = view_.Doc().Options().OverrideMode;
  settings.password = view_.Doc().ProjectSettings().passwordHash.Hash();
  return settings;
}

std::string ZeltViewProject::NullOutputToken() const { return view_.Doc().Options().NullOutputToken; }

} // namespace vantrel
