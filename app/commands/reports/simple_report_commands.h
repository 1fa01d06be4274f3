// The document's commands of the item comments report window.
#pragma once

#include <cstdint>

#include "app/commands/registry/command_registry.h"

namespace vantrel {

class CScriptDoc;

// The bit of a command message's lParam the shell sets while the Shift key is held.
inline constexpr std::int64_t kCommandShiftHeld = 1;

// Registers the commands for the document; they take the Shift state from the command's
// message.
void RegisterSimpleReportCommands(CommandRegistry& registry, CScriptDoc& doc);

} // namespace vantrel
