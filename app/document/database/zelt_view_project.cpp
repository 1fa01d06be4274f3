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
#include "app/document/document/helper_index.h"
#include "app/document/document/numeric_output_item.h"
#include "app/document/document/override_entry_cache.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/period_label_service.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/report_finishing.h"
#include "app/document/document/row_definitions.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/sigma_records.h"
#include "app/document/document/view_slot.h"

namespace vantrel {

int ZeltViewProject::ProjectDocId() const { return view_.Doc().options.ProjectId; }

std::string ZeltViewProject::ProjectTitle() const { return view_.Doc().Location().ProjectName(); }

std::vector<std::string> ZeltViewProject::ScriptLines() const {
  // Only the stored texts are known; a store of other line objects gives none.
  if (const auto* lines = dynamic_cast<const StoredScriptLines*>(&view_.Doc().ScriptLines()))
    return lines->lines;
  return {};
}

std::vector<int> ZeltViewProject::HierarchyDefinition() const {
  return view_.Doc().projectSettings.AttributeMaps;
}

std::vector<std::string> ZeltViewProject::AttributeNames() const {
  return view_.Doc().projectSettings.attributeLabels;
}

int ZeltViewProject::DocumentState() const { return view_.Doc().GetProjectState(); }

std::vector<std::string> ZeltViewProject::UnitsNames() const {
  std::vector<std::string> names;
  for (const ExtType& units : view_.Doc().projectSettings.Rows(kRowUnits).rows) names.push_back(units.name);
  return names;
}

std::string ZeltViewProject::DefaultUnitsName() const {
  return view_.Doc().projectSettings.information.ProjectTermDefault;
}

int ZeltViewProject::CurrentUnitsIndex() const { return view_.Doc().projectSettings.UnitsIndex; }

int ZeltViewProject::ForecastOrigin() const {
  const ProjectCalendar& c = view_.Doc().calendar;
  return c.periodsPerYear * c.lastYear + c.lastPeriod - c.Holdout;
}

int ZeltViewProject::FirstHistoricYear() const { return view_.Doc().calendar.firstYear; }

int ZeltViewProject::FirstHistoricPeriod() const { return view_.Doc().calendar.firstPeriod; }

int ZeltViewProject::PeriodsPerYear() const { return view_.Doc().calendar.periodsPerYear; }

int ZeltViewProject::LastHistoricPeriod() const {
  const ProjectCalendar& c = view_.Doc().calendar;
  return c.periodsPerYear * c.lastYear + c.lastPeriod;
}

int ZeltViewProject::ForecastHorizon() const { return view_.Doc().options.Horizon; }

std::string ZeltViewProject::PeriodLabel(int absPeriod) const {
  return GetPeriodLabel(view_.Doc(), absPeriod);
}

const app::PeriodLabelStyle& ZeltViewProject::LabelStyle() const { return view_.Doc().LabelStyle(); }

int ZeltViewProject::MaxBatchTransItems() const {
  return view_.Doc().options.MaxBatchTransItems > 0 ? view_.Doc().options.MaxBatchTransItems : 4000;
}

data::ZeltArchiveSettings ZeltViewProject::ArchiveSettings() const {
  data::ZeltArchiveSettings settings;
  settings.forecastHorizon = view_.Doc().options.Horizon;
  settings.upperPercentile = view_.Doc().options.Upper;
  settings.lowerPercentile = view_.Doc().options.Lower;
  settings.skipDeadItems = view_.Doc().options.SkipDeadSKUs;
  settings.overrideRows = view_.Doc().options.OverrideRows;
  settings.overrideMode = view_.Doc().options.OverrideMode;
  settings.password = view_.Doc().projectSettings.passwordHash.Hash();
  return settings;
}

std::string ZeltViewProject::NullOutputToken() const { return view_.Doc().options.NullOutputToken; }

} // namespace vantrel
