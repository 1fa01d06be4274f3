// Time fences: the near-term forecast held to the values it had when the fence was set.
// Command 2583 switches the fence on (and, in debug mode, off again), 2584 lets the next
// period freeze too. The frozen values of the end items are taken from their adjusted
// forecasts (or read from the archive), the groups' are their members' sums, and they are
// stored in the project database so the next load finds them.
#pragma once

#include <vector>

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_OPER_TIME_FENCE_ENABLE = 2583;
inline constexpr int ID_OPER_TIME_FENCE_FREEZE_NEXT = 2584;
inline constexpr int ID_CREATE_TIME_FENCE = 2346;

struct TimeFenceCommandState {
  bool enabled = false;
  bool checked = false;
};
// 2583: checked while the fence is on; enabled once a forecast is made, with a fence length,
// no forecast waiting and not in a collaboration child, while the fence is off (in debug
// mode also while it is on, so that it can be switched off).
TimeFenceCommandState OnUpdateTimeFenceEnable(const CScriptDoc& doc);
// 2584: checked while the next period freezes too; enabled as 2583 while the fence is on.
TimeFenceCommandState OnUpdateTimeFenceFreezeNext(const CScriptDoc& doc);

// Keeps each active end item's adjusted forecast of the horizon as its frozen values and
// stamps the origin as its fence start: with `onlyNew` only items without frozen values,
// else every item whose fence start is unset or the origin (and the origin becomes the sync
// period). The number of items snapshot.
int SnapshotTimeFenceValues(CScriptDoc& doc, bool onlyNew);
// Reads the archived adjusted forecasts into the frozen values (`readArchive`), snapshots
// new or all items, derives every active group's frozen values from its end items (none at
// a period where none of them has one, 0 once the group is discontinued) and stores the end
// items' values in the project database. False when the database refused them.
bool RefreshTimeFence(CScriptDoc& doc, bool readArchive, bool snapshotNew, bool snapshotAll);
// Puts the frozen values back into the end items' adjusted forecasts inside each item's
// fence, sums the groups again (they keep the sums as their frozen values) and stores the
// overrides inside the fence as values (ExportModifiedOverrides).
void ApplyTimeFence(CScriptDoc& doc);
// Turns the formulas of the stored in-process overrides inside the time fence into their
// values, so a later forecast cannot move them, and exports the overrides of the project
// when any changed. The number of formulas converted; -1 when the database refused (a
// message says so; nothing is converted).
[[nodiscard]] int ExportModifiedOverrides(CScriptDoc& doc);

// The commands; false when not enabled or cancelled.
bool OnTimeFenceEnable(CScriptDoc& doc);
bool OnTimeFenceFreezeNext(CScriptDoc& doc);
// What 2584 does once allowed: the next period is inside the fence (`frozen`) or not, the
// fence starts at the origin, the values are refreshed and stored, a period newly inside
// freezes at its current value, and the project recalculates. A child project, where the
// command is not offered, follows its parent's choice through this.
void SetNextPeriodFrozen(CScriptDoc& doc, bool frozen);

// 2346: DefaultTimeFence above 0 and a forecast made.
bool OnUpdateCreateTimeFence(const CScriptDoc& doc);
// What 2346 did: the overrides written, and the end items left out because the current
// units have no conversion factor for them at a fenced period (an override there would have
// no value; each is named in a message).
struct TimeFenceOverrides {
  int written = 0;
  std::vector<int> skipped;
};
// Turns the adjusted forecasts of every active end item over the next DefaultTimeFence
// periods into in-process overrides (in the current units), each item's in one transaction
// replacing only the rows it writes; the recalculation then applies them.
TimeFenceOverrides OnCreateTimeFence(CScriptDoc& doc);

} // namespace vantrel
