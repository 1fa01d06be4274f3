/*
 * Edits dynamic regression definitions and applies one to all its users. The dialog works on
 * working_ and on definitions_, its own copy of the project's definitions; the project's store
 * takes the edited definition in ApplyDefinition. Control values arrive through ReadControls, and
 * the change handlers then carry them into working_, rebuild the term list and load the term data
 * again. saved_ is what CanApply compares with, and users_ holds the items that an apply must fit.
 * Optimize Dynamics puts a temporary definition into the store for the length of one trial fit.
 */
#include "app/ui/modeldialogs/dyn_regr_settings.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "app/core/items/item.h"
#include "app/core/items/item_dynamic_regression.h"
#include "app/core/items/model.h"
#include "app/core/items/regression_data.h"
#include "app/core/items/regression_fitted_terms.h"
#include "app/document/document/document_services.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/model_definition_users.h"
#include "app/document/editing/model_keywords.h"
#include "app/ui/modeldialogs/definition_names.h"
#include "app/ui/modeldialogs/definition_trial_fit.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

std::string DynRegrText(const std::string& name) { return "\\" + std::string(kDynRegrModifier) + "=" + name; }

std::vector<std::string> Names(const std::map<std::string, DynRegrModelDef>& definitions) {
  std::vector<std::string> names;
  for (const auto& [name, definition] : definitions) names.push_back(name);
  return names;
}

bool UsesDynRegr(const CItem& item) {
  return item.line.pModel != nullptr && item.line.pModel->GetType() == kModelDynRegr;
}

// The terms without the reserved ones, in their order.
std::vector<DynRegrTermSpec> UserTerms(const std::vector<DynRegrTermSpec>& terms) {
  std::vector<DynRegrTermSpec> kept;
  std::copy_if(terms.begin(), terms.end(), std::back_inserter(kept),
               [](const DynRegrTermSpec& term) { return !term.IsReservedTerm(); });
  return kept;
}

// "Temp", a pseudo-random number of at least four digits, "x": a name no planner gives.
std::string TemporaryName(const std::map<std::string, DynRegrModelDef>& stored) {
  // The generator is static, so it is seeded once and later calls go on with its sequence.
  static std::minstd_rand random(std::random_device{}());
  std::uniform_int_distribution<int> number(0, 32767);
  for (;;) {
    char name[16];
    // The number is padded to four digits, as in "Temp0042x". The longest result, "Temp32767x",
    // has ten characters and fits the buffer.
    std::snprintf(name, sizeof name, "Temp%.4dx", number(random));
    const bool taken = std::any_of(stored.begin(), stored.end(), [&name](const auto& entry) {
      return platform::EqualsNoCase(entry.first, name);
    });
    if (!taken) return name;
  }
}

DynRegrModelDef NewDefinition(const std::string& name) {
  DynRegrModelDef definition;
  definition.name = name;
  return definition;
}

// Two definitions are the same when their names, descriptions, switches and terms (active
// flag, variable, lag and power) are; the data a check loaded into them do not count.
bool SameDefinition(const DynRegrModelDef& a, const DynRegrModelDef& b) {
  // Names and descriptions are compared with case. The form of std::equal with both ends makes
  // lists of different lengths unequal.
  return a.name == b.name && a.description == b.description && a.Optimize == b.Optimize &&
         a.AutoExtend == b.AutoExtend &&
         std::equal(a.terms.begin(), a.terms.end(), b.terms.begin(), b.terms.end(), SameTerm);
}

} // namespace

DynRegrSettings::DynRegrSettings(CScriptDoc& doc, CompareBar bar, TermPickers& pickers)
    : CSettingsDlg(doc, kDynRegrDialogId, std::move(bar)), pickers_(pickers) {
  // Taken before the constructor may put a dynamic regression model on the item, so it keeps the
  // text the item came with.
  savedModifier_ = GetItemModelSpec();
  definitions_ = doc.ProjectSettings().dynRegrModels;
  const bool usesModel = HasItem() && UsesDynRegr(Item());
  if (usesModel) currentName_ = Item().line.options.szDynRegr;
  // For an item with another model currentName_ is still empty here, and the test for an empty
  // name sends it to the new definition. saved_ is filled for a known definition alone, so a new
  // one differs from it.
  if (const DynRegrModelDef* known = FindByNameNoCase(doc.ProjectSettings().dynRegrModels, currentName_);
      known != nullptr && !currentName_.empty()) {
    working_ = *known;
    saved_ = *known;
    SetUsers(currentName_);
  } else {
    currentName_ = NewName();
    working_.name = currentName_;
  }
  // This enters the definition in the dialog's copy; the project's store is not touched.
  definitions_[currentName_] = working_;
  if (HasItem() && !usesModel) (void)Item().SetModelModifier(DynRegrText(currentName_), true);
  automaticDynamics_ = working_.Optimize != 0;
  extendAutomatically_ = working_.AutoExtend;
  // The variable lists must be filled before the model list, whose tooltips are looked up in the
  // descriptions they load.
  FillDefinitionCombo();
  FillVariableLists();
  RefreshModelList();
  UpdateControls();
}

