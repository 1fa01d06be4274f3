/*
 * Maps a row kind to its filter category with a switch and hands out the filter's entries as a
 * view of a constant array.
 */
#include "app/document/document/rows/row_chooser_categories.h"

#include "app/document/document/row_catalogue.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {
namespace {

constexpr int kGraphRowCategory = 33522;
constexpr int kGraphRowKind = 12;
constexpr int kNamedSeriesRowKind = 17;

} // namespace

int RowChooserCategory(int kind) {
  switch (kind) {
    case kRowUnits:
      return kRowTreeConverted;
    case kRowExternal:
      return kRowTreeExternal;
    case kRowCalculated:
      return kRowTreeCalculated;
    case kRowBlank:
      return 0;
    case kRowPreviousForecast:
      return kRowTreePrevious;
    case kRowLeadTimeForecast:
      return kRowTreeLeadTime;
    case kGraphRowKind:
      return kGraphRowCategory;
    case kRowExplanatory:
    case kNamedSeriesRowKind:
      return kRowTreeExplanatory;
    case kRowCategory15:
      return kRowTreeComparison;
    // A kind without a case above lands among the system rows, so a new kind that needs its own
    // category must get a case here.
    default:
      return kRowTreeSystem;
  }
}

std::span<const int> RowChooserFilterEntries() {
  // The array is static because the span only points at it; a local array would be gone when the
  // caller reads the entries.
  static constexpr int kEntries[] = {kRowTreeAll,        kRowTreeSystem,     kRowTreeConverted,
                                     kRowTreeCalculated, kRowTreeExternal,   kRowTreePrevious,
                                     kRowTreeLeadTime,   kRowTreeExplanatory};
  return kEntries;
}

} // namespace vantrel
