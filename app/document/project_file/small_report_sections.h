// The small report-settings sections of the project definition file: override report
// (child of Project), tracking lead times, forecast-value-added report, product-mapping
// report, ERP output and item comments (children of System).
//
// Shared reading rule: element and attribute names match without regard to case, an
// attribute present without a value counts as missing, and a reader whose element is
// missing returns false and leaves its record exactly as it was. When the element is
// present every field is set, from the attribute or from the section's fixed default.
#pragma once

#include <pugixml.hpp>
#include <set>

#include "app/core/settings/option_blocks.h"
#include "app/document/document/state/project_settings_record.h"

namespace vantrel::project_file {

void WriteOverrideReportSection(pugi::xml_node project, const OverrideReportFilterOptions& options);
bool ReadOverrideReportSection(pugi::xml_node project, OverrideReportFilterOptions& options);

// Written only when the set is not empty.
void WriteTrackingLeadTimes(pugi::xml_node system, const std::set<int>& leadTimes);
bool ReadTrackingLeadTimes(pugi::xml_node system, std::set<int>& leadTimes);

void WriteFVASet(pugi::xml_node system, const FVAReportSettings& settings);
bool ReadFVASet(pugi::xml_node system, FVAReportSettings& settings);

void WriteProdMapSet(pugi::xml_node system, const ProductMappingReportSettings& settings);
bool ReadProdMapSet(pugi::xml_node system, ProductMappingReportSettings& settings);

// The caller writes the section only when the mapping is complete.
void WriteEpicorSection(pugi::xml_node system, const EpicorOutputSettings& settings);
// Template only when present; role pairs are added to the map (not emptied first); the
// output folder is emptied when missing.
bool ReadEpicorSection(pugi::xml_node system, EpicorOutputSettings& settings);

void WriteItemCommentsSection(pugi::xml_node system, const ItemCommentsReportSettings& settings);
bool ReadItemCommentsSection(pugi::xml_node system, ItemCommentsReportSettings& settings);

} // namespace vantrel::project_file
