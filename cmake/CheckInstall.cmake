# Installs the build into PREFIX twice and checks the program folder: every file there, the
# desktop entry pointing at it, and a changed password store kept by the second install.
file(REMOVE_RECURSE "${PREFIX}")
function(install_once)
    execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${PREFIX}"
                    RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install failed")
    endif()
endfunction()

install_once()
foreach(file Velvanta unins000.dll Guida.pdf README.txt installa-menu.sh velvanta.desktop
             icons/velvanta.svg icons/velvanta-16.png icons/velvanta-256.png)
    if(NOT EXISTS "${PREFIX}/${file}")
        message(FATAL_ERROR "missing in the installed folder: ${file}")
    endif()
endforeach()
file(STRINGS "${PREFIX}/velvanta.desktop" exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${PREFIX}/Velvanta\"")
    message(FATAL_ERROR "desktop entry: ${exec}")
endif()

file(WRITE "${PREFIX}/unins000.dll" "changed")
install_once()
file(READ "${PREFIX}/unins000.dll" store)
if(NOT store STREQUAL "changed")
    message(FATAL_ERROR "a reinstall replaced the password store")
endif()
file(REMOVE_RECURSE "${PREFIX}")
