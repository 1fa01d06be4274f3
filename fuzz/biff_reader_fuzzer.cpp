// libFuzzer target: the .xls reader on arbitrary bytes, as a compound file or a plain BIFF
// stream (whichever the bytes are). It must return, never crash, hang or allocate without
// bound.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/data/excel/xls_file.h"
#include "platform/ui_services/user_prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  vantrel::platform::LoggingUserPrompt quiet([](std::string_view) {});
  vantrel::app::CSheetTable table;
  vantrel::app::XlsFile file(quiet);
  file.fileBaseName = "fuzz";
  file.table = &table;
  file.OpenBytes(std::span<const std::uint8_t>(data, size));
  return 0;
}
