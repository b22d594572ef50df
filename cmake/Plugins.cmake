# colonyx_add_plugin(name SOURCES src... [OUTPUT_DIR dir] [LIBS lib...])
# Builds a plug-in as plug-in authors should: a MODULE library named name.so
# (no lib prefix), hidden visibility so that only ExecAI and AIInfo are
# exported, and -z defs so an unresolved symbol fails at link time.
function(colonyx_add_plugin name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${COLONYX_PROGRAM_DIR}")
  endif()
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE colonyx::plugin_api ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIR}")
  target_link_options(${name} PRIVATE -Wl,-z,defs)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
