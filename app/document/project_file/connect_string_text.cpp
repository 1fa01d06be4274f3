/*
 * Reads, strips and builds ODBC connect strings made of key=value pairs. SplitPairs does the
 * parsing for both GetConnectStringValue and RemoveConnectStringPasswords. QuotedValue and
 * Unbraced are inverse steps, so a file name or password written by BuildSqliteConnectString reads
 * back unchanged.
 */
#include "app/document/project_file/connect_string_text.h"

#include <vector>

#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

// The members are views into the caller's connect string and are valid only while that string
// lives. For "DSN = {a;b} ;" the key is DSN, rawValue is {a;b}, and text is everything before the
// last semicolon, blanks included.
struct ConnectPair {
  std::string_view key;
  std::string_view rawValue; // as written, braces included
  std::string_view text;     // the whole pair as written, without its ";"
};

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The closing brace of a braced value starting at `open`: the first "}" not doubled.
size_t ClosingBrace(std::string_view text, size_t open) {
  for (size_t at = open + 1; at < text.size(); ++at) {
    if (text[at] != '}') continue;
    if (at + 1 < text.size() && text[at + 1] == '}') {
      ++at;
      continue;
    }
    return at;
  }
  // Without a closing brace SplitPairs takes the rest of the string as the value.
  return std::string_view::npos;
}

std::string Unbraced(std::string_view value) {
  if (value.size() < 2 || value.front() != '{' || value.back() != '}') return std::string(value);
  std::string text;
  for (size_t at = 1; at + 1 < value.size(); ++at) {
    text += value[at];
    // A doubled brace is copied once, so {a}}b} gives a}b. The bound at + 2 keeps the final
    // closing brace from counting as the second of a pair.
    if (value[at] == '}' && at + 2 < value.size() && value[at + 1] == '}') ++at;
  }
  return text;
}

// The pairs after the "ODBC;" prefix; a pair without "=" has an empty value.
std::vector<ConnectPair> SplitPairs(std::string_view connect) {
  if (connect.size() >= 5 && platform::xml::NamesEqual(connect.substr(0, 5), kConnectPrefix)) {
    connect.remove_prefix(5);
  }
  std::vector<ConnectPair> pairs;
  size_t at = 0;
  while (at < connect.size()) {
    const size_t start = at;
    const size_t equals = connect.find('=', at);
    const size_t semicolon = connect.find(';', at);
    // A semicolon before the next equals sign means that this part has no value; without the test
    // it would take the equals sign of a later pair.
    if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
      const size_t end = semicolon == std::string_view::npos ? connect.size() : semicolon;
      pairs.push_back(
          {TrimBlanks(connect.substr(start, end - start)), {}, connect.substr(start, end - start)});
      at = end + 1;
      continue;
    }
    size_t valueStart = equals + 1;
    while (valueStart < connect.size() && connect[valueStart] == ' ') ++valueStart;
    size_t end = connect.find(';', valueStart);
    if (valueStart < connect.size() && connect[valueStart] == '{') {
      const size_t close = ClosingBrace(connect, valueStart);
      // The search starts at the closing brace so that semicolons inside the braces do not end the
      // pair.
      end = close == std::string_view::npos ? std::string_view::npos : connect.find(';', close);
    }
    if (end == std::string_view::npos) end = connect.size();
    pairs.push_back({TrimBlanks(connect.substr(start, equals - start)),
                     TrimBlanks(connect.substr(valueStart, end - valueStart)),
                     connect.substr(start, end - start)});
    at = end + 1;
  }
  return pairs;
}

bool IsPasswordKey(std::string_view key) {
  return platform::xml::NamesEqual(key, "PWD") || platform::xml::NamesEqual(key, "Password");
}

std::string QuotedValue(std::string_view value) {
  // Unbraced, these would be misread by SplitPairs: a semicolon ends the pair, a leading brace
  // starts a braced value, and outer blanks are trimmed. The value a;b} becomes {a;b}}}.
  const bool needsBraces = value.find_first_of(";{}") != std::string_view::npos ||
                           (!value.empty() && (value.front() == ' ' || value.back() == ' '));
  if (!needsBraces) return std::string(value);
  // Inside braces a "}" is written twice.
  std::string text = "{";
  for (const char c : value) {
    text += c;
    if (c == '}') text += '}';
  }
  return text + "}";
}

} // namespace

std::string GetConnectStringValue(std::string_view key, std::string_view connect) {
  for (const ConnectPair& pair : SplitPairs(connect)) {
    if (platform::xml::NamesEqual(pair.key, key)) return Unbraced(pair.rawValue);
  }
  return {};
}

std::string RemoveConnectStringPasswords(std::string_view connect) {
  const bool prefixed =
      connect.size() >= 5 && platform::xml::NamesEqual(connect.substr(0, 5), kConnectPrefix);
  // The prefix keeps the caller's spelling. Remaining pairs are copied as written and each gets a
  // semicolon, so ODBC;DSN=x;PWD=y becomes ODBC;DSN=x; with one added at the end if needed.
  std::string result = prefixed ? std::string(connect.substr(0, 5)) : std::string();
  for (const ConnectPair& pair : SplitPairs(connect)) {
    if (IsPasswordKey(pair.key) || pair.text.empty()) continue;
    result.append(pair.text).append(";");
  }
  return result;
}

std::string BuildSqliteConnectString(std::string_view databaseFile, std::string_view password) {
  std::string text = std::string(kConnectPrefix) + "Driver=" + kSqliteDriverName +
                     ";Database=" + QuotedValue(databaseFile) + ";";
  if (!password.empty()) text += "Password=" + QuotedValue(password) + ";";
  return text;
}

} // namespace vantrel::project_file
