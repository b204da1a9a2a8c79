# How our targets are compiled and linked quickly; every setting applies to
# all targets of the project, whichever folder makes them.
#
# Unity builds: the sources of a target are compiled a batch at a time, as
# one translation unit. A target whose sources do not compile that way
# turns it off for itself:
#   set_target_properties(<target> PROPERTIES UNITY_BUILD OFF)
# or for one file: set_source_files_properties(<file> PROPERTIES
# SKIP_UNITY_BUILD_INCLUSION ON), or LUMIRA_UNITY_SKIP below;
# -DLUMIRA_UNITY=OFF turns it off for all.
#
# Precompiled headers were tried and do not pay here: a unity batch of the
# main window's sources took 39 CPU-seconds without and 51 with the Qt
# Widgets header precompiled, and GCC 12 then raises false out-of-bounds
# warnings in the standard library's string code.
option(LUMIRA_UNITY "Compile the sources of each target in unity batches" ON)
set(LUMIRA_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity translation unit")
option(LUMIRA_FULL_DEBUG_INFO "Full debug information in RelWithDebInfo (otherwise line tables only)" OFF)
set(LUMIRA_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else the default), mold, lld or default")

set(CMAKE_UNITY_BUILD ${LUMIRA_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${LUMIRA_UNITY_BATCH_SIZE})

# Sources compiled on their own: each defines a file-local name that
# another file of its target defines too (a unity batch would see both).
set(LUMIRA_UNITY_SKIP
  src/arrays/line_array_presenter.cpp
  src/arrays/mechanics_text.cpp
  src/clusters/beam_steering_presenter.cpp
  src/dspedit/process_window.cpp
  src/editors/cluster/beam_steering_frame.cpp
  src/editors/cluster/cluster_frame.cpp
  src/engine/physical_space.cpp
  src/engine/source_pressure.cpp
  src/mainwindow/window/main_form.cpp
  src/mainwindow/window/main_form_sources.cpp
  src/model/beam_steering.cpp
  src/model/cab_array.cpp
  src/model/cabinet.cpp
  src/model/cluster.cpp
  src/model/copy_offsets.cpp
  src/model/hit_points.cpp
  src/model/mapping_zone.cpp
  src/projectio/zone_records.cpp
  src/viewport_tools/object_mouse.cpp
  src/viewport_tools/selection.cpp
  src/zones/zone_appearance.cpp
  tests/engine/source_pressure_test.cpp
  tests/files/fuzz_settings_targets.cpp
  tests/gui/venue_tabs_test.cpp
  tests/platform/scene3d_intersect_test.cpp
  tests/platform/scene3d_math_test.cpp
  tests/results/level_distribution_test.cpp
  tests/update/library_updates_test.cpp
  tests/zones/picture_reference_test.cpp
  tests/zones/zone_copies_test.cpp)

# A type of a source file whose member uses that file's anonymous namespace
# is fine; in a unity batch GCC takes the source for a header and warns.
if(LUMIRA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()

# Line tables are enough for the stack traces of failing tests and
# sanitizers, and take a fraction of the time of full debug information.
if(NOT LUMIRA_FULL_DEBUG_INFO)
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
  string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
endif()

# The test programs and the Qt layers they drive need no full
# optimisation in the test build: at -O1 a unity batch of the main window's
# tests compiles in two thirds of the time, and the calculation they test
# stays in the core libraries, which keep -O2. Release builds are untouched.
option(LUMIRA_LIGHT_TEST_OPT "Compile tests at -O0 and the Qt layers at -O1 in RelWithDebInfo" ON)

# Called in a folder: its targets (and its subfolders') get the lighter level.
macro(lumira_light_optimization)
  if(LUMIRA_LIGHT_TEST_OPT)
    add_compile_options($<$<CONFIG:RelWithDebInfo>:-O1>)
  endif()
endmacro()

# The test programs' own code is set-up and checks; what they exercise is
# compiled in the libraries. Unoptimised, they compile a fifth faster.
macro(lumira_test_optimization)
  if(LUMIRA_LIGHT_TEST_OPT)
    add_compile_options($<$<CONFIG:RelWithDebInfo>:-O0>)
  endif()
endmacro()

# A faster linker for the many test programs.
if(LUMIRA_LINKER STREQUAL "auto")
  find_program(LUMIRA_MOLD mold)
  find_program(LUMIRA_LLD ld.lld)
  if(LUMIRA_MOLD)
    set(LUMIRA_LINKER_USED mold)
  elseif(LUMIRA_LLD)
    set(LUMIRA_LINKER_USED lld)
  endif()
elseif(NOT LUMIRA_LINKER STREQUAL "default")
  set(LUMIRA_LINKER_USED ${LUMIRA_LINKER})
endif()
if(LUMIRA_LINKER_USED)
  add_link_options(-fuse-ld=${LUMIRA_LINKER_USED})
  message(STATUS "Linker: ${LUMIRA_LINKER_USED}")
endif()

# Every target made in `dir` and its subfolders.
function(_lumira_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _lumira_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Keeps the sources of LUMIRA_UNITY_SKIP out of the unity batches of every
# target; runs once all folders are read.
function(_lumira_apply_build_speed)
  _lumira_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(sources ${t} SOURCES)
    get_target_property(dir ${t} SOURCE_DIR)
    foreach(src IN LISTS sources)
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE file)
      cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE path)
      if(path IN_LIST LUMIRA_UNITY_SKIP)
        set_source_files_properties(${file} TARGET_DIRECTORY ${t} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _lumira_apply_build_speed)
