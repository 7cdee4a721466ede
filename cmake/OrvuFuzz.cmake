# Instrumentation of the fuzz build: every library is compiled for libFuzzer's
# coverage feedback with AddressSanitizer and UndefinedBehaviorSanitizer; only
# the fuzz executables link the fuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ORVU_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
# ccache can only cache clang's precompiled headers without their timestamp.
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
