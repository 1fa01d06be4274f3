// Feeds arbitrary bytes to the XML request readers and runners through the memory entry
// points: no input may crash, overflow or leak. The first byte chooses forecast (even) or
// regression (odd) requests; the rest is the request text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vantrel/regression_xml_api.h"
#include "vantrel/xml_api.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string request(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<char> answer(1 << 16);
  const int capacity = static_cast<int>(answer.size());
  if (data[0] % 2 == 0) {
    DlkForecastXMLMem(request.c_str(), answer.data(), capacity, 0);
  } else {
    DlkRegressionXMLMem(request.c_str(), answer.data(), capacity);
  }
  return 0;
}
