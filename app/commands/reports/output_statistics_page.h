// The model and statistics page of the numeric output and item report design sheets (page
// 167): the within-sample statistics, periods per cycle, the transformation and the
// safety-stock columns as check rows, and the model properties as one check list whose
// columns share one width. The page edits the sheet's working copy and writes at apply.
#pragma once

#include <string>
#include <vector>

#include "app/commands/reports/output_page.h"

namespace vantrel {

inline constexpr int kStatisticsPageId = 167;
inline constexpr int kStatisticsItemReportHelp = 160;
inline constexpr int kModelWidthMax = 80;

// One entry of the model-property list 1350: the string shown (or a fixed text), its column
// and whether only the debug keys offer it.
struct ModelPropertyEntry {
  int textId = 0;
  std::string text; // the fixed text of the entries without a string
  SectionField field;
  bool debugOnly = false;
  bool checked = false;
};

struct StatisticsPageControls {
  std::vector<ModelPropertyEntry> properties; // the entries offered, in table order
  int propertyWidth = 0;                      // 1626 (spin 1891, 0 to 80)
  bool listEnabled = true;
  bool propertyWidthShown = false;
  bool propertyWidthEnabled = false;
  bool precisionModeEnabled = true; // 1004
  bool widthModeEnabled = false;    // 1005
  bool modeRadiosShown = true;      // 1004, 1005, 1959: hidden for the item report
  bool selectAllEnabled = true;     // 1749
  int selectAllTextId = 0;
};

class COutputWSSTab : public OutputPage {
 public:
  COutputWSSTab(OptionPageSheet& sheet, bool itemReport);

  int HelpContext() const { return ItemReportMode() ? kStatisticsItemReportHelp : 0; }
  bool OnInitDialog() override;
  bool OnApply() override;
  void ReadCheckRows(bool precisionMode) override;
  void OnPageModified() override;
  void SetModifiedIfReady() override;
  void OnRowsChanged() override;
  void OnSetAsDefault() override;
  void OnSelectAll();
  // The list's checks and the shared width into a copy of the options. Entries the list does
  // not offer (the debug-only ones while the debug keys are off) keep their stored values.
  void ReadModelProperties(_inivalex& target) const;
  // Numeric output only: the transactions layout or a table output fixes the columns.
  bool Locked() const;
  // The statistics' and the safety-stock rows' tips, on their check boxes.
  std::vector<ControlTooltip> Tooltips() const override;

  StatisticsPageControls controls;

 protected:
  // Every control of the page is a check row or the property list, which the rows and
  // ReadCheckRows carry: no plain control to load or save.
  void LoadControls() override {}
  void SaveControls() override {}
};

} // namespace vantrel
