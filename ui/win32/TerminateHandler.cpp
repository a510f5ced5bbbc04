// What quillmere.exe does when an exception escapes every handler: says what it was on the
// standard error, as far as the exception itself tells, and ends.
//
// libstdc++'s own handler of that name also names the exception's type, for which it brings
// along the whole C++ demangler (some 45 KB, a tenth of the program). Every window handler is
// guarded (GuardHandler) and a window program's standard error is seldom seen, so the type's name
// is not worth that much; defining the handler here keeps libstdc++'s out of the link.

#include <cstdio>
#include <cstdlib>
#include <exception>

// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming): libstdc++'s name
void __gnu_cxx::__verbose_terminate_handler() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& failure) {
            std::fputs("quillmere: terminate called after an exception: ", stderr);
            std::fputs(failure.what(), stderr);
            std::fputs("\n", stderr);
        } catch (...) {
            std::fputs("quillmere: terminate called after an exception\n", stderr);
        }
    } else {
        std::fputs("quillmere: terminate called\n", stderr);
    }
    std::abort();
}
