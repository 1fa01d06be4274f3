// The program information at the start of the System element: which program, version and
// machine saved the project, and in which locale.
#pragma once

#include <pugixml.hpp>

#include "app/core/version/product_version.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel::project_file {

inline constexpr const char* kSystemComment =
    "System, tech support information, and document-level information";

// Adds the comment and the System element to `project` with the program information
// attributes in their fixed order; returns the System element.
pugi::xml_node WriteSystemInfo(pugi::xml_node project, const ProjectInformation& information);

// The first child called System (letter case ignored), with the information read into the
// record (numbers only when present with a value, texts emptied when absent); an empty node
// when there is none.
pugi::xml_node ReadSystemInfo(pugi::xml_node project, ProjectInformation& information);

} // namespace vantrel::project_file
