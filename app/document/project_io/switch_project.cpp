/*
 * Turns the planner's answer about unsaved changes into go on or stop, and separately passes old
 * and current number separators to the project database for conversion.
 */
#include "app/document/project_io/switch_project.h"

#include "app/core/items/script_characters.h"
#include "app/document/document/comment_window_rules.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/project_io/save_project.h"
#include "platform/locale/locale_info.h"
#include "platform/text/utf.h"

namespace vantrel {
namespace {

// The first character of the user's decimal text, a point when it has none.
char FirstCharacter(const std::string& text) {
  const std::u16string units = platform::Utf8ToUtf16Lenient(text);
  return units.empty() ? '.' : static_cast<char>(units.front());
}

} // namespace

bool ConfirmSwitchProject(CScriptDoc& doc) {
  if (!doc.RunSession().MayAskUser()) return true;
  // Closing comes before the modified test, so a change made by the closing window is still asked
  // about.
  CloseCommentDialog(doc, true);
  if (!doc.IsModified()) return true;
  switch (AskToSaveChanges(doc)) {
    case platform::PromptAnswer::Yes:
      doc.Dispatcher().Send({ID_FILE_SAVE, 0, 0});
      // The outcome of the sent command is read from the modified flag: still set means the
      // project must not be replaced.
      return !doc.IsModified();
    case platform::PromptAnswer::No:
      return true;
    default:
      return false;
  }
}

bool ConvertLocaleData(CScriptDoc& doc, char oldDecimalSeparator, char oldListSeparator) {
  const char decimal = FirstCharacter(platform::LocaleInfo::Instance().Decimal());
  // The old pair goes first, then the current pair, with the decimal character ahead of the list
  // character in both.
  return doc.Database().Maintenance().HandleLocaleChanges(oldDecimalSeparator, oldListSeparator, decimal,
                                                          GetListSeparatorChar());
}

} // namespace vantrel
