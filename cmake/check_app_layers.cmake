# The program's folders are its layers, and they depend one way: a file includes headers
# of its own folder and of the layers below it, never of a layer above it nor of a
# folder beside it in its own layer. Every folder under app/ that holds sources must be
# in the list; the sources directly in app/ (the program's main) sit above them all.
# Each folder's README says what its layer holds.
#   cmake -DAPP_DIR=<folder holding the layers' folders> -P check_app_layers.cmake
# fails naming every include against the order and every folder outside it.

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${APP_DIR}")
  message(FATAL_ERROR "APP_DIR is not a folder: '${APP_DIR}'")
endif()

# Bottom to top; the folders of one entry stand side by side over the layers below.
set(layers
  "model"
  "output handheld"
  "dialogs"
  "sketch"
  "integration"
  "ui")

set(violations "")
set(below "")
set(listed "")
foreach(layer IN LISTS layers)
  separate_arguments(folders UNIX_COMMAND "${layer}")
  foreach(folder IN LISTS folders)
    list(APPEND listed ${folder})
    set(allowed ${below} ${folder})
    file(GLOB_RECURSE sources RELATIVE "${APP_DIR}"
      "${APP_DIR}/${folder}/*.h" "${APP_DIR}/${folder}/*.hpp" "${APP_DIR}/${folder}/*.cpp"
      "${APP_DIR}/${folder}/*.cc")
    foreach(source IN LISTS sources)
      file(STRINGS "${APP_DIR}/${source}" includes
        REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/[^/\">]+/")
      foreach(include IN LISTS includes)
        string(REGEX REPLACE "^[^\"<]*[\"<]([^\">]*)[\">].*$" "\\1" header "${include}")
        string(REGEX REPLACE "^app/([^/]+)/.*$" "\\1" target "${header}")
        if(NOT target IN_LIST allowed)
          string(APPEND violations "\n  app/${source} includes ${header}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(APPEND below ${folders})
endforeach()

file(GLOB entries RELATIVE "${APP_DIR}" "${APP_DIR}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${APP_DIR}/${entry}" AND NOT entry IN_LIST listed)
    file(GLOB_RECURSE sources "${APP_DIR}/${entry}/*.h" "${APP_DIR}/${entry}/*.hpp"
      "${APP_DIR}/${entry}/*.cpp" "${APP_DIR}/${entry}/*.cc")
    if(sources)
      string(APPEND violations "\n  app/${entry}/ holds sources but is in no layer")
    endif()
  endif()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes against the order of the program's layers:${violations}")
endif()
