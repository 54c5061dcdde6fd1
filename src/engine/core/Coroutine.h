#pragma once

// The standard coroutine names, wherever the standard library keeps them. The browser build's
// library (libc++ 13) has them only in <experimental/coroutine>, the place its compiler also looks
// for them; elsewhere <coroutine> holds them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
