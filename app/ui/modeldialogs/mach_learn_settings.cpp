/*
 * Manages named machine-learning definitions and hands the chosen one to the items that use it.
 * The dialog edits working_ and keeps its list in definitions_, while stored_ mirrors the
 * project's map; picking an entry, starting a new definition or saving under another name swaps
 * working_ and the current name. ApplyDefinition writes the definition to the project, tries it on
 * its users and either rolls back or updates the items. Deletion goes to the project at once.
 * After the maps or the name change, the combo and the two check lists have to be filled again.
 */
#include "app/ui/modeldialogs/mach_learn_settings.h"

#include <algorithm>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/document_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_definition_users.h"
#include "app/ui/modeldialogs/definition_names.h"
#include "app/ui/modeldialogs/definition_trial_fit.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

// An empty name gives the bare modifier, a name such as "Sales" gives "\ML=Sales".
std::string MachLearnText(const std::string& name) { return name.empty() ? "\\ML" : "\\ML=" + name; }

std::vector<std::string> Names(const std::map<std::string, MLModelDef>& definitions) {
  std::vector<std::string> names;
  for (const auto& [name, definition] : definitions) names.push_back(name);
  return names;
}

// The key of the map equal to the name without case; the name itself when there is none.
std::string StoredSpelling(const std::map<std::string, MLModelDef>& definitions, const std::string& name) {
  for (const auto& [key, definition] : definitions)
    if (platform::EqualsNoCase(key, name)) return key;
  return name;
}

// Asks for both the option and a model of this type, since the option alone does not show that
// such a model is in place.
bool UsesMachLearn(const CItem& item) {
  return item.line.options.bMachLearn != 0 && item.line.pModel != nullptr &&
         item.line.pModel->GetType() == kModelMachLearn;
}

// Adds the entries in name order, each with its tip, ticking the entries the names list.
void AddEntries(TippedCheckList& list, const std::map<std::string, std::string>& tipsByName,
                const std::vector<std::string>& ticked) {
  for (const auto& [name, tip] : tipsByName) {
    const bool on = std::find(ticked.begin(), ticked.end(), name) != ticked.end();
    // The tip's key is the position the entry is about to get, so it has to be set before the
    // push_back.
    list.tips[static_cast<int>(list.entries.size())] = tip;
    list.entries.push_back({name, on, 0});
  }
}

// Maps the names of helpers of one kind to their descriptions; a name whose helper cannot be found
// gets an empty tip.
std::map<std::string, std::string> HelperTips(const CScriptDoc& doc, int kind) {
  std::map<std::string, int> helpers;
  GetHelperNameMap(doc, helpers, kind);
  std::map<std::string, std::string> tips;
  for (const auto& [name, index] : helpers) {
    const CItem* helper = FindHelper(doc, name);
    tips[name] = helper != nullptr ? helper->strDescription : std::string();
  }
  return tips;
}

} // namespace

MachLearnSettings::MachLearnSettings(CScriptDoc& doc, CompareBar bar)
    : CSettingsDlg(doc, kMachLearnDialogId, std::move(bar)) {
  stored_ = doc.ProjectSettings().machLearnModels;
  definitions_ = stored_;
  const bool usesModel = HasItem() && UsesMachLearn(Item());
  if (usesModel) currentName_ = Item().line.options.szMachLearn;
  // A definition known to the project is opened for editing. An item without this model, or with a
  // name the project lacks, gets a new definition with a generated name instead.
  if (const MLModelDef* known = FindByNameNoCase(doc.ProjectSettings().machLearnModels, currentName_);
      known != nullptr && !currentName_.empty()) {
    working_ = *known;
    saved_ = *known;
    SetUsers(currentName_);
  } else {
    currentName_ = MakeNewDefinitionName(kMachLearnPrefix, Names(definitions_));
    working_ = NewDefinition(currentName_);
  }
  if (definitions_.find(currentName_) == definitions_.end()) definitions_[currentName_] = working_;
  // An item with another kind of model is switched to the new definition's modifier, so the dialog
  // works on a machine-learning item from the start.
  if (HasItem() && !usesModel) (void)Item().SetModelModifier(MachLearnText(currentName_), true);
  FillDefinitionCombo();
  FillVariableLists();
}

int MachLearnSettings::GetModelType() const { return kModelMachLearn; }

void MachLearnSettings::ShowModel() { FillVariableLists(); }

