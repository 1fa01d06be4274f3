// The forecast report's settings sheet on wx: "Forecast Report Design" with its six pages,
// each a CVTPropertyPageEx whose controls (named by their ids) are laid out from a table and
// whose behaviour is the toolkit-free page it hosts.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/report_settings/report_sheet_page.h"

namespace vantrel::ui {

// One control line of a page: a check box or radio button (a radio that starts a group says
// so), optionally followed by an edit with its spin; or a label with an edit and spin.
struct PageLine {
  enum class Kind { Check, Radio, FirstRadio, Label };
  Kind kind = Kind::Check;
  int id = 0;
  int editId = 0;
  int spinId = 0;
  int indent = 0;
};

// A framed group of lines; the groups of one column stand under each other.
struct PageGroup {
  int labelId = 0; // the frame's caption in the dialog's texts
  int column = 0;
  std::vector<PageLine> lines;
};

struct PageLayout {
  int dialogId = 0;
  std::vector<PageGroup> groups;
  bool toggleAll = true;
};

// The layouts of the six pages, in the sheet's order.
const std::vector<PageLayout>& ReportSheetLayouts();

class WxReportSheetPage final : public CVTPropertyPageEx {
 public:
  using MakeLogic = std::function<std::unique_ptr<ReportSheetPage>(PropertyPageBase&)>;
  WxReportSheetPage(wxWindow* parent, CScriptDoc& document, const PageLayout& layout, const MakeLogic& make);

  ReportSheetPage& Logic() const { return *logic_; }
  void OnApply() override { logic_->Apply(); }
  std::optional<PageRefusal> RefusedInput() const override { return logic_->RefusedEdit(); }
  void Activate() { logic_->OnSetActive(); }

 private:
  void Build(const PageLayout& layout);
  std::unique_ptr<ReportSheetPage> logic_;
};

// Builds the sheet over the document's options, runs it and answers whether it ended with
// OK; the pages applied what they changed to the document's options.
bool RunForecastReportSheet(wxWindow* parent, CScriptDoc& document);

} // namespace vantrel::ui
