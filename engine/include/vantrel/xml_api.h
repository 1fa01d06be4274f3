/* XML requests: forecasts of the series in an XML request document, from a file or from
 * memory, answered with the same structure enriched by the results; saving a series and its
 * settings as a request file and reading a saved answer back. Paths are UTF-8. */
#ifndef VANTREL_XML_API_H
#define VANTREL_XML_API_H

#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Runs the request file and writes the answer file (UTF-8 with byte-order mark), replacing
 * it atomically. Returns the status of the last forecast run, VNT_XML_BAD_REQUEST for a request without a
 * forecast root or with an element lacking a required part or holding a count outside its
 * range (no answer file is written without a root), VNT_XML_NOT_WRITTEN when the answer file
 * cannot be written. A refused element's answer carries nResult (VNT_XML_BAD_REQUEST) and
 * szMessage, the cause ("series: nPpc 1000000 is outside 1 to 10000"). */
VNT_API int DlkForecastXMLFile(const char* requestPath, const char* answerPath, int useMachineLearning);
/* DlkForecastXMLFile(*requestPath, *answerPath, 0). */
VNT_API int DlkForecastXMLFileByRef(char** requestPath, char** answerPath);
/* The same on a NUL-terminated request text; the answer text and its NUL go to the buffer
 * when they fit in bufferLength - 1 bytes, else VNT_XML_BUFFER_TOO_SMALL and the buffer is untouched. */
VNT_API int DlkForecastXMLMem(const char* request, char* answer, int bufferLength, int useMachineLearning);
/* DlkForecastXMLMem(*request, *answer, bufferLength, 0). */
VNT_API int DlkForecastXMLMemByRef(char** request, char** answer, int bufferLength);
/* Writes the series (history with holdout values) and settings as a forecast request file.
 * 1 written, 0 not written. */
VNT_API int DlkSaveVTXML(const char* path, const tseries* series, const settingsex* settings, int holdout);
/* Reads the point forecasts, limits and safety stocks of a saved forecast answer into the
 * series arrays that are given, and the family used into the settings. Records are left
 * unchanged when the file cannot be read. Returns 1. */
VNT_API int DlkReadVTXML(const char* path, tseries* series, settingsex* settings);

#ifdef __cplusplus
}
#endif

#endif
