#include "app/ui/override/override_form_layout.h"

#include <algorithm>
#include <initializer_list>

#include "app/ui/override/override_form.h"

namespace vantrel::ui {

namespace {

constexpr int kSmallGap = 7;
constexpr int kWideGap = 22;
constexpr int kGridToButtons = 15;       // from the catalogue row grid to the button row
constexpr int kOverrideGridExtra = 25;   // below the override grid's rows
constexpr int kYearOverYearRoom = 80;    // kept free below the grids for the buttons
constexpr int kYearOverYearFrame = 6;    // the year-over-year grid's border and header margin
constexpr int kYearOverYearBelow = 5;    // between the year-over-year and the override grid
constexpr int kCommentRowSpacing = 30;   // from the button row to the comment row
constexpr int kChangelogLeft = 37;       // the changelog grid's left edge
constexpr int kChangelogRightExtra = 18; // past the layout selector's right edge
constexpr int kBottomMargin = 8;
constexpr int kScrollExtra = 30; // below the last row's top
constexpr int kLineGap = 6;      // between a line's tallest control and the next line
constexpr int kLeastCommentWidth = 120;
constexpr int kChangelogButtonGap = 4; // between the changelog button and its grid
// The changelog keeps its header and two lines; a lower window scrolls down to them.
constexpr int kLeastChangelogHeight = 3 * 22;

// The catalogue row grid's extra height: the East Asian fonts need one pixel more.
int RowGridExtraHeight(int languageCode) {
  return languageCode == 4 || languageCode == 17 || languageCode == 18 ? 10 : 9;
}

class Placer {
 public:
  Placer(const OverrideFormLayoutInput& in, OverrideFormLayout& out) : in_(in), out_(out) {}

  FormRect& Put(int id, int x, int y, bool shown = true) {
    const auto size = in_.sizes.find(id);
    FormRect rect{x, y, 0, 0, shown};
    if (size != in_.sizes.end()) {
      rect.width = size->second.width;
      rect.height = size->second.height;
    }
    return out_.controls[id] = rect;
  }
  void Hide(int id) { Put(id, 0, 0, false); }
  int Width(int id) const {
    const auto size = in_.sizes.find(id);
    return size == in_.sizes.end() ? 0 : size->second.width;
  }

