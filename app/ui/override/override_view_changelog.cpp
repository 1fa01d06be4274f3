// The override view's changelog grid: the recorded changes of the override at the period of
// the override grid's current cell, one row per change, newest first: whether the change
// was the item's own or reached it from another item, its new and previous values, comment,
// user, local date, lock and status.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/core/utilities/date_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/ui/override/override_colours.h"
#include "app/ui/override/override_view.h"
#include "platform/strings/override_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::ui {

using platform::GetResourceString;

namespace {

// Grid columns 1 to 8 hold data and column 0 is the row header. The heading and text arrays below
// have this length and are read at column - 1, so a new column needs an entry at the same place in
// both.
constexpr int kChangelogColumns = 8;
constexpr int kCommentColumn = 4;
constexpr int kCharacterWidth = 7; // an average character of the grid font, in pixels
constexpr int kCellPadding = 12;
constexpr int kMaxFittedWidth = 400;
constexpr int kLineHeight = 18;
const char* const kShownMark = "\u25BC";
const char* const kHiddenMark = "\u25B6";

// A value as the grid writes numbers, with the user's decimal character; empty when missing.
std::string ChangeValueText(double value, char decimal) {
  // The marker for a missing value is itself a number, so it must be caught before formatting or
  // it would print as one.
  if (value == kMissingValue) return {};
  char text[64];
  // Thirteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3. From 1e13 upward
  // this format switches to an exponent, such as 1e+13.
  std::snprintf(text, sizeof text, "%.13g", value);
  std::string out(text);
  std::replace(out.begin(), out.end(), '.', decimal);
  return out;
}

// Texts another program stored may hold control characters: they show as blanks, line feeds
// stay.
std::string ShownText(std::string text) {
  // The cast matters where char is signed: bytes of 0x80 and above would be negative, fall below
  // 0x20 and be blanked, which would destroy UTF-8 text.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\n') c = ' ';
  return text;
}

// Estimates the pixel width from the longest line, counted in bytes: "ab\nabcd" gives 4 * 7 + 12 =
// 40, and an empty text gives the padding, 12. Multi-byte characters make the estimate wider.
int TextWidth(const std::string& text) {
  std::size_t longest = 0;
  std::size_t start = 0;
  // The <= lets an empty text, or the empty line after a final line feed, take one pass. When no
  // line feed is left, end becomes the size and start moves past it, which ends the loop.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return static_cast<int>(longest) * kCharacterWidth + kCellPadding;
}

// The lines a wrapped text takes in a column of the width.
int WrappedLines(const std::string& text, int width) {
  // At least one character per line, so a column narrower than its padding cannot cause a division
  // by zero.
  const int perLine = std::max((width - kCellPadding) / kCharacterWidth, 1);
  int lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Rounds up, and an empty line still takes one: in a 120 pixel column perLine is 15, so 31
    // characters take (31 + 14) / 15 = 3 lines.
    lines += std::max(1, (static_cast<int>(end - start) + perLine - 1) / perLine);
    start = end + 1;
  }
  return std::max(lines, 1);
}

} // namespace

