#include "app/document/database/zelt_view_structure.h"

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

int ZeltViewStructure::HelperCount() const { return view_.Doc().HelperItems().GetItemCount(); }

data::ZeltHelperRecord ZeltViewStructure::HelperRecord(int index) const {
  data::ZeltHelperRecord record;
  const CItem* helper = view_.Helper(index);
  if (helper == nullptr) return record;
  record.name = helper->line.szName;
  record.description = helper->strDescription;
  record.startYear = helper->nY1;
  record.startPeriod = helper->nP1;
  record.periodsPerYear = helper->nPpy;
  record.periodsPerCycle = helper->nPpc;
  record.lineKind = helper->line.nKind;
  record.archiveId = helper->nDbItemId;
  record.values = DocumentZeltView::SeriesValues(*helper, kSeriesHistory);
  return record;
}

void ZeltViewStructure::SetHelperArchiveId(int index, int helperId) const {
  if (CItem* helper = view_.Doc().HelperItems().GetItemAt(index)) helper->nDbItemId = helperId;
}

double ZeltViewStructure::HelperUnitFactor(int index, int absPeriod) const {
  const CItem* helper = view_.Helper(index);
  return helper != nullptr ? helper->GetCurrentUnitFactor(absPeriod) : 1.0;
}

} // namespace vantrel
