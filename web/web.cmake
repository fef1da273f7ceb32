# The game for the web: mirelune.js and mirelune.wasm with the data packed beside them
# (mirelune.data), and the page around them, all in ${CMAKE_BINARY_DIR}/site.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)

# What the game and the autoplay tool are linked with in a browser.
function(mirelune_web_program target)
  # Emscripten's JavaScript tools look for their modules (acorn) in Debian's folder.
  set_property(TARGET ${target} PROPERTY CXX_LINKER_LAUNCHER
               ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  add_dependencies(${target} game_data)
  target_link_options(${target} PRIVATE
    # The main loop stays a loop: a wait lets the browser run (kit/system.cpp).
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "SHELL:--pre-js ${WEB_DIR}/pre.js"
    # (SHELL: keeps an option's words together: CMake drops repeated words otherwise.)
    "SHELL:--preload-file ${GAME_DIR}/data@/mirelune/data"
    # Sound starts on the first click: the audio context resumes on it.
    @${WEB_DIR}/link.rsp)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${WEB_DIR}/pre.js ${WEB_DIR}/link.rsp ${CMAKE_BINARY_DIR}/data.stamp)
endfunction()

mirelune_web_program(mirelune)
set_target_properties(mirelune PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
target_link_options(mirelune PRIVATE -sEXIT_RUNTIME=0
  # The page starts the game when the player clicks (index.html).
  -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=['callMain']")

# The autoplay tool for the browser tests, beside the site but not in it: it plays the scripts
# in tools/autoplay/scripts headless in the page's folder, so its saves land where the game's do.
if(TARGET mirelune-autoplay)
  mirelune_web_program(mirelune-autoplay)
  set_target_properties(mirelune-autoplay PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        ${CMAKE_BINARY_DIR}/test-site)
  target_link_options(mirelune-autoplay PRIVATE -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tools/autoplay/scripts@/scripts")
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/test-site/autoplay.html
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/test/autoplay.html
            ${CMAKE_BINARY_DIR}/test-site/autoplay.html
    DEPENDS ${WEB_DIR}/test/autoplay.html VERBATIM)
  add_custom_target(web_autoplay_page ALL DEPENDS ${CMAKE_BINARY_DIR}/test-site/autoplay.html)
endif()

# The page, its licence texts, and the game's face's licence.
set(SITE_FILES index.html licences.html)
set(SITE_OUTPUTS)
foreach(file ${SITE_FILES})
  add_custom_command(OUTPUT ${SITE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/${file} ${SITE_DIR}/${file}
    DEPENDS ${WEB_DIR}/${file} VERBATIM)
  list(APPEND SITE_OUTPUTS ${SITE_DIR}/${file})
endforeach()
set(THIRD_PARTY_LICENCES)
foreach(prefix ${CMAKE_PREFIX_PATH})
  file(GLOB found ${prefix}/share/licenses/*/copyright)
  list(APPEND THIRD_PARTY_LICENCES ${found})
endforeach()
set(LICENCE_OUTPUTS)
foreach(copyright ${THIRD_PARTY_LICENCES})
  get_filename_component(package_dir ${copyright} DIRECTORY)
  get_filename_component(package ${package_dir} NAME)
  set(out ${SITE_DIR}/licences/${package}.txt)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${copyright} ${out} DEPENDS ${copyright} VERBATIM)
  list(APPEND LICENCE_OUTPUTS ${out})
endforeach()
add_custom_command(OUTPUT ${SITE_DIR}/licences/fonts-ipaexfont-gothic.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${JAPANESE_FACE_LICENCE}
          ${SITE_DIR}/licences/fonts-ipaexfont-gothic.txt
  DEPENDS ${JAPANESE_FACE_LICENCE} VERBATIM)
list(APPEND LICENCE_OUTPUTS ${SITE_DIR}/licences/fonts-ipaexfont-gothic.txt)
add_custom_target(web_site ALL DEPENDS ${SITE_OUTPUTS} ${LICENCE_OUTPUTS})
