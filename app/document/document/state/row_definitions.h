// The document's row types (ExtType) as the row definitions the items and the hierarchy read
// (RowDefinition): one conversion shared by every place that hands rows to the core.
#pragma once

#include <optional>
#include <string_view>

#include "app/core/items/row_definition.h"
#include "app/document/document/definitions/row_type.h"

namespace vantrel {

class ProjectSettingsRecord;

// The row type at position `index` of its kind's list as a row definition: the braced
// reference formulas use, the flags, level, origin offset and series, and each period's
// formula text.
RowDefinition ToRowDefinition(const ExtType& type, int index);
// The rows of the kind in list order; empty when the project keeps no list of that kind.
RowDefinitionTable ToRowDefinitions(const ProjectSettingsRecord& settings, int kind);
// The rows of every kind the project keeps, kind by kind.
RowDefinitionTable ToAllRowDefinitions(const ProjectSettingsRecord& settings);
// The row type of that exact name among every kind's rows, if the project has one.
std::optional<RowDefinition> FindRowDefinitionByName(const ProjectSettingsRecord& settings,
                                                     std::string_view name);

} // namespace vantrel
