# Shared build rules: warnings, determinism flags, ccache, mold, precompiled headers, and the
# one-call library definition used by every folder under src/.

find_program(TANDOR_CCACHE ccache)
if(TANDOR_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${TANDOR_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${TANDOR_CCACHE})
endif()

find_program(TANDOR_MOLD mold)
if(TANDOR_MOLD)
    # Each loadable segment starts on its own page: with packed segments this mold version can begin
    # the read-only-after-relocation range at thread-local data outside any mapped page, and the
    # program then fails to start ("cannot apply additional memory protection after relocation").
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

option(TANDOR_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(TANDOR_TSAN "Build with the thread sanitizer" OFF)
if(TANDOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # Mesa loads its software driver with dlopen and unloads it at exit, before the leak check runs:
    # its per-process allocations then show as leaks of an unknown module that no suppression can
    # name. Preloading the driver into the tests keeps it mapped (the sanitizer runtime goes first).
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE TANDOR_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_file(TANDOR_SOFTWARE_GL_DRIVER swrast_dri.so
              PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib/dri NO_DEFAULT_PATH)
    if(TANDOR_SOFTWARE_GL_DRIVER)
        set(TANDOR_TEST_PRELOAD "LD_PRELOAD=${TANDOR_ASAN_RUNTIME}:${TANDOR_SOFTWARE_GL_DRIVER}")
    endif()
endif()
if(TANDOR_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Same inputs, same run, bit for bit: no contraction into fused multiply-adds, no fast-math.
set(TANDOR_COMPILE_OPTIONS -Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -fno-fast-math)

# Third-party libraries, all from Debian packages (see packages.txt). Targets named here are the
# ones libraries link: keep their headers out of our own headers.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(glm REQUIRED)
find_package(fmt REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Freetype REQUIRED)
find_package(pugixml REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(tsl-ordered-map REQUIRED)
find_package(date REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2 egl)

set(TANDOR_PCH ${CMAKE_SOURCE_DIR}/cmake/Pch.h)

# tandor_library(NAME [DEPS targets...] [PRIVATE_DEPS targets...])
# Builds every .cpp below the calling folder (but not below a sub-folder that has its own
# CMakeLists.txt) into a static library, and every .cpp in the mirrored folder under tests/ into
# a test program NAME_tests registered with CTest.
function(tandor_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
    tandor_collect_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_compile_options(${name} PRIVATE ${TANDOR_COMPILE_OPTIONS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
        target_precompile_headers(${name} PRIVATE ${TANDOR_PCH})
        set_property(GLOBAL APPEND PROPERTY TANDOR_LIBRARIES ${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(test_dir ${CMAKE_SOURCE_DIR}/tests/${rel})
    if(EXISTS ${test_dir})
        tandor_collect_sources(tests ${test_dir})
        # Tests of a sub-folder that is a library of its own belong to that library's program.
        file(GLOB_RECURSE nested_libraries CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
        foreach(list_file IN LISTS nested_libraries)
            get_filename_component(sub ${list_file} DIRECTORY)
            file(RELATIVE_PATH sub_rel ${CMAKE_CURRENT_SOURCE_DIR} ${sub})
            list(FILTER tests EXCLUDE REGEX "^${test_dir}/${sub_rel}/")
        endforeach()
        if(tests)
            add_executable(${name}_tests ${tests})
            target_compile_options(${name}_tests PRIVATE ${TANDOR_COMPILE_OPTIONS})
            target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
            target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
            target_precompile_headers(${name}_tests PRIVATE ${TANDOR_PCH})
            set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
            add_test(NAME ${name} COMMAND ${name}_tests --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "TANDOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null")
            if(TANDOR_TEST_PRELOAD)
                set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "${TANDOR_TEST_PRELOAD}")
            endif()
        endif()
    endif()
endfunction()

# tandor_program(NAME [DEPS targets...]): an executable from the calling folder, built into bin/.
function(tandor_program name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    tandor_collect_sources(sources ${CMAKE_CURRENT_SOURCE_DIR})
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${TANDOR_COMPILE_OPTIONS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_precompile_headers(${name} PRIVATE ${TANDOR_PCH})
    target_compile_definitions(${name} PRIVATE TANDOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# All .cpp files below dir, skipping sub-folders that are libraries of their own.
function(tandor_collect_sources out dir)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
    foreach(list_file IN LISTS nested)
        get_filename_component(sub ${list_file} DIRECTORY)
        list(FILTER all EXCLUDE REGEX "^${sub}/")
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()
