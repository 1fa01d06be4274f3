/*
 * Answers what a commit to the project database asks of the document: the last saved export id,
 * whether an item has overrides, and the item's in-place override rows. The first two come from
 * document state in memory. The rows are read through the database attached to the view, after the
 * item has passed the checks on its kind and state.
 */
#include "app/document/database/zelt_view_commits.h"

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

int ZeltViewCommits::LastSavedExportId() const { return view_.Doc().SaveState().LastSavedExportId(); }

// Reports the flag kept on the item without querying the database; an index with no item counts as
// having no overrides.
bool ZeltViewCommits::ItemHasOverrides(int index) const {
  const CItem* item = view_.Item(index);
  return item != nullptr && item->bHasOverrides;
}

bool ZeltViewCommits::QueryItemOverrides(int index, std::vector<data::OverrideEntry>& entries, int projectId,
                                         int hierarchyId) const {
  // This test precedes the item lookup, so in this mode even an unknown index gives true and
  // entries stays as the caller passed it. True therefore doesn't mean that rows were added.
  if (view_.Doc().Options().OverrideMode83 != 0) return true;
  const CItem* item = view_.Item(index);
  // The null test must stay first because the later conditions read the item, and the database
  // test must pass before the call below uses the pointer.
  if (item == nullptr || item->bInactive ||
      (item->line.nKind != kLineItem && item->line.nKind != kLineGroup) || item->nExclusion != 0 ||
      view_.AttachedDatabase() == nullptr)
    return false;
  return view_.AttachedDatabase()->InPlaceOverrides().ReadItemIPOverrideRows(index, entries, projectId,
                                                                             hierarchyId);
}

} // namespace vantrel
