/* The plain C interface of the engine library libVantrel.so.
 *
 * Every record passed by pointer is owned by the caller: the engine writes into it during
 * the call and keeps no pointer to it afterwards. Functions return an int status
 * (status_codes.h) unless stated otherwise. */
#ifndef VANTREL_ENGINE_API_H
#define VANTREL_ENGINE_API_H

#include "vantrel/status_codes.h"
#include "vantrel/vnt_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Interface version of the engine: 7 and 0. */
VNT_API int GetMajor(void);
VNT_API int GetMinor(void);

/* The statistics error flag: the status of the calling thread's shared run context. The
 * exported statistics functions raise their failure codes into it. Each thread has its
 * own flag, so a clear-run-read sequence on one thread is never disturbed by another. */
VNT_API int ClearStatError(void); /* returns the flag before the call; the flag becomes 2048 */
VNT_API int GetStatError(void);
VNT_API int SetStatError(int code); /* returns code, which the flag now holds */

#ifdef __cplusplus
}
#endif

#endif
