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
