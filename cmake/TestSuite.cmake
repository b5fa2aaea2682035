# The test suites: one GoogleTest program each, headless, its tests found by gtest's own list.
#
# Every suite runs with SDL's dummy drivers and software renderer, so no suite opens a window
# or a sound card by accident; commands that start the game themselves take the same words.
include(GoogleTest)
set(VARNOK_HEADLESS_ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software)

# In a cross build the suites run through CMAKE_CROSSCOMPILING_EMULATOR (cmake/aarch64-linux-gnu.cmake),
# and that is a fact of the build, not of whoever starts them: plain ctest, scripts/test-arm64
# and a program started by hand all get it.
# - VARNOK_TESTS_UNDER_EMULATOR: the few set-ups the emulator cannot give as a processor would.
# - Death tests in gtest's "fast" style, in a forked child: the usual style re-executes the
#   program, which the kernel refuses for a foreign program without a binfmt handler.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(VARNOK_SUITE_ENVIRONMENT ${VARNOK_HEADLESS_ENVIRONMENT} GTEST_DEATH_TEST_STYLE=fast)
else()
  set(VARNOK_SUITE_ENVIRONMENT ${VARNOK_HEADLESS_ENVIRONMENT})
endif()

# varnok_add_suite(<program>
#   SOURCES <file>...           the suite's sources
#   [LINKS <target>...]         what it links besides GoogleTest's main()
#   [DEFINITIONS <def>...]      its compile definitions
#   [TIMEOUT <seconds>]         for each of its tests (CTest's default otherwise)
#   [EMULATOR_SHARDS <n>]       runs in scripts/test-arm64 too, split into n shards side by side
#   [EMULATOR_LONG])            ... and is started first there, being the longest
function(varnok_add_suite program)
  cmake_parse_arguments(PARSE_ARGV 1 suite "EMULATOR_LONG" "TIMEOUT;EMULATOR_SHARDS" "SOURCES;LINKS;DEFINITIONS")
  if(NOT suite_SOURCES)
    message(FATAL_ERROR "varnok_add_suite(${program}): no SOURCES")
  endif()
  add_executable(${program} ${suite_SOURCES})
  target_link_libraries(${program} PRIVATE ${suite_LINKS} GTest::gtest_main)
  target_compile_definitions(${program} PRIVATE ${suite_DEFINITIONS})
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    target_compile_definitions(${program} PRIVATE VARNOK_TESTS_UNDER_EMULATOR)
  endif()
  set(properties ENVIRONMENT "${VARNOK_SUITE_ENVIRONMENT}")
  if(suite_TIMEOUT)
    list(APPEND properties TIMEOUT ${suite_TIMEOUT})
  endif()
  gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  if(suite_EMULATOR_SHARDS)
    set(where APPEND)
    if(suite_EMULATOR_LONG)
      set(where PREPEND)
    endif()
    varnok_add_emulator_run(${program} ${where} SHARDS ${suite_EMULATOR_SHARDS} TARGET ${program}
                            ENVIRONMENT ${VARNOK_SUITE_ENVIRONMENT} ARGS --gtest_brief=1)
  endif()
endfunction()

# varnok_add_emulator_run(<name> [APPEND|PREPEND] SHARDS <n> TARGET <target>
#                         [ENVIRONMENT <NAME=value>...] [ARGS <word>...]):
# one line of the runs scripts/test-arm64 starts under the emulator, each shard with
# GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX besides the environment given (the headless one
# when none is).
function(varnok_add_emulator_run name)
  cmake_parse_arguments(PARSE_ARGV 1 run "APPEND;PREPEND" "SHARDS;TARGET" "ENVIRONMENT;ARGS")
  if(NOT run_ENVIRONMENT)
    set(run_ENVIRONMENT ${VARNOK_HEADLESS_ENVIRONMENT})
  endif()
  string(JOIN " " environment ${run_ENVIRONMENT})
  string(JOIN " " command ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${run_TARGET}> ${run_ARGS})
  set(line "${name}\t${run_SHARDS}\t${run_TARGET}\t${environment}\t${command}")
  get_property(runs GLOBAL PROPERTY VARNOK_EMULATOR_RUNS)
  if(run_PREPEND)
    list(PREPEND runs "${line}")
  else()
    list(APPEND runs "${line}")
  endif()
  set_property(GLOBAL PROPERTY VARNOK_EMULATOR_RUNS "${runs}")
endfunction()

# The runs, in the order to start them, into <build>/emulator-runs.tsv: name, shards, target,
# environment, command (the emulator, the program, its arguments), one run a line,
# tab-separated. scripts/cross-arm64 builds their targets
# and scripts/test-arm64 starts them; neither keeps a list of its own.
function(varnok_write_emulator_runs)
  get_property(runs GLOBAL PROPERTY VARNOK_EMULATOR_RUNS)
  string(JOIN "\n" content ${runs})
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/emulator-runs.tsv CONTENT "${content}\n")
endfunction()
