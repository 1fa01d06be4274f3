/*
 * Holds the state and decisions behind small prompt windows: when OK is allowed, what result is
 * accepted, whether to ask again. Input changes the stored state, and the accepting methods derive
 * the result from it.
 */
#include "app/ui/dialogs/prompt_dialogs.h"

#include "app/core/settings/inival.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/document/document/window_document.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

std::string Trim(const std::string& text) { return std::string(app::TrimWhiteSpace(text)); }

} // namespace

// Id 0 means no prompt text, and the string table is not asked.
CCustomPromptDlg::CCustomPromptDlg(int promptId)
    : prompt(promptId != 0 ? platform::GetResourceString(promptId) : std::string()),
      firstText(platform::GetResourceString(platform::kIdsWordRetain)),
      secondText(platform::GetResourceString(platform::kIdsWordDelete)) {}

// startingDescription_ copies the member because the parameter has been moved from by then;
// description_ must therefore be declared before it in the class.
CEditNameDescDlg::CEditNameDescDlg(std::string name, std::string description,
                                   std::set<std::string> existingNames)
    : name_(std::move(name)), description_(std::move(description)), startingDescription_(description_) {
  for (const std::string& existing : existingNames) existingUpper_.insert(platform::ToUpperText(existing));
}

bool CEditNameDescDlg::OkEnabled() const {
  if (name_.empty()) return false;
  // A taken name, compared without regard to case, blocks OK only while the description is
  // unchanged; with a new description the same name is accepted.
  return !(existingUpper_.contains(platform::ToUpperText(name_)) && description_ == startingDescription_);
}

std::string CEditNameDescDlg::ResultName() const { return Trim(name_); }

void CListBoxDlg::OnSelectionChanged(const std::vector<int>& selected) {
  result_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Looking up each entry among the selected indexes gives results in list order, once each, and
    // ignores indexes off the list: {3, 1, 1} gives entries 1 and 3, or just entry 1 when
    // multiple_ is false.
    for (const int index : selected) {
      if (index == static_cast<int>(i)) {
        result_.push_back(entries_[i]);
        break;
      }
    }
    if (!multiple_ && !result_.empty()) break;
  }
  okEnabled_ = !result_.empty();
}

std::optional<std::string> CEditPasswordDlg::Accept() const {
  const std::string password = Trim(password_);
  // nullopt stands for a mismatch alone; two empty fields agree and give an empty password.
  if (password != Trim(repeat_)) return std::nullopt;
  return password;
}

std::string CEditPasswordDlg::MismatchMessage() {
  return platform::GetResourceString(platform::kIdsPasswordsDiffer);
}

CWarnToContinueDlg::CWarnToContinueDlg(WindowDocument& document)
    : document_(document), exclude_(document.Options().ExpTryMachLearn == 0) {}

// The option is the inverse of exclude_ and is written only on continue, as 0 or 1: a value of 2
// becomes 1 if exclude_ is still false.
void CWarnToContinueDlg::OnContinue() { document_.Options().ExpTryMachLearn = exclude_ ? 0 : 1; }

// kAnswerYesToAll replaces and also ends the questions; an answer of 4 or more ends them too.
bool CYesNoToAllDlg::AskAgain(int answer) { return answer != kAnswerYesToAll && answer < 4; }
bool CYesNoToAllDlg::Replaces(int answer) { return answer == kAnswerYes || answer == kAnswerYesToAll; }

} // namespace vantrel::ui
