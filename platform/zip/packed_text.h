// Texts kept deflated in memory: a large text that is seldom read (a trained model's dump,
// say) costs a fraction of its size until it is needed again. Plain zlib streams, nothing
// that is ever written to a file.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::platform {

// The text deflated at zlib's default level. The texts are kept by the thousand for as long
// as the project is open: a trained model's dump comes out a fifth smaller than at the fastest
// level, for about 0.2 ms more of a 28 KB dump.
std::string DeflateText(std::string_view text);

// The text DeflateText made of `packed`, which inflates to exactly `size` bytes; throws
// std::runtime_error when `packed` is not such a stream.
std::string InflateText(std::string_view packed, std::size_t size);

} // namespace vantrel::platform
