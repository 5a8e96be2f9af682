# Run by the build (cmake -P) to write the registrations of one target: every ENGINE_REGISTER,
# ENGINE_FIELDS and ENGINE_REGISTRATION in its sources, in file order, after RegisterTypes() of
# the modules it builds on. See engine/core/registration.h.
#
#   OUTPUT     the C++ file to write; left untouched when its text would not change
#   SOURCES    the target's sources, joined by '|'; relative ones are under BASE_DIR
#   BASE_DIR   the target's source folder
#   CALLS      namespaces whose RegisterTypes() run first, joined by '|'; empty ones are skipped
#   NAMESPACE  the namespace of the RegisterTypes() to define (a module or a layer), or
#   ENTRY      `test` for a GoogleTest main, `fuzz` for LLVMFuzzerInitialize, both for programs
#              whose own sources register too

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" calls "${CALLS}")
list(REMOVE_ITEM calls "")

set(keys "")
foreach(source ${sources})
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${BASE_DIR}")
  if(NOT source MATCHES "\\.(cpp|cc)$" OR source STREQUAL OUTPUT OR NOT EXISTS "${source}")
    continue()
  endif()
  file(READ "${source}" text)
  string(REGEX MATCHALL "ENGINE_(REGISTER|FIELDS|REGISTRATION)\\([^,)]+" uses "${text}")
  foreach(use ${uses})
    string(REGEX REPLACE "^ENGINE_([A-Z]+)\\([ \t\r\n]*" "\\1;" parts "${use}")
    list(GET parts 0 macro)
    list(GET parts 1 name)
    string(REGEX REPLACE "[ \t\r\n]+" "" name "${name}")
    if(macro STREQUAL "REGISTER")
      list(APPEND keys "type:${name}")
    elseif(macro STREQUAL "FIELDS")
      list(APPEND keys "fields:${name}")
    else()
      list(APPEND keys "registration:${name}")
    endif()
  endforeach()
endforeach()

set(out "// Written by the build from the registrations in the target's sources; do not edit.\n")
string(APPEND out "#include \"engine/core/registration.h\"\n")
if(ENTRY STREQUAL "test")
  string(APPEND out "\n#include <gtest/gtest.h>\n")
endif()
string(APPEND out "\n")
foreach(key ${keys})
  string(APPEND out "template <>\nvoid Engine::Registration<\"${key}\">();\n")
endforeach()
foreach(call ${calls})
  string(APPEND out "namespace ${call} {\nvoid RegisterTypes();\n}\n")
endforeach()

set(body "")
foreach(call ${calls})
  string(APPEND body "    ${call}::RegisterTypes();\n")
endforeach()
foreach(key ${keys})
  string(APPEND body "    Engine::Registration<\"${key}\">();\n")
endforeach()
set(once "  static const bool sRegistered = [] {\n${body}    return true;\n  }();\n")

string(APPEND out "\n")
if(ENTRY STREQUAL "test")
  string(APPEND out "int main(int argc, char** argv) {\n${once}  (void)sRegistered;\n"
                    "  testing::InitGoogleTest(&argc, argv);\n  return RUN_ALL_TESTS();\n}\n")
elseif(ENTRY STREQUAL "fuzz")
  string(APPEND out "extern \"C\" int LLVMFuzzerInitialize(int*, char***) {\n${once}"
                    "  return sRegistered ? 0 : 1;\n}\n")
else()
  string(APPEND out "namespace ${NAMESPACE} {\n\nvoid RegisterTypes() {\n${once}"
                    "  (void)sRegistered;\n}\n\n}  // namespace ${NAMESPACE}\n")
endif()

set(previous "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL out)
  file(WRITE "${OUTPUT}" "${out}")
endif()
