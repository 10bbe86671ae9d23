# The program's layers depend one way: model <- sketch <- ui. No file under the model
# includes a header of the sketch layer or the frame, and no file under the sketch
# layer includes one of the frame; their tests included.
#   cmake -DAPP_DIR=<folder holding model/, sketch/ and ui/> -P check_app_layers.cmake
# fails naming every include that points up.

if(NOT IS_DIRECTORY "${APP_DIR}")
  message(FATAL_ERROR "APP_DIR is not a folder: '${APP_DIR}'")
endif()

# Each layer and the layers above it.
set(layers model sketch)
set(above_model "sketch|ui")
set(above_sketch "ui")

set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE "${APP_DIR}"
    "${APP_DIR}/${layer}/*.h" "${APP_DIR}/${layer}/*.hpp" "${APP_DIR}/${layer}/*.cpp" "${APP_DIR}/${layer}/*.cc")
  foreach(source IN LISTS sources)
    file(STRINGS "${APP_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/(${above_${layer}})/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${include}")
      string(APPEND violations "\n  app/${source} includes ${header}")
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the direction of the program's layers:${violations}")
endif()
