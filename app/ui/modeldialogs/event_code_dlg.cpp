/*
 * Keeps the state behind an event code list and its pair of edit fields, and asks before typed
 * changes are lost. Changes wait at two levels: the pair on screen may differ from the map, which
 * IsPending tells, and the map may differ from the snapshot, which CanCommit tells. EditCode and
 * SelectRow settle the pair before they replace it, and Exit settles the pair or the map before
 * closing. The rows are a copy built from the map, so each change to the map is followed by Fill
 * while the dialog stays open, and then by a new selection. Codes are rounded before they are
 * stored, because the map finds a double only by its exact value.
 */
#include "app/ui/modeldialogs/event_code_dlg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "app/core/items/script_characters.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/editing/event_codes.h"
#include "platform/language/language_texts.h"
#include "platform/locale/locale_info.h"
#include "platform/strings/data_source_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsEventCodesTitle = 33466; // "Event Codes"
// Matches the factor 1e6 in Rounded; change both together, or labels and stored keys would differ
// in precision.
constexpr int kCodeDecimals = 6;
constexpr int kWarningDecimals = 3;

// Brings nearly equal numbers to one map key: 0.1 + 0.2 is slightly above 0.3 as a double, but
// rounds to the same value as a typed 0.3.
double Rounded(double code) {
  const double rounded = std::round(code * 1e6) / 1e6;
  // Turns a negative zero into a plain one: -0.0000001 rounds to -0.0, which could otherwise be
  // shown with a minus sign.
  return rounded == 0.0 ? 0.0 : rounded;
}

