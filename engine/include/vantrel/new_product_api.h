/* Curve-fit and new-product entry points of the engine library. The caller owns every
 * record; outputs are written in place. */
#ifndef VANTREL_NEW_PRODUCT_API_H
#define VANTREL_NEW_PRODUCT_API_H

#include "vantrel/model_records.h"
#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Fits the curve of the record on the calling thread's shared context (with what
 * DlkForecastExtension attached), then detaches it; settings->dPow receives the power used.
 * VNT_INVALID_WEIGHT for a history weight at or below 0. */
VNT_API int DlkCurveFit(tseries* series, stdstat* stats, settingsex* settings, curvefitting* curve);
/* Forecast by analogy (settings->iModelFamily 16) or Bass diffusion (17), with rolling
 * evaluation over *rollCount entries and outlier passes when settings->eLogic is set and
 * series->pfYCorrected is given. analogy, bass, rolling and rollCount may be null. VNT_TOO_FEW_FOR_METHOD for
 * a rolling count without history. */
VNT_API int DlkForecastNewProduct(tseries* series, stdstat* stats, settingsex* settings, BYANLG* analogy,
                                  BASSDIFF* bass, rollstat* rolling, int* rollCount);

#ifdef __cplusplus
}
#endif

#endif
