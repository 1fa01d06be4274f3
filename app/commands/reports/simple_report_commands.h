// The document's commands of the item comments report window.
#pragma once

#include "app/commands/registry/command_registry.h"

namespace vantrel {

class CScriptDoc;

// Registers the commands for the document; they take the Shift state from the command's
// message.
void RegisterSimpleReportCommands(CommandRegistry& registry, CScriptDoc& doc);

} // namespace vantrel
