// Editing the modifier part of a script line (a line of the item language such as
// "ITEM \EXPERT \OUTLIER=DETECT"): a modifier is a backslash followed by its keyword.
// A blank is the character U+0020 only.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::app {

// The run of blanks at the start of the line (the line's indentation).
std::string GetLeadingBlanks(std::string_view line);
// Appends one blank unless the text is empty or already ends with one.
void EnsureTrailingBlank(std::string& text);
// True when the text, trimmed of white space, and the prefix are not empty and the trimmed
// text begins with the prefix, ignoring case.
bool TrimmedStartsWithNoCase(std::string_view text, std::string_view prefix);
// Prefixes one backslash unless the text is empty or already starts with one.
void EnsureLeadingBackslash(std::string& text);
// True when the line contains the modifier (the name with a leading backslash), ignoring case.
bool ContainsModifier(std::string_view line, std::string name);
// Cuts the first occurrence of the modifier (ignoring case) out of the line exactly; the
// characters around it stay. True when one was found.
bool RemoveModifier(std::string& line, std::string name);
// Removes every occurrence of `sought` (case-sensitive) together with the one character in
// front of it (the blank before a modifier); returns the number removed.
int RemoveAllOccurrences(std::string& text, std::string_view sought);

// White space as the script language and the text files know it: blank, tab, line feed,
// vertical tab, form feed and carriage return.
bool IsWhiteSpace(char c);
std::string_view TrimWhiteSpace(std::string_view text);
std::string_view TrimTrailingWhiteSpace(std::string_view text);

} // namespace vantrel::app