int DynRegrSettings::GetModelType() const { return kModelDynRegr; }

void DynRegrSettings::ShowModel() { RefreshModelList(); }

std::optional<SettingsRefusal> DynRegrSettings::ReadModelFromControls() { return std::nullopt; }

// Numbers are counted over definitions_, so names made in this dialog and not yet applied are
// taken into account.
std::string DynRegrSettings::NewName() const {
  return MakeNewDefinitionName(platform::GetResourceString(platform::kIdsRegressionPrefix),
                               Names(definitions_));
}

void DynRegrSettings::SetUsers(const std::string& name) {
  const std::vector<int> users = FindItemsUsingDynRegrModel(Doc(), name);
  users_ = std::set<int>(users.begin(), users.end());
}

void DynRegrSettings::FillDefinitionCombo() {
  combo_ = DefinitionCombo(Names(definitions_), currentName_, 0);
  // When neither the name nor the fallback selects an entry, the first one is taken.
  if (combo_.selection < 0) combo_.selection = 0;
}

// The switches go into the dialog's own fields and not into working_, which lets
// OnAutomaticDynamics see whether the value changed. Of the model list just the check marks are
// taken, by position and up to the shorter list.
void DynRegrSettings::ReadControls(std::string description, bool extend, bool automatic,
                                   const std::vector<CheckListEntry>& model) {
  working_.description = std::move(description);
  extendAutomatically_ = extend;
  automaticDynamics_ = automatic;
  for (std::size_t i = 0; i < model.size() && i < modelList_.size(); ++i)
    modelList_[i].checked = model[i].checked;
}

// With automatic dynamics the reserved terms are left out of the list. The tooltips are keyed by
// position, so they are rebuilt with it.
void DynRegrSettings::RefreshModelList() {
  modelList_.clear();
  for (const DynRegrTermSpec& term : working_.terms) {
    if (working_.Optimize != 0 && term.IsReservedTerm()) continue;
    modelList_.push_back({TermText(term), term.bActive != 0, 0});
  }
  UpdateTermTooltips();
}

// The list is the source here: terms take its order and check marks, and a term it does not show
// is dropped from working_. Entry texts must therefore stay readable by ParseRegressionTerm.
void DynRegrSettings::ReadTermsFromList() {
  working_.terms.clear();
  for (const CheckListEntry& entry : modelList_)
    working_.terms.push_back(ParseRegressionTerm(entry.text, entry.checked));
}

// Loads the data of the terms for the active item into working_. The range starts at the later of
// the project's and the item's first history period, moved back by the lags and coefficients when
// a fitted model exists. A start of 30 with an error lag of 2, a term lag of 3 and 4 coefficients
// becomes 21.
void DynRegrSettings::UpdateControls() {
  if (!HasItem()) return;
  CScriptDoc& doc = Doc();
  const CItem* active = ActiveModelItem(doc);
  int start = doc.Calendar().FirstHistoricPeriod();
  if (active != nullptr) start = std::max(start, active->GetFirstHistoryPeriod(true));
  if (active != nullptr)
    if (const CModelDynRegr* fitted = active->GetDynRegrModel())
      start -= fitted->nMaxLagRho + GetMaxLag(*fitted) + CountCoefficients(working_, *fitted);
  const ForecastEndPeriod end = GetForecastEndPeriod(doc);
  // The end is turned into one running period number: year 2025 with 12 periods per year and
  // period 6 gives 24306.
  LoadRegressionTermData(Item(), working_, start, end.year * end.periodsPerYear + end.period);
}

