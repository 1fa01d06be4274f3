// The small question and entry windows other commands use, without a toolkit: the custom
// two-answer prompt, name and description, the list to choose from, the password typed twice,
// the warning before machine learning recalculates a project, and yes / yes to all / no for
// replacing files. (The single-text entry is CEditTextDlg.) A view shows the state read here
// and hands the user's typing and clicks to the On... calls.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantrel {
class WindowDocument;
}

namespace vantrel::ui {

// Two answers to a prompt (retain / delete unless the caller gives others); closing the
// window any other way leaves both false, which callers read as cancel.
struct CCustomPromptDlg {
  explicit CCustomPromptDlg(int promptId);
  std::string prompt;
  std::string firstText;
  std::string secondText;
  bool firstChosen = false;
  bool secondChosen = false;
};

class CEditNameDescDlg {
 public:
  CEditNameDescDlg(std::string name, std::string description, std::set<std::string> existingNames);
  void OnNameChanged(std::string name) { name_ = std::move(name); }
  void OnDescriptionChanged(std::string description) { description_ = std::move(description); }
  const std::string& Name() const { return name_; }
  const std::string& Description() const { return description_; }
  // A name is needed; an existing name (any case) only with a changed description.
  bool OkEnabled() const;
  // What OK returns: the name trimmed, the description as typed.
  std::string ResultName() const;

 private:
  std::string name_;
  std::string description_;
  std::string startingDescription_;
  std::set<std::string> existingUpper_;
};

class CListBoxDlg {
 public:
  CListBoxDlg(std::vector<std::string> entries, bool multiple)
      : entries_(std::move(entries)), multiple_(multiple) {}
  const std::vector<std::string>& Entries() const { return entries_; }
  bool Multiple() const { return multiple_; }
  // The selection as list indexes: the result is rebuilt from it in list order.
  void OnSelectionChanged(const std::vector<int>& selected);
  bool OkEnabled() const { return okEnabled_; }
  const std::vector<std::string>& Result() const { return result_; }

 private:
  std::vector<std::string> entries_;
  bool multiple_;
  std::vector<std::string> result_;
  bool okEnabled_ = true; // until the first change of the selection
};

class CEditPasswordDlg {
 public:
  explicit CEditPasswordDlg(const std::string& current) : password_(current), repeat_(current) {}
  void OnPasswordChanged(std::string text) { password_ = std::move(text); }
  void OnRepeatChanged(std::string text) { repeat_ = std::move(text); }
  void OnClear() { password_.clear(), repeat_.clear(); }
  const std::string& Password() const { return password_; }
  const std::string& Repeat() const { return repeat_; }
  // OK: the trimmed password, or nothing when the two differ (the view shows
  // MismatchMessage and stays open).
  std::optional<std::string> Accept() const;
  static std::string MismatchMessage();

 private:
  std::string password_;
  std::string repeat_;
};

// The check box starts as "exclude machine learning" when expert selection does not try it;
// Continue stores the opposite of the box into the project's options.
class CWarnToContinueDlg {
 public:
  explicit CWarnToContinueDlg(WindowDocument& document);
  bool Exclude() const { return exclude_; }
  void OnExcludeChanged(bool exclude) { exclude_ = exclude; }
  void OnContinue();

 private:
  WindowDocument& document_;
  bool exclude_;
};

// The answers of the file replacement question, kept for the whole run.
inline constexpr int kAnswerYes = 1;
inline constexpr int kAnswerYesToAll = 2;
inline constexpr int kAnswerNo = 3;
inline constexpr int kAnswerClosed = 5; // Escape, the window closed, or Cancel

// The file replacement question and its message. The caller keeps the answer for its run:
// it stops asking once it is yes to all or 4 and above, and replaces the file when it is yes
// or yes to all.
struct CYesNoToAllDlg {
  std::string message;
  static bool AskAgain(int answer);
  static bool Replaces(int answer);
};

} // namespace vantrel::ui
