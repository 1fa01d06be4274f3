// The model definitions of a project in its definition file: three children of System -
// CompModelDefs (component models), DynRegrModelDefs (dynamic-regression models) and
// MLModelDefs (machine-learning models), each written only when its map is not empty.
//
// Readers merge by name: a definition read replaces the fields of the entry of that name
// (created with its constructed values when new); entries not in the file stay. Names of
// elements and attributes match without regard to case. A missing attribute reads as the
// section's read default, which is not always the constructed value (a component model
// without TrendType reads trend type 0).
#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>

#include "app/core/settings/inival.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel::project_file {

void WriteComponentModelDefs(pugi::xml_node system, const std::map<std::string, CompModelDef>& map);
void ReadComponentModelDefs(pugi::xml_node system, std::map<std::string, CompModelDef>& map);

void WriteDynRegrModelDefs(pugi::xml_node system, const std::map<std::string, DynRegrModelDef>& map);
// Term texts are converted from the record's stored separators to the current ones before
// they are parsed.
void ReadDynRegrModelDefs(pugi::xml_node system, ProjectSettingsRecord& settings);

void WriteMachLearnModelDefs(pugi::xml_node system, const std::map<std::string, MLModelDef>& map);
// Iterations and maximum depth default to the application's current options.
void ReadMachLearnModelDefs(pugi::xml_node system, const _inivalex& application,
                            std::map<std::string, MLModelDef>& map);

} // namespace vantrel::project_file
