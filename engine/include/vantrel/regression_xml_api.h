// XML regression requests and saved regression requests. C++ only (the regression record is
// a class); see xml_api.h for the forecast requests.
#pragma once

#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

// The data matrix of a saved regression request: nRows rows of nRowLen values in one
// zeroed block, row i at ppdRows[i]; row 0 holds the dependent series, of which the first
// nFirstRowLen values are meaningful. Throws std::bad_alloc when rows * rowLength values do
// not fit nTotal (an int) or memory; no rows (0 or fewer) give an empty record.
class VNT_API regdata {
 public:
  regdata(int rows, int rowLength, int firstRowLength);
  ~regdata();
  regdata(const regdata&) = delete;
  regdata& operator=(const regdata&) = delete;

  double** ppdRows = nullptr;
  int nTotal = 0;
  int nRowLen = 0;
  int nRows = 0;
  int nFirstRowLen = 0;
};

extern "C" {

// Runs the regression request file and writes the answer file atomically. Returns the
// status of the last regression run, VNT_XML_BAD_REQUEST for a request without a regression root or with
// an element lacking a required part or holding a count outside its range (the element's
// answer then carries nResult and szMessage, the cause), VNT_XML_NOT_WRITTEN when the answer
// file cannot be written.
VNT_API int DlkRegressionXMLFile(const char* requestPath, const char* answerPath);
// The same on a request text; VNT_XML_BUFFER_TOO_SMALL when the answer and its NUL do not fit bufferLength -
// 1 bytes (the buffer is then untouched).
VNT_API int DlkRegressionXMLMem(const char* request, char* answer, int bufferLength);
// Writes the series, settings, model (without results) and data as a regression request
// file. 1 written, 0 not written.
VNT_API int DlkSaveVTXMLDReg(const char* path, const tseries* series, const settingsex* settings, int holdout,
                             const dreg* model, const regdata* data);
}
