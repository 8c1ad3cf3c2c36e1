# The game client: the engine layer over Qt, the views, HUD and panels, the main scene and the executable.
# Included from the top-level CMakeLists.txt; brotelia_core stays free of Qt.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets OpenGL OpenGLWidgets Svg Test)
find_package(TinyGLTF REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisfile)

# Qt's private headers pull in warnings we do not own; keep them as system includes.
function(brotelia_qt_target target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_CAST_FROM_ASCII)
endfunction()

# The engine: the platform layer over Qt, the renderer and audio. Knows no game rule.
file(GLOB_RECURSE BROTELIA_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp ${CMAKE_SOURCE_DIR}/src/engine/*.h)
add_library(brotelia_engine STATIC ${BROTELIA_ENGINE_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/engine_anchor.cpp)
target_include_directories(brotelia_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(brotelia_engine PUBLIC brotelia_core Qt6::Core Qt6::Gui Qt6::Widgets Qt6::OpenGL Qt6::OpenGLWidgets
  Qt6::Svg TinyGLTF::TinyGLTF PkgConfig::OPENAL PkgConfig::STB PkgConfig::VORBIS)
target_compile_definitions(brotelia_engine PUBLIC BROTELIA_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
brotelia_qt_target(brotelia_engine)

# The English text catalogue: translations/brotelia_en.ts compiled by Qt's lrelease and embedded as
# ":/i18n/brotelia_en.qm" (Debian's Qt has no LinguistTools package, so the tool is called directly).
find_program(BROTELIA_LRELEASE NAMES lrelease lrelease-qt6 HINTS /usr/lib/qt6/bin "${QT6_INSTALL_PREFIX}/lib/qt6/bin"
  NO_DEFAULT_PATH)
find_program(BROTELIA_LRELEASE NAMES lrelease-qt6 lrelease REQUIRED)
set(BROTELIA_QM_DIR ${CMAKE_BINARY_DIR}/i18n)
set(BROTELIA_QM ${BROTELIA_QM_DIR}/brotelia_en.qm)
add_custom_command(OUTPUT ${BROTELIA_QM}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BROTELIA_QM_DIR}
  COMMAND ${BROTELIA_LRELEASE} -silent ${CMAKE_SOURCE_DIR}/translations/brotelia_en.ts -qm ${BROTELIA_QM}
  DEPENDS ${CMAKE_SOURCE_DIR}/translations/brotelia_en.ts
  COMMENT "Compiling the English text catalogue")
set_source_files_properties(${BROTELIA_QM} PROPERTIES GENERATED TRUE)
qt_add_resources(brotelia_engine brotelia_i18n PREFIX /i18n BASE ${BROTELIA_QM_DIR} FILES ${BROTELIA_QM})

# The client: views beside their rules, interaction, audio, UI, HUD and the main scene.
file(GLOB_RECURSE BROTELIA_CLIENT_CANDIDATES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/features/*.cpp ${CMAKE_SOURCE_DIR}/src/features/*.h)
set(BROTELIA_CLIENT_SOURCES "")
foreach(source ${BROTELIA_CLIENT_CANDIDATES})
  string(REGEX REPLACE "\\.h$" ".cpp" as_cpp "${source}")
  if(as_cpp MATCHES "${BROTELIA_CLIENT_PATTERN}")
    list(APPEND BROTELIA_CLIENT_SOURCES ${source})
  endif()
endforeach()
file(GLOB_RECURSE BROTELIA_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.h)
list(FILTER BROTELIA_APP_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")
list(APPEND BROTELIA_CLIENT_SOURCES ${BROTELIA_APP_SOURCES})
add_library(brotelia_client STATIC ${BROTELIA_CLIENT_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/client_anchor.cpp)
target_link_libraries(brotelia_client PUBLIC brotelia_engine)
brotelia_qt_target(brotelia_client)

if(EXISTS ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  add_executable(brotelia ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(brotelia PRIVATE brotelia_client)
  brotelia_qt_target(brotelia)
endif()

# Client tests. Widget and logic tests run under Qt's offscreen platform; tests named *_gl_test.cpp need a
# real GL context and run under a virtual X server (scripts/test starts one), with Mesa's leaks at exit ignored.
file(GLOB_RECURSE BROTELIA_CLIENT_TEST_CANDIDATES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
set(BROTELIA_CLIENT_TEST_SOURCES "")
set(BROTELIA_GL_TEST_SOURCES "")
foreach(source ${BROTELIA_CLIENT_TEST_CANDIDATES})
  if(source MATCHES "/tests/(engine|app)/" OR source MATCHES "${BROTELIA_CLIENT_PATTERN}" OR source MATCHES "(_view|_panel|_dialog)_test\\.cpp$")
    if(source MATCHES "_gl_test\\.cpp$")
      list(APPEND BROTELIA_GL_TEST_SOURCES ${source})
    else()
      list(APPEND BROTELIA_CLIENT_TEST_SOURCES ${source})
    endif()
  endif()
endforeach()
list(FILTER BROTELIA_CLIENT_TEST_SOURCES EXCLUDE REGEX "/tests/client_test_main\\.cpp$")

set(BROTELIA_XVFB_ENV "ASAN_OPTIONS=detect_leaks=0")
foreach(kind client gl)
  if(kind STREQUAL "client")
    set(sources ${BROTELIA_CLIENT_TEST_SOURCES})
    set(platform "offscreen")
  else()
    set(sources ${BROTELIA_GL_TEST_SOURCES})
    set(platform "")
  endif()
  if(sources)
    add_executable(brotelia_${kind}_tests ${sources} ${CMAKE_SOURCE_DIR}/tests/client_test_main.cpp)
    target_include_directories(brotelia_${kind}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(brotelia_${kind}_tests PRIVATE brotelia_client Qt6::Test GTest::gtest GTest::gmock)
    target_compile_definitions(brotelia_${kind}_tests PRIVATE BROTELIA_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
      BROTELIA_TEST_PLATFORM="${platform}" BROTELIA_ARTIFACTS_DIR="${CMAKE_BINARY_DIR}/artifacts")
    brotelia_qt_target(brotelia_${kind}_tests)
    if(kind STREQUAL "gl")
      # One at a time: the GL tests share one X server, where another test's window or pointer would
      # take the hover and the clicks of the one being played.
      gtest_discover_tests(brotelia_${kind}_tests DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS gl ENVIRONMENT "${BROTELIA_XVFB_ENV}" RUN_SERIAL TRUE)
    else()
      gtest_discover_tests(brotelia_${kind}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS client)
    endif()
  endif()
endforeach()

if(BROTELIA_BENCH)
  file(GLOB BROTELIA_CLIENT_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/client/*.cpp)
  foreach(bench_source ${BROTELIA_CLIENT_BENCH_SOURCES})
    get_filename_component(bench_name ${bench_source} NAME_WE)
    add_executable(${bench_name} ${bench_source})
    target_include_directories(${bench_name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
    target_link_libraries(${bench_name} PRIVATE brotelia_client benchmark::benchmark benchmark::benchmark_main)
    brotelia_qt_target(${bench_name})
  endforeach()
endif()

# The screenshot check of the release self-check in CI (scripts/self_check).
add_executable(brotelia_evidence_check ${CMAKE_SOURCE_DIR}/tools/evidence_check/evidence_check.cpp)
target_link_libraries(brotelia_evidence_check PRIVATE Qt6::Gui)
brotelia_qt_target(brotelia_evidence_check)
