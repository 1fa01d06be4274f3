// A report sheet as its window shows it, for golden comparisons: each row's written cells as
// "column=text", numbers with their decimals (a percentage times 100 with "%").
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/document/reports/report_sheet.h"

namespace vantrel::testing {

inline std::string SheetCellText(const ReportSheet& sheet, int row, int column) {
  const SheetEntry* e = sheet.Find(row, column);
  if (e == nullptr || !e->written) return {};
  if (!e->number) return e->text;
  const bool percent = e->look.format == SheetNumberFormat::Percent;
  char text[64];
  std::snprintf(text, sizeof(text), "%.*f%s", e->look.decimals.value_or(0),
                *e->number * (percent ? 100.0 : 1.0), percent ? "%" : "");
  return text;
}

inline std::string SheetRowText(const ReportSheet& sheet, int row) {
  std::string text;
  for (int c = 1; c <= sheet.ColumnCount(); ++c) {
    const std::string cell = SheetCellText(sheet, row, c);
    if (cell.empty()) continue;
    if (!text.empty()) text += " | ";
    text += std::to_string(c) + "=" + cell;
  }
  return text;
}

// Rows first to last, trailing empty rows left out.
inline std::vector<std::string> SheetRows(const ReportSheet& sheet, int first, int last) {
  std::vector<std::string> lines;
  for (int r = first; r <= last; ++r) lines.push_back(SheetRowText(sheet, r));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

} // namespace vantrel::testing
