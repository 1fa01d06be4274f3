// Texts kept deflated in memory: a large text that is seldom read (a trained model's dump,
// say) costs a fraction of its size until it is needed again. Plain zlib streams, nothing
// that is ever written to a file.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform {

// The text deflated at zlib's fastest level.
std::string DeflateText(std::string_view text);

// The text DeflateText made of `packed`, which inflates to exactly `size` bytes; throws
// std::runtime_error when `packed` is not such a stream.
std::string InflateText(std::string_view packed, std::size_t size);

} // namespace vantrel::platform
