#include "app/document/document/graph_series_style.h"

#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// String ids of the standard series names: codes 0 to 16, then a few further codes.
constexpr std::array<int, 17> kFirstNameIds = {33537, 33496, 33536, 33395, 33500, 34206, 34238, 34239, 34240,
                                               34241, 34597, 33772, 33346, 37306, 33464, 33832, 33668};

int StandardNameId(int code) {
  if (code >= 0 && code < static_cast<int>(kFirstNameIds.size()))
    return kFirstNameIds[static_cast<size_t>(code)];
  switch (code) {
    case 31:
      return 33803;
    case 32:
      return 33552;
    case 36:
      return 33497;
    case 45:
      return 33328;
    default:
      return 0;
  }
}

int StandardDescriptionId(int code) {
  switch (code) {
    case 6:
    case 8:
      return 33582;
    case 7:
    case 9:
      return 33815;
    case 3:
      return 33396;
    case 14:
      return 33463;
    case 16:
      return 33667;
    case 47:
      return 36644;
    case 48:
      return 33406;
    case 50:
      return 34588;
    default:
      return 0;
  }
}

// The text of the id; empty when the id is 0 or the string tables lack it.
std::string StandardText(int id) { return id == 0 ? std::string() : platform::GetResourceString(id); }

} // namespace

void CSeriesStyle::LoadStandardTexts() {
  if (std::string name = StandardText(StandardNameId(type)); !name.empty()) Name = std::move(name);
  std::string description = StandardText(StandardDescriptionId(type));
  Description = description.empty() ? Name : std::move(description);
}

} // namespace vantrel