// Rebuilds the grid from scratch on each call while it is shown. When hidden, it returns before
// the history is loaded, so that work waits until the grid is opened.
void COverrideView::FillChangelog() {
  if (!m_bChangelogShown) {
    m_form.SetControlText(kIdcChangelogButton, kHiddenMark);
    m_form.ShowChangelog(false);
    return;
  }
  m_form.SetControlText(kIdcChangelogButton, kShownMark);
  GridModel& grid = m_modelChangelog;
  grid.Notifier().SetQuiet(true);
  {
    // The guard lives only to the end of this block, so the model's changes belong inside it and
    // ShowChangelog runs after it has ended.
    const GridModel::LockReleased unlocked(grid);
    grid.SetColumnCount(kChangelogColumns);
    grid.SetColumnWidth(0, 0);
    CellStyle data = GetDefaultCellStyle();
    data.readOnly = true;
    CellStyle header;
    header.readOnly = true;
    header.interior = override_colours::kColumnHeaderBlue;
    header.weight = 400;
    CellStyle comment = data;
    comment.control = CellControl::Static;
    comment.wrap = true;

    std::vector<OverrideRecord> entries;
    // Without a current cell the entries stay empty and the grid shows only its headings.
    if (const auto current = m_modelOverride.CurrentCell()) {
      // Loads on first need. While the history is empty, each fill calls the load again.
      if (m_changeHistory.empty()) LoadChangeHistory();
      entries = GetChangeHistory(GetColumnPeriod(current->second));
    }
    grid.SetRowCount(0);
    grid.SetRowCount(static_cast<int>(entries.size()));
    static constexpr int kHeaders[kChangelogColumns] = {
        platform::kIdsHeadingType,   platform::kIdsHeadingValue, platform::kIdsWordPrevious,
        platform::kIdsWordComment,   platform::kIdsWordUser,     platform::kIdsWordDate,
        platform::kIdsHeadingLocked, platform::kIdsHeadingAction};
    for (int column = 1; column <= kChangelogColumns; ++column) {
      grid.SetStyle(0, column, header);
      grid.SetValue(0, column, GetResourceString(kHeaders[column - 1]));
    }
    m_gridChangelog.m_nStretchCol = kCommentColumn;
    m_gridChangelog.m_nStretchMinWidth = 120;
    const std::string direct = GetResourceString(platform::kIdsChangeDirect);
    const std::string indirect = GetResourceString(platform::kIdsChangeIndirect);
    const std::string yes = GetResourceString(platform::kIdsWordYes);
    const std::string no = GetResourceString(platform::kIdsWordNo);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const OverrideRecord& entry = entries[i];
      const int row = static_cast<int>(i) + 1;
      // A record made on the active item is the item's own and shows bold; one made on another
      // item counts as indirect.
      const bool own = entry.nItem == m_pDoc->GetActiveIndex();
      CellStyle style = data;
      style.weight = own ? 700 : 400;
      CellStyle commentStyle = comment;
      commentStyle.weight = style.weight;
      const std::string texts[kChangelogColumns] = {own ? direct : indirect,
                                                    ChangeValueText(entry.dValue, m_chDecimal),
                                                    ChangeValueText(entry.dPrevious, m_chDecimal),
                                                    ShownText(entry.strComment),
                                                    ShownText(entry.strUser),
                                                    app::FormatUtcDateTimeLocal(entry.created),
                                                    entry.bLock ? yes : no,
                                                    entry.GetStatusText()};
      for (int column = 1; column <= kChangelogColumns; ++column) {
        grid.SetStyle(row, column, column == kCommentColumn ? commentStyle : style);
        grid.SetValue(row, column, texts[column - 1]);
      }
    }
    // Without entries the column widths stay as they are and no current cell is set.
    if (!entries.empty()) {
      const int last = grid.RowCount();
      for (int column = 1; column <= kChangelogColumns; ++column) {
        int width = 0;
        // Starts at row 0 so that the headings fit too. A longest line of 60 characters needs 432
        // pixels and is cut to 400.
        for (int row = 0; row <= last; ++row) width = std::max(width, TextWidth(grid.ValueText(row, column)));
        grid.SetColumnWidth(column, std::min(width, kMaxFittedWidth));
      }
      // Needs the other columns' final widths, and must come before the row heights, which depend
      // on how the comment wraps in the width set here.
      m_gridChangelog.FitStretchColumn(m_form.GridClientWidth(kGridChangelog), 0);
      const int commentWidth = grid.ColumnWidth(kCommentColumn);
      for (int row = 1; row <= last; ++row)
        grid.SetRowHeight(row, kLineHeight * WrappedLines(grid.ValueText(row, kCommentColumn), commentWidth));
      grid.SetCurrentCell(std::make_pair(1, 1));
    }
  }
  // The grid stays quiet: its selection is the form's own business.
  m_form.ShowChangelog(true);
}

} // namespace vantrel::ui
