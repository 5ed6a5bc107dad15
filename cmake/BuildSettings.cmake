set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

add_compile_options(-Wall -Wextra -Wpedantic -fno-semantic-interposition -fvisibility-inlines-hidden)
# Nothing replaces a function of our libraries from outside, so their calls to their own functions may bind at
# link time and skip the procedure linkage table. A build spends about a tenth of its time less.
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # When it optimises, GCC 12 wrongly finds overlapping and oversized copies inside the concatenation of
    # standard strings (its bug 105329), and overlong reads in Boost's small vectors. The sanitizer build looks
    # for the real ones.
    add_compile_options(
        "$<$<CONFIG:Release>:-Wno-restrict;-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
endif()
# The optimised build is laid out by what typical work runs: which branches it takes, which calls are hot
# enough to inline, and which code is cold and can go out of the way. The `profile` preset's build counts what runs
# into VELORIN_PROFILE_DATA, and the `default` one builds by those counts (`scripts/setup.sh` takes them first).
# Each folder names its objects from its own top, so that the two match. A function whose code has changed since
# the counts were taken, or that the work never ran, has no counts of its own, and is optimised by the rules alone.
set(VELORIN_PROFILE OFF CACHE STRING "generate: count what runs into VELORIN_PROFILE_DATA; use: build by those counts")
set_property(CACHE VELORIN_PROFILE PROPERTY STRINGS OFF generate use)
set(VELORIN_PROFILE_DATA "" CACHE PATH "The folder of the counts")
if(NOT VELORIN_PROFILE MATCHES "^(OFF|generate|use)$")
    message(FATAL_ERROR "VELORIN_PROFILE is '${VELORIN_PROFILE}': give OFF, generate or use")
elseif(VELORIN_PROFILE AND NOT VELORIN_PROFILE_DATA)
    message(FATAL_ERROR "VELORIN_PROFILE is ${VELORIN_PROFILE}: give the folder of its counts in VELORIN_PROFILE_DATA")
elseif(VELORIN_PROFILE AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(STATUS "Only GCC builds by a profile here, so this build does not")
elseif(VELORIN_PROFILE STREQUAL "generate")
    add_compile_options(-fprofile-generate=${VELORIN_PROFILE_DATA} -fprofile-prefix-path=${PROJECT_BINARY_DIR})
    # `tessal` ends its process without the exit that writes the counts, and writes them itself by this function,
    # which it names weakly so that other builds need not have it. A weak name alone links nothing in.
    add_link_options(-fprofile-generate LINKER:--undefined=__gcov_dump)
elseif(VELORIN_PROFILE STREQUAL "use")
    file(GLOB counted "${VELORIN_PROFILE_DATA}/*.gcda")
    if(NOT counted)
        message(STATUS "No profile in ${VELORIN_PROFILE_DATA}: scripts/setup.sh takes one before it builds")
    endif()
    add_compile_options(-fprofile-use=${VELORIN_PROFILE_DATA} -fprofile-prefix-path=${PROJECT_BINARY_DIR}
        -fprofile-partial-training -Wno-missing-profile -Wno-coverage-mismatch)
endif()
if(VELORIN_WERROR)
    add_compile_options(-Werror)
endif()
if(VELORIN_SANITIZE)
    # A host built on the installed tree needs them too: the inline code of the headers allocates by them.
    set(VELORIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${VELORIN_SANITIZER_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()
if(VELORIN_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Sets `variable` to every .cpp file below the given folders.
function(velorin_sources variable)
    list(TRANSFORM ARGN APPEND "/*.cpp")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Parsing the standard headers is half the cost of compiling a typical file, so they are parsed once.
function(velorin_precompile_headers target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <ostream> <set> <span>
        <string> <tuple> <unordered_map> <unordered_set> <vector> ${ARGN})
endfunction()