// A changed definition can be applied when the dynamics are automatic or when it uses explanatory
// data. The comparison reads working_, so a switch counts once a handler has copied it there.
bool DynRegrSettings::CanApply() const {
  return !SameDefinition(working_, saved_) && (automaticDynamics_ || working_.UsesExplanatoryData());
}

bool DynRegrSettings::IsEnabled(int control) const {
  switch (control) {
    case kDrOptimizeDynamics:
      return !automaticDynamics_;
    case kDrApply:
      return CanApply();
    default:
      return true;
  }
}

// --- The definition list ---------------------------------------------------------------------

void DynRegrSettings::SaveAs() {
  // The proposal is the present name, and the check against definitions_ ignores case, so
  // confirming it unchanged is refused as in use.
  const std::optional<std::string> name =
      AskNewDefinitionName(Doc(), working_.name, [this](const std::string& typed) {
        return std::any_of(definitions_.begin(), definitions_.end(), [&typed](const auto& entry) {
          return platform::EqualsNoCase(entry.first, typed);
        });
      });
  if (name) {
    currentName_ = *name;
    working_.name = *name;
    definitions_[*name] = working_;
    // No item uses the new name yet, so the users of the definition it was copied from must not be
    // carried over.
    users_.clear();
  }
  // This runs after a cancel too, to move the selection from the action entry back to the current
  // definition.
  FillDefinitionCombo();
  RefreshModelList();
}

void DynRegrSettings::Delete() {
  if (!ConfirmDefinitionDelete(Doc(), currentName_)) {
    // Refilling the list takes the selection off the Delete entry.
    FillDefinitionCombo();
    return;
  }
  // The next name is made while the deleted one is still listed, so its number is not given out
  // again at once: deleting the highest, 03, leads to 04.
  const std::string next = NewName();
  definitions_.erase(currentName_);
  (void)DeleteDynRegrModelDef(Doc(), currentName_);
  Doc().SetModified(true);
  currentName_ = next;
  working_ = NewDefinition(next);
  definitions_[next] = working_;
  extendAutomatically_ = working_.AutoExtend;
  automaticDynamics_ = working_.Optimize != 0;
  users_.clear();
  FillDefinitionCombo();
  // The selected entry is the new definition with item data 0, so this call takes the path of a
  // plain choice, which loads it and ends without coming back here.
  OnDefinitionSelected(combo_.selection);
}

// Item data decides what happens: 0 is a definition, the negative values are the actions. An entry
// outside the list gets -1, which matches no case and leaves the definition as it is.
void DynRegrSettings::OnDefinitionSelected(int entry) {
  const int data = entry >= 0 && entry < static_cast<int>(combo_.entries.size())
                       ? combo_.entries[static_cast<std::size_t>(entry)].data
                       : -1;
  if (entry >= 0 && entry < static_cast<int>(combo_.entries.size())) combo_.selection = entry;
  switch (data) {
    case kDefinitionNewEntry:
      currentName_ = NewName();
      working_ = NewDefinition(currentName_);
      // A new definition starts without terms but keeps the two switches as they stand in the
      // dialog.
      working_.Optimize = automaticDynamics_ ? 1 : 0;
      working_.AutoExtend = extendAutomatically_;
      definitions_[currentName_] = working_;
      FillDefinitionCombo();
      RefreshModelList();
      users_.clear();
      break;
    case kDefinitionSaveAsEntry:
      SaveAs();
      break;
    case kDefinitionDeleteEntry:
      Delete();
      // Delete has already updated the controls, through its own call of this method or not at all
      // after a No, so the update below is skipped.
      return;
    case 0:
      currentName_ = combo_.entries[static_cast<std::size_t>(entry)].text;
      // working_ is loaded from definitions_, so edits to the definition being left are kept only
      // if they were applied or saved under a name. saved_ stays as it was, and a chosen
      // definition with another name therefore differs from it.
      if (const auto known = definitions_.find(currentName_); known != definitions_.end())
        working_ = known->second;
      SetUsers(currentName_);
      extendAutomatically_ = working_.AutoExtend;
      automaticDynamics_ = working_.Optimize != 0;
      RefreshModelList();
      break;
    default:
      break;
  }
  UpdateControls();
}

// The switches must be in working_ before the list is rebuilt, because Optimize decides whether
// reserved terms are shown.
void DynRegrSettings::OnDefinitionChanged() {
  working_.AutoExtend = extendAutomatically_;
  working_.Optimize = automaticDynamics_ ? 1 : 0;
  ReadTermsFromList();
  RefreshModelList();
  UpdateControls();
}

