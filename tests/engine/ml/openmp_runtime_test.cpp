// The OpenMP runtime that serves the booster's parallel regions is chosen by the build
// (VANTREL_OPENMP_RUNTIME); XGBoost itself is built against GCC's. These checks fail when
// the dynamic linker's lookup order hands XGBoost's calls to the other runtime.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The file of the library the program's lookup order gives a versioned symbol to.
std::string LibraryServing(const char* symbol, const char* version) {
  void* entry = dlvsym(RTLD_DEFAULT, symbol, version);
  Dl_info info{};
  if (entry == nullptr || dladdr(entry, &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

TEST(OpenMpRuntime, TheChosenRuntimeServesTheEntryPointsXGBoostCalls) {
  // Entry points of each symbol version XGBoost imports (parallel regions, loop schedules,
  // barriers, thread counts): a region started by one runtime and scheduled by the other
  // would corrupt both, so every one must come from the chosen runtime.
  const struct {
    const char* symbol;
    const char* version;
  } kImported[] = {{"GOMP_parallel", "GOMP_4.0"},        {"GOMP_loop_nonmonotonic_dynamic_start", "GOMP_4.5"},
                   {"GOMP_loop_end_nowait", "GOMP_1.0"}, {"GOMP_barrier", "GOMP_1.0"},
                   {"omp_get_thread_limit", "OMP_3.0"},  {"omp_get_max_threads", "OMP_1.0"}};
  for (const auto& [symbol, version] : kImported) {
    const std::string library = LibraryServing(symbol, version);
    EXPECT_NE(library.find(VANTREL_OPENMP_RUNTIME_LIBRARY ".so"), std::string::npos)
        << symbol << "@" << version << " is served by " << (library.empty() ? "no library" : library);
  }
}

} // namespace
