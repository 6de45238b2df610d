# velvanta_module(name [DEPENDS module...] [QT component...])
#
# One static library per folder src/<name>, named velvanta_<name>. It exposes only its own folder
# and links only the modules it names, so an include against the dependency arrows does not
# find its header and fails to build.
function(velvanta_module name)
    cmake_parse_arguments(PARSE_ARGV 1 MODULE "" "" "DEPENDS;QT")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp
         ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
    set(target velvanta_${name})
    set(links velvanta_options)
    foreach(module ${MODULE_DEPENDS})
        list(APPEND links velvanta_${module})
    endforeach()
    foreach(component ${MODULE_QT})
        list(APPEND links Qt6::${component})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src/${name})
        target_link_libraries(${target} PUBLIC ${links})
    else()
        # A module that has no code yet still takes its place in the chain.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src/${name})
        target_link_libraries(${target} INTERFACE ${links})
    endif()
endfunction()
