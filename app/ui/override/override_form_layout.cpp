#include "app/ui/override/override_form_layout.h"

#include <algorithm>
#include <initializer_list>

#include "app/ui/override/override_form.h"

namespace vantrel::ui {

namespace {

constexpr int kSmallGap = 7;
constexpr int kWideGap = 22;
constexpr int kCommitSpace = 200;        // between the selectors and the retain button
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

 private:
  const OverrideFormLayoutInput& in_;
  OverrideFormLayout& out_;
};

struct RowEntry {
  int id;
  int gapAfter;
  bool shown;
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

  // The button row, left to right; a hidden control takes no room.
  const int left = kSmallGap - in.scrollX;
  const int buttonTop = yearOverYearHeight + overrideHeight + rowGridHeight + kGridToButtons;
  const bool fixedRows = !in.rowStore;
  const std::initializer_list<RowEntry> row = {
      {kIdcFormulaSwitch, kWideGap, fixedRows},
      {kIdcPercentButton, kSmallGap, true},
      {kIdcPercentEdit, kSmallGap, true},
      {kFormPercentSpin, kWideGap, true},
      {kIdcIncrementButton, kSmallGap, true},
      {kIdcIncrementEdit, kSmallGap, true},
      {kFormIncrementSpin, kWideGap, true},
      {kIdcSpreadButton, kSmallGap, true},
      {kIdcTotalEdit, kWideGap, true},
      {kIdcLock, kWideGap, in.rowStore},
      {kIdcRestore, kWideGap, in.rowStore},
      {kIdcTargetRow, kSmallGap, fixedRows},
      {kIdcDisaggregationLevel, kSmallGap, in.allowDisaggregate},
  };
  int x = left;
  for (const RowEntry& entry : row) {
    if (!entry.shown) {
      place.Hide(entry.id);
      continue;
    }
    x = place.Put(entry.id, x, buttonTop).Right() + entry.gapAfter;
  }
  // Retain and commit never move back over the row's other controls.
  const int rowEnd = x;
  x += kCommitSpace;
  const bool retainShown = fixedRows && in.manualOverride;
  if (retainShown) {
    x = place.Put(kIdcRetain, x, buttonTop).Right() + kSmallGap;
  } else {
    place.Hide(kIdcRetain);
  }
  FormRect& commit = place.Put(kIdcCommit, x, buttonTop);

  // The comment row below, the layout selector at its end.
  const int d = in.autoScaleGrid ? 2 * in.overrideDefaultRowHeight : kCommentRowSpacing;
  const FormRect& label = place.Put(kIdcCommentLabel, left, commit.y + d);
  const FormRect& comment = place.Put(kIdcComment, label.Right() + kSmallGap, label.y - 3);
  const FormRect& layout = place.Put(kIdcHistoryLayout, comment.Right() + kWideGap, comment.y - 1);
  int lastRowTop = label.y;

  // Commit ends where the layout selector ends; retain keeps its distance before it. Where
  // the button row reaches further than the comment row, they stay after its controls.
  const int retainRoom = retainShown ? out.controls[kIdcRetain].width + kSmallGap : 0;
  commit.x = std::max(layout.Right() - commit.width, rowEnd + retainRoom);
  if (retainShown) {
    FormRect& retain = out.controls[kIdcRetain];
    retain.x = commit.x - kSmallGap - retain.width;
  }

  // The changelog, in row-store mode only.
  if (in.rowStore) {
    const int top = layout.y + d;
    lastRowTop = top;
    place.Put(kIdcChangelogButton, left, top);
    const int changelogLeft = kChangelogLeft - in.scrollX;
    if (in.changelogShown) {
      const int right = layout.Right() + kChangelogRightExtra;
      out.controls[kIdcChangelogGrid] = {changelogLeft, top, std::max(right - changelogLeft, 0),
                                         std::max(in.clientHeight - kBottomMargin - top, 0), true};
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
