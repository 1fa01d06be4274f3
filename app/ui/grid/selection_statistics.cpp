// The summary of the selected cells for the status bar: counts, sum and the numbers read,
// the distinct texts, and the formats the numbers carry.
#include <algorithm>
#include <cctype>
#include <climits>

#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/ui/grid/grid_wnd.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/locale/number_format.h"

namespace vantrel::ui {
namespace {

std::string Trimmed(const std::string& text) {
  // Only spaces and tabs are cut, so "\t 12 " gives "12". A blank text must return here, because
  // substr throws when its start is npos.
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EqualsIgnoringCase(const std::string& text, const char* word) {
  const std::string other(word);
  // The casts keep toupper defined for characters with negative char values.
  return std::ranges::equal(text, other, [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

// An optional minus, digits and the decimal character; or a mantissa with a signed exponent.
bool LooksLikeNumber(const std::string& text, char decimal) {
  // The whole text must match: "-1.5e+3" passes, while "12%" stops at the percent sign and fails.
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  bool digits = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0)
      digits = true;
    else if (c != decimal)
      break;
  }
  if (!digits) return false;
  if (at == text.size()) return true;
  if (text[at] != 'e' && text[at] != 'E') return false;
  ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t start = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) ++at;
  // At least one exponent digit is required, so "1e" and "1e+" are refused.
  return at > start && at == text.size();
}

} // namespace

void CVTGridView::OnSelectionStatistics() {
  const auto cells = grid_.SelectedCells();
  if (cells.empty()) return;
  const std::string decimalText = platform::CurrentNumberFormat().decimal;
  const char decimal = decimalText.empty() ? '.' : decimalText.front();
  SelectionCounts counts;
  std::vector<SelectedCell> values;
  std::set<std::string> unique;
  // INT_MAX means no selected cell has had a number format yet.
  int smallestDecimals = INT_MAX;
  // The project's period labels, made once when a text that looks like a number may be one.
  std::set<std::string> periodLabels;
  bool labelsMade = false;
  // The labels run from the first historic period to the last one plus the horizon, a negative
  // horizon counting as 0. They are built at most once per call.
  const auto isPeriodLabel = [&](const std::string& text) {
    if (!labelsMade) {
      const int last = doc_.Calendar().LastHistoricPeriod() + std::max(doc_.Options().Horizon, 0);
      for (int p = doc_.Calendar().FirstHistoricPeriod(); p <= last; ++p)
        periodLabels.insert(GetPeriodLabel(doc_, p));
      labelsMade = true;
    }
    return periodLabels.contains(text);
  };
  for (const auto& [row, column] : cells) {
    ++counts.cells;
    const CellStyle style = grid_.Style(row, column);
    const CellNumberFormat format = style.format.value_or(CellNumberFormat::General);
    const bool numberFormat = format != CellNumberFormat::General;
    // This runs before the blank check, so empty formatted cells count too. A format without
    // decimals counts as 0: cells with 2 and 0 decimals give a precision of 0.
    if (numberFormat) smallestDecimals = std::min(smallestDecimals, style.decimals.value_or(0));
    const CellControl control = style.control.value_or(CellControl::Edit);
    // A cell without a control counts as an edit cell. These tallies go by format alone, whatever
    // the cell's text.
    if (control == CellControl::Static || control == CellControl::Edit ||
        control == CellControl::CommentMark) {
      if (format == CellNumberFormat::Fixed || format == CellNumberFormat::Thousands ||
          format == CellNumberFormat::Comma)
        ++counts.numbers;
      if (format == CellNumberFormat::Percent) ++counts.percents;
    }
    if (control == CellControl::Currency || control == CellControl::CurrencyMark) ++counts.currencies;
    const std::string text = Trimmed(grid_.DisplayText(row, column));
    if (text.empty()) continue;
    ++counts.nonEmpty;
    unique.insert(text);
    // Missing and failed values are texts: they count as cells, never as numbers.
    if (EqualsIgnoringCase(text, "NA") || EqualsIgnoringCase(text, "ERR")) continue;
    double number = 0;
    if (grid_.IsNumeric(row, column)) {
      // A numeric cell gives its stored value, not the number read back from its displayed text.
      number = grid_.Number(row, column);
    } else if (!numberFormat && LooksLikeNumber(text, decimal) && !isPeriodLabel(text)) {
      number = ReadLeadingNumber(text, decimal);
    } else {
      continue; // period labels and other texts
    }
    values.push_back(SelectedCell{number, false, false, text});
    counts.sum += number;
    ++counts.numeric;
  }
  // -1 tells the window that no selected cell had a number format.
  counts.precision = smallestDecimals == INT_MAX ? -1 : smallestDecimals;
  window_.ShowSelectionStatistics(m_nViewKind, counts, values, unique);
}

} // namespace vantrel::ui
