// This whole file is compiled for AVX. With a target attribute alone, Clang would pass the vectors on the stack and not
// in the registers where SLEEF expects them.
#include "bench/vecmath_peers.h"

#include <immintrin.h>
#include <sleef.h>

namespace teskvog::bench::sleef {
namespace {

template <auto function, class... Source>
void loop(float* dst, Source... sources) {
    for (int i = 0; i < len; i += 8) _mm256_store_ps(dst + i, function(_mm256_load_ps(sources + i)...));
}

}  // namespace

void ceil(const float* a, const float* /*b*/, float* dst) { loop<Sleef_ceilf8_avx>(dst, a); }
void floor(const float* a, const float* /*b*/, float* dst) { loop<Sleef_floorf8_avx>(dst, a); }
void expU10(const float* a, const float* /*b*/, float* dst) { loop<Sleef_expf8_u10avx>(dst, a); }
void logU10(const float* a, const float* /*b*/, float* dst) { loop<Sleef_logf8_u10avx>(dst, a); }
void logU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_logf8_u35avx>(dst, a); }
void log10U10(const float* a, const float* /*b*/, float* dst) { loop<Sleef_log10f8_u10avx>(dst, a); }
void sinU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_sinf8_u35avx>(dst, a); }
void cosU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_cosf8_u35avx>(dst, a); }
void tanU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_tanf8_u35avx>(dst, a); }
void sinhU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_sinhf8_u35avx>(dst, a); }
void coshU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_coshf8_u35avx>(dst, a); }
void tanhU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_tanhf8_u35avx>(dst, a); }
void asinU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_asinf8_u35avx>(dst, a); }
void acosU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_acosf8_u35avx>(dst, a); }
void atanU35(const float* a, const float* /*b*/, float* dst) { loop<Sleef_atanf8_u35avx>(dst, a); }
void powU10(const float* a, const float* b, float* dst) { loop<Sleef_powf8_u10avx>(dst, a, b); }
void atan2U35(const float* a, const float* b, float* dst) { loop<Sleef_atan2f8_u35avx>(dst, a, b); }

}  // namespace teskvog::bench::sleef
