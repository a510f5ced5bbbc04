#pragma once

// The x86 vector instructions the searches use: SSE2, which every x86-64 processor has, and AVX2
// and AVX-512 (its byte instructions, BW), compiled into functions marked with QUILLMERE_AVX2 or
// QUILLMERE_AVX512 and run only where the processor has them.
// Elsewhere (other processors, other compilers) QUILLMERE_X86_VECTORS stays undefined and only
// the portable versions are built.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__) && defined(__GNUC__)
#define QUILLMERE_X86_VECTORS 1
#define QUILLMERE_AVX2 [[gnu::target("avx2")]]
#define QUILLMERE_AVX512 [[gnu::target("avx2,avx512f,avx512bw")]]
#include <immintrin.h>
#endif
