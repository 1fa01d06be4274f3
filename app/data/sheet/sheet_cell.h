// SheetCell: one cell of a CSheetTable - a typed value (text, integer or double) with the
// display attributes that report writers set and workbook writers and the report grid read.
//
// Cell numbers become text, and text becomes numbers, with the NumberCharacters the caller
// passes (the table's own, by default the user's from LocaleInfo, or a project's text-file
// characters); the process locale plays no part. GetText alone always writes a point: it
// gives the plain text used for names, keys and comparisons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/settings/colour.h"
#include "app/core/utilities/seldom_text.h"
#include "platform/time/ole_date.h"

namespace vantrel::app {

class PeriodLabelStyle; // app/data/periods/period_label_style.h

// The decimal and grouping characters used to turn cell numbers into text and back.
struct NumberCharacters {
  std::string decimal = ".";
  std::string thousands = ",";
  // The user's characters (LocaleInfo), sampled now.
  static NumberCharacters FromLocale();
  bool operator==(const NumberCharacters&) const = default;
};

enum class CellKind : std::int8_t {
  None = 0,
  FormattedBlank = 1, // carries only its formatting; written to workbooks as a formatted blank
  Text = 2,
  Integer = 3,
  Double = 4,
};

inline constexpr int kMissingInteger = -9999;
inline constexpr double kMissingNumber = -9999.0;

// The plain fields of a cell, copied as they are; SheetCell adds the look record beside them.
struct SheetCellFields {
  // Running number: each construction takes the next value of one process-wide counter.
  std::int32_t id = 0;
  CellKind kind = CellKind::None;
  std::int8_t band = -1; // 0..4 of an alternating-band style, -1 none
  bool emphasis : 1 = false;
  bool styled : 1 = false;
  bool percent : 1 = false;      // the double is a fraction shown as a percentage
  bool coded : 1 = false;        // a text whose integer holds its sort code
  bool repeated : 1 = false;     // repeats the value of the row above in a key column
  bool date : 1 = false;         // a text showing a date; the number holds the OLE date
  bool notAvailable : 1 = false; // holds the "NA" marker
  bool placeholder : 1 = false;  // a report writer's placeholder for a missing list entry
  bool error : 1 = false;        // holds the "ERR" marker
  bool comment : 1 = false;      // an item comment in its one-line form
  bool displayFlag1 : 1 = false; // for the report writers and grid only
  bool displayFlag2 : 1 = false;

 protected:
  bool hasLook_ : 1 = false; // the cell has an entry in the look records

 public:
  std::int32_t integer = kMissingInteger;
  std::int32_t decimals = 0;
  double number = kMissingNumber;
  // Most cells of a large table hold a number: the text costs a pointer until it is set.
  SeldomText text;
};

class SheetCell : public SheetCellFields {
 public:
  // A cell of kind Text, Integer or Double with the next running id; every other field as
  // after Reset, the link null, the template format 0 and the decimals 0 (a double: those given).
  explicit SheetCell(std::string text, int formatIndex = 0);
  explicit SheetCell(int integer, int formatIndex = 0);
  SheetCell(double number, int formatIndex, int decimals);
  // A copy of every field with a new running id.
  SheetCell(const SheetCell& other);
  // Copies every field, the id included (as does CopyFrom).
  SheetCell& operator=(const SheetCell& other);
  // A cell moved to another place is the same cell: it keeps its id.
  SheetCell(SheetCell&& other) noexcept;
  SheetCell& operator=(SheetCell&& other) noexcept;
  ~SheetCell();
  SheetCell& CopyFrom(const SheetCell& other);

  // Kind None, every flag false, integer -9999, number -9999.0, fills white, text colour 0,
  // band -1, text empty; id, link, format index, template format and decimals stay.
  void Reset();

  bool IsDouble() const { return kind == CellKind::Double; }
  bool IsNumber() const { return kind == CellKind::Integer || kind == CellKind::Double; }
  bool IsText() const { return kind == CellKind::Text; }

