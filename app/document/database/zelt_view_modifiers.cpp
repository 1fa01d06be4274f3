#include "app/document/database/zelt_view_modifiers.h"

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

int ZeltViewModifiers::CollaborationType() const { return view_.Doc().ProjectSettings().ProjCollabType; }

int ZeltViewModifiers::ApplyModifiers(int index, std::string_view text) const {
  // The check may clear limits that definitions give and still take the text.
  constexpr int kLimitsThroughDefinitions = 37261;
  CItem* item = view_.MutableItem(index);
  if (item == nullptr) return 0;
  const std::string kept = item->line.szText;
  const int result = item->ValidateModifiers(index, std::string(text), true);
  if (result != 0 && result != kLimitsThroughDefinitions && item->line.szText != kept)
    item->SetLineText(kept, true);
  return result;
}

std::string ZeltViewModifiers::ModifierText(int index) const {
  return view_.Doc().MainItems().GetModifierText(index, view_.Doc().ProjectSettings().ProjCollabType == 1);
}

std::vector<int> ZeltViewModifiers::InactiveItems() const {
  std::vector<int> inactive;
  for (int index = 0; index < view_.Items().ItemCount(); ++index) {
    if (const CItem* item = view_.Item(index); item != nullptr && item->bInactive) inactive.push_back(index);
  }
  return inactive;
}

bool ZeltViewModifiers::ReportWarnings() const { return view_.Doc().Options().ReportWarnings != 0; }

} // namespace vantrel
