// Regression entry points of the engine library and the plain-function statistics of single
// coefficients. C++ only (the regression record is a class).
//
// The regression data block holds nBeta + nRho + 1 columns one after the other, each
// nLen + nHorizon long: column 0 the dependent series transformed with settings->dPow, then
// the regressors in the order of dBeta (with their horizon values), then nRho work columns.
// A missing record or data block gives VNT_STATS_INVALID_INPUT, as for the forecast entry points.
#pragma once

#include "vantrel/model_records.h"
#include "vantrel/regression_records.h"
#include "vantrel/series_records.h"
#include "vantrel/vnt_api.h"

extern "C" {

// Fits the dynamic regression on the calling thread's shared context (with what
// DlkForecastExtension attached), then detaches it.
VNT_API int DlkRegression(tseries* series, stdstat* stats, settingsex* settings, dreg* model, double* data);
// The full regression: rolling evaluation with *rollCount entries of rolling (both may be
// null), outlier passes when settings->eLogic is set and series->pfYCorrected is given. With
// eLogic 2 column 0 keeps the corrected values; with eLogic 1 it is put back.
VNT_API int DlkRegressionEx(tseries* series, stdstat* stats, settingsex* settings, dreg* model, double* data,
                            int* rollCount, rollstat* rolling);
// Searches the dependent and error lags of the model whose columns the block holds, each
// nLen + max(nHorizon, 2h) long (h = *holdout, 0 when null), and writes the best model's
// outputs, statistics and record back. VNT_TOO_FEW_FOR_MODEL for fewer than two history values or a horizon
// shorter than the holdout.
VNT_API int DlkAutoRegressionEx(tseries* series, stdstat* stats, settingsex* settings, dreg* model,
                                double* data, int* holdout);

// The dreg getters as plain functions; -999999 for a null record or an index out of range.
VNT_API double DlkGetTStatBeta(const dreg* model, int i);
VNT_API double DlkGetTProbBeta(const dreg* model, int i);
VNT_API double DlkGetPStatBeta(const dreg* model, int i);
VNT_API double DlkGetNormErrorBeta(const dreg* model, int i);
VNT_API double DlkGetElastBeta(const dreg* model, int i);
VNT_API double DlkGetElastMeanBeta(const dreg* model, int i);
VNT_API double DlkGetTStatRho(const dreg* model, int i);
VNT_API double DlkGetTProbRho(const dreg* model, int i);
VNT_API double DlkGetPStatRho(const dreg* model, int i);
// Always -1: no normalised error or elasticity is defined for an error term.
VNT_API double DlkGetNormErrorRho(const dreg* model, int i);
VNT_API double DlkGetElastRho(const dreg* model, int i);

// t probability cumf(t^2, 1, n - parameters) of curve parameter i, t = dTheta / dSigma
// (0 when the standard error is 1e-25 or less); GetTStat gives that t.
VNT_API double GetTProb(const curvefitting* curve, int n, int i);
VNT_API double GetTStat(const curvefitting* curve, int i);
// The same for ARIMA coefficients; the degrees of freedom are n less the model's
// coefficient count (constant included).
VNT_API double GetTProbA(const boxj* model, int n, int i);
VNT_API double GetTProbB(const boxj* model, int n, int i);
VNT_API double GetTProbSA(const boxj* model, int n, int i);
VNT_API double GetTProbSB(const boxj* model, int n, int i);
VNT_API double GetTProbC(const boxj* model, int n);

} // extern "C"
