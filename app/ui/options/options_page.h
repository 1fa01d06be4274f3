// The toolkit-free logic the pages of the Options sheet share. A page reads and writes its
// controls by id through its PropertyPageBase, keeps the values it edits, compares them with
// the settings' options for Set as Default, refuses input it cannot store (naming the field,
// with the focus to go to it) and, after the sheet's OK, copies its values into the document
// (ApplyToDocument). The enabling rules read the project's conditions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ui/dialogs/property_page_base.h"
#include "app/ui/report_settings/report_sheet_page.h"

namespace vantrel::ui {

inline constexpr int kIdsOptionsSheetCaption = 33164;

// The project's state as the pages' enabling rules see it.
struct OptionsProjectConditions {
  bool canModify = false;       // not a child project and the forecasts are not locked
  bool inCollaboration = false; // a parent or child of project collaboration
  bool superProject = false;
  bool hasData = false; // data read and at least one item
};

OptionsProjectConditions ConditionsOf(const CScriptDoc& document);

// A field's label as a message names it: without its mnemonic and its colon.
std::string OptionFieldName(int dialogId, int labelId);
// The decimal character of the user's locale, which the pages show and read numbers with.
std::string LocaleDecimal();

class OptionsPage {
 public:
  OptionsPage(PropertyPageBase& base, int dialogId);
  virtual ~OptionsPage() = default;
  OptionsPage(const OptionsPage&) = delete;
  OptionsPage& operator=(const OptionsPage&) = delete;

  int DialogId() const { return dialogId_; }
  PropertyPageBase& Base() const { return base_; }
  const OptionsProjectConditions& Conditions() const { return conditions_; }

  // OnInitDialog: the controls from the page's values, the enabling, ready, Set as Default.
  void Init();
  // A control of the page changed (nothing until the page is ready).
  virtual void OnChange();
  // The first input the page cannot store when the sheet's OK is pressed.
  virtual std::optional<PageRefusal> RefusedInput() const = 0;
  // The first input the page cannot store when another page is chosen.
  virtual std::optional<PageRefusal> RefusedOnLeave() const = 0;
  // After the sheet's OK: the page's values into the document.
  virtual void ApplyToDocument() = 0;
  // The page's values into the settings' options (the defaults of new projects).
  virtual void SetAsDefault() = 0;
  virtual bool SetAsDefaultEnabled() const = 0;
  virtual std::vector<PageTooltip> Tooltips() const = 0;

 protected:
  virtual void Load() = 0;
  // The page's values from the controls, as far as the controls can be read.
  virtual void Save() = 0;
  virtual void UpdateControls() = 0;

  DialogControls& Controls() const { return base_.Controls(); }
  bool Checked(int id) const { return Controls().IsChecked(id); }
  void UpdateSetAsDefault() { Controls().Enable(kIdSetAsDefault, SetAsDefaultEnabled()); }

 private:
  PropertyPageBase& base_;
  int dialogId_;
  OptionsProjectConditions conditions_;
};

} // namespace vantrel::ui
