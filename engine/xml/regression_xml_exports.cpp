// The exported XML regression entry points and the regression data record.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/api/export_guard.h"
#include "engine/xml/record_xml.h"
#include "engine/xml/regression_request.h"
#include "engine/xml/xml_answers.h"
#include "engine/xml/xml_values.h"
#include "platform/xml/xml_document.h"
#include "vantrel/regression_xml_api.h"
#include "vantrel/status_codes.h"

// Allocates one contiguous zeroed block plus a table of row pointers into it. With 3 rows of 132
// values, nTotal is 396 and ppdRows[1] points at block + 132.
regdata::regdata(int rows, int rowLength, int firstRowLength)
    : nRowLen(rowLength), nRows(rows), nFirstRowLen(firstRowLength) {
  if (rows <= 0 || rowLength < 0) {
    nRows = 0;
    return;
  }
  // The size in a wide type: rows * rowLength may not fit nTotal, nor the block memory.
  const long long total = static_cast<long long>(rows) * rowLength;
  // Counts at least one cell per row, because calloc may return null for a zero size and that
  // would be taken for exhausted memory below.
  const long long cells = static_cast<long long>(rows) * std::max(rowLength, 1);
  // Checked before allocating: 50,000 rows of 50,000 values make 2,500,000,000, more than an int
  // nTotal can hold, and throw here.
  if (total > INT_MAX || static_cast<unsigned long long>(cells) > SIZE_MAX / sizeof(double)) {
    throw std::bad_alloc();
  }
  nTotal = static_cast<int>(total);
  ppdRows = static_cast<double**>(std::calloc(static_cast<std::size_t>(rows), sizeof(double*)));
  auto* block = static_cast<double*>(std::calloc(static_cast<std::size_t>(cells), sizeof(double)));
  // One of the two allocations may have succeeded. The destructor does not run for an object whose
  // constructor throws, so both are released here; free accepts null.
  if (ppdRows == nullptr || block == nullptr) {
    std::free(ppdRows);
    std::free(block);
    throw std::bad_alloc();
  }
  for (int i = 0; i < rows; ++i)
    ppdRows[i] = block + static_cast<std::size_t>(i) * static_cast<std::size_t>(rowLength);
}

regdata::~regdata() {
  // The first row pointer is the start of the whole block, so it must be read and freed before the
  // table that holds it.
  if (ppdRows != nullptr) std::free(ppdRows[0]);
  std::free(ppdRows);
}

namespace {

vantrel::xml::DocumentRunner RegressionRunner() {
  return [](const pugi::xml_document& in, pugi::xml_document& out) {
    return vantrel::xml::RunRegressionDocument(in, out);
  };
}

} // namespace

extern "C" {

VNT_API int DlkRegressionXMLFile(const char* requestPath, const char* answerPath) {
  return vantrel::GuardedEntry([&] {
    pugi::xml_document request;
    // A request that cannot be loaded returns before anything runs. A null answerPath is not
    // tested here: AnswerFile reports it after the run.
    if (requestPath == nullptr || !vantrel::platform::xml::LoadFile(request, requestPath)) {
      return static_cast<int>(VNT_XML_BAD_REQUEST);
    }
    return vantrel::xml::AnswerFile(request, answerPath, RegressionRunner());
  });
}

VNT_API int DlkRegressionXMLMem(const char* request, char* answer, int bufferLength) {
  return vantrel::GuardedEntry([&] {
    pugi::xml_document document;
    if (request == nullptr || !vantrel::platform::xml::ParseText(document, request)) {
      return static_cast<int>(VNT_XML_BAD_REQUEST);
    }
    return vantrel::xml::AnswerText(document, answer, bufferLength, RegressionRunner());
  });
}

// Saves the inputs of a regression as a request document with a single regression root, the form
// RunRegressionDocument accepts. Returns 1 when the file was written and 0 otherwise.
VNT_API int DlkSaveVTXMLDReg(const char* path, const tseries* series, const settingsex* settings, int holdout,
                             const dreg* model, const regdata* data) {
  const int written = vantrel::GuardedEntry([&] {
    if (path == nullptr || series == nullptr || settings == nullptr || model == nullptr || data == nullptr ||
        holdout < 0) {
      return 0;
    }
    using namespace vantrel::xml;
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    pugi::xml_node regression = document.append_child("regression");
    tseries inputs = *series; // only the inputs are written
    // Clears the output pointers in the local copy alone; the caller's series keeps its arrays.
    inputs.pfPoint = inputs.pfUpper = inputs.pfLower = inputs.pfStock = nullptr;
    WriteSeries(regression, inputs, SeriesWriteOptions{holdout, false, false, false, false});
    WriteSettings(regression, *settings, holdout);
    // Without results or echoes, the element carries just the counts, regressor settings, lags and
    // calendar periods.
    WriteDynamic(regression, *model, false, nullptr, false);
    pugi::xml_node variables = regression.append_child("variables");
    for (int i = 0; i < data->nRows && data->ppdRows != nullptr; ++i) {
      // The first row may have its own length, but never more than the row stride: with nRowLen
      // 132, an nFirstRowLen of 120 writes 120 values and one of 140 writes 132.
      const int count = std::clamp(i == 0 ? data->nFirstRowLen : data->nRowLen, 0, data->nRowLen);
      pugi::xml_node variable = variables.append_child("variable");
      AddInt(variable, "nLen", count);
      AddValues(variable, data->ppdRows[i], count);
    }
    return vantrel::platform::xml::SaveFile(document, path, vantrel::platform::xml::FileEncoding::Utf8) ? 1
                                                                                                        : 0;
  });
  // Folds any other value coming out of the guarded call into 0, so callers see just 1 or 0.
  return written == 1 ? 1 : 0;
}

} // extern "C"
