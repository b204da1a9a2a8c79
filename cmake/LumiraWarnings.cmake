# Warnings for every target of ours; the numeric libraries also forbid
# contraction into fused multiply-adds so results match the stated numbers.
function(lumira_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(LUMIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(lumira_exact_fp target)
  target_compile_options(${target} PRIVATE -ffp-contract=off)
endfunction()

# A Qt-free core library: src/<name>/*.cpp, include root src/.
function(lumira_core_library name)
  cmake_parse_arguments(ARG "EXACT_FP" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  lumira_warnings(${name})
  if(ARG_EXACT_FP)
    lumira_exact_fp(${name})
  endif()
endfunction()
