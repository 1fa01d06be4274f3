/*
 * Turns a model command into its modal dialog. Most branches follow one path: build the settings
 * object over the document, give up with false if it has no item, then show the dialog over that
 * object through RunModal. The settings dialogs apply their changes themselves, so the modal
 * result is not looked at there; the helper and start-dates dialogs are stored only after OK. Some
 * branches also do work around the dialog, such as ending a preview or switching to another
 * command.
 */
#include "app/ui/modeldialogs/wx/model_settings_window_wx.h"

#include <map>
#include <optional>
#include <string>

#include "app/core/items/item.h"
#include "app/document/document/document_services.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/editing/event_schedules.h"
#include "app/document/editing/helper_records.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/views/view_panes.h"
#include "app/ui/dialogs/wx/vt_dialog_ex.h"
#include "app/ui/item_dialogs/start_dates.h"
#include "app/ui/item_dialogs/wx/edit_values_dlg.h"
#include "app/ui/item_dialogs/wx/start_dates_dlg.h"
#include "app/ui/modeldialogs/analogy_settings.h"
#include "app/ui/modeldialogs/bass_settings.h"
#include "app/ui/modeldialogs/boxj_settings.h"
#include "app/ui/modeldialogs/comp_model_settings.h"
#include "app/ui/modeldialogs/create_helper_dlg.h"
#include "app/ui/modeldialogs/custom_modifier.h"
#include "app/ui/modeldialogs/dyn_regr_settings.h"
#include "app/ui/modeldialogs/event_code_dlg.h"
#include "app/ui/modeldialogs/exsm_settings.h"
#include "app/ui/modeldialogs/mach_learn_settings.h"
#include "app/ui/modeldialogs/simple_methods.h"
#include "app/ui/modeldialogs/wx/analogy_settings_dlg.h"
#include "app/ui/modeldialogs/wx/bass_settings_dlg.h"
#include "app/ui/modeldialogs/wx/boxj_settings_dlg.h"
#include "app/ui/modeldialogs/wx/comp_model_settings_dlg.h"
#include "app/ui/modeldialogs/wx/create_helper_dlg_view.h"
#include "app/ui/modeldialogs/wx/custom_modifier_dlg.h"
#include "app/ui/modeldialogs/wx/dyn_regr_settings_dlg.h"
#include "app/ui/modeldialogs/wx/event_code_dlg_view.h"
#include "app/ui/modeldialogs/wx/exsm_settings_dlg.h"
#include "app/ui/modeldialogs/wx/mach_learn_settings_dlg.h"
#include "app/ui/modeldialogs/wx/simple_methods_dlg.h"

