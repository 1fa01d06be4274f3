// The model and option commands of the Forecasting category on the active item: the model
// keywords, the named definitions and their choosers, the event schedules and weight series
// from the helper series, set to zero, the forecast-history reset, Remove Modifiers, the
// item's outlier mode, the export scope and the modifiers workbook. While the compare-forecasts bar is shown
// they would edit the bar's text; this build's bar takes none, so they are disabled then.
#include <memory>
#include <string>
#include <utility>

#include "app/commands/document/document_command_table.h"
#include "app/commands/document/program_relaunch.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/session/session.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/editing/helper_records.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/editing/option_modifiers.h"
#include "app/document/editing/remove_modifiers.h"
#include "app/document/imports/side_data/modifier_tables.h"
#include "app/document/views/view_panes.h"

namespace vantrel {
namespace {

// The one text for every rule here that is refused because the bar is open.
constexpr const char* kBarShownReason = "Works on the item while the compare-forecasts bar is closed.";
// Place 0 of the numbered event commands; the helper at place n has the id this value plus n.
constexpr int kFirstEventAfterSelect = IDM_EVENTS_EVENT0;

// The settings command of each model family the report grid's Model Settings entry opens:
// smoothing, Box-Jenkins, dynamic regression, moving average, the simplest methods, by
// analogy, Bass diffusion, component and machine learning.
constexpr std::pair<int, int> kSettingsCommandOfModel[] = {{kModelExSm, IDM_MODEL_EXSM_CUSTOM},
                                                           {kModelBoxJ, IDM_MODEL_ARIMA_CUSTOM},
                                                           {kModelDynRegr, IDM_MODEL_DYN_REGR},
                                                           {kModelSimple, IDM_MODEL_SMA_CUSTOM},
                                                           {kModelVerySimple, 2791},
                                                           {kModelByAnalogy, IDM_MODEL_ANALOG},
                                                           {kModelBass, IDM_MODEL_BASS},
                                                           {kModelComponent, IDM_MODEL_COMPONENT},
                                                           {kModelMachLearn, IDM_MODEL_MACH_LEARN_MANAGE}};

// The settings command of the active item's model; 0 with the reason when there is none.
std::pair<int, std::string> SettingsCommandOfActiveItem(const CScriptDoc& doc) {
  // The states are ordered, and this test needs one beyond data read. A project with data only is
  // refused here, while the export scope commands, which test for at least data read, already
  // accept it.
  if (doc.GetProjectState() <= kStateDataRead) return {0, "Needs forecasts: forecast the project first."};
  // May be null when there is no item to work on, so it is tested before the forecast and the
  // model are touched.
  const CItem* item = ActiveModelItem(doc);
  if (item == nullptr || !item->HasForecast()) return {0, "The active item has no forecast."};
  // A null model is a normal state and not an error: the item was forecast by expert selection.
  // The test must stay ahead of the loop, which dereferences the model.
  if (item->line.pModel == nullptr)
    return {0, "Expert selection chose the model: it has no settings of its own."};
  // A linear search in which the first match wins. An item whose type is kModelSimple gives
  // {IDM_MODEL_SMA_CUSTOM, ""}; a type without an entry falls through to the last return with
  // command 0.
  for (const auto& [model, command] : kSettingsCommandOfModel) {
    if (model == item->line.pModel->GetType()) return {command, {}};
  }
  return {0, "The item's model has no settings dialog."};
}

// The rule of a command on the active item: the bar closed, then the command's own reason.
CommandRegistry::UpdateRule ItemRule(CScriptDoc* doc, std::function<std::string()> why) {
  // The function is stored and called at each update, so its answer follows the active item. An
  // empty string means enabled, a convention shared by the functions whose names begin with WhyNo.
  return [doc, why = std::move(why)] {
    // Tested first, so the command's own reason is not computed while the bar is shown.
    if (IsCompForecastsBarVisible(*doc)) return DisabledBecause(kBarShownReason);
    const std::string reason = why();
    return reason.empty() ? EnabledIf(true) : DisabledBecause(reason);
  };
}

// A short-lived builder: it exists only while RegisterAll runs, but the lambdas it registers live
// on in the registry. They must therefore capture copies of the members, usually through locals
// such as doc, and never the object itself.
class ModelCommandTable {
 public:
  ModelCommandTable(CommandRegistry& registry, CScriptDoc& doc, Session& session,
                    std::function<void(const std::string&)> compareBarModel,
                    std::shared_ptr<ModelSettingsWindow> settings,
                    std::shared_ptr<ProgramRelauncher> relauncher)
      : registry_(registry),
        doc_(&doc),
        run_(&session),
        compareBarModel_(std::move(compareBarModel)),
        settings_(std::move(settings)),
        relauncher_(std::move(relauncher)) {}

