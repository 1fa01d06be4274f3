/*
 * Builds one record per view kind from a table of type codes and counts the records whose window
 * is showing. BuildDefaultViewRegistry asks DefaultViewTypeCode about each kind and leaves out
 * those with a negative code. CountVisibleViews relies on flags that other code sets: they start
 * false, so a fresh registry counts 0.
 */
#include "app/document/document/view_state/view_slot.h"

#include <array>

namespace vantrel {
namespace {

// Type code per view kind, index = kind; -1: no record.
constexpr std::array<int, kViewKindCount> kTypeCodes = {
    1, 1,  7,  1,  5,  6,  7,  14, 8,  10, 11, 1,  -1, 1, 1,  1,  //  0-15
    1, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 0, 28, 29, // 16-31
};

constexpr int kKindWithContentVariant = 30;
constexpr int kContentVariantOfKind30 = 19;
constexpr int kKindWithoutPercentDecimals = 21;

} // namespace

int DefaultViewTypeCode(int kind) {
  // The range test must precede the lookup, since operator[] on the array checks no bounds.
  if (kind < 0 || kind >= kViewKindCount) {
    return -1;
  }
  return kTypeCodes[static_cast<std::size_t>(kind)];
}

ViewRegistry BuildDefaultViewRegistry(int decimals, int percentPrecision) {
  ViewRegistry views;
  for (int kind = 0; kind < kViewKindCount; ++kind) {
    const int code = DefaultViewTypeCode(kind);
    // Only negative codes are skipped; kind 29 has code 0 and keeps its record.
    if (code < 0) {
      continue;
    }
    CViewSlot slot;
    slot.kind = kind;
    slot.typeCode = code;
    if (kind == kKindWithContentVariant) slot.contentVariant = kContentVariantOfKind30;
    slot.decimals = decimals;
    slot.percentPrecision = kind == kKindWithoutPercentDecimals ? 0 : percentPrecision;
    views.emplace(kind, slot);
  }
  return views;
}

int CountVisibleViews(const ViewRegistry& views) {
  int count = 0;
  for (const auto& [kind, slot] : views) {
    if (slot.open && slot.frameExists && slot.frameVisible) {
      ++count;
    }
  }
  return count;
}

} // namespace vantrel
