// The common part of the model settings dialogs: a working copy of the active item that the
// dialog edits and refits for its preview, and the one way what the dialog built reaches the
// project: the compare-forecasts bar when it is shown, else the active item's modifiers with
// the forecasts marked stale. The item and the project stay as they were until Apply or OK.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/dialogs/dialog_base.h"

namespace vantrel {
class CItem;
class CModel;
} // namespace vantrel

namespace vantrel::ui {

// A field the dialog refuses: the control that gets the focus back and the message.
struct SettingsRefusal {
  int control = 0;
  std::string message;
};

// Where applied text went.
enum class AppliedTo { Nothing, Item, CompareBar };

// The number of the item's history periods inside the project's historic range [first, last]:
// the item's periods run from `itemFirst` for `length` periods.
int HistorySpanInProject(int itemFirst, int length, int first, int last);

// A field's name in messages: its label in the dialog table without the mnemonic and colon.
std::string DialogFieldName(int dialog, int control);

class CSettingsDlg : public DialogBase {
 public:
  // Takes the model text in place of the item while the compare-forecasts bar is shown.
  using CompareBar = std::function<void(const std::string&)>;

  // A working copy of the document's active item (none without one).
  CSettingsDlg(CScriptDoc& doc, std::uint32_t dialogId, CompareBar bar);
  ~CSettingsDlg() override;
  CSettingsDlg(const CSettingsDlg&) = delete;
  CSettingsDlg& operator=(const CSettingsDlg&) = delete;

  bool HasItem() const { return item_ != nullptr; }
  CItem& Item() { return *item_; }
  const CItem& Item() const { return *item_; }
  CModel* Model() const;
  CScriptDoc& Doc() const { return *Document(); }

  // The working copy's modifier text (in a collaboration project without the limits).
  std::string GetItemModelSpec() const;
  // Sets the model text on the copy and refits it: true when the text parses and the fit
  // succeeds.
  bool IsModelValid();
  // The live preview: reads the controls into the copy, refits it and shows the fitted
  // parameters. Ignored before the dialog is initialised and while a preview runs; false then.
  bool OnParametersChanged();
  bool Busy() const { return busy_; }
  // OK may close the dialog only while the model fits.
  bool CanAcceptModel() { return IsModelValid(); }

  // Hands the text to the compare-forecasts bar when it is shown, else sets it on the active
  // item and marks the forecasts stale (with automatic re-forecast the Forecast command
  // follows). The saved text becomes the text.
  AppliedTo ApplyText(const std::string& text);
  const std::string& SavedText() const { return savedText_; }

  // The model text the controls describe (as last read).
  const std::string& ModelText() const { return modelText_; }

  // The family's model type, its parameters into the fields, and the fields into the model
  // text; a field that cannot be read is refused.
  virtual int GetModelType() const = 0;
  virtual void ShowModel() = 0;
  virtual std::optional<SettingsRefusal> ReadModelFromControls() = 0;

 protected:
  void SetModelText(std::string text) { modelText_ = std::move(text); }
  // Refits the copy as it is (the model part already set); 0 when the fit succeeded.
  int FitCopy();

 private:
  std::unique_ptr<CItem> item_;
  CompareBar bar_;
  bool busy_ = false;
  std::string modelText_;
  std::string savedText_;
};

} // namespace vantrel::ui
