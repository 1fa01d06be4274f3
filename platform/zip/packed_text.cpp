/*
 * Packs and unpacks texts with zlib's one-call functions, the caller keeping the original size
 * because the stream does not record it.
 */
#include "platform/zip/packed_text.h"

#include <zlib.h>

#include <stdexcept>

namespace vantrel::platform {

std::string DeflateText(std::string_view text) {
  // The bound covers the worst case, so one call is enough; `length` goes in as the room and comes
  // back as the bytes used.
  uLongf length = compressBound(static_cast<uLong>(text.size()));
  std::string packed(length, '\0');
  const int status =
      compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION);
  if (status != Z_OK)
    throw std::runtime_error("a text could not be deflated (zlib status " + std::to_string(status) + ")");
  packed.resize(length);
  packed.shrink_to_fit();
  return packed;
}

std::string InflateText(std::string_view packed, std::size_t size) {
  if (size == 0) return {};
  std::string text(size, '\0');
  uLongf length = static_cast<uLongf>(size);
  const int status =
      uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                 reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size()));
  // A stream shorter than expected still gives Z_OK: 8 bytes where 10 were asked for show only in
  // `length`.
  if (status != Z_OK || length != size)
    throw std::runtime_error("a deflated text is damaged (zlib status " + std::to_string(status) + ")");
  return text;
}

} // namespace vantrel::platform
