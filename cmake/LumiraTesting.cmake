include(GoogleTest)

# Each test its own process (the default) isolates tests and names each in
# CTest's report; test.sh's builds run each program's tests in one process
# instead, where starting a process per test costs more than most tests.
option(LUMIRA_TEST_PER_PROGRAM "One CTest entry per test program instead of per test" OFF)

# lumira_test(<name> LABEL <label> [ON_DISPLAY] [QT] [LONG] SOURCES ... DEPS ...)
# One GoogleTest executable; every test in it carries the subsystem label.
# LONG: the program runs for minutes under a sanitizer; as one CTest entry
# it is started first, so its last minutes do not leave the other cores
# idle. ON_DISPLAY: the tests show windows on the shared X display, where
# windows of tests run side by side would take each other's keyboard focus;
# they take turns on the display instead. lumira_tests_<label> builds the programs of
# one label (for a build that runs only some labels). QT: the program's
# main comes from the Qt tests' support library (a QApplication around the
# tests) in place of GoogleTest's; see lumira_gui_test below.
function(lumira_test name)
  cmake_parse_arguments(ARG "ON_DISPLAY;QT;LONG" "LABEL" "SOURCES;DEPS" ${ARGN})
  set(lock)
  if(ARG_ON_DISPLAY)
    set(lock RESOURCE_LOCK x-display)
  endif()
  set(main GTest::gtest_main)
  if(ARG_QT)
    set(main lumira_gui_test_support)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock ${main})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  lumira_warnings(${name})
  if(LUMIRA_TEST_PER_PROGRAM)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} ${lock})
    if(ARG_LONG)
      set_tests_properties(${name} PROPERTIES COST 1000)
    endif()
  else()
    gtest_discover_tests(${name}
      PROPERTIES LABELS ${ARG_LABEL} ${lock}
      DISCOVERY_TIMEOUT 60)
  endif()
  if(NOT TARGET lumira_tests_${ARG_LABEL})
    add_custom_target(lumira_tests_${ARG_LABEL})
  endif()
  add_dependencies(lumira_tests_${ARG_LABEL} ${name})
endfunction()

# lumira_gui_test(<name> ...): a test program of the Qt side, with the
# arguments of lumira_test; tests/support_qt gives it its main and helpers.
function(lumira_gui_test name)
  lumira_test(${name} QT ${ARGN})
endfunction()
