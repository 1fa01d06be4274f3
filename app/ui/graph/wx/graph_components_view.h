// The components page (dialog 153) of a graph window's settings sheet on wx over
// CGraphComponentsDlg: the layout, periods and years with their spins, what the graph shows,
// the titles, the filter attributes in a check combo and the value scale. Enter in the
// minimum or maximum validates that field.
#pragma once

#include "app/ui/dialogs/wx/property_sheet.h"
#include "app/ui/graph/graph_components_page.h"

namespace vantrel::ui {

class CCheckComboBox;

class CGraphComponentsView final : public CVTPropertyPageEx {
 public:
  CGraphComponentsView(wxWindow* parent, CScriptDoc& document, int viewKind);

  CGraphComponentsDlg& Logic() { return logic_; }
  void OnApply() override;
  // The page shown: the controls follow the active item again.
  void OnSetActive();
  std::optional<PageRefusal> RefusedInput() const override { return logic_.RefusedInput(); }

 private:
  void Build();
  void BindControls();
  // Enter in the minimum or maximum: a refusal is shown with the focus on the field.
  void Validate(int editId);
  void ShowRefusal(const PageRefusal& refusal);
  void ShowAttributes();

  CGraphComponentsDlg logic_;
  CCheckComboBox* attributes_ = nullptr;
};

} // namespace vantrel::ui
