# The tree's libraries stand in one order, bottom to top (layers.txt at the root), and
# each uses only what stands below it: the headers the compiler resolved for it, the
# libraries it declares it links and the symbols its objects call. A library that is
# linked also finds every symbol it calls in what its declared links bring, so that it
# links alone. check_layers.py reads the built tree; this file writes what it needs of
# the build's targets.
#   vorn_check_layers(<test name> ORDER <order file> FOLDERS <folders...>)
# adds a test over the libraries defined in the folders and below them. Libraries made
# of test, fuzz or benchmark sources alone serve the tests and stand in no layer.
#   vorn_header_library(<name> [<libraries whose outside headers they use>...])
# makes a folder of headers alone a library the check sees.

# A folder that holds headers alone makes nothing the compiler reads, so that what its
# headers include would be seen only in the libraries that include them. This library
# compiles every header of the folder, one source including them all; it serves the
# check alone.
function(vorn_header_library name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(includes "")
  foreach(header IN LISTS headers)
    cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    string(APPEND includes "#include \"${header}\"\n")
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${includes}")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  # Its one source is generated, in whatever folder the build is made.
  set_target_properties(${name} PROPERTIES VORN_HEADER_LIBRARY ON)
endfunction()

# The targets defined in a folder and its subfolders.
function(vorn_targets_below folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    vorn_targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The project targets a target declares it links, its aliases resolved.
function(vorn_declared_links target out)
  get_target_property(type ${target} TYPE)
  set(properties INTERFACE_LINK_LIBRARIES)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    list(APPEND properties LINK_LIBRARIES)
  endif()
  set(declared "")
  foreach(property IN LISTS properties)
    get_target_property(libraries ${target} ${property})
    foreach(library IN LISTS libraries)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      if(TARGET "${library}")
        get_target_property(aliased ${library} ALIASED_TARGET)
        if(aliased)
          set(library ${aliased})
        endif()
        list(APPEND declared ${library})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES declared)
  set(${out} ${declared} PARENT_SCOPE)
endfunction()

# The target and every target its links bring, directly or through others.
function(vorn_link_closure target out)
  set(closure "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${current})
    vorn_declared_links(${current} declared)
    list(APPEND pending ${declared})
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# Whether every source of the target sits in a tests, fuzz or benchmarks folder under
# the given one.
function(vorn_serves_tests target top out)
  get_target_property(headers ${target} VORN_HEADER_LIBRARY)
  if(headers)
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(serves FALSE)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${top})
    if(NOT source MATCHES "(^|/)(tests|fuzz|benchmarks)/")
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
    set(serves TRUE)
  endforeach()
  set(${out} ${serves} PARENT_SCOPE)
endfunction()

function(vorn_check_layers name)
  cmake_parse_arguments(ARG "" "ORDER" "FOLDERS" ${ARGN})
  set(manifest "")
  foreach(folder IN LISTS ARG_FOLDERS)
    vorn_targets_below(${folder} targets)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      get_target_property(imported ${target} IMPORTED)
      if(imported OR NOT type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
        continue()
      endif()
      vorn_serves_tests(${target} ${PROJECT_SOURCE_DIR}/${folder} serves)
      if(serves)
        continue()
      endif()
      get_target_property(source_dir ${target} SOURCE_DIR)
      cmake_path(RELATIVE_PATH source_dir BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      string(REGEX REPLACE "/$" "" source_dir "${source_dir}")
      vorn_declared_links(${target} declared)
      vorn_link_closure(${target} closure)
      list(JOIN declared "\t" declared)
      list(JOIN closure "\t" closure)
      string(APPEND manifest "library\t${target}\t${type}\t${source_dir}\n"
                             "links\t${target}\t${declared}\n"
                             "closure\t${target}\t${closure}\n")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        string(APPEND manifest "objects\t${target}\t$<JOIN:$<TARGET_OBJECTS:${target}>,\t>\n")
      endif()
    endforeach()
  endforeach()
  set(manifest_file ${CMAKE_BINARY_DIR}/layers/${name}.txt)
  file(GENERATE OUTPUT ${manifest_file} CONTENT "${manifest}")
  add_test(NAME ${name}
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/cmake/check_layers.py ${ARG_ORDER}
            ${manifest_file} --root ${PROJECT_SOURCE_DIR} --build ${CMAKE_BINARY_DIR}
            --ninja ${CMAKE_MAKE_PROGRAM})
endfunction()
