#include "app/document/database/zelt_view_schema.h"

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

namespace {

const CViewSlot& NumericOutputSlot(CScriptDoc& doc) {
  return doc.ProjectSettings().views[kViewKindNumericOutput];
}

} // namespace

int ZeltViewSchema::MaxAttrLen() const {
  return view_.Doc().Options().MaxAttrLen > 0 ? view_.Doc().Options().MaxAttrLen : 40;
}

bool ZeltViewSchema::IsOwnDatabaseOpen() const { return view_.Doc().Database().Connection().IsConnected(); }

int ZeltViewSchema::OwnDatabaseLevelCount() const {
  return view_.Doc().Database().Connection().GetLevelCount();
}

std::vector<std::string> ZeltViewSchema::LevelLabels() const {
  const std::vector<std::string>& labels = view_.Doc().ProjectSettings().attributeLabels;
  const std::vector<int>& map = view_.Doc().ProjectSettings().AttributeMaps;
  const int levels = std::max(0, view_.Items().MaxDepth() + 1);
  std::vector<std::string> result;
  for (int level = 0; level < levels; ++level) {
    const auto at = static_cast<std::size_t>(level);
    const int column = at < map.size() ? map[at] : level;
    result.push_back(column >= 0 && static_cast<std::size_t>(column) < labels.size()
                         ? labels[static_cast<std::size_t>(column)]
                         : std::string());
  }
  return result;
}

std::string ZeltViewSchema::ProjectConnectString() const {
  return view_.Doc().ProjectSettings().ZELTODBCConnect;
}

int ZeltViewSchema::LastWriterProductCode() const {
  return view_.Doc().ProjectSettings().information.ProductCode;
}

std::string ZeltViewSchema::LastWriterVersion() const {
  return view_.Doc().ProjectSettings().information.Version;
}

int ZeltViewSchema::DefaultTimeFence() const { return view_.Doc().Options().DefaultTimeFence; }

data::NumericOutputDesign ZeltViewSchema::GetNumericOutputDesign() const {
  const ReportOptions& o = view_.Doc().Options().NumericOutputSettings;
  data::NumericOutputDesign design;
  design.itemWidth = ColumnWidth(o.ColsAttributes);
  design.descriptionWidth = o.ColsDescription;
  design.unitsWidth = o.ColsUnits;
  design.paretoListWidth = o.ParetoList;
  design.paretoPercentageWidth = o.ColsParetoPercentage;
  design.paretoRankWidth = o.ParetoRank;
  design.paretoPercentileWidth = o.ColsParetoPercentile;
  design.histPlusForecastWidth = o.ColsHistoryPlus;
  design.historyWidth = o.ColsHistoryOnly;
  design.forecastHistoryWidth = o.ColsForecastHist;
  design.fittedWidth = o.ColsFittedPlus;
  design.forecastWidth = o.ColsForecast;
  design.statForecastWidth = o.ColsStatForecast;
  design.baseForecastWidth = o.ColsBaselineForecast;
  design.lowerLimitWidth = o.ColsLower;
  design.upperLimitWidth = o.ColsUpper;
  design.safetyWidth = o.ColsStock;
  design.seasonalIndicesWidth = o.ColsSeasIndexes;
  design.rowTypeWidth = ColumnWidth(o.ColsExtType);
  design.dateWidth = o.ColsFirstHistDate;
  design.dateLabel = view_.Doc().Options().InclXactDateLabels != 0;
  return design;
}

std::set<std::string> ZeltViewSchema::ChosenOutputAttributes() const {
  return NumericOutputSlot(view_.Doc()).attrFilterTypes;
}

std::set<std::string> ZeltViewSchema::ChosenOutputRowTypes() const {
  return NumericOutputSlot(view_.Doc()).rowNames;
}

std::vector<std::string> ZeltViewSchema::RowTypeNamesOfCategory(int /*reportKind*/,
                                                                int /*categoryId*/) const {
  std::vector<std::string> names;
  for (const RowDefinition& type : ToAllRowDefinitions(view_.Doc().ProjectSettings()))
    names.push_back(type.name);
  return names;
}

} // namespace vantrel
