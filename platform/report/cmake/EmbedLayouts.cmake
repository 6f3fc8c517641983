# Layout files are compiled into the program that uses them:
#   orlan_embed_layouts(target FILES a.xml b.xml ...)
# adds a generated source to the target that registers each file's text
# under its name (RegisterEmbeddedLayout), so LoadEmbeddedLayout finds it.
function(orlan_embed_layouts target)
  # A test program left out of the build (ORLAN_BUILD_TESTS off) gets nothing.
  if(NOT TARGET ${target})
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedLayoutFile.cmake")
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}_layouts")
  set(sources)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(absolute "${file}" ABSOLUTE)
    get_filename_component(stem "${file}" NAME_WE)
    set(output "${generated}/${stem}.cpp")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" -DINPUT=${absolute} -DOUTPUT=${output} -P "${script}"
      DEPENDS "${absolute}" "${script}"
      COMMENT "Embedding layout ${stem}"
      VERBATIM)
    list(APPEND sources "${output}")
  endforeach()
  # Each is one large array with private names: never batched.
  set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE ${sources})
endfunction()
