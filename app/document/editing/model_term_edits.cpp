/*
 * Changes the terms of the dynamic-regression definition behind the active item's fitted model: a
 * term is added or switched on, switched off, or renamed. The three edits share one path,
 * EditTerms, which first asks CheckModelTermEdit, then lets the edit change the stored term list,
 * and finally marks the users and the active item for a new forecast. An edit that is refused or
 * finds nothing to change ends before that last step. The edit writes to the project's own
 * definition, so a definition with more than one user is refused.
 */
#include "app/document/editing/model_term_edits.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/editing/model_definition_users.h"
#include "app/document/forecast/forecast_invalidation.h"

namespace vantrel {
namespace {

constexpr int kRunConditional = 2;

// The active item's definition as the project stores it; null when it has none.
DynRegrModelDef* ActiveDefinition(CScriptDoc& doc) {
  // The item's model supplies only the name; the definition comes from the project settings, so
  // that the edit reaches the stored one.
  const CItem* item = doc.GetActiveItem();
  const CModelDynRegr* model = item != nullptr ? item->GetDynRegrModel() : nullptr;
  if (model == nullptr) return nullptr;
  for (auto& [name, definition] : doc.ProjectSettings().dynRegrModels)
    if (EqualsNoCase(name, model->szDefinition)) return &definition;
  return nullptr;
}

// The users of the definition and the active item wait for a new forecast, which runs at
// once with automatic re-forecast; the project is changed.
void FinishTermEdit(CScriptDoc& doc, const std::string& name) {
  (void)InvalidateDynRegrModelItems(doc, name);
  // The active item is flagged on its own as well, so it is covered even when the search by name
  // does not list it.
  doc.GetActiveItem()->SetNeedsForecast(true, true);
  doc.SetModified(true);
  MarkForecastsPending(doc, kRunConditional, false);
}

// The edit's check and finish around the change of the definition's term list.
template <typename Change>
bool EditTerms(CScriptDoc& doc, const DynRegrTermSpec& term, Change change) {
  // A value here is a refusal, so nothing has been touched yet when the edit stops.
  if (CheckModelTermEdit(doc, term)) return false;
  DynRegrModelDef* definition = ActiveDefinition(doc);
  if (definition == nullptr || !change(definition->terms)) return false;
  // A copy: the new forecast's preparation may replace the item's model.
  const std::string name = doc.GetActiveItem()->GetDynRegrModel()->szDefinition;
  FinishTermEdit(doc, name);
  return true;
}

} // namespace

std::optional<TermEditRefusal> CheckModelTermEdit(const CScriptDoc& doc, const DynRegrTermSpec& term) {
  const CItem* item = doc.GetActiveItem();
  if (item == nullptr) return TermEditRefusal::NoActiveItem;
  const CModelDynRegr* model = item->GetDynRegrModel();
  if (model == nullptr) return TermEditRefusal::NotFitted;
  const DynRegrModelDef* definition = item->GetDynRegrModelDef();
  if (definition == nullptr) return TermEditRefusal::NoDefinition;
  // One user is allowed, normally the active item itself; from two on, the edit would change
  // another item's model too.
  if (FindItemsUsingDynRegrModel(doc, model->szDefinition).size() > 1)
    return TermEditRefusal::SharedDefinition;
  // Reserved terms are refused only while the definition has Optimize set.
  if (definition->Optimize != 0 && term.IsReservedTerm()) return TermEditRefusal::ReservedTerm;
  return std::nullopt;
}

bool AddModelTerm(CScriptDoc& doc, const DynRegrTermSpec& term) {
  return EditTerms(doc, term, [&term](std::vector<DynRegrTermSpec>& terms) {
    // Name and lag identify a term. With "Price" at lag 1 in the list, adding it again switches
    // that entry on and keeps its other values, while "Price" at lag 2 is appended.
    const auto same = std::find_if(terms.begin(), terms.end(), [&term](const DynRegrTermSpec& each) {
      return each.szName == term.szName && each.nLag == term.nLag;
    });
    if (same != terms.end()) {
      same->bActive = 1;
    } else {
      DynRegrTermSpec added = term;
      added.bActive = 1;
      terms.push_back(added);
    }
    return true;
  });
}

bool RemoveModelTerm(CScriptDoc& doc, const DynRegrTermSpec& term) {
  return EditTerms(doc, term, [&term](std::vector<DynRegrTermSpec>& terms) {
    // The term is switched off but stays in the list, so AddModelTerm can find it and switch it on
    // again.
    for (DynRegrTermSpec& each : terms)
      if (each.bActive == term.bActive && each.szName == term.szName && each.nLag == term.nLag &&
          each.dPower == term.dPower)
        each.bActive = 0;
    return true;
  });
}

bool RenameModelTerm(CScriptDoc& doc, const DynRegrTermSpec& term, const std::string& newName) {
  if (newName.empty()) return false;
  return EditTerms(doc, term, [&term, &newName](std::vector<DynRegrTermSpec>& terms) {
    // The match is by name alone, whatever the lag or power. Without a match the edit returns
    // false and no forecast is invalidated.
    const auto same = std::find_if(terms.begin(), terms.end(), [&term](const DynRegrTermSpec& each) {
      return each.szName == term.szName;
    });
    if (same == terms.end()) return false;
    same->szName = newName;
    return true;
  });
}

} // namespace vantrel