  // The order of these calls does not matter to the settings entry registered last, since it looks
  // up the other commands when it is updated or run.
  void RegisterAll() {
    RegisterKeywords();
    RegisterDefinitions();
    RegisterHelpers();
    RegisterOptions();
    RegisterOutliers();
    RegisterExportScope();
    RegisterModifiersExport();
    RegisterSettingsDialogs();
    RegisterDefinitionDialogs();
    RegisterEventDialogs();
    RegisterModelSettingsOfItem();
  }

 private:
  // For commands that ignore their message; the wrapper drops it and passes the result on, so both
  // forms share one place that records failures.
  void Add(int id, std::function<bool()> command, CommandRegistry::UpdateRule rule) {
    AddWithMessage(
        id, [command = std::move(command)](const CommandMessage&) { return command(); }, std::move(rule));
  }
  // A command that reads its message (the keys held with it).
  void AddWithMessage(int id, std::function<bool(const CommandMessage&)> command,
                      CommandRegistry::UpdateRule rule) {
    // Copied to a local so that the handler captures the session pointer and not this, which would
    // dangle after registration.
    Session* run = run_;
    registry_.Register(
        CommandTarget::Document, id,
        [run, command = std::move(command)](const CommandMessage& message) {
          // The commands of this table report by their result alone: false records a failure with
          // the session, true leaves it as it is.
          if (!command(message)) run->RecordFailure();
        },
        std::move(rule));
  }
  // Returns the plain model rule as a function, ready to be wrapped by ItemRule.
  std::function<std::string()> ModelRule() const {
    CScriptDoc* doc = doc_;
    return [doc] { return WhyNoModelCommand(*doc); };
  }

  void RegisterKeywords() {
    CScriptDoc* doc = doc_;
    for (const ModelKeywordCommand& command : ModelKeywordCommands()) {
      // Each handler gets its own string, so it does not depend on the lifetime of the command
      // list.
      const std::string keyword(command.keyword);
      const bool drop = command.dropEvents;
      // The default rule; the branch below replaces it for one id, and the rule is then moved into
      // exactly one registration.
      CommandRegistry::UpdateRule rule = ItemRule(doc, ModelRule());
      // Expert with ML has nothing to add where expert selection already tries machine learning.
      if (command.id == IDM_MODEL_EXPERT_WITH_ML)
        rule = ItemRule(doc, [doc] {
          // Read at each update, so the entry becomes available again once the option is back to
          // 0.
          if (doc->Options().ExpTryMachLearn != 0)
            return std::string("Expert selection already tries machine learning.");
          return WhyNoModelCommand(*doc);
        });
      if (command.id == IDM_MODEL_EXPERT) {
        // With the Shift key held, Expert Selection writes no model: the program restarts.
        std::shared_ptr<ProgramRelauncher> relauncher = relauncher_;
        // Needs the form with the message, since the Shift key is known only from there.
        AddWithMessage(
            command.id,
            [doc, keyword, drop, relauncher](const CommandMessage& message) {
              // Decides before anything is applied, so the restart path leaves the item's model
              // untouched. The relauncher is dereferenced without a test, relying on the check in
              // RegisterDocumentCommands. A restart that returns false fails the run like a
              // keyword that could not be applied.
              if (ShiftHeld(message)) return RestartThroughRelauncher(*doc, *relauncher);
              return ApplyModelKeyword(*doc, keyword, drop);
            },
            std::move(rule));
        // Skips the general registration below, which would register the same id again with a
        // handler that ignores Shift, and with a rule already moved away.
        continue;
      }
      Add(
          command.id, [doc, keyword, drop] { return ApplyModelKeyword(*doc, keyword, drop); },
          std::move(rule));
    }
  }

