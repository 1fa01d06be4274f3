// The colours of the override view's grids and comment box, each defined once for every file
// of the view. They live in their own namespace so that they do not meet the grid kit's
// colours of the same names; a file of the view names them qualified, as `override_colours::kWhite`.
#pragma once

#include "app/core/settings/colour.h"

namespace vantrel::ui::override_colours {

inline constexpr Colour kWhite = MakeColour(255, 255, 255);
inline constexpr Colour kBlack = MakeColour(0, 0, 0);

// Text of what is not saved yet: typed and adjusted overrides, a comment that differs from the
// cell's saved one; also negative numbers of the row types that show them in red.
inline constexpr Colour kUnsavedRed = MakeColour(200, 50, 50);
// Text of the values an item's period records give (row-store mode), of a cleared forecast
// and of a forecast that no longer agrees with the overrides.
inline constexpr Colour kRecordBlue = MakeColour(20, 20, 220);
// Text of the reference a formula being pointed would take.
inline constexpr Colour kPreviewText = MakeColour(206, 22, 32);

// Backs of the cells without a value of their own: locked periods, missing catalogue cells,
// the year-over-year grid's data and the first history column.
inline constexpr Colour kGreyBack = MakeColour(224, 224, 224);
// Backs of the history cells, the separator rows and every other year of the year-over-year
// grid when the years are not shown in colour.
inline constexpr Colour kLightGreyBack = MakeColour(240, 240, 240);
// Back of the baseline row in a collaboration project and of the parent rows of the
// catalogue row grid.
inline constexpr Colour kCollaborationBaseline = MakeColour(210, 218, 220);

// The time fence's backs: the value fills' forecast cells, the cells the store restyles and
// the fixed rows, and the catalogue row grid.
inline constexpr Colour kTimeFenceBack = MakeColour(222, 198, 198);
inline constexpr Colour kTimeFenceCellBack = MakeColour(242, 218, 218);
inline constexpr Colour kTimeFenceCatalogueBack = MakeColour(237, 212, 216);

// The headers: the grids' row and corner headers, the column headers of the override and
// changelog grids.
inline constexpr Colour kHeaderGrey = MakeColour(243, 244, 246);
inline constexpr Colour kColumnHeaderBlue = MakeColour(126, 161, 201);
// The year-over-year grid's text, and the back of a year that has no colour of its own.
inline constexpr Colour kDarkCyan = MakeColour(0, 139, 139);
// The backs the years of the year-over-year grid take in turn, newest first, when the years
// are shown in colour.
inline constexpr Colour kYearColourCycle[] = {MakeColour(168, 216, 230), MakeColour(185, 227, 198),
                                              MakeColour(255, 241, 168), MakeColour(0, 165, 181),
                                              MakeColour(178, 190, 181)};

} // namespace vantrel::ui::override_colours
