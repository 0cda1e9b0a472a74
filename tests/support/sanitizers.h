#pragma once
// Whether the tests run in the sanitizer build (-DKALVIRO_SANITIZE=ON), where
// AddressSanitizer's shadow memory and freed-block quarantine make memory
// figures mean nothing about the program itself.

namespace kalviro::testing {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kBuiltWithAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kBuiltWithAddressSanitizer = true;
#else
inline constexpr bool kBuiltWithAddressSanitizer = false;
#endif
#else
inline constexpr bool kBuiltWithAddressSanitizer = false;
#endif

}  // namespace kalviro::testing
