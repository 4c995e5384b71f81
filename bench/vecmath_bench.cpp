#include <immintrin.h>

#include "bench/contest.h"

// SLEEF's header declares these only to files that are compiled for AVX as a whole.
using PeerUnary = __m256(__m256);
using PeerBinary = __m256(__m256, __m256);
extern "C" {
PeerUnary Sleef_ceilf8_avx, Sleef_floorf8_avx, Sleef_expf8_u10avx, Sleef_logf8_u10avx, Sleef_logf8_u35avx,
    Sleef_log10f8_u10avx, Sleef_sinf8_u35avx, Sleef_cosf8_u35avx, Sleef_tanf8_u35avx, Sleef_sinhf8_u35avx,
    Sleef_coshf8_u35avx, Sleef_tanhf8_u35avx, Sleef_asinf8_u35avx, Sleef_acosf8_u35avx, Sleef_atanf8_u35avx;
PeerBinary Sleef_powf8_u10avx, Sleef_atan2f8_u35avx;
}

namespace teskvog::bench {
namespace {

constexpr int len = 2048;
constexpr float scalarExponent = 2.5F;

struct Range {
    float low, high;
};

constexpr Range unit{-1, 1};
constexpr Range aroundZero{-10, 10};
constexpr Range positive{0.01F, 100};
constexpr Range largeAngles{1e5F, 1e9F};

// Times call(first source, second source, destination).
template <class Call>
SetUp onVectors(Range first, Range second, Call call) {
    return [=]() -> Job {
        const Array<float> a(test::randomBetween(len, first.low, first.high, 1));
        const Array<float> b(test::randomBetween(len, second.low, second.high, 2));
        const Array<float> dst(len);
        return [=] { call(a.data(), b.data(), dst.data()); };
    };
}

template <auto peer>
[[gnu::target("avx")]] void runPeer(const float* a, const float* b, float* dst) {
    for (int i = 0; i < len; i += 8) {
        if constexpr (std::is_same_v<decltype(peer), PeerUnary*>) {
            _mm256_store_ps(dst + i, peer(_mm256_load_ps(a + i)));
        } else {
            _mm256_store_ps(dst + i, peer(_mm256_load_ps(a + i), _mm256_load_ps(b + i)));
        }
    }
}

template <auto ours>
void runOurs(const float* a, const float* b, float* dst) {
    if constexpr (std::is_invocable_v<decltype(ours), const float*, float*, int>) {
        require(ours(a, dst, len));
    } else if constexpr (std::is_invocable_v<decltype(ours), const float*, float, float*, int>) {
        require(ours(a, b[0], dst, len));
    } else {
        require(ours(a, b, dst, len));
    }
}

template <auto ours, auto peer>
void addCase(const char* name, Range first, Range second = aroundZero, const char* group = "vecmath") {
    add({group, name, onVectors(first, second, runOurs<ours>), {{"SLEEF", onVectors(first, second, runPeer<peer>)}}});
}

const Family family([] {
    if (!__builtin_cpu_supports("avx")) return;
    addCase<Tesk_vogsCeil_32f, Sleef_ceilf8_avx>("Ceil_32f", aroundZero);
    addCase<Tesk_vogsFloor_32f, Sleef_floorf8_avx>("Floor_32f", aroundZero);
    addCase<Tesk_vogsExp_32f_A11, Sleef_expf8_u10avx>("Exp_32f_A11", aroundZero);
    addCase<Tesk_vogsExp_32f, Sleef_expf8_u10avx>("Exp_32f", aroundZero);
    addCase<Tesk_vogsLn_32f_A11, Sleef_logf8_u35avx>("Ln_32f_A11", positive);
    addCase<Tesk_vogsLn_32f, Sleef_logf8_u10avx>("Ln_32f", positive);
    addCase<Tesk_vogsLog10_32f_A11, Sleef_log10f8_u10avx>("Log10_32f_A11", positive);
    addCase<Tesk_vogsLog10_32f_A21, Sleef_log10f8_u10avx>("Log10_32f_A21", positive);
    addCase<Tesk_vogsPow_32f_A11, Sleef_powf8_u10avx>("Pow_32f_A11", positive);
    addCase<Tesk_vogsPow_32f_A24, Sleef_powf8_u10avx>("Pow_32f_A24", positive);
    addCase<Tesk_vogsPowx_32f_A11, Sleef_powf8_u10avx>("Powx_32f_A11", positive, {scalarExponent, scalarExponent});
    addCase<Tesk_vogsPowx_32f_A24, Sleef_powf8_u10avx>("Powx_32f_A24", positive, {scalarExponent, scalarExponent});
    addCase<Tesk_vogsSin_32f_A11, Sleef_sinf8_u35avx>("Sin_32f_A11", aroundZero);
    addCase<Tesk_vogsCos_32f_A11, Sleef_cosf8_u35avx>("Cos_32f_A11", aroundZero);
    addCase<Tesk_vogsTan_32f_A11, Sleef_tanf8_u35avx>("Tan_32f_A11", aroundZero);
    addCase<Tesk_vogsSinh_32f_A11, Sleef_sinhf8_u35avx>("Sinh_32f_A11", aroundZero);
    addCase<Tesk_vogsCosh_32f_A11, Sleef_coshf8_u35avx>("Cosh_32f_A11", aroundZero);
    addCase<Tesk_vogsTanh_32f_A11, Sleef_tanhf8_u35avx>("Tanh_32f_A11", aroundZero);
    addCase<Tesk_vogsAsin_32f_A11, Sleef_asinf8_u35avx>("Asin_32f_A11", unit);
    addCase<Tesk_vogsAcos_32f_A11, Sleef_acosf8_u35avx>("Acos_32f_A11", unit);
    addCase<Tesk_vogsAtan_32f_A11, Sleef_atanf8_u35avx>("Atan_32f_A11", aroundZero);
    addCase<Tesk_vogsAtan2_32f_A11, Sleef_atan2f8_u35avx>("Atan2_32f_A11", aroundZero);

    addCase<Tesk_vogsSin_32f_A11, Sleef_sinf8_u35avx>("Sin_32f_A11", largeAngles, unit, "vecmath, large angles");
    addCase<Tesk_vogsTan_32f_A11, Sleef_tanf8_u35avx>("Tan_32f_A11", largeAngles, unit, "vecmath, large angles");
});

}  // namespace
}  // namespace teskvog::bench
