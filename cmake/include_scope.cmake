# Include scopes. A library's own sources see their own folders whole; what
# links the library sees its headers except the internal ones. Both are
# folders of links in the build tree, so an include resolves only where the
# scope lets it. Tests and tools that exercise the internals add the project
# root themselves.
#
#   wideon_include_scope(target FOLDERS folder... [USES header...] [INTERNAL header...])
#
# FOLDERS: the folders of the target's sources (from the project root; not
# nested in one another). USES: single headers of another folder the sources
# implement or read without linking that folder's library. INTERNAL: headers
# of FOLDERS kept from whatever links the target.
function(wideon_include_scope target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES;INTERNAL")
  set(scope ${PROJECT_BINARY_DIR}/include_scopes/${target})
  file(REMOVE_RECURSE ${scope})
  foreach(folder IN LISTS arg_FOLDERS)
    foreach(other IN LISTS arg_FOLDERS)
      if(folder MATCHES "^${other}/")
        message(FATAL_ERROR "wideon_include_scope(${target}): ${folder} lies inside ${other}")
      endif()
    endforeach()
    get_filename_component(parent ${scope}/own/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${scope}/own/${folder} SYMBOLIC)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
      if(NOT header IN_LIST arg_INTERNAL)
        get_filename_component(dir ${scope}/public/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${scope}/public/${header} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
  foreach(header IN LISTS arg_USES)
    foreach(folder IN LISTS arg_FOLDERS)
      if(header MATCHES "^${folder}/")
        message(FATAL_ERROR "wideon_include_scope(${target}): ${header} lies inside ${folder}")
      endif()
    endforeach()
    get_filename_component(dir ${scope}/own/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${scope}/own/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${scope}/own)
  if(IS_DIRECTORY ${scope}/public)
    target_include_directories(${target} PUBLIC ${scope}/public)
  endif()
endfunction()
