#include "platform/odbc/connect_string_pieces.h"

namespace vantrel::platform {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Reads a braced value starting at the "{" at pos; returns the value and moves pos past
// the closing brace (to the end when there is none).
std::string ReadBracedValue(std::string_view text, std::size_t& pos) {
  std::string value;
  ++pos;
  while (pos < text.size()) {
    if (text[pos] == '}') {
      if (pos + 1 < text.size() && text[pos + 1] == '}') {
        value += '}';
        pos += 2;
        continue;
      }
      ++pos;
      return value;
    }
    value += text[pos++];
  }
  return value;
}

} // namespace

std::vector<ConnectStringPiece> SplitConnectString(std::string_view text) {
  std::vector<ConnectStringPiece> pieces;
  std::size_t pos = 0;
  while (pos < text.size()) {
    ConnectStringPiece piece;
    const std::size_t stop = text.find_first_of("=;", pos);
    // A piece with no "=", or with "=" as its first character, is a bare key.
    if (stop == std::string_view::npos || text[stop] == ';' || stop == pos) {
      const std::size_t end = text.find(';', pos);
      piece.key = Trim(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
      pieces.push_back(std::move(piece));
      if (end == std::string_view::npos) break;
      pos = end + 1;
      continue;
    }
    piece.key = Trim(text.substr(pos, stop - pos));
    piece.hasValue = true;
    pos = stop + 1;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    std::size_t end;
    if (pos < text.size() && text[pos] == '{') {
      piece.value = ReadBracedValue(text, pos);
      end = text.find(';', pos);
      // Anything between the closing brace and the ";" stays part of the value.
      piece.value +=
          Trim(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    } else {
      end = text.find(';', pos);
      piece.value =
          Trim(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    }
    pieces.push_back(std::move(piece));
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return pieces;
}

} // namespace vantrel::platform
