# The libraries of the web build (emcmake cmake), made by scripts/web: SDL2 and its
# family, Box2D and SQLite built for WebAssembly into ROSEFALL_WEB_PREFIX, and the
# header-only libraries from their Debian packages, linked into its header-only/ folder.
# They stand behind the same target names as the native build's packages.
set(ROSEFALL_WEB_PREFIX "" CACHE PATH "The web libraries' install prefix (scripts/web sets it)")
if(NOT EXISTS "${ROSEFALL_WEB_PREFIX}/.built")
  message(FATAL_ERROR "ROSEFALL_WEB_PREFIX='${ROSEFALL_WEB_PREFIX}' holds no web libraries: build with scripts/web")
endif()
list(APPEND CMAKE_PREFIX_PATH "${ROSEFALL_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${ROSEFALL_WEB_PREFIX}")

# By their folders: emscripten's own sysroot has an SDL2 package file that would pull
# in its downloaded port.
foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer box2d freetype)
  set(${package}_DIR "${ROSEFALL_WEB_PREFIX}/lib/cmake/${package}")
endforeach()
set(Freetype_DIR "${freetype_DIR}")
find_package(SDL2 REQUIRED CONFIG)
# emcc puts its sysroot's SDL 1 headers on the system path; ours must come first.
include_directories(BEFORE "${ROSEFALL_WEB_PREFIX}/include/SDL2" "${ROSEFALL_WEB_PREFIX}/include")
# SDL2_image reads PNG through its own stb_image here; its package file asks for
# libpng whenever PNG is on, so it is told the target exists.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(Freetype REQUIRED CONFIG)

# The static libraries' targets under the names the game links.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static"
             "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static" "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static")
  list(GET pair 0 wanted)
  list(GET pair 1 static)
  if(NOT TARGET ${wanted})
    add_library(${wanted} INTERFACE IMPORTED)
    target_link_libraries(${wanted} INTERFACE ${static})
  endif()
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  IMPORTED_LOCATION "${ROSEFALL_WEB_PREFIX}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${ROSEFALL_WEB_PREFIX}/include")

# Header-only: spdlog and fmt in their header-only modes.
set(header_only "${ROSEFALL_WEB_PREFIX}/header-only")
foreach(target glm::glm spdlog::spdlog fmt::fmt nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE "${header_only}")
endforeach()
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
add_library(Threads::Threads INTERFACE IMPORTED)

# The game reports faults with exceptions (data files, the command line), so the web
# build catches them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
