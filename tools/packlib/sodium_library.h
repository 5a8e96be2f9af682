#pragma once
// Internal: libsodium must be initialised once before its random numbers and signatures are
// used; every entry point of the library calls Ready first.

#include <sodium.h>

#include <cstdlib>

namespace Pack {

class SodiumLibrary {
 public:
  static void Ready() {
    [[maybe_unused]] static const bool ready = [] {
      if (sodium_init() < 0) std::abort();  // no usable random source: nothing here can work
      return true;
    }();
  }
};

}  // namespace Pack
