// The ordinals of the library's C exports. Callers on the original platform imported some
// entry points by number; the table keeps those numbers as part of the interface, and a
// test resolves every name in the built library.
#pragma once

#include <span>
#include <string_view>

namespace vantrel {

struct ExportOrdinal {
  int ordinal;
  std::string_view name;
};

std::span<const ExportOrdinal> ExportOrdinals();

} // namespace vantrel
