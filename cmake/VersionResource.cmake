# quillmere_add_version_resource(<target> <description>)
#
# Gives a Windows program the version block that Explorer shows under Properties > Details and
# that installers and support staff read: the project's one version (project(... VERSION ...)),
# the product name and <description> as the file description. The description may hold any
# UTF-8 text, double quotes included. Does nothing when the target platform is not Windows.
if(WIN32)
  # Resource scripts are compiled by windres (MinGW) or rc (MSVC); the platform module usually
  # enables the language already, and enabling it again is harmless.
  enable_language(RC)
endif()

set(_quillmere_version_resource_template ${CMAKE_CURRENT_LIST_DIR}/VersionResource.rc.in)

# The version in the four numbers Windows keeps (version resources, the installer's own version
# block), missing parts counting as 0: QUILLMERE_VERSION_NUMBERS is the list of the four.
set(QUILLMERE_VERSION_NUMBERS)
foreach(part MAJOR MINOR PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND QUILLMERE_VERSION_NUMBERS 0)
  else()
    list(APPEND QUILLMERE_VERSION_NUMBERS ${PROJECT_VERSION_${part}})
  endif()
endforeach()

function(quillmere_add_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(file_name ${target} OUTPUT_NAME)
  if(NOT file_name)
    set(file_name ${target})
  endif()
  # A resource script doubles a quote inside a string.
  string(REPLACE "\"" "\"\"" QUILLMERE_RESOURCE_DESCRIPTION "${description}")
  set(QUILLMERE_RESOURCE_INTERNAL_NAME ${file_name})
  set(QUILLMERE_RESOURCE_FILE_NAME ${file_name}${CMAKE_EXECUTABLE_SUFFIX})
  list(JOIN QUILLMERE_VERSION_NUMBERS "," QUILLMERE_RESOURCE_VERSION_NUMBERS)
  # The Windows release lists every program with its description (packaging/windows).
  set_property(GLOBAL APPEND PROPERTY QUILLMERE_WINDOWS_PROGRAMS ${target})
  set_property(TARGET ${target} PROPERTY QUILLMERE_DESCRIPTION "${description}")
  set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc)
  configure_file(${_quillmere_version_resource_template} ${rc_file} @ONLY)
  target_sources(${target} PRIVATE ${rc_file})
endfunction()
