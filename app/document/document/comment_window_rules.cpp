// The document's side of its add-comment window.
#include "app/document/document/comment_window_rules.h"

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

void CloseCommentDialog(CScriptDoc& doc, bool ask) {
  if (!doc.Views().IsCommentWindowShown()) return;
  // The window may be forgotten while it closes: it is held until it has.
  const std::shared_ptr<CommentWindow> window = doc.Views().HoldCommentWindow();
  if (ask && window->HasUnpostedText()) {
    const CItem* item = doc.GetItem(window->ItemIndex());
    const std::string name = item != nullptr ? JoinStringsWithNull(item->levelKeys, " > ") : std::string();
    const std::string question =
        FormatTextArguments(platform::GetResourceString(platform::kIdsSaveChanges), {name});
    if (doc.Prompt().Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                          platform::PromptAnswer::Yes}) == platform::PromptAnswer::Yes)
      window->PostComment();
  }
  window->Close();
  doc.Views().ForgetCommentWindow();
}

} // namespace vantrel
