// The layout commands in the document's command table.
#include <iterator>
#include <string>

#include "app/commands/layouts/layout_commands.h"
#include "app/commands/registry/command_rules.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/state/bookmark.h"

namespace vantrel {
namespace {

constexpr const char* kLayoutReason = "Needs a forecast; not while forecasts are compared.";

// The name of the project's layout at the index in the project's order; empty for another index.
std::string LayoutNameAt(const CScriptDoc& doc, int index) {
  if (index < 0 || index >= static_cast<int>(doc.Views().Bookmarks().size())) return {};
  return std::next(doc.Views().Bookmarks().begin(), index)->first;
}

} // namespace

void RegisterLayoutCommands(CommandRegistry& registry, CScriptDoc& document) {
  CScriptDoc* doc = &document;
  for (const int id : {ID_LAYOUT_SELECT, ID_LAYOUT_SELECT_COPY})
    registry.Register(
        CommandTarget::Document, id,
        [doc](const CommandMessage& message) {
          OnLayoutSelect(*doc, LayoutNameAt(*doc, static_cast<int>(message.wParam)));
        },
        EnabledWhen([doc] { return OnUpdateLayoutSelect(*doc); }, kLayoutReason));
  for (const int id : {ID_LAYOUT_ADD, ID_LAYOUT_ADD_COPY})
    registry.Register(
        CommandTarget::Document, id, [doc](const CommandMessage&) { OnLayoutAdd(*doc); },
        EnabledWhen([doc] { return OnUpdateLayoutAdd(*doc); }, kLayoutReason));
  registry.Register(
      CommandTarget::Document, ID_LAYOUT_REMOVE, [doc](const CommandMessage&) { OnLayoutRemove(*doc); },
      EnabledWhen([doc] { return OnUpdateLayoutRemove(*doc); },
                  "The project has no layouts; not while forecasts are compared."));
  registry.Register(
      CommandTarget::Document, ID_LAYOUT_RENAME, [doc](const CommandMessage&) { OnLayoutRename(*doc); },
      [doc] { return OnUpdateLayoutRename(*doc); });
  registry.Register(
      CommandTarget::Document, ID_LAYOUT_REFRESH, [doc](const CommandMessage&) { OnLayoutRefresh(*doc); },
      EnabledWhen([doc] { return OnUpdateLayoutRefresh(*doc); },
                  "Needs a forecast and a layout to refresh."));
}

} // namespace vantrel