  // The integer or double; for a text, when acceptText, its leading number read with the
  // given characters (0 when it has none); otherwise -9999.
  double GetNumber(bool acceptText, const NumberCharacters& characters) const;
  // A text read as a date and time in the user's format (or ISO), an integer or double taken
  // as an OLE date. A text that is no date, and a cell without a value, give an invalid date.
  platform::OleDate GetDate() const;
  // The absolute period (year x periods per year + period of the year) of the cell: a text
  // through ParsePeriodLabel in the style, a number taken as an OLE date placed on the
  // calendar of the given periods per year; -1 when the cell names no period.
  int GetPeriodNumber(int periodsPerYear, const PeriodLabelStyle& style) const;
  // The value as plain text: the text, "%d" of the integer, the double with up to six
  // decimals, a point, and no trailing zeros (12.5, 100, -0.25); empty for other kinds.
  std::string GetText() const;
  // The value for display: the double with up to six decimals without trailing zeros, or
  // (useDecimals) with the cell's decimals, two more for a percentage.
  std::string FormatValue(bool useDecimals, const NumberCharacters& characters) const;
  // FormatValue(true) padded with blanks on the right to the width, or cut to it.
  std::string FormatFixedWidth(int width, const NumberCharacters& characters) const;
  // The cell-format number of the own workbook writer for the cell's look.
  int GetWorkbookStyle() const;

  // The look and references few cells carry: the fills, the text colour, the report
  // writer's link, the format index and the template format. They live in a process-wide
  // record store keyed by the cell, made when one of them first gets a value other than its
  // default, so a plain cell (a table holds millions) stays at 56 bytes.
  Colour GetBackground() const { return hasLook_ ? ReadLook().background : kWhiteFill; }
  Colour GetSecondColour() const { return hasLook_ ? ReadLook().secondColour : kWhiteFill; }
  Colour GetTextColour() const { return hasLook_ ? ReadLook().textColour : 0; } // 0: the default
  // The report writer's reference for the grid; not owned.
  const void* GetLink() const { return hasLook_ ? ReadLook().link : nullptr; }
  int GetFormatIndex() const { return hasLook_ ? ReadLook().formatIndex : 0; }
  // Template cell format 1..7 of the template writer; 0 none.
  int GetTemplateFormat() const { return hasLook_ ? ReadLook().templateFormat : 0; }
  void SetBackground(Colour colour);
  void SetSecondColour(Colour colour);
  void SetTextColour(Colour colour);
  void SetLink(const void* link);
  void SetFormatIndex(int formatIndex);
  void SetTemplateFormat(int templateFormat);

  // The number of look records held for all cells of the process.
  static std::size_t LookRecordCount();

 private:
  static constexpr Colour kWhiteFill = 0xFFFFFF;
  struct Look {
    Colour background = kWhiteFill;
    Colour secondColour = kWhiteFill;
    Colour textColour = 0;
    std::int16_t formatIndex = 0;
    std::int8_t templateFormat = 0;
    const void* link = nullptr;
  };
  // The cell's record (the defaults when it has none).
  Look ReadLook() const;
  // Stores the record as the cell's own.
  void WriteLook(const Look& look);
  // Releases the cell's record.
  void DropLook() noexcept;
  // Takes over the record of the cell moved from.
  void MoveLook(SheetCell& from) noexcept;
  struct LookRecords;
  static LookRecords& Records();
  // The record to change; none is made when the value is the default and there is none yet.
  template <typename Value>
  void SetLook(Value Look::*field, Value value, Value defaultValue) {
    if (!hasLook_ && value == defaultValue) return;
    Look look = ReadLook();
    look.*field = value;
    WriteLook(look);
  }

  SheetCell();
};

static_assert(sizeof(SheetCell) == 32,
              "cells are stored by the million: keep the small fields packed, the text in a pointer "
              "and the rare ones in the look records");

} // namespace vantrel::app
