# The layer table of the core: which folder of src/ and platform/ may include which. Each row is
# "folder: folders it links", top to bottom; a folder may include its own files and everything
# the folders it links may include, so every row names only its nearest layers below. The build
# makes one library per folder from this table and the layer check test reads the same table.
# ARCHITECTURE.md ("Layers") is the same table in words.
set(QUILL_LAYERS
    "bridge/natives: app"
    "app: screens"
    "screens: gameboard"
    "gameboard: records words model drawing ui"
    "records: drawing model"
    "words: model"
    "model: bridge"
    "drawing: bridge"
    "ui: bridge"
    "bridge: framework"
    "framework: platform/engine"
    "platform/engine: platform/android"
    "platform/gl:"
    "platform/android:")

# quill_layer_rows(FOLDERS_VAR): the folders of the table, top row first; for each folder F the
# variable QUILL_LAYER_LINKS_<F> holds the folders it links.
macro(quill_layer_rows folders_var)
    set(${folders_var})
    foreach(_quill_row IN LISTS QUILL_LAYERS)
        string(REGEX MATCH "^([^:]+):(.*)$" _quill_matched "${_quill_row}")
        string(STRIP "${CMAKE_MATCH_2}" _quill_links)
        separate_arguments(_quill_links UNIX_COMMAND "${_quill_links}")
        list(APPEND ${folders_var} "${CMAKE_MATCH_1}")
        set(QUILL_LAYER_LINKS_${CMAKE_MATCH_1} ${_quill_links})
    endforeach()
endmacro()

# quill_layer_target(FOLDER OUT_VAR): the library target of a folder (platform/engine is
# quill_engine, bridge/natives is quill_bridge_natives).
function(quill_layer_target folder out_var)
    string(REGEX REPLACE "^platform/" "" name "${folder}")
    string(REPLACE "/" "_" name "${name}")
    set(${out_var} quill_${name} PARENT_SCOPE)
endfunction()

# quill_layer_include_root(FOLDER OUT_VAR): the include directory through which a folder's
# headers are seen. It holds links to the folder's own headers only (not to its subfolders), and
# generated headers of the folder go there too, so a target sees exactly the folders it links.
function(quill_layer_include_root folder out_var)
    quill_layer_target("${folder}" target)
    set(${out_var} ${CMAKE_BINARY_DIR}/layers/${target} PARENT_SCOPE)
endfunction()

# quill_layer(FOLDER [TARGET target]): gives a folder's library its include root and links it
# to the libraries of the folders its row names. Without TARGET the library is made here from
# the folder's .cpp files (found again whenever a file is added).
function(quill_layer folder)
    cmake_parse_arguments(ARG "" "TARGET" "" ${ARGN})
    quill_layer_rows(folders)
    if(NOT "${folder}" IN_LIST folders)
        message(FATAL_ERROR "${folder} is not a row of the layer table (cmake/Layers.cmake)")
    endif()
    if(folder MATCHES "^platform/")
        set(dir ${CMAKE_SOURCE_DIR}/${folder})
    else()
        set(dir ${CMAKE_SOURCE_DIR}/src/${folder})
    endif()
    quill_layer_target("${folder}" target)
    if(ARG_TARGET)
        set(target ${ARG_TARGET})
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
        if(NOT sources)
            # A folder of headers only; its first .cpp file replaces this one.
            set(sources ${CMAKE_BINARY_DIR}/layers/${target}.cpp)
            file(WRITE ${sources} "// ${folder} has headers only so far; this unit gives its library a source.\n")
        endif()
        add_library(${target} STATIC ${sources})
    endif()

    quill_layer_include_root("${folder}" root)
    set(links ${root}/${folder})
    file(MAKE_DIRECTORY ${links})
    file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
    file(GLOB stale LIST_DIRECTORIES false ${links}/*.h)
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME)
        list(REMOVE_ITEM stale ${links}/${name})
        if(NOT EXISTS ${links}/${name})
            file(CREATE_LINK ${header} ${links}/${name} SYMBOLIC)
        endif()
    endforeach()
    foreach(link IN LISTS stale)
        if(IS_SYMLINK ${link})
            file(REMOVE ${link})
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})

    foreach(below IN LISTS QUILL_LAYER_LINKS_${folder})
        quill_layer_target("${below}" below_target)
        target_link_libraries(${target} PUBLIC ${below_target})
    endforeach()
endfunction()

# quill_link_whole_core(TARGET): links every library of src/ into TARGET whole, so that a shared
# library exports the JNI entry points and keeps every registration of the core.
function(quill_link_whole_core target)
    target_link_libraries(${target} PRIVATE quillcore)
    quill_layer_rows(folders)
    foreach(folder IN LISTS folders)
        if(NOT folder MATCHES "^platform/")
            quill_layer_target("${folder}" layer)
            set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${layer} WHOLE_ARCHIVE)
        endif()
    endforeach()
endfunction()