// The text as a number read with a point, the user's thousands character left out; nullopt
// unless the whole text is one finite number.
std::optional<double> ReadCode(const std::string& text) {
  std::string plain(app::TrimWhiteSpace(text));
  const std::string thousands = platform::LocaleInfo::Instance().Thousands();
  // A thousands character that is itself a point is not removed, as "2.5" would then read as 25.
  // With a comma, "1,250.5" reads as 1250.5.
  if (!thousands.empty() && thousands != ".") {
    for (std::size_t at = plain.find(thousands); at != std::string::npos; at = plain.find(thousands, at))
      plain.erase(at, thousands.size());
  }
  if (plain.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = plain.data() + plain.size();
  const auto [stop, error] = std::from_chars(plain.data(), end, value);
  // Text left over, as in "12abc", refuses the whole entry. The finite test is needed because
  // from_chars also accepts "inf" and "nan".
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string CodeLabel(double code) { return FormatTrimmedPlaces(Rounded(code), kCodeDecimals); }

} // namespace

// The document and the map are held by reference and pointer, so both must outlive the dialog. The
// snapshot is copied here, before any edit can reach the map.
CEventCodeDlg::CEventCodeDlg(CScriptDoc& doc, CodeMap& codes, std::set<double> activeCodes, double code)
    : doc_(doc), codes_(&codes), snapshot_(codes), activeCodes_(std::move(activeCodes)) {
  double shown = code;
  // Code 0 stands for a new code: a highest key of 12 proposes 13. The map is ordered, so its last
  // key is the highest.
  if (code == 0.0) shown = codes_->empty() ? 1.0 : Rounded(codes_->rbegin()->first + 1.0);
  codeText_ = CodeLabel(shown);
  const auto found = codes_->find(shown);
  descriptionText_ = EventCodeText(shown, found != codes_->end() ? found->second : std::string());
  Fill();
  SelectCode(shown);
}

bool CEventCodeDlg::WholeOnly() const { return doc_.Options().EventCodeIntOnly != 0; }

// Unreadable or negative text gives 0, and 12.7 gives 12. The range is checked before the cast, as
// converting a double that does not fit an int is undefined.
int CEventCodeDlg::StepPosition() const {
  const std::optional<double> code = ReadCode(codeText_);
  if (!code || *code < 0.0) return 0;
  if (*code > kEventCodeHighest) return kEventCodeHighest;
  return static_cast<int>(std::floor(*code));
}

void CEventCodeDlg::Tell(int stringId) const {
  (void)doc_.Prompt().Ask(
      {platform::GetResourceString(stringId), platform::PromptButtons::Ok, platform::PromptIcon::Warning});
}

std::optional<double> CEventCodeDlg::TypedCode(bool tell) const {
  const std::optional<double> code = ReadCode(codeText_);
  if (!code || *code < 0.0 || *code > kEventCodeHighest) {
    if (tell) Tell(platform::kIdsEventCodeRange);
    return std::nullopt;
  }
  if (WholeOnly() && !IsWholeEventCode(*code)) {
    if (tell) Tell(platform::kIdsEventCodeWholeNumber);
    return std::nullopt;
  }
  return code;
}

// Text that is not a number is never pending. A code not in the map counts only once its
// description differs from the one shown for an empty entry, so a freshly proposed code raises no
// question. Under the whole-number rule a fraction missing from the map is pending even with its
// description untouched.
bool CEventCodeDlg::IsPending() const {
  const std::optional<double> code = ReadCode(codeText_);
  if (!code) return false;
  const double rounded = Rounded(*code);
  const auto found = codes_->find(rounded);
  if (found != codes_->end()) return descriptionText_ != EventCodeText(rounded, found->second);
  return descriptionText_ != EventCodeText(rounded, {}) || (WholeOnly() && !IsWholeEventCode(*code));
}

// False covers three cases: nothing pending, the planner declined, or the code was refused after a
// message. Callers go on in each of them and replace the pair on screen. After true the map has
// changed, so the rows must be filled again.
bool CEventCodeDlg::AskAboutPending() {
  if (!IsPending()) return false;
  const std::string subject = platform::GetResourceString(platform::kIdsEventCode) + " " + codeText_;
  const std::string question =
      app::ReplaceFirst(platform::GetResourceString(platform::kIdsSaveChanges), "%s", subject);
  if (doc_.Prompt().Ask({question, platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                         platform::PromptAnswer::No}) != platform::PromptAnswer::Yes)
    return false;
  const std::optional<double> code = TypedCode(true);
  if (!code) return false;
  (*codes_)[Rounded(*code)] = descriptionText_;
  return true;
}

void CEventCodeDlg::Fill() {
  rows_.clear();
  for (const auto& [code, description] : *codes_) {
    // Fractional codes are only hidden under the whole-number rule; they stay in the map.
    if (WholeOnly() && !IsWholeEventCode(code)) continue;
    EventCodeRow row{code, CodeLabel(code), EventCodeText(code, description), {}};
    // A row is pending when its code is new since the snapshot or its shown description has
    // changed. A removed code has no row to mark; only CanCommit still notices it.
    const auto before = snapshot_.find(code);
    if (before == snapshot_.end() || EventCodeText(code, before->second) != row.description)
      row.status = platform::GetResourceString(platform::kIdsStatusPending);
    rows_.push_back(std::move(row));
  }
  // Only an index past the end is dropped. One still in range may now point at another code, which
  // is why callers select again by code.
  if (selected_ >= static_cast<int>(rows_.size())) selected_ = -1;
}

void CEventCodeDlg::SelectCode(double code) {
  selected_ = -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (Rounded(rows_[i].code) == Rounded(code)) selected_ = static_cast<int>(i);
  }
}

void CEventCodeDlg::EditCode(const std::string& text) {
  // Must come first: the pending check reads the old code and description, which the next lines
  // overwrite.
  if (AskAboutPending()) Fill();
  codeText_ = std::string(app::TrimWhiteSpace(text));
  descriptionText_.clear();
  selected_ = -1;
  if (const std::optional<double> code = ReadCode(codeText_)) {
    const double rounded = Rounded(*code);
    const auto found = codes_->find(rounded);
    descriptionText_ = EventCodeText(rounded, found != codes_->end() ? found->second : std::string());
    Fill();
    SelectCode(rounded);
    return;
  }
  Fill();
}

void CEventCodeDlg::EditDescription(const std::string& text) {
  // Cut to the longest description, never inside a character of several bytes.
  std::size_t length = std::min(text.size(), kEventCodeLongestDescription);
  // The byte at the cut is the first one left out; if it is a continuation byte, the cut splits a
  // character. With 254 ASCII bytes and a two-byte character the length goes from 255 back to 254.
  // Text that fits is not touched.
  while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0U) == 0x80U)
    --length;
  descriptionText_ = text.substr(0, length);
}

