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

struct CollabSet {
  int HierLevel = 0;
  int OverrideRow = 0;
  int OffsetBegin = 0;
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

  bool operator==(const CollabSet&) const = default;
};

} // namespace vantrel
