# Each library shows only its own folder to what links it: its PUBLIC include
# directory is a folder of the build tree holding one link named after the
# source folder, so "console/screen.h" is found only by code that links a
# library of console/ (directly or through a PUBLIC link). There is no include
# root for the whole tree: an include that does not follow a link fails to
# compile, and tools/check-includes.py checks the finer grain (which library
# of a folder, and headers seen only through a neighbour).
#
#   skyvane_library(<name> [STATIC|OBJECT|INTERFACE] <source>...)
#
# is add_library with that include directory; link it as any other library.
# The folder is the one of its first source. List a header that has no .cpp
# among the sources of the library it belongs to.
set(SKYVANE_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include-roots)
# The tree the folders are in: this file's, also when another project (the
# fuzz engine's, tests/fuzz/engine) takes its include folders from here.
get_filename_component(SKYVANE_SOURCE_TREE ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The include directory that shows <folder> of the source tree (relative to
# it, "console" or "console/real") and nothing else.
function(skyvane_include_root folder result)
  string(REPLACE "/" "-" root_name ${folder})
  set(root ${SKYVANE_INCLUDE_ROOTS}/${root_name})
  if(NOT IS_SYMLINK ${root}/${folder})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${SKYVANE_SOURCE_TREE}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${result} ${root} PARENT_SCOPE)
endfunction()

function(skyvane_library name)
  add_library(${name} ${ARGN})
  get_target_property(sources ${name} SOURCES)
  list(GET sources 0 first)
  get_filename_component(first ${first} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(folder ${first} DIRECTORY)
  cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${folder} in_build_tree)
  if(in_build_tree)  # a source made at build time
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
  skyvane_include_root(${folder} root)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${root})
  else()
    target_include_directories(${name} PUBLIC ${root})
  endif()
endfunction()

# Run once at the end of the top-level CMakeLists: every program sees its own
# folder (its headers need no library), and build/target-map.txt lists every
# target with its folder, sources and links for tools/check-includes.py (one
# line each, fields split by tabs, lists by ';', generator expressions left as
# written).
function(skyvane_finish_targets)
  set(lines "")
  set(folders ${CMAKE_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    file(RELATIVE_PATH where ${CMAKE_SOURCE_DIR} ${folder})
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      if(type STREQUAL "EXECUTABLE")
        skyvane_include_root(${where} root)
        target_include_directories(${target} PRIVATE ${root})
      endif()
      string(APPEND lines "${target}\t${type}\t${where}")
      foreach(property SOURCES LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(value ${target} ${property})
        if("${value}" MATCHES "-NOTFOUND$")
          set(value "")
        endif()
        string(APPEND lines "\t${value}")
      endforeach()
      string(APPEND lines "\n")
    endforeach()
  endwhile()
  file(WRITE ${CMAKE_BINARY_DIR}/target-map.txt "${lines}")
endfunction()
