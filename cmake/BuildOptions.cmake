# quillmere_build_options: the compiler settings every target of ours links, in one place. Code
# that is not ours (GoogleTest built from source for a cross build) does not link it.
# GCC and clang only: the Windows build is MinGW-w64's (its programs link with -municode).
add_library(quillmere_build_options INTERFACE)
target_compile_options(quillmere_build_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  # An unused constant in a .cpp is a rule nobody applies any more. Headers' constants are left
  # alone: a header serves files that use some of its constants and not others.
  $<IF:$<CXX_COMPILER_ID:GNU>,-Wunused-const-variable=1,-Wunused-const-variable>)
# Qt code says which encoding a text is in (QStringLiteral, QString::fromUtf8, u"..."_s), and
# every connection names the object whose lifetime ends it. Outside Qt code these mean nothing.
target_compile_definitions(quillmere_build_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CONTEXTLESS_CONNECT)

# quillmere_optimise_for_size(<target>...): the targets' code is compiled for size (-Os) in every
# optimised build. For Windows' code outside the conversion: quillmere.exe is one file with all
# of it linked in, and none of it is where a run spends its time (-O3 made it twice as large).
function(quillmere_optimise_for_size)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Os>)
  endforeach()
endfunction()
