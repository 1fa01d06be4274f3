/*
 * Binds the two item comments report commands of a document to one action and one update rule, so
 * both ids behave alike.
 */
#include "app/commands/reports/simple_report_commands.h"

#include "app/commands/registry/command_rules.h"
#include "app/document/document/project_queries.h"
#include "app/document/reports/item_comments_report.h"

namespace vantrel {

void RegisterSimpleReportCommands(CommandRegistry& registry, CScriptDoc& document) {
  // The lambdas keep this pointer by value, so the document must still exist whenever one of them
  // runs.
  CScriptDoc* doc = &document;
  for (const int id : {ID_VIEW_ITEM_COMMENTS_REPORT, ID_SHOW_ITEM_COMMENTS_REPORT}) {
    registry.Register(
        CommandTarget::Document, id,
        [doc](const CommandMessage& message) { OnItemCommentsReport(*doc, ShiftHeld(message)); },
        [doc] {
          return CheckedUpdate(OnUpdateItemCommentsReportEnabled(*doc),
                               OnUpdateItemCommentsReportChecked(*doc), kNeedsForecastReason);
        });
  }
}

} // namespace vantrel