// There is nothing to read here: the item's text is just the definition's name, and
// ApplyDefinition sets it.
std::optional<SettingsRefusal> MachLearnSettings::ReadModelFromControls() { return std::nullopt; }

MLModelDef MachLearnSettings::NewDefinition(const std::string& name) const {
  MLModelDef definition;
  definition.name = name;
  definition.MaxDepth = Doc().Options().MachLearnMaxDepth;
  definition.Iterations = Doc().Options().MachLearnIter;
  return definition;
}

// Collects the items that refer to the definition; ApplyDefinition tries the definition on them
// and updates them.
void MachLearnSettings::SetUsers(const std::string& name) {
  const std::vector<int> users = FindItemsUsingMachLearnModel(Doc(), name);
  users_ = std::set<int>(users.begin(), users.end());
}

void MachLearnSettings::FillDefinitionCombo() {
  combo_ = DefinitionCombo(Names(definitions_), currentName_, 0);
  // Falls back to the first entry when the current name has no place in the list.
  if (combo_.selection < 0) combo_.selection = 0;
}

void MachLearnSettings::FillVariableLists() {
  // Emptied first, because AddEntries appends and derives the tip keys from the current length.
  events_ = {};
  variables_ = {};
  AddEntries(events_, HelperTips(Doc(), 2), working_.eventNames);
  std::map<std::string, std::string> variables = HelperTips(Doc(), 12);
  for (const ExtType& row : GetAllRowTypes(Doc()))
    if (row.IsExplanatory())
      variables.emplace(row.name, platform::GetResourceString(platform::kIdsWordExplanatoryVariables));
  AddEntries(variables_, variables, working_.explanatoryNames);
}

void MachLearnSettings::SetTicked(const std::vector<CheckListEntry>& events,
                                  const std::vector<CheckListEntry>& variables) {
  // The ticks go into working_, which SaveAs and ApplyDefinition later copy into the maps. The
  // shown lists are then updated by position, so the entries have to arrive in the order they were
  // filled; surplus ones are skipped.
  GetCheckListBoxItems(events, working_.eventNames);
  GetCheckListBoxItems(variables, working_.explanatoryNames);
  for (std::size_t i = 0; i < events.size() && i < events_.entries.size(); ++i)
    events_.entries[i].checked = events[i].checked;
  for (std::size_t i = 0; i < variables.size() && i < variables_.entries.size(); ++i)
    variables_.entries[i].checked = variables[i].checked;
}

bool MachLearnSettings::IsEnabled(int control) const {
  switch (control) {
    case kMlDepthLabel:
    case kMlDepth:
    case kMlTreesLabel:
    case kMlTrees:
      // Depth and tree count can be typed only while the definition does not have them optimised.
      return working_.Optimize == 0;
    default:
      return true;
  }
}

void MachLearnSettings::StartNewDefinition() {
  // The name is generated against the dialog's own list, which includes definitions that have not
  // been applied yet.
  currentName_ = MakeNewDefinitionName(kMachLearnPrefix, Names(definitions_));
  working_ = NewDefinition(currentName_);
  definitions_[currentName_] = working_;
  // A new name has no users yet; ApplyDefinition adds the active item.
  users_.clear();
  FillDefinitionCombo();
  FillVariableLists();
}

void MachLearnSettings::SaveAs() {
  const std::optional<std::string> name =
      AskNewDefinitionName(Doc(), working_.name, [this](const std::string& typed) {
        // Tells whether the dialog already holds the typed name, so "sales" counts as taken when
        // "Sales" exists.
        return std::any_of(definitions_.begin(), definitions_.end(), [&typed](const auto& entry) {
          return platform::EqualsNoCase(entry.first, typed);
        });
      });
  if (name) {
    working_.name = *name;
    currentName_ = *name;
    definitions_[*name] = working_;
    users_.clear();
  }
  // Refilled even when no name was given, because the combo's selection still stands on the Save
  // As entry.
  FillDefinitionCombo();
  FillVariableLists();
}

void MachLearnSettings::Delete() {
  if (!ConfirmDefinitionDelete(Doc(), currentName_)) {
    // Refilling moves the selection from the Delete entry back to the current definition.
    FillDefinitionCombo();
    return;
  }
  // The definition leaves the dialog's list, the mirror and the project together; one left behind
  // would bring the name back. The new definition is started last, so its name is chosen from the
  // shortened list.
  std::erase_if(definitions_,
                [this](const auto& entry) { return platform::EqualsNoCase(entry.first, currentName_); });
  std::erase_if(stored_,
                [this](const auto& entry) { return platform::EqualsNoCase(entry.first, currentName_); });
  (void)DeleteMachLearnModelDef(Doc(), currentName_);
  Doc().SetModified(true);
  StartNewDefinition();
}

