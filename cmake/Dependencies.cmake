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

# Audio: decoding, output and offline mixing, and ALSA only to keep its device probe quiet.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
add_library(deps::sndfile ALIAS PkgConfig::SNDFILE)
add_library(deps::openal ALIAS PkgConfig::OPENAL)
add_library(deps::alsa ALIAS PkgConfig::ALSA)
