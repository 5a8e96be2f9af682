# Every third-party library the tree uses, found once; all come from Debian packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)

find_package(Protobuf REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CLI11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

add_library(deps::lua ALIAS PkgConfig::LUA)
add_library(deps::sodium ALIAS PkgConfig::SODIUM)
add_library(deps::httplib ALIAS PkgConfig::HTTPLIB)
add_library(deps::zip ALIAS PkgConfig::LIBZIP)

# Frame pictures: PNG files, drawing and text, the window.
pkg_check_modules(SPNG REQUIRED IMPORTED_TARGET spng)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(deps::spng ALIAS PkgConfig::SPNG)
add_library(deps::cairo ALIAS PkgConfig::CAIRO)
add_library(deps::pangocairo ALIAS PkgConfig::PANGOCAIRO)
add_library(deps::sdl2 ALIAS PkgConfig::SDL2)

# The path finder's peer in the benchmarks only.
if(SHELL_BUILD_BENCH)
  find_package(Boost REQUIRED)
endif()

# Audio: decoding, output and offline mixing, and ALSA only to keep its device probe quiet.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
add_library(deps::sndfile ALIAS PkgConfig::SNDFILE)
add_library(deps::openal ALIAS PkgConfig::OPENAL)
add_library(deps::alsa ALIAS PkgConfig::ALSA)

# Physics: rigid bodies, colliders, the character controller and ray picks.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(deps::bullet ALIAS PkgConfig::BULLET)

# The linker for every program: statically linked test programs are large, and lld links them
# several times faster than the default linker.
find_program(SHELL_LLD ld.lld REQUIRED)

# Large records read at start-up (the manifest, the file lists) are parsed with simdjson.
find_package(simdjson REQUIRED)
add_library(deps::simdjson ALIAS simdjson::simdjson)