void DynRegrSettings::OnAutomaticDynamics() {
  const std::int16_t optimize = automaticDynamics_ ? 1 : 0;
  // The old value is compared before it is overwritten; the system variables on offer depend on it
  // and are refilled on a change alone.
  const bool changed = working_.Optimize != optimize;
  working_.Optimize = optimize;
  if (changed) FillVariableLists();
  // Turning the switch on removes the reserved terms from the definition itself; turning it off
  // does not bring them back.
  if (automaticDynamics_) working_.terms = UserTerms(working_.terms);
  RefreshModelList();
  UpdateControls();
}

// --- Optimize Dynamics and Apply -----------------------------------------------------------

bool DynRegrSettings::OnOptimizeDynamics() {
  if (!HasItem()) return false;
  CScriptDoc& doc = Doc();
  std::map<std::string, DynRegrModelDef>& store = doc.ProjectSettings().dynRegrModels;
  DynRegrModelDef search;
  search.name = TemporaryName(store);
  search.description = working_.description;
  search.AutoExtend = working_.AutoExtend;
  search.Optimize = 1;
  // Reserved terms are left out so that the search starts from the planner's own terms.
  search.terms = UserTerms(working_.terms);
  store[search.name] = search;

  bool found = false;
  {
    // The inner block ends the life of the copy before the temporary definition it refers to is
    // deleted.
    CItem trial(Item(), true);
    (void)trial.SetModelModifier("", true);
    int result =
        trial.ValidateModifiers(-1, trial.GetModifierText(false) + " " + DynRegrText(search.name), false);
    if (result == 0) {
      const int holdout = doc.Calendar().Holdout;
      trial.ResizeForecastSeries(holdout, false);
      result = trial.RunForecast(-1, trial.GetFirstHistoryPeriod(true), holdout, false, nullptr);
    }
    if (const CModelDynRegr* fitted = trial.GetDynRegrModel(); result == 0 && fitted != nullptr) {
      // The terms alone are taken over; the name, description and switches of working_ stay.
      working_.terms = FittedRegressionTerms(search, *fitted);
      found = true;
    }
  }
  // The temporary definition never stays behind, whatever the fit gave.
  (void)DeleteDynRegrModelDef(doc, search.name);
  store.erase(search.name);
  if (!found) (void)doc.ShowMessages();
  RefreshModelList();
  UpdateControls();
  return found;
}

// Undoes the store's change after a declined apply: a definition that existed gets its earlier
// content back, one that did not is removed. currentName_ must have the spelling of the store's
// key by then.
void DynRegrSettings::PutBack(bool hadBackup, const DynRegrModelDef& backup) {
  std::map<std::string, DynRegrModelDef>& store = Doc().ProjectSettings().dynRegrModels;
  if (hadBackup) {
    store[currentName_] = backup;
  } else {
    (void)DeleteDynRegrModelDef(Doc(), currentName_);
    store.erase(currentName_);
  }
}

