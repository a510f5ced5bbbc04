#pragma once

// The x86 vector instructions the searches use: SSE2, which every x86-64 processor has, and AVX2,
// compiled into functions marked with QUILLMERE_AVX2 and run only where the processor has it.
// Elsewhere (other processors, other compilers) QUILLMERE_X86_VECTORS stays undefined and only
// the portable versions are built.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && defined(__GNUC__)
#define QUILLMERE_X86_VECTORS 1
#define QUILLMERE_AVX2 [[gnu::target("avx2")]]
#include <immintrin.h>
#endif
