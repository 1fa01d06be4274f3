// A check row: a check box bound to a column option (and optionally its decimals) with an
// edit box and spin that show the decimals or the width. The option's sign stores the check
// state: v >= 0 on with width v, v < 0 off with width ~v, so switching a column off and on
// never loses its width (12 off is stored as -13, 0 off as -1).
//
// The row keeps its controls as plain values; the output design pages use them directly, the
// desktop's property pages copy them to and from the page's controls. The two differ only in
// how they read an edit box whose text is empty or no number, which each passes explicitly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vantrel {

inline constexpr int kPrecisionSpinMax = 14;
inline constexpr int kWidthSpinMax = 256;

// How the text typed into a row's edit box becomes its number.
enum class EditTextReading {
  // An empty text or one that is not a whole number leaves the box at the number it showed.
  KeepShownNumber,
  // The leading number as the C conversion reads it ("7x" is 7); an empty text or one
  // without a leading number reads as 0.
  LeadingNumberOrZero,
};

// The number the text gives under the reading, before the spin's range is applied; nullopt
// when the box keeps the number it showed.
std::optional<int> ReadEditText(const std::string& text, EditTextReading reading);

// The controls of one check row as the window shows them.
struct CheckRowControls {
  bool checked = false;
  int edit = 0; // the number in the edit box
  bool editShown = true;
  bool enabled = true; // the check box
  bool editEnabled = true;
  int spinMax = kPrecisionSpinMax; // the spin runs from 0
  bool operator==(const CheckRowControls&) const = default;
};

// A check box bound to a column option and its working copy, optionally with the matching
// precision option and its copy. The fields point into the document's options and the
// owner's working copy, which outlive the row.
class CheckRow {
 public:
  CheckRow(int checkId, std::int32_t& option, std::int32_t& working, std::int32_t* precisionOption,
           std::int32_t* precisionWorking);

  int CheckId() const { return checkId_; }
  bool HasPrecision() const { return precisionWorking_ != nullptr; }
  bool IsChecked() const { return controls.checked; }

  // The controls from the row's state in the mode (precision or width).
  void WriteControls(bool precisionMode);
  // The row's state from the controls: the working copy's sign follows the check box, the
  // edit's number goes to the precision copy in precision mode and to the width in width
  // mode while checked. An edit that is not shown changes nothing.
  void ReadControls(bool precisionMode);
  // The document's option gets the working width (its complement when the row is off), the
  // precision option the precision copy.
  void WriteBack() const;
  // A text typed into the edit box, read as the owner reads it and kept within the spin's
  // range.
  void TypeEdit(const std::string& text, EditTextReading reading);

  CheckRowControls controls;

 private:
  int checkId_;
  std::int32_t* option_;
  std::int32_t* working_;
  std::int32_t* precisionOption_;
  std::int32_t* precisionWorking_;
};

} // namespace vantrel
