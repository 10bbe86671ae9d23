#pragma once
// VORN_ADDRESS_SANITIZER is defined when the build runs under AddressSanitizer: GCC
// says so with a macro of its own, clang only through __has_feature.

#if defined(__SANITIZE_ADDRESS__)
#define VORN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_ADDRESS_SANITIZER 1
#endif
#endif
