# The browser bundle: index.html, rosefall.js, rosefall.wasm and rosefall.data (the
# assets and the fonts, preloaded into the module's file system at their native paths)
# in ROSEFALL_WEB_OUTPUT. page.js runs before the module (storage, page events).
set(ROSEFALL_WEB_OUTPUT "${CMAKE_BINARY_DIR}/bundle" CACHE PATH "Folder of the web bundle")
set(web_page "${CMAKE_SOURCE_DIR}/src/platform/web")
set(fonts /usr/share/fonts/truetype/comfortaa)
set(preloads "${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(font Comfortaa-Regular.ttf Comfortaa-Bold.ttf)
  if(NOT EXISTS "${fonts}/${font}")
    message(FATAL_ERROR "${fonts}/${font} is missing: install fonts-comfortaa (scripts/install-deps)")
  endif()
  list(APPEND preloads "${fonts}/${font}@${fonts}/${font}")
endforeach()

# SDL's audio callback calls the module's dynCall. Given through a file: a '$' on the
# link line would reach the shell.
set(library_functions "${CMAKE_BINARY_DIR}/web-library-functions.json")
file(WRITE "${library_functions}" "[\"$dynCall\"]\n")

set_target_properties(rosefall PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${ROSEFALL_WEB_OUTPUT}"
  LINK_DEPENDS "${web_page}/page.js")
target_link_options(rosefall PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1 -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}"
  "SHELL:--pre-js ${web_page}/page.js")
foreach(preload ${preloads})
  target_link_options(rosefall PRIVATE "SHELL:--preload-file ${preload}")
endforeach()
configure_file("${web_page}/index.html" "${ROSEFALL_WEB_OUTPUT}/index.html" COPYONLY)
