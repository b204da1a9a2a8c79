# Qt side of the program: the platform services on Qt, the 3D viewport,
# the charts, editors, dialogs, report and the main window on top.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets OpenGL OpenGLWidgets Network DBus)

# lumira_qt_library(<name> SOURCES ... DEPS ...): a static library of the
# interface folders, include root src/, with the project's warnings.
function(lumira_qt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  lumira_warnings(${name})
endfunction()