// Stores the definition, tries it on all its users and then gives it to them. The order matters:
// the trial fits find the definition by name in the store, and the question comes before any item
// is changed, so a No has just the store to put back.
bool DynRegrSettings::ApplyDefinition() {
  if (currentName_.empty() || !HasItem()) return false;
  CScriptDoc& doc = Doc();
  working_.AutoExtend = extendAutomatically_;
  working_.Optimize = automaticDynamics_ ? 1 : 0;
  ReadTermsFromList();
  std::map<std::string, DynRegrModelDef>& store = doc.ProjectSettings().dynRegrModels;
  const DynRegrModelDef* known = FindByNameNoCase(store, currentName_);
  const bool hadBackup = known != nullptr;
  // The backup is a copy, because the entry that `known` points to is overwritten below.
  const DynRegrModelDef backup = hadBackup ? *known : DynRegrModelDef{};
  // A key that equals the name without case keeps its spelling.
  for (const auto& [key, definition] : store)
    if (platform::EqualsNoCase(key, currentName_)) currentName_ = key;
  working_.name = currentName_;
  store[currentName_] = working_;
  definitions_ = store;
  saved_ = working_;
  // The active item is about to take the definition, so it joins the trial fits even if it used
  // another model before.
  if (doc.GetActiveIndex() >= 0) users_.insert(doc.GetActiveIndex());

  const std::vector<int> failed =
      FailingTrialFits(doc, users_, DynRegrText(currentName_), kModelDynRegr, true);
  if (!failed.empty()) {
    (void)doc.ShowMessages();
    if (!ConfirmSwitchToExpert(doc)) {
      PutBack(hadBackup, backup);
      return false;
    }
  }
  // Every user takes the definition; the forecast run decides what one that cannot be fit
  // is forecast with.
  std::vector<int> others;
  // The active item is changed through the dialog's Item() and ApplyText, so it is kept out of the
  // list for ApplyModifiers.
  for (const int index : users_)
    if (index != doc.GetActiveIndex()) others.push_back(index);
  (void)Item().SetModelModifier("", true);
  // The trial fits were run with event schedules cleared, and the item is brought to the same
  // state.
  if (Item().line.options.bEvents != 0) (void)Item().SetEventSchedule("");
  (void)Item().ChangeModel(DynRegrText(currentName_));
  (void)ApplyText(GetItemModelSpec());
  (void)InvalidateDynRegrModelItems(doc, currentName_);
  (void)ApplyModifiers(doc, DynRegrText(currentName_), others);
  // The saved text moves on to the applied model, so it no longer stands for the state before this
  // apply.
  savedModifier_ = GetItemModelSpec();
  doc.Messages().Clear();
  FillDefinitionCombo();
  RefreshModelList();
  UpdateControls();
  doc.SetModified(true);
  doc.Services().frame->RefreshRibbon();
  return true;
}

// --- The variable lists ------------------------------------------------------------------------

void DynRegrSettings::FillVariableLists() {
  // Rebuilds the variables on offer and the descriptions behind the tooltips. descriptions_ is not
  // cleared but overwritten by name, so for equal names a row replaces a helper's text and the
  // reserved names, written last, win.
  CScriptDoc& doc = Doc();
  explanatory_.clear();
  std::map<std::string, int> helpers;
  GetHelperNameMap(doc, helpers, 12);
  for (const auto& [name, index] : helpers) {
    explanatory_.push_back(name);
    if (const CItem* helper = FindHelper(doc, name)) descriptions_[name] = helper->strDescription;
  }
  for (const ExtType& row : GetAllRowTypes(doc)) {
    if (!row.IsExplanatory()) continue;
    explanatory_.push_back(row.name);
    descriptions_[row.name] = platform::GetResourceString(platform::kIdsWordExplanatoryVariables);
  }
  system_ = SystemVariableTexts(Calendar(), working_.Optimize != 0);
  const std::pair<const char*, int> reserved[] = {{"_CONST", platform::kIdsRegressionConstantTip},
                                                  {"_TREND", platform::kIdsRegressionTrendTip},
                                                  {"_DEPENDENT", platform::kIdsRegressionDependentTip},
                                                  {"_AUTO", platform::kIdsRegressionAutoTip}};
  for (const auto& [name, id] : reserved) descriptions_[name] = platform::GetResourceString(id);
}

void DynRegrSettings::UpdateTermTooltips() {
  modelTips_.clear();
  for (std::size_t i = 0; i < modelList_.size(); ++i) {
    // A term's text can carry more than the variable, so it is parsed and the name alone is looked
    // up. Terms without a description get no entry in the map.
    const auto found = descriptions_.find(ParseRegressionTerm(modelList_[i].text, true).szName);
    if (found != descriptions_.end()) modelTips_[static_cast<int>(i)] = found->second;
  }
}

std::string DynRegrSettings::VariableTip(const std::string& entryText) const {
  const auto found = descriptions_.find(ParseRegressionTerm(entryText, true).szName);
  if (found == descriptions_.end()) return {};
  std::string tip = found->second;
  // The ampersand is replaced in the returned copy, and the stored description keeps it: "Price &
  // promotion" is shown with a blank in its place.
  std::replace(tip.begin(), tip.end(), '&', ' ');
  return tip;
}

TermCalendar DynRegrSettings::Calendar() const {
  // Periods per year is raised to at least 1, so a calendar holding 0 still gives the term
  // functions a usable cycle length.
  const ProjectCalendar& calendar = Doc().Calendar();
  return {std::max(calendar.periodsPerYear, 1), calendar.FirstHistoricPeriod(),
          calendar.LastHistoricPeriod()};
}

} // namespace vantrel::ui
