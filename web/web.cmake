# The game for the web: mirelune.js and mirelune.wasm with the data packed beside them
# (mirelune.data), and the page around them, all in ${CMAKE_BINARY_DIR}/site.
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(SITE_DIR ${CMAKE_BINARY_DIR}/site)

# Emscripten's JavaScript tools look for their modules (acorn) in Debian's folder.
set_property(TARGET mirelune PROPERTY CXX_LINKER_LAUNCHER
             ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set_target_properties(mirelune PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE_DIR})
add_dependencies(mirelune game_data)
target_link_options(mirelune PRIVATE
  # The main loop stays a loop: a wait lets the browser run (kit/system.cpp).
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # The page starts the game when the player clicks (index.html).
  -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=['callMain']"
  --pre-js ${WEB_DIR}/pre.js
  --preload-file ${GAME_DIR}/data@/mirelune/data
  # Sound starts on the first click: the audio context resumes on it.
  @${WEB_DIR}/link.rsp)
set_property(TARGET mirelune APPEND PROPERTY LINK_DEPENDS
             ${WEB_DIR}/pre.js ${WEB_DIR}/link.rsp ${CMAKE_BINARY_DIR}/data.stamp)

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
