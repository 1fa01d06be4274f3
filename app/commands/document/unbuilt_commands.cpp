// The ribbon's and menus' document commands that this build does not perform yet, each with
// the reason its entry gives: the imports and exports not wired to a command yet. Their rules stand
// alone, without a handler: the entries are disabled with the reason as their tooltip, and a
// run that sends one anyway (a batch run) refuses it as a command nobody handles.
#include <string>
#include <utility>

#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"

namespace vantrel {
namespace {

struct UnbuiltCommand {
  int id;
  const char* reason;
};

constexpr const char* kNotWired = "This build does not perform this command yet.";

constexpr UnbuiltCommand kUnbuiltCommands[] = {
    // The input files, imports and the export scope not wired to their commands yet.
    {2157, kNotWired},
};

} // namespace

void RegisterUnbuiltCommands(CommandRegistry& registry) {
  for (const UnbuiltCommand& command : kUnbuiltCommands) {
    const std::string reason = command.reason;
    registry.Register(CommandTarget::Document, command.id, {}, [reason] { return DisabledBecause(reason); });
  }
}

} // namespace vantrel
