/*
 * Message texts are found by id and their placeholders filled in. A positive id is first looked up
 * in the string resources, and the English table serves as the fallback; negative ids go straight
 * to the table. Format joins the lookup with FormatText, which does the replacing and can also be
 * given a text directly.
 */
#include "app/data/read_messages/read_messages.h"

#include <map>

#include "app/data/sheet/sheet_table.h"
#include "platform/strings/string_table.h"

namespace vantrel::app::datamsg {

namespace {

// Arguments fill "%s" in the order they are passed, so rewording a text so that two "%s" change
// places also means changing its callers; "%1" and "%2" can move freely. A new id needs an entry
// here, or it has no text when the resources lack it.
const std::map<int, std::string>& EnglishTexts() {
  static const std::map<int, std::string> texts = {
      {kTableMissing, "Database table %s does not exist."},
      {kEndWithoutGroup, "%1: _END found without a matching _GROUP=."},
      {kGroupNotClosed, "%1: a _GROUP= is not closed by an _END."},
      {kDifferentPeriodicities, "The file or ODBC table %1 contains variables with different periodicities."},
      {kCannotOpenForReading, "An error occurred while opening file %1 for reading."},
      {kCannotOpenSource, "The file or table %1 cannot be opened."},
      {kInvalidNameChanged, "The invalid variable name %1 was changed to %2."},
      {kFileDifferentPeriodicities, "File %1 contains variables with different periodicities."},
      {kCalendarInvalid, "The calendar information in file or ODBC table %s is invalid."},
      {kDuplicateEntries, "Item %s has duplicate entries in %s."},
      {kInvalidDate, "The date %s is invalid in cell %s."},
      {kFieldNotFound, "Field %s was not found in file %s."},
      {kBlankAttributeCell, "A blank cell was found while reading attributes."},
      {kAccessDenied, "Access to %1 was denied by the system.\nIs another application using the file?"},
      {kWordCell, "Cell"},
      {kWordRow, "Row"},
      {kHeadingSource, "Source"},
      {kValueTruncated, "An input data value of %s was truncated to zero."},
      {kNamesReplaced, "Items with invalid characters in their names were given new names."},
      {kModifiersIgnored, "Modifiers given in the file for item %s will be ignored."},
      {kOldModifiers,
       "Version 4 modifiers given in the file, such as \\EVENT=, \\TOPDOWN or \\INDEXES, are "
       "not supported and will be ignored."},
      {kMergeConflict, "%s has duplicate entries in %s."},
      {kDataFormatInvalid, "The data format is invalid. Please see the manual for the input layout."},
      {kSeveralStarts, "Several values for the starting year or starting period were found in %s."},
      {kValueNotNumber,
       "The value %s of %s is not a number between -3.4E+38 and 3.4E+38; it is read as a missing value."},
      {kCalendarValueOutOfRange, "%s is %s; it must lie between %s and %s."},
      {kQuoteNotClosed,
       "A quote in row %s of %s is not closed, so the rest of the row was read as one field: %s"},
      {kNoValueColumns, "File or ODBC table %s has no value columns after the calendar columns."},
      {kCellNotReadable, "Cell %s of %s holds %s, which is not a number; it is read as a missing value."},
      {kFormulaNotComputed,
       "Cell %s of %s holds the formula %s, whose value was never computed; it is read as a missing value."},
      {kWorkbookNotRead, "The workbook %s cannot be read: %s."},
  };
  return texts;
}

} // namespace

std::string Text(int id) {
  if (id > 0) {
    if (auto text = platform::LoadResourceString(id)) return *text;
  }
  // An id without an entry yields an empty text rather than an error, and Format then returns an
  // empty string too.
  const auto found = EnglishTexts().find(id);
  return found == EnglishTexts().end() ? std::string() : found->second;
}

// Row and column count from zero here and from one in the cell reference: row 2, column 5 is
// passed on as 3 and 6, which is F3. Both texts take cell, file and written content in this order,
// so one argument list serves either id.
std::string UnreadableCellText(int row, int column, const std::string& written, bool formula,
                               const std::string& fileName) {
  return Format(formula ? kFormulaNotComputed : kCellNotReadable,
                {FormatCellReference(row + 1, column + 1), fileName, written});
}

// The format is read once from left to right and inserted arguments are not scanned again, so a
// percent sign inside a file name or cell value stays as written.
std::string FormatText(const std::string& format, const std::vector<std::string>& arguments) {
  std::string text;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A percent sign at the very end has no marker after it and is copied; the test also keeps the
    // read of the next character inside the text.
    if (c != '%' || i + 1 >= format.size()) {
      text += c;
      continue;
    }
    const char marker = format[i + 1];
    if (marker == '%') {
      text += '%';
    } else if (marker == 's' || marker == 'd') {
      if (next < arguments.size()) text += arguments[next];
      ++next;
    } else if (marker >= '1' && marker <= '9') {
      // Numbered markers leave the "%s" counter alone, so "%1 %s" uses the first argument twice.
      // One digit is read: "%12" is the first argument followed by "2".
      const auto index = static_cast<size_t>(marker - '1');
      if (index < arguments.size()) text += arguments[index];
    } else {
      // For an unknown marker just the percent sign is copied. The continue skips the extra step
      // below, so the next character is handled in its own turn and "5% of" comes out unchanged.
      text += c;
      continue;
    }
    ++i;
  }
  return text;
}

std::string Format(int id, const std::vector<std::string>& arguments) {
  return FormatText(Text(id), arguments);
}

} // namespace vantrel::app::datamsg