  void RegisterDefinitions() {
    CScriptDoc* doc = doc_;
    for (const DefinitionCommands& set : DefinitionCommandSets()) {
      const DefinitionKind kind = set.kind;
      // All places are registered in advance, whatever names exist now, because the names can
      // change later; the rule decides which places are in use.
      for (int id = set.firstListId; id < set.firstListId + kDefinitionListSize; ++id) {
        Add(
            id, [doc, kind, id] { return ApplyListedDefinition(*doc, kind, id); },
            [doc, kind, id, first = set.firstListId] {
              if (IsCompForecastsBarVisible(*doc)) return DisabledBecause(kBarShownReason);
              const std::vector<std::string> names = DefinitionNames(*doc, kind);
              // The place is the id minus the first id. With three names, places 0 to 2 pass and
              // place 3 is refused, which also keeps the index into names below within its range.
              if (id - first >= static_cast<int>(names.size()))
                return DisabledBecause("No definition at this place.");
              // Has to come before the check mark is computed: the active item is dereferenced
              // there without a test of its own.
              if (std::string why = WhyNoListedDefinition(*doc); !why.empty()) return DisabledBecause(why);
              CommandUpdate update = EnabledIf(true);
              // Ticks the entry whose name is the one the active item uses now.
              update.checked = EqualsNoCase(CurrentDefinitionName(*ActiveModelItem(*doc), kind),
                                            names[static_cast<std::size_t>(id - first)]);
              return update;
            });
      }
      Add(
          set.selectId, [doc, kind] { return ChooseDefinitionModel(*doc, kind); }, ItemRule(doc, [doc, kind] {
            // Choosing needs a window, so a run that shows none is told that before the reasons
            // about the item are looked up.
            if (!doc->RunSession().ShowsWindows()) return std::string(kReasonShowsNoWindows);
            return WhyNoDefinitionChoice(*doc, kind);
          }));
    }
  }

  // Registers two parallel lists over the same helper names: place n is the event command and the
  // weight command of the same series. The flag passed to ApplyNumberedHelper, true for events and
  // false for weights, tells them apart.
  void RegisterHelpers() {
    CScriptDoc* doc = doc_;
    for (int n = 0; n < kHelperListSize; ++n) {
      // Takes the command's own reason and passes it on unchanged if there is one; only then does
      // it test the place. With two helper series, places 0 and 1 are enabled and place 2 is
      // refused.
      const auto listed = [doc, n](std::string why) {
        if (!why.empty()) return why;
        if (n >= static_cast<int>(PlainHelperNames(*doc).size()))
          return std::string("No helper series at this place.");
        return std::string();
      };
      Add(
          kFirstEventAfterSelect + n, [doc, n] { return ApplyNumberedHelper(*doc, n, true); },
          ItemRule(doc, [doc, listed] { return listed(WhyNoModelCommand(*doc)); }));
      Add(
          IDM_WGT_FIRST + n, [doc, n] { return ApplyNumberedHelper(*doc, n, false); },
          ItemRule(doc, [doc, listed] { return listed(WhyNoWeightCommand(*doc)); }));
    }
    // The same idea for the two choosers, with the checks in this order: the command's reason, a
    // run that can show windows, and at least one helper series to choose from.
    const auto chooser = [doc](std::string why) {
      if (!why.empty()) return why;
      if (!doc->RunSession().ShowsWindows()) return std::string(kReasonShowsNoWindows);
      if (PlainHelperNames(*doc).empty()) return std::string("The project has no helper series.");
      return std::string();
    };
    Add(
        IDM_EVENT_SELECT_DLG, [doc] { return ChooseHelperSchedule(*doc, true); },
        ItemRule(doc, [doc, chooser] { return chooser(WhyNoModelCommand(*doc)); }));
    Add(
        IDM_WGT_SELECT_DLG, [doc] { return ChooseHelperSchedule(*doc, false); },
        ItemRule(doc, [doc, chooser] { return chooser(WhyNoWeightCommand(*doc)); }));
  }

