/*
 * Opens the modal collaboration managers for the document, after checks that can refuse a command
 * with a message. A handler returns false when its manager did not open, and the registration
 * turns that into a recorded session failure. Enabling is decided apart from this, by a window
 * rule that gives the reason where no modal window can be shown and wraps a condition on the
 * project's state. The handlers still test the window themselves, so they do not depend on the
 * rule having been consulted.
 */
#include "app/commands/collaboration/collaboration_commands.h"

#include <string>
#include <utility>

#include "app/commands/registry/command_rules.h"
#include "app/core/session/session.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/data_sources_ui.h"
#include "app/document/read/data_sources_command.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// A refusal: a message box where the user can be asked, the message list otherwise.
bool Refuse(CScriptDoc& doc, int stringId) {
  const std::string text = platform::GetResourceString(stringId);
  if (doc.RunSession().MayAskUser())
    doc.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Error});
  else
    doc.AddMessage("Error - " + text);
  // Always false, so that a handler can return the refusal as its own result.
  return false;
}

bool UsesIncrementalAdjustments(const CScriptDoc& doc) { return doc.Options().OverrideMode != 0; }

} // namespace

bool OnUpdateCollaborationCommand(const CScriptDoc& doc) {
  // The state is tested first: dataSourcesUi is dereferenced only once a forecast exists, and must
  // be set by then.
  return doc.GetProjectState() >= kStateForecastMade &&
         !doc.Services().dataSourcesUi->IsCompareForecastsBarShown();
}

bool OnUpdateProjectCollaboration(const CScriptDoc& doc) {
  return OnUpdateCollaborationCommand(doc) && doc.ProjectSettings().ProjCollabType == 0 &&
         !doc.Collaboration().IsSuperProject();
}

bool ShowExcelCollaborationDialog(CScriptDoc& doc) {
  const auto& windows = doc.Services().modalWindows;
  // The null test has to come before the call. A manager that returns false is treated like a
  // missing window.
  if (!doc.RunSession().ShowsWindows() || !windows || !windows->ShowExcelCollaborationManager(doc))
    return RefuseWithoutWindow(doc, "Excel Collaboration");
  return true;
}

bool OnExcelCollaboration(CScriptDoc& doc) {
  if (UsesIncrementalAdjustments(doc)) return Refuse(doc, platform::kIdsExcelCollabIncremental);
  return ShowExcelCollaborationDialog(doc);
}

bool OnOpenExcelCollaboration(CScriptDoc& doc) { return ShowExcelCollaborationDialog(doc); }

bool OnProjectCollaboration(CScriptDoc& doc) {
  if (UsesIncrementalAdjustments(doc)) return Refuse(doc, platform::kIdsProjectCollabIncremental);
  // An OverrideMode83 other than 0 skips this test; with 0, either a changed attribute order or
  // other units is enough to refuse.
  if (doc.Options().OverrideMode83 == 0 &&
      (!doc.ProjectSettings().IsIdentityAttributeMap() || !doc.ProjectSettings().HasDefaultUnits()))
    return Refuse(doc, platform::kIdsProjectCollabAlternateView);
  // Comes after the refusals above, so a refused command leaves pending override edits
  // uncommitted.
  if (!EnsureOverridesCommitted(doc)) return false;
  const auto& windows = doc.Services().modalWindows;
  if (!doc.RunSession().ShowsWindows() || !windows || !windows->ShowProjectCollaborationManager(doc))
    return RefuseWithoutWindow(doc, "Project Collaboration");
  return true;
}

void RegisterCollaborationCommands(CommandRegistry& registry, CScriptDoc& document, Session& session) {
  CScriptDoc* doc = &document;
  // The stored handler copies the function and the document pointer but holds the session by
  // reference, so both objects must outlive the registry's entries.
  const auto add = [&registry, &session](int id, bool (*command)(CScriptDoc&), CScriptDoc* target,
                                         CommandRegistry::UpdateRule update) {
    registry.Register(
        CommandTarget::Document, id,
        [command, target, &session](const CommandMessage&) {
          if (!command(*target)) session.RecordFailure();
        },
        std::move(update));
  };
  // The managers are modal windows: disabled, saying why, where none can be shown.
  const auto manager = [doc](ModalWindows::Window window, CommandRegistry::UpdateRule rule) {
    return WindowRule(
        [doc, window] {
          // Asked before the window itself, so a run without windows gets the general reason
          // rather than one about this manager.
          if (!doc->RunSession().ShowsWindows()) return std::string(kReasonShowsNoWindows);
          return WhyModalWindowNotShown(doc->Services().modalWindows.get(), window);
        },
        std::move(rule));
  };
  add(IDM_EXCEL_COLLABORATION, OnExcelCollaboration, doc,
      manager(ModalWindows::Window::ExcelCollaborationManager,
              EnabledWhen([doc] { return OnUpdateCollaborationCommand(*doc); },
                          "Needs a forecast; not while forecasts are compared.")));
  add(ID_OPEN_EXCEL_COLLABORATION, OnOpenExcelCollaboration, doc,
      manager(ModalWindows::Window::ExcelCollaborationManager,
              EnabledWhen([doc] { return doc->OnUpdateNeedsForecast(); }, kNeedsForecastReason)));
  add(IDM_PROJECT_COLLABORATION, OnProjectCollaboration, doc,
      manager(ModalWindows::Window::ProjectCollaborationManager,
              EnabledWhen([doc] { return OnUpdateProjectCollaboration(*doc); },
                          "Needs a forecast and a project that is neither a collaboration child nor "
                          "a super project; not while forecasts are compared.")));
}

} // namespace vantrel