// Adding a code that exists replaces its description, which is how a code is renamed.
bool CEventCodeDlg::Add() {
  const std::optional<double> code = TypedCode(true);
  if (!code) return false;
  (*codes_)[Rounded(*code)] = descriptionText_;
  Fill();
  SelectCode(*code);
  // The up-down steps on to the next code, as a click on its upper arrow would.
  const int next = StepPosition() + 1;
  // EditCode runs its pending check on the old pair, so the pair has to be in the map by now. From
  // 12.5 the step goes to 13; at 10000 the code stays where it is.
  if (next <= kEventCodeHighest) EditCode(std::to_string(next));
  return true;
}

void CEventCodeDlg::Remove() {
  // CanRemove needs a selected index above 0, so the first row cannot be removed.
  if (!CanRemove()) return;
  // Copied out, because Fill rebuilds the rows further down.
  const double code = rows_[static_cast<std::size_t>(selected_)].code;
  if (activeCodes_.contains(code)) {
    const std::string warning = platform::FormatStringText(platform::kIdsEventCodeActive,
                                                           {FormatTrimmedPlaces(code, kWarningDecimals)});
    if (doc_.Prompt().Ask({warning, platform::PromptButtons::OkCancel, platform::PromptIcon::Warning,
                           platform::PromptAnswer::Cancel}) != platform::PromptAnswer::Ok)
      return;
  }
  // Takes the code out of the caller's map only; its events are dealt with when the map is
  // applied.
  codes_->erase(code);
  Fill();
  selected_ = -1;
  codeText_.clear();
  descriptionText_.clear();
  // The first row is selected and shown, so the removed code is not left on screen as pending.
  if (rows_.empty()) return;
  selected_ = 0;
  codeText_ = rows_.front().codeText;
  descriptionText_ = rows_.front().description;
}

void CEventCodeDlg::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // The code is remembered, not the index, since storing the pending pair can shift the rows:
  // adding 3 to codes 2 and 5 moves 5 from index 1 to 2.
  const double code = rows_[static_cast<std::size_t>(row)].code;
  const bool stored = AskAboutPending();
  if (stored) Fill();
  SelectCode(code);
  if (selected_ < 0) return;
  codeText_ = rows_[static_cast<std::size_t>(selected_)].codeText;
  descriptionText_ = rows_[static_cast<std::size_t>(selected_)].description;
}

void CEventCodeDlg::Apply() {
  RemoveEvents(doc_, *codes_);
  doc_.SetModified(true);
}

void CEventCodeDlg::Commit() {
  // Taken before Fill, which compares against it to clear the pending marks. A pair typed but not
  // yet added is not part of the commit.
  snapshot_ = *codes_;
  Apply();
  Fill();
  // An empty std::function would throw when called, so the callback is optional.
  if (afterCommit_) afterCommit_();
}

bool CEventCodeDlg::Exit() {
  if (IsPending()) {
    const std::string subject = platform::GetResourceString(platform::kIdsEventCode) + " " + codeText_;
    const platform::PromptAnswer answer = doc_.Prompt().Ask(
        {app::ReplaceFirst(platform::GetResourceString(platform::kIdsSaveChanges), "%s", subject),
         platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question,
         platform::PromptAnswer::Cancel});
    if (answer == platform::PromptAnswer::No) return true;
    if (answer != platform::PromptAnswer::Yes) return false;
    const std::optional<double> code = TypedCode(true);
    // A refused code keeps the dialog open so that it can be corrected.
    if (!code) return false;
    (*codes_)[Rounded(*code)] = descriptionText_;
    // Applies the whole map, so earlier uncommitted edits go with the pair and need no second
    // question.
    Apply();
    return true;
  }
  if (!CanCommit()) return true;
  const std::string question = app::ReplaceFirst(platform::GetResourceString(platform::kIdsSaveChanges), "%s",
                                                 platform::GetResourceString(kIdsEventCodesTitle));
  const platform::PromptAnswer answer =
      doc_.Prompt().Ask({question, platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question,
                         platform::PromptAnswer::Cancel});
  if (answer == platform::PromptAnswer::Yes) {
    Apply();
    return true;
  }
  // Edits went straight into the caller's map, so dropping them means putting the snapshot back.
  // It dates from the last commit, so what was committed before stays.
  if (answer == platform::PromptAnswer::No) {
    *codes_ = snapshot_;
    return true;
  }
  // On Cancel the dialog stays open and the map keeps its uncommitted edits.
  return false;
}

} // namespace vantrel::ui