  void RegisterOptions() {
    CScriptDoc* doc = doc_;
    Add(
        IDM_MODEL_SET_TO_ZERO, [doc] { return OnSetToZero(*doc); },
        [doc] {
          // Written out instead of using ItemRule, because this update also carries a check mark,
          // which ItemRule cannot return. The same holds for the listed definitions.
          if (IsCompForecastsBarVisible(*doc)) return DisabledBecause(kBarShownReason);
          if (std::string why = WhyNoModelCommand(*doc); !why.empty()) return DisabledBecause(why);
          CommandUpdate update = EnabledIf(true);
          // Reached only when the reason above is empty, so the active item is not dereferenced
          // for a refused command.
          update.checked = IsSetToZero(*ActiveModelItem(*doc));
          return update;
        });
    // Fixed value after a period and set to zero after open the same fixed-value dialog.
    for (const int id : {IDM_FIXED_VALUE_AFTER, IDM_MODEL_SET_TO_ZERO_AFTER}) {
      // The id is not handed on: both entries run the same function in the same way.
      Add(
          id, [doc] { return OnFixedValueAfter(*doc); }, ItemRule(doc, [doc] {
            if (std::string why = WhyNoModelCommand(*doc); !why.empty()) return why;
            if (!doc->RunSession().ShowsWindows()) return std::string(kReasonShowsNoWindows);
            return std::string();
          }));
    }
    Add(
        IDM_ITEM_SET_FORECAST_HIST_TO_ZERO, [doc] { return OnSetForecastHistoryToZero(*doc); },
        ItemRule(doc, [doc] { return WhyNoSetForecastHistoryToZero(*doc); }));
    // While the compare-forecasts bar shows, Remove Modifiers returns the comparison to expert
    // selection and leaves the item as it is.
    Add(
        IDM_REMOVE_MODIFIERS,
        [doc, bar = compareBarModel_] {
          // Both conditions are needed: in a batch run the function is empty, and calling an empty
          // std::function would throw. Without it the command falls through to the item.
          if (bar && IsCompForecastsBarVisible(*doc)) {
            bar(ModelTextOfKeyword("EXPERT"));
            return true;
          }
          return OnRemoveModifiers(*doc);
        },
        [doc, rule = ItemRule(doc, [doc] { return WhyNoRemoveModifiers(*doc); }),
         hasBar = bool(compareBarModel_)] {
          // Mirrors the handler's test. With the bar shown and a function to take the text, the
          // entry is enabled even when the item has no modifiers to remove; in the other cases the
          // item's rule decides, and it refuses while the bar is shown.
          return hasBar && IsCompForecastsBarVisible(*doc) ? EnabledIf(true) : rule();
        });
    // The variant that ignores the bar's function: it works on the item alone and is disabled
    // while the bar is shown.
    Add(
        ID_REMOVE_MODIFIERS_CONTEXT, [doc] { return OnRemoveModifiers(*doc); },
        ItemRule(doc, [doc] { return WhyNoRemoveModifiers(*doc); }));
  }