namespace vantrel::ui {
namespace {

// The starting model of the simple-methods commands.
std::optional<SimpleStart> SimpleStartOf(int command) {
  // An empty result means the command is not a simple method, and Open goes on to its next test.
  switch (command) {
    case IDM_MODEL_SMA_CUSTOM:
      return SimpleStart::MovingAverage;
    case IDM_MODEL_SALYP:
      return SimpleStart::PlusPercent;
    case IDM_MODEL_SALYI:
      return SimpleStart::PlusIncrement;
    case IDM_MODEL_FIXED:
      return SimpleStart::FixedValue;
    case IDM_MODEL_SIMPLEST:
      return SimpleStart::AsItIs;
    default:
      return std::nullopt;
  }
}

} // namespace

// The document, the dispatcher and the settings record are kept by reference and must outlive this
// object. `parent` is a function, so the parent window is looked up at each opening and not fixed
// here.
WxModelSettingsWindow::WxModelSettingsWindow(CScriptDoc& doc, CommandDispatcher& dispatcher,
                                             const ProjectSettingsRecord& settings,
                                             std::function<wxWindow*()> parent, CSettingsDlg::CompareBar bar,
                                             SettingsHelp help)
    : doc_(doc),
      dispatcher_(dispatcher),
      settings_(settings),
      parent_(std::move(parent)),
      bar_(std::move(bar)),
      help_(std::move(help)) {}

// Help has to be wired before ShowModal, which returns only once the dialog is closed.
void WxModelSettingsWindow::RunModal(CVTDialogEx& dialog) const {
  BindSettingsHelp(dialog, help_);
  dialog.ShowModal();
}

// Gives an empty reason for every command.
std::string WxModelSettingsWindow::WhyNotShown(int) const { return {}; }

// False means that there was no item, the command is not known here or a created helper was not
// stored. True means the command was dealt with, also when the user cancelled.
bool WxModelSettingsWindow::Open(int command) {
  // Cancel is no failure: what Apply set before stays set.
  if (command == IDM_MODEL_EXSM_CUSTOM) {
    // Here and in the branches below the settings are declared before the dialog that refers to
    // them, so they are destroyed after it.
    ExSmSettings settings(doc_, bar_);
    if (!settings.HasItem()) return false;
    CSettingsExSmDlg dialog(parent_(), settings);
    RunModal(dialog);
    return true;
  }
  if (command == IDM_MODEL_ARIMA_CUSTOM) {
    // The diagnostics graph follows the settings only while they are open.
    EndDiagnosticsPreview(doc_);
    BoxJSettings settings(doc_, bar_);
    if (!settings.HasItem()) return false;
    CSettingsBoxJDlg dialog(parent_(), settings);
    RunModal(dialog);
    // Ends the preview again after the dialog, whichever button closed it.
    EndDiagnosticsPreview(doc_);
    return true;
  }
  // Five commands share one dialog and differ only in the starting model: IDM_MODEL_FIXED, for
  // example, opens it with SimpleStart::FixedValue.
  if (const std::optional<SimpleStart> start = SimpleStartOf(command)) {
    SimpleMethods methods(doc_, bar_, *start);
    if (!methods.HasItem()) return false;
    CVerySimpleDlg dialog(parent_(), methods);
    RunModal(dialog);
    return true;
  }
  if (command == IDM_MODEL_BASS) {
    // History without demand cannot be fitted: the item gets expert selection instead.
    if (const CItem* active = ActiveModelItem(doc_); active != nullptr && !HasDemandForBass(doc_, *active)) {
      ShowDialogMessage(parent_(), BassNoDemandMessage());
      dispatcher_.Send({IDM_MODEL_EXPERT});
      // True although no settings dialog opened: the message was shown and the expert command sent
      // in its place.
      return true;
    }
    BassSettings settings(doc_, bar_);
    if (!settings.HasItem()) return false;
    CSettingsBassDiffusionDlg dialog(parent_(), settings);
    RunModal(dialog);
    return true;
  }
  if (command == IDM_MODEL_ANALOG) {
    AnalogySettings settings(doc_, bar_);
    if (!settings.HasItem()) return false;
    CSettingsByAnalogyDlg dialog(parent_(), settings);
    RunModal(dialog);
    // Runs after every close of the dialog, Cancel included.
    HideAnalogProfile(doc_);
    return true;
  }
  if (command == IDM_MODEL_USER_DEF) {
    CustomModifier modifier(doc_, bar_);
    if (!modifier.HasItem()) return false;
    CCustomModelDlg dialog(parent_(), modifier);
    RunModal(dialog);
    return true;
  }
  if (command == IDM_MODEL_COMPONENT || command == IDM_MODEL_COMPONENT_MANAGE) {
    // Lets the settings open the values editor without knowing wx; it gets the parent function,
    // not a window.
    WxValuesEditor values(parent_);
    CompModelSettings settings(doc_, bar_, values);
    if (!settings.HasItem()) return false;
    CSettingsCompModelDlg dialog(parent_(), settings);
    RunModal(dialog);
    return true;
  }
  if (command == IDM_SPEC_START_DATES) return OpenStartDates();
  if (command == IDM_MODEL_DYN_REGR || command == IDM_MODEL_DYN_REGR_MANAGE) {
    WxTermPickers pickers(doc_, parent_);
    DynRegrSettings settings(doc_, bar_, pickers);
    if (!settings.HasItem()) return false;
    CSettingsDynRegrDlg dialog(parent_(), settings);
    RunModal(dialog);
    return true;
  }
  if (command == ID_SET_EVENT_CODES) {
    // Works on a copy, as the record is const here. try_emplace adds code 0 with an empty text
    // only if it is absent: {1: "Sale"} becomes {0: "", 1: "Sale"}, while an existing text for 0
    // stays.
    std::map<double, std::string> codes = settings_.eventCodes;
    codes.try_emplace(0.0); // code 0, no events, is always listed
    CEventCodeDlg logic(doc_, codes, CollectUsedEventCodes(doc_), 0.0);
    WxEventCodeDlg dialog(parent_(), doc_, logic);
    dialog.ShowModal();
    return true;
  }
  if (command == IDM_NAV_CREATE_HELPER) {
    const CItem* item = ActiveModelItem(doc_);
    if (item == nullptr) return false;
    // The record starts with the item's periods per cycle, goes through the dialog logic and is
    // stored only after OK. The item is read again for nPpy after the dialog has closed, so it
    // must stay alive while the dialog is open.
    ItemRecord record;
    record.periodsPerCycle = item->nPpc;
    CCreateHelperDlg logic(doc_, *item, ActiveModelIndex(doc_), record);
    WxCreateHelperDlg dialog(parent_(), doc_, logic);
    if (dialog.ShowModal() != wxID_OK) return true;
    return StoreCreatedHelper(doc_, record, item->nPpy);
  }
  if (command == IDM_MODEL_MACH_LEARN_MANAGE) {
    MachLearnSettings settings(doc_, bar_);
    if (!settings.HasItem()) return false;
    CSettingsMachLearnDlg dialog(parent_(), settings);
    RunModal(dialog);
    return true;
  }
  return false;
}

// The override view settles its edits first; while they stay uncommitted nothing happens.
bool WxModelSettingsWindow::OpenStartDates() {
  // True here means edits are still uncommitted; the command then counts as handled and no dialog
  // opens.
  if (SettleOverrideViewEdits(doc_)) return true;
  const CItem* item = StartDatesItem(doc_);
  if (item == nullptr) return false;
  CStartDatesDlg dates(doc_, *item);
  WxStartDatesDlg dialog(parent_(), doc_, dates);
  // The dates reach the document only here, after OK; Cancel leaves them as they were.
  if (dialog.ShowModal() == wxID_OK) ApplyStartDatesText(doc_, dates.ResultText(), bar_);
  return true;
}

} // namespace vantrel::ui
