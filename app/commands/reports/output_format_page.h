// The format page of the numeric output design sheet (page 164): the data mode (file type
// or database), orientation, headings, totals, record layout, file prefix and the separators
// of text outputs. Unlike the other output pages it edits the document's options directly as
// its controls change; Cancel puts back the options of the sheet's opening (or last apply).
#pragma once

#include <string>
#include <vector>

#include "app/commands/reports/option_page_conventions.h"

namespace vantrel {

inline constexpr int kFormatPageId = 164;

// Output data modes.
inline constexpr int kDataModeText = 1; // an old text mode some records hold
inline constexpr int kDataModeRuz = 2;
inline constexpr int kDataModeXls = 4;
inline constexpr int kDataModeTable = 5; // an old database table mode some records hold
inline constexpr int kDataModeXml = 10;
inline constexpr int kDataModeTxt = 11;
inline constexpr int kDataModeXlsx = 12;
inline constexpr int kDataModeOdbc = 13;
inline constexpr int kDataModeCsv = 17;
inline constexpr int kDataModeSqlite = 18;
inline constexpr int kDataModeJson = 26;

// An entry of a drop-down list: its string (or fixed text) and the value it stores.
struct FormatListEntry {
  int textId = 0;
  std::string text;
  int value = 0;
};

// The entries of the five lists in the order they are added; json only with the debug keys.
std::vector<FormatListEntry> DataModeEntries(bool debugKeys);
std::vector<FormatListEntry> OrientationEntries();
std::vector<FormatListEntry> FieldSeparatorEntries();
std::vector<FormatListEntry> RecordSeparatorEntries();
std::vector<FormatListEntry> DecimalEntries();

// Which controls the data mode m and the transactions layout leave enabled.
struct FormatPageEnabling {
  bool prefix = true;             // 1693
  bool orientation = true;        // 1676
  bool headings = true;           // 1150
  bool singleFile = true;         // 1261
  bool recordBreakUp = true;      // 1053
  bool transactions = true;       // 1303
  bool fieldSeparator = true;     // 1366 and the decimal symbol 1372
  bool recordSeparator = true;    // 1367, the text delimiters 1295 and the placeholders 1167
  bool excludeGroupTotals = true; // 1118
  bool operator==(const FormatPageEnabling&) const = default;
};
FormatPageEnabling FormatEnablingFor(int dataMode, bool transactionsLayout, bool defaultHierarchyOnly);

struct FormatPageControls {
  int dataMode = -1; // the value of the selected entry; -1 none selected
  int orientation = -1;
  int fieldSeparator = -1;
  int recordSeparator = -1;
  int decimal = -1;
  bool headings = false;
  bool excludeGroupTotals = false;
  bool excludeEndItems = false;
  bool singleFile = false;
  bool recordBreakUp = false;
  bool transactions = false;
  bool defaultUnits = false;
  bool defaultHierarchy = false;
  bool quotes = false;
  bool placeholders = false;
  std::string prefix;
  std::vector<FormatListEntry> dataModes, orientations, fieldSeparators, recordSeparators, decimals;
  FormatPageEnabling enabling;
};

class COutputFormatTab : public OptionPageConventions {
 public:
  explicit COutputFormatTab(OptionPageSheet& sheet);

  bool OnInitDialog() override;
  bool OnApply() override;
  bool OnSetActive() override;
  // Leaving the page, or applying, is refused with a message while a separator equals the
  // decimal symbol of the text output.
  bool OnKillActive() override;
  void OnPageModified() override;
  void SetModifiedIfReady() override;
  void OnRowsChanged() override;
  void OnSetAsDefault() override;
  std::vector<ControlTooltip> Tooltips() const override;

  FormatPageControls controls;

 protected:
  void LoadControls() override;
  void SaveControls() override;

 private:
  bool SeparatorsDiffer() const;

  int lastDataMode_ = 0; // the data mode when the page last looked
};

} // namespace vantrel
