/*
 * Provides shortcuts built on the WindowDocument interface alone, so windows can use them without
 * the concrete document. Most forward to one member or to the view registry functions; the prompt
 * and debug lookups go through SessionOf.
 */
#include "app/document/document/window_document.h"

#include "app/core/session/session.h"
#include "app/document/document/document_services.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/document/view_registry.h"

namespace vantrel {

// The services must hold a session: the pointer is dereferenced without a test.
Session& SessionOf(const WindowDocument& document) { return *document.Services().session; }

platform::UserPrompt& PromptOf(const WindowDocument& document) { return SessionOf(document).Prompt(); }

bool IsDebugModeOf(const WindowDocument& document) { return SessionOf(document).DebugKeys(); }

int MainItemCountOf(const WindowDocument& document) { return document.MainItems().GetItemCount(); }

// With 10 main items, index 3 stays 3 and 12 becomes 2 among the helper series. No item, -1,
// becomes -11 and so stays negative.
int IndexInCollection(int index, int mainItemCount) {
  return index >= 0 && index < mainItemCount ? index : index - mainItemCount;
}

int ActiveIndexInCollectionOf(const WindowDocument& document) {
  return IndexInCollection(document.GetActiveIndex(), MainItemCountOf(document));
}

CViewSlot* FindViewSlotOf(WindowDocument& document, int kind) {
  return FindViewSlot(document.ProjectSettings().views, kind);
}

std::set<int> VisibleViewKindsOf(const WindowDocument& document) {
  return VisibleViewKinds(document.ProjectSettings().views);
}

void UpdateViewOf(WindowDocument& document, int kind, int hint) { document.UpdateViews({kind}, hint); }

} // namespace vantrel
