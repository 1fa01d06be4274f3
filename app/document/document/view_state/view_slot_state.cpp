#include "app/document/document/view_state/view_slot_state.h"

namespace vantrel {
namespace {

constexpr int kFirstSwitch = static_cast<int>(ViewColumnSwitch::Status);
constexpr int kLastSwitch = static_cast<int>(ViewColumnSwitch::Comments);

// The record's own switch of the number, in the record.
int CViewSlot::*SlotSwitch(int column) {
  static int CViewSlot::*const switches[] = {&CViewSlot::inclStatus,         &CViewSlot::itemStatusUser,
                                             &CViewSlot::itemStatusDate,     &CViewSlot::itemStatusViewer,
                                             &CViewSlot::itemStatusViewDate, &CViewSlot::inclComments};
  return switches[column - kFirstSwitch];
}

// The option that stands for the switch of the number in the output's section.
std::int32_t OptionSwitch(const ReportOptions& section, int column) {
  static std::int32_t ReportOptions::*const switches[] = {
      &ReportOptions::ItemStatus,       &ReportOptions::ItemStatusUser,     &ReportOptions::ItemStatusDate,
      &ReportOptions::ItemStatusViewer, &ReportOptions::ItemStatusViewDate, &ReportOptions::ItemComments};
  return section.*switches[column - kFirstSwitch];
}

// The options' section of a kind that keeps its switches there; null for the other kinds.
const ReportOptions* SwitchSection(int kind, const _inivalex& options) {
  if (kind == kViewKindNumericOutput) return &options.NumericOutputSettings;
  if (kind == kViewKindItemReport) return &options.ItemReportSettings;
  return nullptr;
}

// The six switches as the record shows them, stored into the copy.
void FreezeSwitches(CViewSlot& copy, const CViewSlot& source, const _inivalex& options) {
  for (int column = kFirstSwitch; column <= kLastSwitch; ++column)
    copy.*SlotSwitch(column) = IsViewSlotColumnOn(source, options, column) ? 1 : 0;
}

} // namespace

bool IsViewSlotColumnOn(const CViewSlot& slot, const _inivalex& options, int column) {
  if (column < kFirstSwitch || column > kLastSwitch) return false;
  if (const ReportOptions* section = SwitchSection(slot.kind, options))
    return OptionSwitch(*section, column) >= 0;
  return slot.*SlotSwitch(column) != 0;
}

bool IsViewSlotColumnOn(const CViewSlot& slot, const _inivalex& options, ViewColumnSwitch column) {
  return IsViewSlotColumnOn(slot, options, static_cast<int>(column));
}

CViewSlot CopyViewSlot(const CViewSlot& slot, const _inivalex& options) {
  CViewSlot copy = slot;
  FreezeSwitches(copy, slot, options);
  return copy;
}

void StoreShownColumnSwitches(CViewSlot& slot, const _inivalex& options) {
  FreezeSwitches(slot, slot, options);
}

void AssignViewSlotState(CViewSlot& target, const CViewSlot& other, const _inivalex& options) {
  if (&target == &other) return;
  CViewSlot state = CopyViewSlot(other, options);
  // What stays the target's own: which view it is, its window and the window's working state.
  state.kind = target.kind;
  state.typeCode = target.typeCode;
  state.frameExists = target.frameExists;
  state.frameVisible = target.frameVisible;
  state.frameId = target.frameId;
  state.fillsClientArea = target.fillsClientArea;
  state.runTimeClass = std::move(target.runTimeClass);
  state.title = std::move(target.title);
  state.columnWidths = std::move(target.columnWidths);
  state.placement = target.placement;
  state.placementValid = target.placementValid;
  state.outputWidths = std::move(target.outputWidths);
  target = std::move(state);
}

ViewColumnSettings& GetColumnFilter(CViewSlot& slot, int column) { return slot.columns[column]; }

void ResetAllColumnFilters(CViewSlot& slot) {
  for (auto& [column, settings] : slot.columns) settings.Reset();
}

} // namespace vantrel
