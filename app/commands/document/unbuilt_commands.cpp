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
    {2541, kNotWired}, {2542, kNotWired}, {2543, kNotWired}, {2561, kNotWired}, {2564, kNotWired},
    {2565, kNotWired}, {2713, kNotWired}, {3589, kNotWired}, {3595, kNotWired}, {3596, kNotWired},
    {3597, kNotWired}, {3676, kNotWired}, {3677, kNotWired}, {3678, kNotWired},
};

} // namespace

void RegisterUnbuiltCommands(CommandRegistry& registry) {
  for (const UnbuiltCommand& command : kUnbuiltCommands) {
    const std::string reason = command.reason;
    registry.Register(CommandTarget::Document, command.id, {}, [reason] { return DisabledBecause(reason); });
  }
}

} // namespace vantrel
