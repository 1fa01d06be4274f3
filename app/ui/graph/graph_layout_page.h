// The layout page of a graph window's Format sheet without a toolkit: one list row per series
// the graph offers, sixteen columns of texts, check boxes and drop-down lists, over a working
// copy of the window's series styles. Apply writes the styles back and spreads the shared
// ones to the other graph windows and to the project's row display settings; Cancel puts
// back the window's row choice. The window draws Rows() and reports clicks and choices.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/colour.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/ui/dialogs/list_fill.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_GRAPH_ADD_REMOVE_ROWS = 2738;
inline constexpr int kMsgPickCustomColour = 32835;
inline constexpr int kGraphLayoutColumns = 16;
// Column positions.
enum GraphLayoutColumn : int {
  kColumnName = 0,
  kColumnReference,
  kColumnShow,
  kColumnStyle,
  kColumn3D,
  kColumnPoints,
  kColumnColour,
  kColumnWidth,
  kColumnLegend,
  kColumnRelativeScaling,
  kColumnDataLabel,
  kColumnPrecision,
  kColumnFormat,
  kColumnCurrency,
  kColumnShared,
  kColumnEnd,
};

// The page's drop-down lists.
enum class GraphLayoutList { Style, ColourChoice, Width, Precision, Format, Currency };

enum class GraphLayoutCellKind { Empty, Text, Check, Combo };

struct GraphLayoutCell {
  GraphLayoutCellKind kind = GraphLayoutCellKind::Empty;
  std::string text; // a text cell's text, a combo cell's shown entry
  bool checked = false;
  GraphLayoutList list = GraphLayoutList::Style; // a combo cell's list
  std::optional<Colour> background;
  std::optional<Colour> textColour;
};

struct GraphLayoutRow {
  SeriesKey key;
  std::array<GraphLayoutCell, kGraphLayoutColumns> cells;
};

// The colour dialog.
class ColourChooser {
 public:
  virtual ~ColourChooser() = default;
  // The chosen colour; nullopt on Cancel.
  virtual std::optional<Colour> ChooseColour(Colour initial) = 0;
};

class CGraphLayoutDlg {
 public:
  // The page of the graph window of the kind (1, 13 to 16): its style lists, the forecast
  // history added to the window's rows, and that row choice kept for Cancel.
  CGraphLayoutDlg(CScriptDoc& doc, int viewKind);

  // The column headings and the button caption, then the list filled; the page is ready.
  void OnInitDialog();
  // Fills the list from the working styles.
  void FillComponentList();

  const std::vector<std::string>& ColumnHeadings() const { return headings_; }
  const std::string& AddRemoveCaption() const { return addRemoveCaption_; }
  const std::vector<GraphLayoutRow>& Rows() const { return rows_; }
  const std::vector<ui::ListEntry>& List(GraphLayoutList list) const;
  const GraphComponentMap& Working() const { return working_; }
  bool IsModified() const { return modified_; }
  bool IsReady() const { return ready_; }
  // The row whose colour the page asked to pick (message 32835); taken once.
  std::optional<int> TakeColourPick();

  // The window's edits of a cell before it tells the page.
  void SetCellCheck(int row, int column, bool checked);
  void SetCellText(int row, int column, const std::string& text);

  // A click on a cell, its check state already flipped.
  void OnListClick(int row, int column);
  // A drop-down cell's choice or a check cell's change.
  void OnListCellChanged(int row, int column);
  void OnListItemChanged();
  // The colour dialog for the row's custom colour.
  void OnPickCustomColor(int row, ColourChooser& chooser);
  // The row chooser over the project's rows; false when it was cancelled or unavailable.
  bool OnAddRemoveRows();
  bool OnSetActive();
  // Writes the styles back (see the file comment); true.
  bool OnApply();
  void OnCancel();

 private:
  GraphComponentMap& DocumentStyles();
  CSeriesStyle* StyleOfRow(int row);
  void AddRow(const CSeriesStyle& style, Colour colour);
  void BuildLists();
  int CurrencyPosition(const CSeriesStyle& style) const;
  void ApplyCurrency(CSeriesStyle& style, const std::string& text) const;
  void UpdateModified();
  bool ValidCell(int row, int column) const;

  CScriptDoc& doc_;
  int viewKind_;
  int set_;
  GraphComponentMap working_;
  std::set<std::string> savedRowTypes_;
  std::vector<GraphLayoutRow> rows_;
  std::vector<std::string> headings_;
  std::string addRemoveCaption_;
  std::map<GraphLayoutList, std::vector<ui::ListEntry>> lists_;
  std::vector<std::string> currencySymbols_; // by position - 1
  std::map<std::string, int> currencyBySymbol_;
  std::optional<int> colourPick_;
  bool ready_ = false;
  bool modified_ = false;
};

} // namespace vantrel
