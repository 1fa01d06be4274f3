// The override report format sheet's row pages without a toolkit: the format page (dialog
// 143: shown, decimals, bold, italic, red negatives, colour, number format, currency, shared
// with the graphs, the order of the rows, the rows added or removed through the row
// chooser, the quarterly and yearly totals) and the properties page (dialog 144: hierarchy
// level of global calculated rows, forecast row, conversion, aggregation, distribution,
// archiving, pin to date or column, QTD/YTD). Both pages edit one working table of row
// types that their opener owns; each list row shows one row type of the override view in
// display order, its cells as the page's columns say. A forbidden change of a check box is
// undone at once with the asterisk sound.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/document/document/definitions/row_type.h"
#include "app/document/editing/row_format_apply.h"

namespace vantrel {
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kRowFormatDialogId = 143;
inline constexpr int kRowPropertiesDialogId = 144;
inline constexpr int kIdcRowFormatList = 1510;
inline constexpr int kIdcRowFormatMoveUp = 1235;
inline constexpr int kIdcRowFormatMoveDown = 1077;
inline constexpr int kIdcRowFormatAddRemove = 2738;
inline constexpr int kIdcRowFormatQuarterly = 3043;
inline constexpr int kIdcRowFormatYearly = 3042;

// One cell of a list row: its text, its check box (-1 none), the choices of its combo box
// (none: plain text), its background and text colours where it has its own.
struct RowFormatCell {
  std::string text;
  int check = -1;
  std::vector<std::string> choices;
  std::optional<Colour> background;
  std::optional<Colour> textColour;
};

struct RowFormatListRow {
  std::vector<RowFormatCell> cells;
  int data = -1; // the position of its row type in the working table
};

class CExtTypePropsDlg {
 public:
  enum class Mode { Properties = 0, Format = 1 };
  // The page over the document's rows and the opener's working table; `current` is the row
  // to select when the list is filled.
  CExtTypePropsDlg(CScriptDoc& doc, ExtTypeTable& working, Mode mode, std::optional<ExtType> current);

  // The columns, the totals boxes (format page), the list filled and its state.
  void OnInitDialog();
  Mode PageMode() const { return mode_; }
  int DialogId() const { return mode_ == Mode::Format ? kRowFormatDialogId : kRowPropertiesDialogId; }

  // --- The list ---------------------------------------------------------------------------
  const std::vector<std::string>& Headers() const { return headers_; }
  const std::vector<RowFormatListRow>& ListRows() const { return list_; }
  int Selected() const { return selected_; }
  void Select(int row);
  // A copy of the working table's row the list row shows; a default row type when none.
  ExtType GetRowType(int row) const;
  // The list read back, in list order, into the target (Algorithms of the page).
  void ReadTypeList(ExtTypeTable& target) const;
  // The override view's rows with the working table's fields, the list filled from them.
  void FillTypeList();
  // The modified state and Move up and Move down, for the list as it stands.
  void UpdateState();
  bool IsModified() const { return modified_; }
  bool MoveUpEnabled() const { return moveUp_; }
  bool MoveDownEnabled() const { return moveDown_; }

  // --- The totals boxes of the format page ------------------------------------------------
  bool QuarterlyEnabled() const { return quarterlyEnabled_; }
  bool YearlyEnabled() const { return yearlyEnabled_; }
  bool Quarterly() const { return quarterly_; }
  bool Yearly() const { return yearly_; }
  void SetQuarterly(bool on);
  void SetYearly(bool on);

  // --- What the planner does ---------------------------------------------------------------
  // The check box of the cell took the state; a forbidden change is set back, with the sound.
  void OnClickList(int row, int column, bool checked);
  // The combo box of the cell took the text.
  void OnComboSelection(int row, int column, const std::string& text);
  // The colour the planner picked for the row's colour cell (Custom...), none on Cancel.
  void OnPickColour(int row, std::optional<Colour> chosen);
  // Whether the colour cell's last choice asks for a colour to be picked.
  bool WantsColourPick() const { return pickRow_ >= 0; }
  int ColourPickRow() const { return pickRow_; }
  void OnMoveUp();
  void OnMoveDown();
  // The row chooser on the override view's rows; true when the rows shown changed.
  bool OnAddRemove();
  // The sheet's OK or Apply: the list read back into the working table and carried into the
  // project (app/document/editing/row_format_apply.h).
  RowFormatApplied OnApply();
  // The sheet's Cancel: the rows the override view showed at the last Apply come back.
  void OnCancel();
  // The rows the override view showed when the page was made (Cancel puts them back).
  const std::set<std::string>& SavedShownRows() const { return savedShownRows_; }

  // Columns of the format page.
  enum FormatColumn {
    kFName,
    kFKind,
    kFDisplay,
    kFPrecision,
    kFBold,
    kFItalic,
    kFRed,
    kFColour,
    kFFormat,
    kFCurrency,
    kFShared,
    kFFiller
  };
  // Columns of the properties page.
  enum PropertyColumn {
    kPName,
    kPKind,
    kPLevel,
    kPForecast,
    kPConversion,
    kPAggregate,
    kPDistribute,
    kPArchive,
    kPPinTo,
    kPTotals,
    kPFiller
  };

 private:
  RowFormatListRow MakeFormatRow(const ExtType& row) const;
  RowFormatListRow MakePropertiesRow(const ExtType& row) const;
  void BuildLevelChoices();
  std::string LevelName(int level) const;
  void Beep() const;
  void SwapRows(int a, int b);
  // The selected row swapped with the row at `to`, which is selected then.
  void MoveSelectedTo(int to);

  CScriptDoc& doc_;
  ExtTypeTable& working_;
  Mode mode_;
  std::optional<ExtType> current_;
  std::set<std::string> savedShownRows_;
  std::set<std::string> addedRows_;
  bool quarterly_ = false, yearly_ = false;
  bool quarterlyEnabled_ = false, yearlyEnabled_ = false;
  std::vector<std::string> headers_;
  std::vector<RowFormatListRow> list_;
  std::vector<std::string> levelChoices_;
  std::map<std::string, int> levelMap_;
  std::vector<std::string> currencyChoices_;
  std::vector<std::string> currencySymbols_; // the symbol of each currency choice
  int selected_ = -1;
  bool modified_ = false, moveUp_ = false, moveDown_ = false;
  bool ready_ = false;
  bool typesChanged_ = false;
  int pickRow_ = -1;
};

} // namespace vantrel::ui
