# wideon_module_link(TARGET [LINUX_EXPORTS map] [WINDOWS_EXPORTS def] [STAYS_LOADED]):
# the link rules every plug-in module follows, the export lists given in the
# calling folder.
# - Linux: only the symbols the version script names leave the module, and
#   every symbol it needs is found when it is linked (--no-undefined, -z
#   defs). STAYS_LOADED: once loaded, the module stays (-z nodelete), as
#   unloading would take cairo and its font state along, which leaks about a
#   megabyte each time a host loads it again.
# - Windows: the .def file names the exports (a version script does nothing
#   on PE). The loader's notifications (DllMain, resources/), which keep the
#   module's handle and give the statically linked C++ runtime's pool back
#   when a host unloads the DLL, are linked in though nothing calls them.
#   The runtime itself is linked statically as for every Windows program
#   (cmake/windows.cmake).
function(wideon_module_link target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "STAYS_LOADED" "LINUX_EXPORTS;WINDOWS_EXPORTS" "")
  if(WIN32)
    set(def ${CMAKE_CURRENT_SOURCE_DIR}/${arg_WINDOWS_EXPORTS})
    target_sources(${target} PRIVATE ${def})
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${def})
    target_link_libraries(${target} PRIVATE wideon_resources)
    target_link_options(${target} PRIVATE -Wl,--undefined=DllMain)
  else()
    set(map ${CMAKE_CURRENT_SOURCE_DIR}/${arg_LINUX_EXPORTS})
    target_sources(${target} PRIVATE ${map})
    set_target_properties(${target} PROPERTIES LINK_DEPENDS ${map})
    target_link_options(${target} PRIVATE -Wl,--version-script=${map} -Wl,--no-undefined -Wl,-z,defs)
    if(arg_STAYS_LOADED)
      target_link_options(${target} PRIVATE -Wl,-z,nodelete)
    endif()
  endif()
endfunction()