  void RegisterOutliers() {
    CScriptDoc* doc = doc_;
    // The braced pairs must all have the same type, or the loop's list cannot be deduced and the
    // code does not compile.
    for (const auto& command :
         {std::pair{IDM_OUTLIER_DEFAULT, kOutlierDefault}, std::pair{IDM_OUTLIER_OFF, 0},
          std::pair{IDM_OUTLIER_DETECT, 1}, std::pair{IDM_OUTLIER_CORRECT, 2}}) {
      const int id = command.first;
      const int mode = command.second;
      Add(
          id, [doc, mode] { return SetItemOutlierMode(*doc, mode); },
          [doc, mode] {
            // Asks once per mode and takes the enabled flag, the check mark and the reason from
            // the same answer, so they cannot contradict each other.
            const OutlierCommandState state = OnUpdateOutlierCommand(*doc, mode);
            return CheckedUpdate(state.enabled, state.checked, state.reason);
          });
    }
  }

  void RegisterExportScope() {
    CScriptDoc* doc = doc_;
    for (const int id : {IDM_EXPORT_ALL, IDM_EXPORT_HOT_LIST, IDM_EXPORT_CURRENT_DISPLAY}) {
      // Worked out once at registration; the handler and the rule share the value, so the scope
      // that is set is the one that gets ticked.
      const int scope = ExportScopeOf(id);
      Add(
          id,
          [doc, scope] {
            // Only stores the choice and exports nothing, so there is nothing that could fail.
            doc->Options().ExportItems = scope;
            return true;
          },
          [doc, scope] {
            const bool enabled = doc->GetProjectState() >= kStateDataRead && doc->GetMainItemCount() > 0;
            CommandUpdate update =
                CheckedUpdate(enabled, doc->Options().ExportItems == scope, kNeedsDataReason);
            // The entries write one option, so choosing one replaces the choice before it; the
            // update is marked as a radio entry for that reason.
            update.radio = true;
            return update;
          });
    }
  }

  // Every item's modifiers as a workbook in the output folder; the export tells its own
  // failures and a cancelled save.
  void RegisterModifiersExport() {
    CScriptDoc* doc = doc_;
    Add(
        IDM_EXPORT_MODIFIERS,
        [doc] {
          (void)ExportModifiersToExcel(*doc); // the rows written; an empty project writes the headings
          return true;
        },
        [doc] {
          if (doc->GetProjectState() < kStateDataRead || doc->GetMainItemCount() <= 0)
            return DisabledBecause(kNeedsDataReason);
          // Checked after the data, so a project without items reads about the missing data first.
          if (doc->HierarchyEditing().ForecastsLocked())
            return DisabledBecause("The project's forecasts are locked.");
          return EnabledIf(true);
        });
  }

  // The settings dialogs stay enabled while the compare-forecasts bar shows: what they apply
  // goes to the bar then.
  void RegisterSettingsDialogs() {
    // These rules do without ItemRule on purpose, since it would disable them while the bar is
    // shown.
    CScriptDoc* doc = doc_;
    const std::shared_ptr<ModelSettingsWindow> window = settings_;
    for (const int id : {IDM_MODEL_EXSM_CUSTOM, IDM_MODEL_SMA_CUSTOM, IDM_MODEL_SALYP, IDM_MODEL_SALYI,
                         IDM_MODEL_FIXED, IDM_MODEL_SIMPLEST, IDM_MODEL_BASS, IDM_MODEL_USER_DEF,
                         IDM_MODEL_ARIMA_CUSTOM, IDM_SPEC_START_DATES, IDM_MODEL_ANALOG}) {
      // The handler shares ownership of the window, which therefore lives as long as the command
      // is registered. A false from Open fails the run.
      Add(
          id, [window, id] { return window->Open(id); },
          [doc, window, id] {
            std::string why = WhyNoModelCommand(*doc);
            // The window is asked only when the model rule has no objection, and it is asked by
            // id, so one dialog can be refused while the others stay available.
            if (why.empty()) why = window->WhyNotShown(id);
            return why.empty() ? EnabledIf(true) : DisabledBecause(why);
          });
    }
  }

