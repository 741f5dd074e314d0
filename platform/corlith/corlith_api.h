#pragma once
// Export markers of libcorlith.so, which is built with hidden visibility.

#ifdef __cplusplus
/// A C function of the support library's interface.
#define CORLITH_API extern "C" __attribute__((visibility("default")))
#else
#define CORLITH_API __attribute__((visibility("default")))
#endif

/// A C++ class or function of ours that tests and sibling libraries call.
#define CORLITH_EXPORT __attribute__((visibility("default")))
