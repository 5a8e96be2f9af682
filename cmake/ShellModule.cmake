# shell_module(NAME <target> [DEPS <targets...>])
#   One shared library per module folder: its sources are the *.cpp beside its CMakeLists.txt.
#   A folder with headers only is an interface target. Shared libraries keep every type registration that a module makes, even for classes that
#   are only ever created by name. Tests in tests/*.cpp become <target>_tests.
# shell_executable(NAME <target> [DEPS ...]) for apps and tools, sources likewise.
# shell_fuzz_target(NAME <target> SOURCE <file> CORPUS <dir> [DEPS ...])
#   A libFuzzer target in the fuzz build; elsewhere a driver that replays the corpus. Either way
#   CTest replays the corpus as the test <target>.corpus.

set(SHELL_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast
    -Woverloaded-virtual -Wimplicit-fallthrough -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports impossible overlaps inside std::string's inlined copies at -O3 (a known false
  # positive of -Wrestrict), and values inside std::optional as "maybe uninitialized" once
  # inlined through a tuple, which -Werror would turn into a broken release build.
  list(APPEND SHELL_WARNINGS -Wno-restrict -Wno-maybe-uninitialized)
endif()

set(SHELL_SANITIZE_EXCEPTIONS "")
if(SHELL_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
  # Clang 14 cannot lay out the function sanitizer's prologue data of coroutines once coverage
  # instrumentation is on ("Cannot represent a difference across sections"). The rest of the
  # undefined-behaviour checks stay.
  list(APPEND SHELL_SANITIZE_EXCEPTIONS -fno-sanitize=function)
endif()

function(shell_apply_options target)
  target_compile_options(${target} PRIVATE ${SHELL_WARNINGS})
  if(SHELL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=${SHELL_SANITIZE} -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined
                                             ${SHELL_SANITIZE_EXCEPTIONS})
    target_link_options(${target} PRIVATE -fsanitize=${SHELL_SANITIZE} ${SHELL_SANITIZE_EXCEPTIONS})
  endif()
  if(SHELL_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

function(shell_add_tests target)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT SHELL_BUILD_TESTS OR NOT test_sources)
    return()
  endif()
  add_executable(${target}_tests ${test_sources})
  target_link_libraries(${target}_tests PRIVATE ${target} GTest::gtest GTest::gmock GTest::gtest_main
                        ${ARGN})
  target_include_directories(${target}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${target}_tests PRIVATE
    SHELL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SHELL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  shell_apply_options(${target}_tests)
  gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

function(shell_module)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${ARG_NAME} SHARED ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    shell_apply_options(${ARG_NAME})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
  shell_add_tests(${ARG_NAME} ${ARG_TEST_DEPS})
endfunction()

function(shell_executable)
  cmake_parse_arguments(ARG "" "NAME;OUTPUT" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  if(ARG_OUTPUT)
    set_target_properties(${ARG_NAME} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT})
  endif()
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  shell_apply_options(${ARG_NAME})
endfunction()

function(shell_fuzz_target)
  cmake_parse_arguments(ARG "" "NAME;SOURCE;CORPUS" "DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCE})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS})
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  shell_apply_options(${ARG_NAME})
  if(SHELL_FUZZ)
    target_link_options(${ARG_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${ARG_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
  endif()
  if(SHELL_BUILD_TESTS AND SHELL_FUZZ)
    # -runs=0 runs each input of the corpus once instead of fuzzing from it.
    add_test(NAME ${ARG_NAME}.corpus COMMAND ${ARG_NAME} -runs=0 ${ARG_CORPUS})
  elseif(SHELL_BUILD_TESTS)
    add_test(NAME ${ARG_NAME}.corpus COMMAND ${ARG_NAME} ${ARG_CORPUS})
  endif()
endfunction()

# Every shared module library of the engine, framework and game layers, for the programs that
# read scenes, templates and records: those name types that any module registers.
function(shell_registering_modules out_var)
  set(modules "")
  foreach(layer engine framework game)
    file(GLOB module_lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*/CMakeLists.txt)
    list(SORT module_lists)
    foreach(list_file ${module_lists})
      get_filename_component(module_dir ${list_file} DIRECTORY)
      get_filename_component(module ${module_dir} NAME)
      if(TARGET ${layer}_${module})
        get_target_property(module_type ${layer}_${module} TYPE)
        if(module_type STREQUAL "SHARED_LIBRARY")
          list(APPEND modules ${layer}_${module})
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${modules} PARENT_SCOPE)
endfunction()
