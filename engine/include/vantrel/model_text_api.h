/* Model-specification texts: each function writes the short text of a fitted model record,
 * such as "ARIMA(1,1,1)*(0,1,1)" or "SMA(3)", into the caller's buffer of length characters
 * (cut to length - 1 characters and NUL-terminated) and returns the buffer. Numbers are
 * written with '.' whatever the process locale. */
#ifndef VANTREL_MODEL_TEXT_API_H
#define VANTREL_MODEL_TEXT_API_H

#include "vantrel/model_records.h"
#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

#ifdef __cplusplus
class MACHLEARNSET;
extern "C" {
#else
#include <stdbool.h>
typedef struct MACHLEARNSET MACHLEARNSET;
#endif

/* Trend and seasonal letters (a third letter for the extended seasonality with
 * addExtended; extendedAsMain shows the extended seasonality as the seasonal part), "-CL"
 * for a constant level, then the weights of the form and the damping, e.g. "DM(0.2,...)". */
VNT_API char* GetModelSpecExSm(char* buffer, int length, const exsm* model, bool addExtended,
                               bool extendedAsMain);
/* "ARIMA(p,d,q)", followed by "*(sp,sd,sq)" when a seasonal order is not 0. */
VNT_API char* GetModelSpecBoxJ(char* buffer, int length, const boxj* model);
/* "SMA(n)". */
VNT_API char* GetModelSpecSMAv(char* buffer, int length, const _sma* model);
/* "Poisson " or "NegBin " followed by the smoothing text of the model of the mean. */
VNT_API char* GetModelSpecDisc(char* buffer, int length, const _dscr* model);
/* "INTER(mean interval,mean size)". */
VNT_API char* GetModelSpecCrost(char* buffer, int length, const crostonstats* model);
/* The simple method of the settings: "FIXED(v)", "SALYP(v)", "SALYI(v)", "SALY", "SALYDP",
 * "SALYDI". */
VNT_API char* GetModelSpecVSim(char* buffer, int length, const settingsex* settings);
/* "BASS" before a fit, else "BASS(p,q,m)". */
VNT_API char* GetModelSpecBass(char* buffer, int length, const BASSDIFF* model);
/* "ANALOG(scale total,total,periods)", "NA" for a total not given. */
VNT_API char* GetModelSpecByAnalogy(char* buffer, int length, const BYANLG* model);
/* "LINE", "QUAD", "EXPO", "GROW"; the empty text for any other curve code. */
VNT_API char* GetModelSpecCFit(char* buffer, int length, const curvefitting* model);
/* "ML(depth,rounds)"; the whole buffer is zeroed first. */
VNT_API char* GetModelSpecML(char* buffer, int length, const MACHLEARNSET* set);

#ifdef __cplusplus
}
#endif

#endif
