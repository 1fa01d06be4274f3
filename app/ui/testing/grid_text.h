// What the step files read of a view's grids, without a toolkit: a grid model's texts as
// JSON (its size, header row and column, and the cells a person sees first), the first
// cell whose row and column headers match two patterns, and whether some text of the grid
// matches a pattern. The header row is the model's row 0 (the column labels) and the header
// column its column 0 (the row labels); the cells are the texts the grid shows.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <utility>

#include "app/ui/grid/grid_model.h"

namespace vantrel::ui {

// The rows and columns of cells a dump gives; the counts name the whole grid.
inline constexpr int kDumpedGridRows = 300;
inline constexpr int kDumpedGridColumns = 60;

// {"rows", "cols", "rowHeaders", "colHeaders", "cells"}: the row and column counts, the
// labels of the first 300 rows and 60 columns and those rows' texts of those columns, one
// array per row.
nlohmann::json DumpGridText(const GridModel& grid);

// The first cell (model row and column, from 1) whose row label matches `row` and whose
// column label matches `column`: rows from the top, in the first such row the columns from
// the left. Hidden rows and columns are passed over, as a person cannot reach them.
std::optional<std::pair<int, int>> FindCellByHeaders(const GridModel& grid, const std::regex& row,
                                                     const std::regex& column);

// The first cell (model row and column, from 1) whose shown text matches: rows from the top,
// in a row the columns from the left; hidden rows and columns are passed over.
std::optional<std::pair<int, int>> FindCellByText(const GridModel& grid, const std::regex& pattern);

// Whether some text the grid shows, its labels included, matches the pattern; hidden rows
// and columns are passed over.
bool GridShowsText(const GridModel& grid, const std::regex& pattern);
// The first shown cell (model row, from 1) whose text matches, rows from the top.
std::optional<int> FindRowShowingText(const GridModel& grid, const std::regex& pattern);

} // namespace vantrel::ui
