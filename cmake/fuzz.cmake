# Fuzz targets over the save layer and the record loader, built with clang's libFuzzer (the fuzz
# preset). The core library is built with coverage and the sanitizers already (the preset's flags);
# only the targets link libFuzzer's driver. fuzz/run runs each for a fixed number of inputs.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz targets need clang (use the fuzz preset)")
endif()
file(GLOB BROTELIA_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(fuzz_source ${BROTELIA_FUZZ_SOURCES})
  get_filename_component(fuzz_name ${fuzz_source} NAME_WE)
  add_executable(${fuzz_name} ${fuzz_source})
  target_include_directories(${fuzz_name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${fuzz_name} PRIVATE brotelia_core)
  target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
endforeach()