  // The managing entries of the named definitions work on the item itself: disabled while
  // the compare-forecasts bar shows.
  void RegisterDefinitionDialogs() {
    CScriptDoc* doc = doc_;
    const std::shared_ptr<ModelSettingsWindow> window = settings_;
    for (const int id : {IDM_MODEL_MACH_LEARN_MANAGE, IDM_MODEL_COMPONENT_MANAGE, IDM_MODEL_COMPONENT,
                         IDM_MODEL_DYN_REGR, IDM_MODEL_DYN_REGR_MANAGE}) {
      // Opens through the same window as the settings dialogs; the difference lies in the ItemRule
      // around the reasons.
      Add(
          id, [window, id] { return window->Open(id); }, ItemRule(doc, [doc, window, id] {
            std::string why = WhyNoModelCommand(*doc);
            return why.empty() ? window->WhyNotShown(id) : why;
          }));
    }
  }

  // The event codes dialog edits the project's codes, not the active item.
  void RegisterEventDialogs() {
    CScriptDoc* doc = doc_;
    const std::shared_ptr<ModelSettingsWindow> window = settings_;
    Add(
        ID_SET_EVENT_CODES, [window] { return window->Open(ID_SET_EVENT_CODES); },
        [doc, window] {
          // Neither the bar nor the active item is tested here, only the project and then the
          // window.
          if (!OnUpdateSetEventCodes(*doc)) return DisabledBecause(kNeedsDataReason);
          const std::string why = window->WhyNotShown(ID_SET_EVENT_CODES);
          return why.empty() ? EnabledIf(true) : DisabledBecause(why);
        });
    Add(
        IDM_NAV_CREATE_HELPER, [window] { return window->Open(IDM_NAV_CREATE_HELPER); },
        ItemRule(doc, [doc, window] {
          const std::string why = WhyNoCreateHelper(*doc);
          return why.empty() ? window->WhyNotShown(IDM_NAV_CREATE_HELPER) : why;
        }));
  }

  // Registers an entry without a dialog of its own: it finds the settings command for the active
  // item's model and forwards both the click and the update to it.
  void RegisterModelSettingsOfItem() {
    CScriptDoc* doc = doc_;
    Add(
        ID_MODEL_SETTINGS_OF_ITEM,
        [doc] {
          // Looked up again when the command runs, because the active item or its model may have
          // changed since the last update.
          const int command = SettingsCommandOfActiveItem(*doc).first;
          // Command 0 stands for no settings; returning false records the failure, as happens when
          // a batch run asks for the entry on an unsuitable item.
          if (command == 0) return false;
          // The forwarded command records its own failure, so this handler returns true instead of
          // counting the same failure again.
          doc->Dispatcher().Send({command});
          // registry_ is a reference, so its address is that of the registry itself and stays
          // valid after this builder is gone.
          return true;
        },
        [doc, registry = &registry_] {
          const auto [command, why] = SettingsCommandOfActiveItem(*doc);
          if (command == 0) return DisabledBecause(why);
          // The model's own settings command decides: a dialog not built says so.
          if (!registry->HandlerOf(command))
            return DisabledBecause("The settings dialog of this model is not built yet.");
          // Returns the target's full update, so this entry is enabled exactly when that command
          // is. A row in kSettingsCommandOfModel that pointed back to this entry would make the
          // update call itself without end.
          return registry->Update(command);
        });
  }

  CommandRegistry& registry_;
  CScriptDoc* doc_;
  Session* run_;
  // May be empty, as in a batch run; the window and the relauncher below may not.
  std::function<void(const std::string&)> compareBarModel_;
  std::shared_ptr<ModelSettingsWindow> settings_;
  std::shared_ptr<ProgramRelauncher> relauncher_;
};

} // namespace

void RegisterModelCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session,
                           const CommandWindows& windows) {
  // The builder is a temporary that is destroyed at the end of this statement, while its handlers
  // stay in the registry.
  ModelCommandTable(registry, doc, session, windows.compareBarModel, windows.modelSettings,
                    windows.relauncher)
      .RegisterAll();
}

} // namespace vantrel
