// The document's view commands in the command registry: the report, graph and override
// windows, the tracking and number display switches, printing and the window arrangement,
// each with the state its ribbon or menu entry shows.
#pragma once

#include "app/commands/registry/command_registry.h"

namespace vantrel {

class CScriptDoc;
class Session;

// Registers the commands for the document. Without windows the view commands keep the
// records' open flags for the next session that shows them; printing, which needs the
// forecast report's window, fails the run by name.
void RegisterViewCommands(CommandRegistry& registry, CScriptDoc& doc, Session& session);

} // namespace vantrel
