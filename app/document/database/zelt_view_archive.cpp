/*
 * Passes archived values from the project database on to the document by two routes. Time fence
 * values go straight into the item they belong to, while archived forecasts are queued as rows in
 * the list the view holds as its archive sink. Both routes look the item up by index and drop the
 * value when no item is found.
 */
#include "app/document/database/zelt_view_archive.h"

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

// A second value for the same period replaces the first, and the item's other periods stay as they
// are.
void ZeltViewArchive::SetTimeFenceValue(int index, int period, double value) const {
  // The archived value becomes the period's frozen value, applied with the time fence.
  if (CItem* item = view_.Doc().MainItems().GetItemAt(index)) item->timeFenceValues.Write()[period] = value;
}

// Rows are appended in the order they arrive, so a repeated period gives two rows.
void ZeltViewArchive::SetArchivedForecast(int index, bool /*byOffset*/, int seriesCode, int key, int period,
                                          double value) const {
  if (view_.ArchiveSink() == nullptr) return;
  const CItem* item = view_.Item(index);
  if (item == nullptr) return;
  // The row carries the item's database id instead of its index. The fields go in by position,
  // with key and period ahead of the series code, unlike the parameter order.
  view_.ArchiveSink()->push_back({item->nDbItemId, key, period, seriesCode, value});
}

} // namespace vantrel
