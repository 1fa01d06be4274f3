// The document's commands of the product-mapping and mapped-history exports and of the item
// comments report window.
#pragma once

#include <cstdint>

#include "app/commands/command_registry.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int ID_EXPORT_PROD_MAPPING_REPORT = 3263;
inline constexpr int ID_EXPORT_PROD_MAPPING_REPORT_2 = 3264;
inline constexpr int ID_EXPORT_PROD_MAPPING_OUTPUT = 3268;
inline constexpr int ID_EXPORT_PROD_MAPPING_OUTPUT_2 = 3269;
inline constexpr int ID_EXPORT_MAPPED_HIST_OUTPUT = 3273;
inline constexpr int ID_EXPORT_MAPPED_HIST_OUTPUT_2 = 3274;

// The bit of a command message's lParam the shell sets while the Shift key is held.
inline constexpr std::int64_t kCommandShiftHeld = 1;

// Registers the commands for the document; each export needs a forecast. The item comments
// commands take the Shift state from the command's message.
void RegisterSimpleReportCommands(CommandRegistry& registry, CScriptDoc& doc);

} // namespace vantrel
