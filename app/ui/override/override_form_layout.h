// Where the override form's controls go when the view is resized: the year-over-year,
// override and catalogue row grids stacked from the top, the row of bulk-edit buttons below
// them, the comment row below that and, in row-store mode, the changelog at the bottom. A
// pure function of the client size, the grids' row heights, the project's flags and the
// controls' own sizes, so the wx form only moves its windows to the rectangles it gets.
#pragma once

#include <map>
#include <string>

namespace vantrel::ui {

struct FormRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool shown = true;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool operator==(const FormRect&) const = default;
};

struct FormSize {
  int width = 0, height = 0;
};

struct OverrideFormLayoutInput {
  int clientWidth = 0, clientHeight = 0;
  int scrollX = 0; // the view's horizontal scroll position
  // Flags and modes.
  bool yearOverYear = false; // history shown in the year-over-year grid
  bool rowStore = false;     // OverrideMode83
  bool manualOverride = false;
  bool allowDisaggregate = false;
  bool changelogShown = true;
  bool autoScaleGrid = false;
  int languageCode = 0; // the user-interface language (4, 17, 18: Chinese, Japanese, Korean)
  // The override grid: the sum of its row heights with the header row, its header row's
  // height, its horizontal scroll bar's height (0 when hidden) and its default row height.
  int overrideRowHeights = 0;
  int overrideHeaderHeight = 0;
  int overrideScrollBarHeight = 0;
  int overrideDefaultRowHeight = 20;
  // The catalogue row grid: the sum of its row heights.
  int rowGridRowHeights = 0;
  // The year-over-year grid: its default row height, its visible rows with the header, and
  // the visible ones among the header row and the first row.
  int yearOverYearDefaultRowHeight = 20;
  int yearOverYearVisibleRows = 0;
  int yearOverYearVisibleFirstRows = 0;
  // The controls' own sizes by id; a control without a size is taken as 0 by 0.
  std::map<int, FormSize> sizes;
};

struct OverrideFormLayout {
  std::map<int, FormRect> controls; // by control id (the grids by their form ids)
  bool overrideHeaderShown = true;  // the override grid's header row
  std::string changelogButtonText;  // U+25BC while the changelog shows, U+25B6 otherwise
  int scrollWidth = 0, scrollHeight = 0;
};

// The spin buttons beside the amount boxes and the changelog's caption beside its button.
inline constexpr int kFormPercentSpin = 1911;
inline constexpr int kFormIncrementSpin = 1855;
inline constexpr int kFormChangelogCaption = 3473;

OverrideFormLayout ArrangeOverrideForm(const OverrideFormLayoutInput& in);

} // namespace vantrel::ui
