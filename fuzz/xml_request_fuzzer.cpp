// Feeds arbitrary bytes to the XML forecast request reader and runner through the memory
// entry point: no input may crash, overflow or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vantrel/xml_api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string request(reinterpret_cast<const char*>(data), size);
  std::vector<char> answer(1 << 16);
  DlkForecastXMLMem(request.c_str(), answer.data(), static_cast<int>(answer.size()), 0);
  return 0;
}
