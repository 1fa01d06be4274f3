// Reading JSON item objects out of a text: the complete objects at the outermost level
// (whatever lies between them - line breaks, commas, an enclosing array's brackets - is
// ignored), each parsed on its own with a nesting limit.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel::app {

inline constexpr int kJsonMaxNesting = 10;
// A larger input document is refused before it is read.
inline constexpr std::size_t kJsonMaxDocumentBytes = std::size_t{512} << 20;

// The complete objects of the text from its first "{" on: braces counted outside strings,
// backslash escapes honoured. Each view lies inside the text.
std::vector<std::string_view> SplitJsonObjects(std::string_view text);
// The deepest nesting of objects and arrays in the text (strings skipped).
int JsonNestingDepth(std::string_view text);
// The text as one JSON object; nullopt when it is not valid JSON, not an object, or nests
// deeper than the limit.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text, int maxNesting = kJsonMaxNesting);

} // namespace vantrel::app
