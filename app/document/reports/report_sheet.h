// A report's table without a toolkit, as its report window shows it and its report workbook
// writes it: the cells by row and column with their text or number and their look, the row
// and column counts and the columns' widths. Rows and columns count from 1; column 0 is the
// window's row-header column, which a look may still reach.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "app/core/settings/colour.h"

namespace vantrel {

// The report tables' colours: a section title's band, the two alternating row bands, white.
inline constexpr Colour kReportHeaderColour = MakeColour(126, 161, 201);
inline constexpr Colour kReportBandAColour = MakeColour(224, 224, 224);
inline constexpr Colour kReportBandBColour = MakeColour(247, 246, 252);
inline constexpr Colour kReportWhite = MakeColour(255, 255, 255);

// Fixed decimals, fixed with the thousands character, or a fraction shown as a percentage.
enum class SheetNumberFormat : std::uint8_t { Fixed, Thousands, Percent };
enum class SheetAlign : std::uint8_t { Left, Right };

// A cell's look. Every attribute is optional: a look laid over a cell replaces only the
// attributes it carries.
struct SheetLook {
  std::optional<Colour> textColour;
  std::optional<Colour> interior;
  std::optional<int> weight; // 400 normal, 700 bold
  std::optional<SheetAlign> align;
  std::optional<SheetNumberFormat> format;
  std::optional<int> decimals;
  // The cell's bottom edge is an invisible line, so a band of cells runs on unbroken.
  std::optional<bool> unbrokenBand;
  // The text belongs to the value column on its right: a table heading over that column, or
  // a mark of the value beside it.
  std::optional<bool> ofNextColumn;

  void Override(const SheetLook& other);
  bool operator==(const SheetLook&) const = default;
};

struct SheetEntry {
  bool written = false; // the report wrote a value (text or number) into the cell
  std::string text;
  std::optional<double> number;
  SheetLook look;
  // The cell holds a value a reader sees: a number or a non-empty text.
  bool HasValue() const { return number.has_value() || !text.empty(); }
};

// A term a row of the report suggests adding to the item's dynamic-regression model: its
// name ("_DEPENDENT" for the item's own series), lag, power and the term's three option flags.
struct SheetTermSuggestion {
  std::string name;
  int lag = 0;
  double power = 1.0;
  bool firstOption = true;
  bool secondOption = false;
  bool thirdOption = false;
  bool operator==(const SheetTermSuggestion&) const = default;
};

class ReportSheet {
 public:
  explicit ReportSheet(int columns = 0) : columnCount_(columns) {}

  int RowCount() const { return rowCount_; }
  int ColumnCount() const { return columnCount_; }
  void SetRowCount(int rows) { rowCount_ = rows; }

  // The value replaces the cell's, the look is laid over its look.
  void SetText(int row, int column, std::string text, const SheetLook& look);
  void SetNumber(int row, int column, double number, const SheetLook& look);
  // The look laid over the cells of a row from the first column to the last.
  void ApplyLook(int row, int firstColumn, int lastColumn, const SheetLook& look);

  // The cell; null when nothing was written or laid on it.
  const SheetEntry* Find(int row, int column) const;
  bool HasValue(int row, int column) const;
  // Every cell that was written or has a look, by (row, column).
  const std::map<std::pair<int, int>, SheetEntry>& Cells() const { return cells_; }

  // The column's width in the report grid's pixels; 0: the grid's default width.
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int pixels) { widths_[column] = pixels; }

  // The term suggestions by row (a later one for the same row replaces the earlier).
  void SuggestTerm(int row, SheetTermSuggestion term) { termSuggestions_[row] = std::move(term); }
  const std::map<int, SheetTermSuggestion>& TermSuggestions() const { return termSuggestions_; }
  // The terms of the item's own model by the row that shows them (its coefficient rows).
  void MarkModelTerm(int row, SheetTermSuggestion term) { modelTerms_[row] = std::move(term); }
  const std::map<int, SheetTermSuggestion>& ModelTerms() const { return modelTerms_; }
  // The first row of the item's model-details section; 0 when the report has none.
  void MarkModelDetailsRow(int row) { modelDetailsRow_ = row; }
  int ModelDetailsRow() const { return modelDetailsRow_; }

 private:
  SheetEntry& At(int row, int column) { return cells_[{row, column}]; }

  int rowCount_ = 0;
  int columnCount_ = 0;
  std::map<std::pair<int, int>, SheetEntry> cells_;
  std::map<int, int> widths_;
  std::map<int, SheetTermSuggestion> termSuggestions_;
  std::map<int, SheetTermSuggestion> modelTerms_;
  int modelDetailsRow_ = 0;
};

} // namespace vantrel
