// The Options sheet on wx: "Options" with its pages, each a CVTPropertyPageEx whose controls
// (named by their ids) are laid out from a table and whose behaviour is the toolkit-free page
// it hosts. The sheet has no Apply button; after OK the pages' values reach the document.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/document/options/options_command.h"
#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/options/control_tips.h"
#include "app/ui/options/option_combos.h"
#include "app/ui/options/options_page.h"

class wxChoice;

namespace vantrel::ui {

class CCheckComboBox;

// One control line of a page: a check box or radio button (a radio that starts a group says
// so); a label with an edit (and a spin); a label with a read-only edit the page only writes;
// a label with an edit of a folder and its browse button; a label with a drop-down list or a
// check combo.
struct OptionLine {
  enum class Kind { Check, Number, Folder, Combo, CheckCombo, Radio, FirstRadio, Shown };
  Kind kind = Kind::Check;
  int id = 0;      // the check box, edit or combo
  int labelId = 0; // the label before an edit or combo
  int extraId = 0; // the spin of a number, the browse button of a folder
  int indent = 0;
};

// A framed group of lines; the groups of one column stand under each other.
struct OptionGroup {
  int labelId = 0; // the frame's caption in the dialog's texts
  int column = 0;
  std::vector<OptionLine> lines;
};

struct OptionPageLayout {
  int dialogId = 0;
  std::vector<OptionGroup> groups;
};

const OptionPageLayout& BasicPageLayout();
const OptionPageLayout& FormatsPageLayout();
const OptionPageLayout& OutliersPageLayout();
const OptionPageLayout& OverridesPageLayout();
const OptionPageLayout& CommandLinePageLayout();
const OptionPageLayout& PerformancePageLayout();
const OptionPageLayout& AdvancedPageLayout();
const OptionPageLayout& ParetoPageLayout();

class WxOptionsPage final : public CVTPropertyPageEx, public OptionCombos, public ControlTips {
 public:
  using MakeLogic =
      std::function<std::unique_ptr<OptionsPage>(PropertyPageBase&, OptionCombos&, ControlTips&)>;
  WxOptionsPage(wxWindow* parent, CScriptDoc& document, const OptionPageLayout& layout,
                const MakeLogic& make);

  OptionsPage& Logic() const { return *logic_; }
  std::optional<PageRefusal> RefusedInput() const override { return logic_->RefusedInput(); }

  void Fill(int comboId, const std::vector<std::pair<std::string, int>>& entries) override;
  void SelectData(int comboId, int data) override;
  int SelectedData(int comboId) const override;
  CheckComboModel& CheckCombo(int comboId) override;
  void ShowCheckCombo(int comboId) override;
  void SetTooltipText(int controlId, const std::string& text) override;

 private:
  void Build(const OptionPageLayout& layout);
  void Browse(int buttonId);
  std::map<int, wxChoice*> choices_;
  std::map<int, std::vector<int>> choiceData_;
  std::map<int, CCheckComboBox*> checkCombos_;
  std::unique_ptr<OptionsPage> logic_;
};

// The outlier settings sheet: the Outliers page alone under the caption, without Apply,
// starting from the document's options; after OK `detection` holds what the page shows.
bool RunOutlierSettingsSheet(wxWindow* parent, CScriptDoc& document, int captionId,
                             OutlierOptions& detection);

// The desktop's Options sheet: the pages in the sheet's order (Basic, Formats, Outliers,
// Overrides, Command-line only when the command offers it, Pareto, Item status, Performance,
// Advanced); after OK each page's ApplyToDocument, the item statuses before the Pareto block.
class WxOptionsSheet final : public OptionsSheet {
 public:
  explicit WxOptionsSheet(std::function<wxWindow*()> parent);
  bool Edit(CScriptDoc& document, bool commandLinePage) override;

 private:
  std::function<wxWindow*()> parent_;
};

} // namespace vantrel::ui
