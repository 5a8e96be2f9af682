# shell_module(NAME <target> [DEPS <targets...>] [TEST_DEPS <targets...>])
#   One static library per module folder: its sources are the *.cpp beside its CMakeLists.txt.
#   A folder with headers only is an interface target. The build writes the module's
#   RegisterTypes() from the registrations in its sources (shell_add_registrations). Tests in
#   tests/*.cpp become <target>_tests, whose main registers the types of the modules it links.
# shell_executable(NAME <target> [DEPS ...]) for apps and tools, sources likewise; its main calls
#   the RegisterTypes() of the layers it links (engine/engine_types.h and the like).
# shell_layer(<layer> <namespace>) the layer's list: <layer>_types, whose RegisterTypes() in
#   <namespace> registers the types of every module of the layer.
# shell_fuzz_target(NAME <target> SOURCE <file> CORPUS <dir> [DEPS ...])
#   A libFuzzer target in the fuzz build; elsewhere a driver that replays the corpus. Either way
#   CTest replays the corpus as the test <target>.corpus, after registering the types of DEPS.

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
  # Programs link their modules statically, so each carries the debug information of all it
  # links: it is stored compressed.
  target_link_options(${target} PRIVATE -fuse-ld=lld
                      $<$<NOT:$<CONFIG:Release>>:LINKER:--compress-debug-sections=zlib>)
  if(SHELL_SANITIZE MATCHES "address")
    # The sanitizers' data beside every check is a third of a large test program; a
    # position-dependent program need not carry as much again in run-time relocations for it.
    target_link_options(${target} PRIVATE $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
  endif()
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

# The namespace of a module's RegisterTypes(): engine_scene gives Engine::SceneModule.
function(shell_types_namespace target out_var)
  string(REGEX MATCH "^([a-z])([a-z]*)_([a-z0-9])(.*)$" matched ${target})
  string(TOUPPER ${CMAKE_MATCH_1} layer_initial)
  string(TOUPPER ${CMAKE_MATCH_3} module_initial)
  set(${out_var} "${layer_initial}${CMAKE_MATCH_2}::${module_initial}${CMAKE_MATCH_4}Module"
      PARENT_SCOPE)
endfunction()

# The modules (and layer lists) among a list of link items: they may define RegisterTypes().
function(shell_registering_targets out_var)
  list(FILTER ARGN INCLUDE REGEX "^(engine|framework|game|apps|tools)_[a-z0-9_]+$")
  set(${out_var} ${ARGN} PARENT_SCOPE)
endfunction()

# Writes, at build time, every ENGINE_REGISTER, ENGINE_FIELDS and ENGINE_REGISTRATION of the
# target's sources into a generated source of the target, after the RegisterTypes() of CALLS
# (targets; those that define none are skipped). Without ENTRY it defines RegisterTypes() in
# NAMESPACE; ENTRY test writes a GoogleTest main, ENTRY fuzz LLVMFuzzerInitialize.
function(shell_add_registrations target)
  cmake_parse_arguments(ARG "" "NAMESPACE;ENTRY" "CALLS" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_registrations.cpp)
  set(sources "$<FILTER:$<TARGET_PROPERTY:${target},SOURCES>,EXCLUDE,_registrations\\.cpp>")
  set(calls "")
  foreach(callee ${ARG_CALLS})
    # Evaluated, since an interface target's value names those of the targets it stands for.
    list(APPEND calls "$<GENEX_EVAL:$<TARGET_PROPERTY:${callee},SHELL_TYPES_NAMESPACE>>")
  endforeach()
  list(JOIN calls "|" calls)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DSOURCES=$<JOIN:${sources},|>"
            "-DBASE_DIR=${CMAKE_CURRENT_SOURCE_DIR}" "-DCALLS=${calls}"
            "-DNAMESPACE=${ARG_NAMESPACE}" "-DENTRY=${ARG_ENTRY}"
            -P ${CMAKE_SOURCE_DIR}/cmake/RegisterTypes.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/cmake/RegisterTypes.cmake
    COMMENT "Collecting the registrations of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  if(ARG_NAMESPACE)
    set_target_properties(${target} PROPERTIES SHELL_TYPES_NAMESPACE ${ARG_NAMESPACE})
  endif()
endfunction()

# The RegisterTypes() of a target that only stands for others (an interface target) is theirs.
function(shell_forward_registrations target)
  shell_registering_targets(callees ${ARGN})
  set(calls "")
  foreach(callee ${callees})
    list(APPEND calls "$<TARGET_PROPERTY:${callee},SHELL_TYPES_NAMESPACE>")
  endforeach()
  list(JOIN calls "|" calls)
  set_target_properties(${target} PROPERTIES SHELL_TYPES_NAMESPACE "${calls}")
endfunction()

# Registrations for a target after those of every target it links directly; ENTRY and NAMESPACE
# as for shell_add_registrations.
function(shell_register_linked target)
  get_target_property(links ${target} LINK_LIBRARIES)
  shell_registering_targets(callees ${links})
  shell_add_registrations(${target} ${ARGN} CALLS ${callees})
endfunction()

# A GoogleTest program whose main registers the types of its own sources and of every module it
# links, read at the end of the folder's CMakeLists.txt so that links added after this call count.
function(shell_test_program target)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock)
  shell_apply_options(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  cmake_language(EVAL CODE "cmake_language(DEFER CALL shell_register_linked ${target} ENTRY test)")
endfunction()

function(shell_add_tests target)
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT SHELL_BUILD_TESTS OR NOT test_sources)
    return()
  endif()
  add_executable(${target}_tests ${test_sources})
  target_link_libraries(${target}_tests PRIVATE ${target} ${ARGN})
  target_include_directories(${target}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_compile_definitions(${target}_tests PRIVATE
    SHELL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" SHELL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  shell_test_program(${target}_tests)
endfunction()

function(shell_module)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    shell_apply_options(${ARG_NAME})
    shell_types_namespace(${ARG_NAME} types_namespace)
    shell_registering_targets(registering_deps ${ARG_DEPS})
    shell_add_registrations(${ARG_NAME} NAMESPACE ${types_namespace} CALLS ${registering_deps})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
    shell_forward_registrations(${ARG_NAME} ${ARG_DEPS})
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
  shell_registering_targets(registering_deps ${ARG_DEPS})
  shell_add_registrations(${ARG_NAME} ENTRY fuzz CALLS ${registering_deps})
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

# The layer's list, <layer>_types: its RegisterTypes() in <namespace> calls those of every module
# of the layer; each module registers the modules it depends on first.
function(shell_layer layer namespace)
  set(modules "")
  file(GLOB module_lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*/CMakeLists.txt)
  list(SORT module_lists)
  foreach(list_file ${module_lists})
    get_filename_component(module_dir ${list_file} DIRECTORY)
    get_filename_component(module ${module_dir} NAME)
    if(TARGET ${layer}_${module})
      get_target_property(module_type ${layer}_${module} TYPE)
      if(module_type STREQUAL "STATIC_LIBRARY")
        list(APPEND modules ${layer}_${module})
      endif()
    endif()
  endforeach()
  add_library(${layer}_types STATIC)
  target_include_directories(${layer}_types PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${layer}_types PUBLIC ${modules})
  shell_apply_options(${layer}_types)
  shell_add_registrations(${layer}_types NAMESPACE ${namespace} CALLS ${modules})
endfunction()
