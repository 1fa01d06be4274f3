// The project's collaboration sets: one ProjCollabSet per child project a parent project
// handed items to, and one CollabSet per collaboration workbook the project created. The
// meaning of the codes and time stamps belongs to collaboration; the document keeps them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

struct ProjCollabSet {
  std::string path; // the child project, absolute
  int UseCase = 1;
  int HierLevel = 0;
  int SetID = 0;
  std::set<std::vector<std::string>> items; // explicit items: key paths
  int Items = 0;
  std::string FilterName;
  std::string FilterNameMult;
  std::set<std::string> FilterValues;
  std::set<std::string> FilterValuesMult;
  std::string HotList;
  bool Added = false;
  std::int64_t Created = 0;
  std::int64_t TimeStamp = 0;
  std::int64_t ApplTimeStamp = 0;
  std::string templatePath; // absolute
  std::int64_t TemplTimeStamp = 0;
  std::string Hierarchy;
  std::string Units;
  bool IsInDefaultUnits = true;
  std::set<std::string> ExtTypes; // row names
  // Working state of collaboration, not stored in the project file.
  std::map<std::string, int> childItems;
  std::map<std::string, int> childRows;

  bool operator==(const ProjCollabSet&) const = default;
};

// A definition's scope (ItemsType): the items its workbook holds.
inline constexpr int kItemsActive = 0;            // the active item
inline constexpr int kItemsHotList = 1;           // the current hot list
inline constexpr int kItemsLevel = 2;             // every item at the level
inline constexpr int kItemsFiltered = 9;          // the level's items with one of the filter's values
inline constexpr int kItemsHotListFile = 11;      // the items a saved hot-list file names
inline constexpr int kItemsFilteredPerValue = 12; // as 9, one workbook per value

// One Excel collaboration workbook: which items, periods, override row and extra rows it
// holds, the template it was copied from, where it lies and what happened to it since. Times
// are UTC calendar times read as local time (GetFileWriteTime's convention).
struct CollabSet {
  CollabSet() { Reset(); }

  int HierLevel = -1;   // 1 = top level; -1 not chosen yet
  int OverrideRow = -1; // -1 not chosen yet
  int OffsetBegin = 0;  // relative periods: 1 the first after the origin, -1 the origin
  int OffsetEnd = 0;
  int ItemsType = 2;
  std::string FilterName;
  std::string FilterNameMult;
  std::set<std::string> FilterValues;
  std::set<std::string> FilterValuesMult;
  std::string HotList;
  std::string path; // the workbook, absolute
  std::int64_t Created = 0;
  std::int64_t TimeStamp = 0;
  std::int64_t ApplTimeStamp = 0;
  std::string templatePath; // absolute
  std::int64_t TemplTimeStamp = 0;
  int Items = 0;
  std::string Hierarchy;
  std::string Units;
  std::string RowLabel;
  bool IsInDefaultUnits = true;
  std::set<std::string> ExtTypes; // row names

  // Back to a definition not chosen yet; the four times, Hierarchy, Units and ExtTypes stay.
  void Reset();
  // What the definition holds, for file names and lists: "Region - East", with the units
  // and the level order when they are not the default ones.
  std::string GetDescription(const CScriptDoc& document) const;
  // Time -> string id of what happened then: created, updated, imported, changed outside
  // (the workbook's last write after the last export). A later entry of the same time wins.
  std::map<std::int64_t, int> GetActionHistory() const;
  // The text and the time of the latest entry of the history (empty and 0 without one).
  std::string GetLastActionText() const;
  std::int64_t GetLastActionTime() const;

  bool operator==(const CollabSet&) const = default;
};

} // namespace vantrel