 private:
  const OverrideFormLayoutInput& in_;
  OverrideFormLayout& out_;
};

struct RowEntry {
  int id;
  int gapAfter;
};

// Controls that stay together on one line of the button row.
struct RowGroup {
  bool shown;
  std::initializer_list<RowEntry> entries;
};

// Where the next control of a wrapping row goes.
struct FlowLine {
  int x, top, height;
  void Break(int left) {
    top += height + kLineGap;
    x = left;
    height = 0;
  }
};

} // namespace

OverrideFormLayout ArrangeOverrideForm(const OverrideFormLayoutInput& in) {
  OverrideFormLayout out;
  Placer place(in, out);
  out.changelogButtonText = in.changelogShown ? "\u25BC" : "\u25B6";
  out.overrideHeaderShown = !in.yearOverYear;

  // The grids, stacked from the top.
  int overrideHeight = in.overrideRowHeights + in.overrideScrollBarHeight + kOverrideGridExtra;
  if (in.yearOverYear) overrideHeight -= in.overrideHeaderHeight;
  int yearOverYearHeight = 0;
  if (in.yearOverYear) {
    const int whole = kYearOverYearFrame + in.yearOverYearDefaultRowHeight * in.yearOverYearVisibleRows;
    const int least = kYearOverYearFrame + in.yearOverYearDefaultRowHeight * in.yearOverYearVisibleFirstRows;
    yearOverYearHeight = in.clientHeight - overrideHeight - kYearOverYearRoom;
    if (yearOverYearHeight >= whole) yearOverYearHeight = whole;
    // Too low a window still shows the header row and the first row.
    if (yearOverYearHeight <= least) yearOverYearHeight = least;
    out.controls[kIdcYearOverYearGrid] = {0, 0, in.clientWidth, yearOverYearHeight, true};
  } else {
    place.Hide(kIdcYearOverYearGrid);
  }
  const int overrideTop = in.yearOverYear ? yearOverYearHeight + kYearOverYearBelow : yearOverYearHeight;
  out.controls[kIdcOverrideGrid] = {0, overrideTop, in.clientWidth, overrideHeight, true};
  const int rowGridHeight = in.rowGridRowHeights + RowGridExtraHeight(in.languageCode);
  out.controls[kIdcRowGrid] = {0, overrideTop + overrideHeight, in.clientWidth, rowGridHeight, true};

  // The button row, left to right; a hidden control takes no room. A group (an amount box
  // with its button and spin) that would pass the right edge starts a new line, so every
  // control stays inside a narrow window.
  const int left = kSmallGap - in.scrollX;
  const int right = in.clientWidth - kSmallGap - in.scrollX;
  const int buttonTop = yearOverYearHeight + overrideHeight + rowGridHeight + kGridToButtons;
  const bool fixedRows = !in.rowStore;
  const std::initializer_list<RowGroup> groups = {
      {fixedRows, {{kIdcFormulaSwitch, kWideGap}}},
      {true, {{kIdcPercentButton, kSmallGap}, {kIdcPercentEdit, kSmallGap}, {kFormPercentSpin, kWideGap}}},
      {true,
       {{kIdcIncrementButton, kSmallGap}, {kIdcIncrementEdit, kSmallGap}, {kFormIncrementSpin, kWideGap}}},
      {true, {{kIdcSpreadButton, kSmallGap}, {kIdcTotalEdit, kWideGap}}},
      {in.rowStore, {{kIdcLock, kWideGap}}},
      {in.rowStore, {{kIdcRestore, kWideGap}}},
      {fixedRows, {{kIdcTargetRow, kSmallGap}}},
      {in.allowDisaggregate, {{kIdcDisaggregationLevel, kSmallGap}}},
  };
  FlowLine line{left, buttonTop, 0};
  for (const RowGroup& group : groups) {
    if (!group.shown) {
      for (const RowEntry& entry : group.entries) place.Hide(entry.id);
      continue;
    }
    int width = 0;
    for (const RowEntry& entry : group.entries) width += place.Width(entry.id) + entry.gapAfter;
    width -= group.entries.end()[-1].gapAfter;
    if (line.x > left && line.x + width > right) line.Break(left);
    for (const RowEntry& entry : group.entries) {
      const FormRect& rect = place.Put(entry.id, line.x, line.top);
      line.x = rect.Right() + entry.gapAfter;
      line.height = std::max(line.height, rect.height);
    }
  }
  const int rowEnd = line.x;

  // The comment row's extent first: commit ends where its layout selector ends.
  const bool retainShown = fixedRows && in.manualOverride;
  const int retainRoom = retainShown ? place.Width(kIdcRetain) + kSmallGap : 0;
  const int commitWidth = place.Width(kIdcCommit);
  const int labelWidth = place.Width(kIdcCommentLabel);
  const int layoutWidth = place.Width(kIdcHistoryLayout);
  const int commentLeft = left + labelWidth + kSmallGap;
  const int commentRoom = right - commentLeft - kWideGap - layoutWidth;
  // Where the comment box would have to shrink below its least width beside the layout
  // selector, the selector takes a line of its own below the comment.
  const bool layoutBelow = commentRoom < kLeastCommentWidth;
  const int commentWidth =
      std::max(std::min(place.Width(kIdcComment), layoutBelow ? right - commentLeft : commentRoom),
               kLeastCommentWidth);
  const int layoutRight = layoutBelow ? right : commentLeft + commentWidth + kWideGap + layoutWidth;

  // Retain and commit never move back over the row's other controls; where they would pass
  // the right edge they take a line of their own, commit still ending with the layout
  // selector (or at the right edge, whichever comes first).
  int commitX = std::max(layoutRight - commitWidth, rowEnd + retainRoom);
  if (commitX + commitWidth > right && rowEnd > left) {
    line.Break(left);
    commitX = std::max(std::min(layoutRight, right) - commitWidth, left + retainRoom);
  }
  FormRect& commit = place.Put(kIdcCommit, commitX, line.top);
  line.height = std::max(line.height, commit.height);
  if (retainShown) {
    place.Put(kIdcRetain, commit.x - kSmallGap - place.Width(kIdcRetain), line.top);
    line.height = std::max(line.height, out.controls[kIdcRetain].height);
  } else {
    place.Hide(kIdcRetain);
  }

  // The comment row below, the layout selector at its end; rows never closer than their
  // controls are high.
  const int partSpacing = in.autoScaleGrid ? 2 * in.overrideDefaultRowHeight : kCommentRowSpacing;
  const int d = std::max(partSpacing, line.height + kLineGap);
  const FormRect& label = place.Put(kIdcCommentLabel, left, commit.y + d);
  FormRect& comment = place.Put(kIdcComment, commentLeft, label.y - 3);
  comment.width = commentWidth;
  const int commentRowHeight = std::max(label.height, comment.height);
  const FormRect& layout = layoutBelow
                               ? place.Put(kIdcHistoryLayout, left, comment.y + commentRowHeight + kLineGap)
                               : place.Put(kIdcHistoryLayout, comment.Right() + kWideGap, comment.y - 1);
  int lastRowTop = layoutBelow ? layout.y : label.y;
  const int layoutRowHeight = layoutBelow ? layout.height : std::max(commentRowHeight, layout.height);

  // The changelog, in row-store mode only; it starts right of its button.
  if (in.rowStore) {
    const int top = layout.y + std::max(partSpacing, layoutRowHeight + kLineGap);
    lastRowTop = top;
    const FormRect& button = place.Put(kIdcChangelogButton, left, top);
    const int changelogLeft = std::max(kChangelogLeft - in.scrollX, button.Right() + kChangelogButtonGap);
    if (in.changelogShown) {
      const int gridRight = layoutBelow ? right : std::min(layout.Right() + kChangelogRightExtra, right);
      out.controls[kIdcChangelogGrid] = {
          changelogLeft, top, std::max(gridRight - changelogLeft, 0),
          std::max(in.clientHeight - kBottomMargin - top, kLeastChangelogHeight), true};
      place.Hide(kFormChangelogCaption);
    } else {
      place.Hide(kIdcChangelogGrid);
      place.Put(kFormChangelogCaption, changelogLeft, top);
    }
  } else {
    for (const int id : {kIdcChangelogButton, kIdcChangelogGrid, kFormChangelogCaption}) place.Hide(id);
  }

  out.scrollWidth = in.clientWidth;
  out.scrollHeight = lastRowTop + kScrollExtra;
  return out;
}

} // namespace vantrel::ui
