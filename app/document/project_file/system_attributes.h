// The settings attributes of the System element: one table row per attribute, in the order
// the writer adds them, with the value's type, where it lives, who reads it back and its
// default when a file lacks it. The writer, the Project element reader and the load
// procedure all walk this one table.
//
// Where a value lives:
// - options record: the options record being written or filled (its default, the
//   "application value", is the same field of the application's current options);
// - project settings record: the ProjectSettingsRecord being written or filled;
// - document, view registry, project database, window: parts of the open document, read
//   back only by the load procedure;
// - statistics: figures computed while writing, never read back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/core/settings/inival.h"
#include "app/core/utilities/calendar_limits.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::project_file {

class AttributeMap;

using AttrValue = std::variant<std::int64_t, double, std::string>;

enum class AttrKind {
  Int,           // decimal integer
  Flag,          // an int written as 0 or 1
  Char,          // a character code
  Real,          // number with a full stop
  Text,          // as stored
  Path,          // folder relative to the definition file; a non-empty value is resolved
  CheckedFolder, // as Path; read: empty gives the application value, a missing folder empty
  Connect,       // connect string: written and read as StoredConnectString says
};

// Who reads the attribute back.
enum class AttrReader {
  ProjectElement,       // ReadProjectElement, from the attribute map
  ProjectElementDirect, // ReadProjectElement, with the direct getters
  LoadProcedure,        // the load procedure
  NotRead,              // informative only
};

enum class AttrDefault {
  Application, // the same field of the application's current options
  Constant,    // the row's constant
  Current,     // the value the target already holds
};

// The children of System that the writer inserts after an attribute.
enum class SystemChildren {
  None,
  Password,                // after DataMode
  ExceptionsToUsers,       // after QueryReportDataMode: Exceptions, Epicor, ItemComments, StatusTypes, Users
  QueryReportTables,       // after QueryReportSQL
  ReportSettings,          // after ActiveItem: Report, NumericOutput, ItemReport, OutlierReport
  AttrLabelsAndEventCodes, // after NumGraphs
  SuperProjectToProdMap,   // after SuperProject: SuperProject, TrackingLeadTimes, FVASet, ProdMapSet
  AttributeMaps,           // after ReorderedHier
};

// What the attributes are written from and read into.
struct SystemContext {
  _inivalex& options;
  ProjectSettingsRecord& settings;
  const _inivalex& application;       // the application's current options: the defaults
  CScriptDoc* document = nullptr;     // the open document; null when reading another project
  std::string definitionFile;         // paths are relative to its folder
  int treeDepth = -1;                 // TreeDepth as read
  std::vector<std::string> refused{}; // values outside their rows' ranges, one message each
};

struct SystemAttribute {
  const char* name = "";
  AttrKind kind = AttrKind::Int;
  AttrReader reader = AttrReader::ProjectElement;
  AttrDefault defaultRule = AttrDefault::Application;
  AttrValue constant = std::int64_t{0};
  AttrValue (*get)(const SystemContext&) = nullptr;
  void (*set)(SystemContext&, const AttrValue&) = nullptr; // null: never read back
  AttrValue (*applicationValue)(const _inivalex&) = nullptr;
  bool (*written)(const SystemContext&) = nullptr; // null: always written
  SystemChildren childrenAfter = SystemChildren::None;
  // The values a file may give (calendar numbers and period counts, which go into
  // absolute-period arithmetic); none: any.
  std::optional<app::ValueRange> range;
};

// The table, in the writer's order.
const std::vector<SystemAttribute>& SystemAttributes();
// The row of the name (exact); null when none.
const SystemAttribute* FindSystemAttribute(std::string_view name);

// The value a file without the attribute gives.
AttrValue DefaultValue(const SystemAttribute& attribute, const SystemContext& context);
// The attribute text the writer puts in the file.
std::string FormatAttribute(const SystemAttribute& attribute, const SystemContext& context);

// Adds every attribute the table writes to `system`, calling `children` at each insertion
// point.
void WriteSystemAttributes(pugi::xml_node system, const SystemContext& context,
                           const std::function<void(SystemChildren)>& children);

// Reads the attribute into the context: from the map, or with the direct getters from the
// element for rows read that way; a missing attribute gives the default. A value outside
// the row's range is not taken: its message goes to the context's refused list.
void ReadSystemAttribute(const SystemAttribute& attribute, const AttributeMap& map, pugi::xml_node system,
                         SystemContext& context);
// Reads every row of the reader. TreeDepth and OverrideMode83 are left to the caller.
void ReadSystemAttributes(AttrReader reader, const AttributeMap& map, pugi::xml_node system,
                          SystemContext& context);

} // namespace vantrel::project_file
