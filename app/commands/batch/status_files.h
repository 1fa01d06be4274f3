// The two status files a scheduler reads after a batch run: the batch log, one byte ("1"
// success, "0" failure), and the ready file, present only after a successful run.
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vantrel {

// The two status files of a batch run in the folder: "<title>.log"/"<title>.RDY" when the
// project title names them, else "VntU.log"/"OUTPUT.RDY".
struct BatchStatusFiles {
  std::string log;
  std::string ready;
};
BatchStatusFiles GetBatchStatusFiles(std::string folder, bool useProjectTitle, const std::string& title);
// Exactly one byte, "0" or "1", no line end, replacing the file whole. The system error
// when the file cannot be written, else empty.
std::error_code WriteBatchLogFile(const std::string& path, bool failed);
// An empty file; the system error when it cannot be written, else empty.
std::error_code WriteReadyFile(const std::string& path);
// The folders a batch run will write to, checked before it does any work, so that a run
// that cannot write its outputs or status files fails before it reads, forecasts and saves:
// "Error - unable to create or access folder %s" naming the first that is no existing
// folder, else nullopt. An empty entry (no folder named) is not checked.
std::optional<std::string> FindUnusableRunFolder(const std::vector<std::string>& folders);

} // namespace vantrel
