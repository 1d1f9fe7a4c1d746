# Copies the files of SOURCE into DEST, leaving every file that DEST already holds untouched.
file(MAKE_DIRECTORY "${DEST}")
file(GLOB_RECURSE shipped RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(name IN LISTS shipped)
    if(NOT EXISTS "${DEST}/${name}")
        get_filename_component(folder "${DEST}/${name}" DIRECTORY)
        file(COPY "${SOURCE}/${name}" DESTINATION "${folder}")
    endif()
endforeach()
