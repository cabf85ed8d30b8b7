#pragma once
// Emscripten's C++ library (LLVM 14) has no std::jthread, and the WebAssembly build has no
// threads (they would need a page served with cross-origin isolation). The terminal tool only
// starts workers that take jobs from a shared counter and are joined when destroyed: here each
// one does its share at once, so the results are the same, one job after another.
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 18000 && !defined(__EMSCRIPTEN_PTHREADS__)
namespace std {
class jthread {
public:
    template <class F> explicit jthread(F&& f) { std::forward<F>(f)(); }
};
} // namespace std
#endif
