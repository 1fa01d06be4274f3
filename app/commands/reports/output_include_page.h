// The time-series page of the numeric output and item report design sheets (page 166): the
// data-label columns of the numeric output (attributes, item name, description, units and
// dates), the value series with their widths and decimals, the seasonal-index epoch, the
// additional row types (chosen in the row-type dialog) and the custom period range counted
// from the forecast origin. The page edits the sheet's working copy and writes at apply.
#pragma once

#include <set>
#include <string>

#include "app/commands/reports/output_page.h"

namespace vantrel {

inline constexpr int kIncludePageId = 166;
inline constexpr int kIncludeItemReportHelp = 158;

// The seasonal-index epoch radios (SeasIndexesEpoch): 0 when the record holds another value.
inline constexpr int kEpochHistory = 1;
inline constexpr int kEpochForecast = 2;
inline constexpr int kEpochBoth = 3;

struct IncludePageControls {
  bool recordType = false; // 1169 (numeric output) or 1170 (item report): InclRecType
  bool ancestors = false;  // 1031 InclNameAncestry
  int epoch = 0;           // the checked radio of 1251, 1252, 1250; 0 none
  bool rangeOn = false;    // 3002
  int begin = 1;           // 3003
  int end = 1;             // 3005
  std::string beginLabel;  // 2706
  std::string endLabel;    // 2707
  int extTypeEdit = 0;     // 1579: decimals or width of the additional rows
  // Enabling and ranges the page works out.
  bool recordTypeEnabled = false;
  bool ancestorsEnabled = false;
  bool epochEnabled = false;
  bool widthModeEnabled = false; // 1005
  bool extTypeEnabled = false;
  int extTypeMax = 10;
  int beginMin = 0, beginMax = 0, endMin = 0, endMax = 0;
  int selectAllTextId = 0; // 1749: "unselect all" when every row is on, else "select all"
};

class COutputIncludeTab : public OutputPage {
 public:
  COutputIncludeTab(OptionPageSheet& sheet, bool itemReport);

  int HelpContext() const { return ItemReportMode() ? kIncludeItemReportHelp : 0; }
  bool OnInitDialog() override;
  bool OnApply() override;
  void OnPageModified() override;
  void SetModifiedIfReady() override;
  void OnRowsChanged() override;
  void OnSetAsDefault() override;
  // 3002, 3003, 3005: the range switch or an offset changed.
  void OnDateRangeChanged();
  // 1749: every row on, or every row off when all are on.
  void OnSelectAll();
  // 3340: the row-type dialog over the project's row types; false when no window can show it.
  bool OnAdditionalRows();

  const std::set<std::string>& ChosenRowTypes() const { return rowTypes_; }
  // The tool tip of 3340: one row chosen, or the count in the plural text.
  int AdditionalRowsTipId() const;
  // The label and record-type checks' tips and that of 3340.
  std::vector<ControlTooltip> Tooltips() const override;
  // The label shown beside a range offset: the origin plus the offset, where the offsets
  // 0 and -1 both name the origin period.
  std::string OffsetLabel(int offset) const;
  // Times the page asked for the warning sound since it was built.
  int Beeps() const { return beeps_; }

  IncludePageControls controls;

 protected:
  void LoadControls() override;
  void SaveControls() override;

 private:
  void AddRows();
  void StoreExtTypeEdit();
  void KeepNameOrAttributes(bool attributesWereOn);
  int StoredEpoch() const;
  bool FixedWidthText() const;

  std::set<std::string> rowTypes_;
  int epoch_ = 0;
  bool rangeOn_ = false;
  int begin_ = 1;
  int end_ = 1;
  bool attributesOn_ = false; // the attributes row as last read
  int beeps_ = 0;
};

// Fixed-width text output: a text data mode (1, 2 Ruz or 11 txt) with the fixed-width field
// separator. Widths of the check rows matter only then.
bool IsFixedWidthTextOutput(const _inivalex& options);
// Output into database tables (13 ODBC, and 5 where an old record holds it).
bool IsTableOutputMode(int dataMode);

} // namespace vantrel
