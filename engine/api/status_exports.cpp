// Version getters and the statistics error flag.
#include "engine/run_context.h"
#include "vantrel/engine_api.h"

namespace {
constexpr int kInterfaceMajor = 7;
constexpr int kInterfaceMinor = 0;
} // namespace

extern "C" {

VNT_API int GetMajor(void) { return kInterfaceMajor; }
VNT_API int GetMinor(void) { return kInterfaceMinor; }

// These three work on the shared context, so a status raised in a context of its own, as in
// CalcStat, does not show here. GetStatError reads the status without taking it.
VNT_API int ClearStatError(void) { return vantrel::TakeStatus(vantrel::SharedRunContext()); }
VNT_API int GetStatError(void) { return vantrel::GetStatus(vantrel::SharedRunContext()); }
VNT_API int SetStatError(int code) { return vantrel::SetStatus(vantrel::SharedRunContext(), code); }

} // extern "C"
