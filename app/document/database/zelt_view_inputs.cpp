/*
 * Supplies the settings the database import asks for and takes period descriptions back into the
 * document. InputSettings reports among other things whether user date labels are switched on, and
 * SetDateDescriptions stores the descriptions and refreshes the period labels. Date formatting is
 * passed on to the document's shared formatter.
 */
#include "app/document/database/zelt_view_inputs.h"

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

data::ZeltInputSettings ZeltViewInputs::InputSettings() const {
  // Depth counts from zero, so a deepest level of 2 gives 3 levels; a project without items gives
  // 0 instead of 1.
  return {view_.Items().ItemCount() > 0 ? view_.Items().MaxDepth() + 1 : 0, false,
          view_.Doc().Options().UserDateLabels != 0, -1, view_.Project().PeriodsPerYear()};
}

void ZeltViewInputs::SetDateDescriptions(const std::map<int, std::string>& descriptions) const {
  // The flag is set for both cases, so an empty map switches the helper labels off and ends there.
  view_.Doc().ProjectSettings().UseHelperDateLabels = descriptions.empty() ? 0 : 1;
  if (descriptions.empty()) return;
  view_.Doc().ReadState().ReplaceDateLabels(descriptions);
  // Runs last, so that the rebuild works with the new flag and descriptions in place.
  RebuildPeriodLabels(view_.Doc(), 1);
}

std::string ZeltViewInputs::FormatDateText(double oleDate, int periodsPerYear) const {
  // The qualifier is needed because the member's own name would otherwise hide the free function.
  return vantrel::FormatDateText(view_.Doc(), oleDate, periodsPerYear);
}

} // namespace vantrel