void MachLearnSettings::OnDefinitionSelected(int entry) {
  if (entry < 0 || entry >= static_cast<int>(combo_.entries.size())) return;
  combo_.selection = entry;
  // A copy, since the actions below rebuild combo_ and its entries.
  const ListEntry chosen = combo_.entries[static_cast<std::size_t>(entry)];
  switch (chosen.data) {
    case kDefinitionNewEntry:
      StartNewDefinition();
      return;
    case kDefinitionSaveAsEntry:
      SaveAs();
      return;
    case kDefinitionDeleteEntry:
      Delete();
      return;
    // Entries with data 0 are definitions. Their content comes from definitions_, so one that has
    // not been applied can be opened again.
    case 0:
      currentName_ = chosen.text;
      if (const auto known = definitions_.find(chosen.text); known != definitions_.end())
        working_ = known->second;
      SetUsers(currentName_);
      FillVariableLists();
      return;
    default:
      return;
  }
}

// Returns false without an item or a name, and after a No to the question about failing items. On
// success the project, the items and the dialog agree on the definition.
bool MachLearnSettings::ApplyDefinition() {
  if (currentName_.empty() || !HasItem()) return false;
  CScriptDoc& doc = Doc();
  std::map<std::string, MLModelDef>& store = doc.ProjectSettings().machLearnModels;
  // A full copy of the project's map, because the definition is written into it before the planner
  // can decline.
  const std::map<std::string, MLModelDef> storeBefore = store;
  const Snapshot before{stored_, definitions_, saved_, users_};
  const std::string currentBefore = currentName_;

  // Takes over the project's spelling: applying "sales" where "Sales" is stored updates that entry
  // and does not add a second one.
  currentName_ = StoredSpelling(store, currentName_);
  working_.name = currentName_;
  store[currentName_] = working_;
  if (doc.GetActiveIndex() >= 0) users_.insert(doc.GetActiveIndex());

  // The trial fits receive the modifier text, which carries just the name, so the definition has
  // to be in the store by now.
  const std::vector<int> failed =
      FailingTrialFits(doc, users_, MachLearnText(currentName_), kModelMachLearn, false);
  if (!failed.empty() && !ConfirmSwitchToExpert(doc)) {
    // No: the project and the dialog as they were before Apply.
    store = storeBefore;
    stored_ = before.stored;
    definitions_ = before.definitions;
    saved_ = before.saved;
    users_ = before.users;
    currentName_ = currentBefore;
    // working_ gets back its name but keeps the edited settings, so the planner can change them
    // and apply again.
    working_.name = currentBefore;
    return false;
  }
  const auto fails = [&failed](int index) {
    return std::find(failed.begin(), failed.end(), index) != failed.end();
  };
  std::vector<int> fitting;
  std::vector<int> toExpert;
  for (const int index : users_) {
    // The active item is left out of both lists because it is updated through the dialog's own
    // item below. With users 3, 7 and 9, item 7 active and 9 failing, 3 takes the definition, 9
    // goes to expert selection and 7 is set separately.
    if (index == doc.GetActiveIndex()) continue;
    (fails(index) ? toExpert : fitting).push_back(index);
  }
  // The failing items go to expert selection, the others take the definition.
  (void)ApplyModifiers(doc, MachLearnText(currentName_), fitting);
  (void)ApplyModifiers(doc, "", toExpert);
  (void)Item().SetModelModifier(fails(doc.GetActiveIndex()) ? "" : MachLearnText(currentName_), true);
  (void)InvalidateMachLearnModelItems(doc, currentName_);
  (void)ApplyText(GetItemModelSpec());
  // Items sent to expert selection no longer use the definition, so users 3, 7 and 9 from above
  // become 3 and 7.
  std::erase_if(users_, fails);

  stored_ = store;
  // The dialog's list is taken from the project again, and the combo is filled after that so that
  // it shows the new state.
  definitions_ = stored_;
  saved_ = working_;
  FillDefinitionCombo();
  doc.SetModified(true);
  doc.Services().frame->RefreshRibbon();
  return true;
}

} // namespace vantrel::ui
