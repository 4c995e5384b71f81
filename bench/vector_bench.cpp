/*
 * Times the basic vector functions: arithmetic, conversions, statistics, copying and sorting.
 * againstVolk turns one function into a contest whose peers are the VOLK kernels in its
 * descriptor, while copying and sorting compete with the standard library. Small lambdas adapt
 * each side to the operands (a, b, dst), and onVectors supplies these from arrays made during
 * set-up, outside the job. Sorting works in place and therefore has a set-up of its own,
 * onUnsortedVectors.
 */
#include <volk/volk.h>

#include <cstring>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

constexpr int len = 4096;

// Times call(first source, second source, destination). The sources are positive, and long enough to be complex.
template <class Src, class Dst, class Call>
SetUp onVectors(Call call) {
    return [call]() -> Job {
        const Array<Src> a(test::randomBetween<Src>(2 * len, 1, 1000, 1));
        // The lower bound of 1 keeps the division by b away from zero, and the upper bound of 1000
        // fits int16_t as well.
        const Array<Src> b(test::randomBetween<Src>(len, 1, 1000, 2));
        const Array<Dst> dst(len);
        // The captured arrays are const in here, yet the call writes through dst.data(): the
        // constness of an Array does not extend to its elements.
        return [=] { call(a.data(), b.data(), dst.data()); };
    };
}

// Every kernel that VOLK has for this processor is a peer; theirs(a, b, dst, name) runs the one of that name.
template <class Src = float, class Dst = Src, class Ours, class Theirs>
void againstVolk(const char* name, Ours ours, volk_func_desc_t kernels, Theirs theirs, const char* group = "vector") {
    // The status is checked inside the job, on each run and not just once.
    const auto checked = [=](auto... operands) { require(ours(operands...)); };
    Contest contest{group, name, onVectors<Src, Dst>(checked), {}};
    for (size_t i = 0; i < kernels.n_impls; ++i) {
        const char* kernel = kernels.impl_names[i];
        // The lambda keeps the pointer and not the text, so the name must outlive the contest. It
        // goes last, after the operands, and selects the kernel in VOLK's _manual functions.
        const auto run = [=](auto... operands) { theirs(operands..., kernel); };
        contest.peers.push_back({std::string("VOLK ") + kernel, onVectors<Src, Dst>(run)});
    }
    add(contest);
}

void addArithmetic() {
    againstVolk(
        "Add_32f", [](auto a, auto b, auto dst) { return Tesk_vogsAdd_32f(a, b, dst, len); },
        volk_32f_x2_add_32f_get_func_desc(),
        [](auto a, auto b, auto dst, auto kernel) { volk_32f_x2_add_32f_manual(dst, a, b, len, kernel); });
    againstVolk(
        "Mul_32f", [](auto a, auto b, auto dst) { return Tesk_vogsMul_32f(a, b, dst, len); },
        volk_32f_x2_multiply_32f_get_func_desc(),
        [](auto a, auto b, auto dst, auto kernel) { volk_32f_x2_multiply_32f_manual(dst, a, b, len, kernel); });
    // Ours gets b first and VOLK gets a first, so that both divide a by b.
    againstVolk(
        "Div_32f", [](auto a, auto b, auto dst) { return Tesk_vogsDiv_32f(b, a, dst, len); },
        volk_32f_x2_divide_32f_get_func_desc(),
        [](auto a, auto b, auto dst, auto kernel) { volk_32f_x2_divide_32f_manual(dst, a, b, len, kernel); });
    againstVolk(
        "Sqrt_32f", [](auto a, auto, auto dst) { return Tesk_vogsSqrt_32f(a, dst, len); },
        volk_32f_sqrt_32f_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) { volk_32f_sqrt_32f_manual(dst, a, len, kernel); });
    // Two neighbouring floats are read as one complex number, so all 8192 elements of a yield 4096
    // magnitudes. The other contests here use only the first half of a.
    againstVolk(
        "Magnitude_32fc",
        [](auto a, auto, auto dst) { return Tesk_vogsMagnitude_32fc(reinterpret_cast<vogComplex32f*>(a), dst, len); },
        volk_32fc_magnitude_32f_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) {
            volk_32fc_magnitude_32f_manual(dst, reinterpret_cast<lv_32fc_t*>(a), len, kernel);
        });
}

void addConversions() {
    // VOLK divides by its scalar; 1 leaves the values unscaled, as ours does.
    againstVolk<int16_t, float>(
        "Convert_16s32f", [](auto a, auto, auto dst) { return Tesk_vogsConvert_16s32f(a, dst, len); },
        volk_16i_s32f_convert_32f_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) { volk_16i_s32f_convert_32f_manual(dst, a, 1, len, kernel); });
    // The scale factor -4 multiplies by 2^4 = 16, which is the scalar that VOLK gets. The largest
    // input, 1000, becomes 16000 and still fits int16_t, so saturation plays no part.
    againstVolk<float, int16_t>(
        "Convert_32f16s_Sfs",
        [](auto a, auto, auto dst) { return Tesk_vogsConvert_32f16s_Sfs(a, dst, len, vogRoundNearestEven, -4); },
        volk_32f_s32f_convert_16i_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) { volk_32f_s32f_convert_16i_manual(dst, a, 16, len, kernel); });
    againstVolk<float, double>(
        "Convert_32f64f", [](auto a, auto, auto dst) { return Tesk_vogsConvert_32f64f(a, dst, len); },
        volk_32f_convert_64f_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) { volk_32f_convert_64f_manual(dst, a, len, kernel); });
    againstVolk<double, float>(
        "Convert_64f32f", [](auto a, auto, auto dst) { return Tesk_vogsConvert_64f32f(a, dst, len); },
        volk_64f_convert_32f_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) { volk_64f_convert_32f_manual(dst, a, len, kernel); });
}

void addMoments(const char* group, vogHint hint) {
    // VOLK's kernel stops at the sum, without the division by len. Both sides write a single
    // value, to dst[0].
    againstVolk(
        "Mean_32f", [=](auto a, auto, auto dst) { return Tesk_vogsMean_32f(a, len, dst, hint); },
        volk_32f_accumulator_s32f_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) { volk_32f_accumulator_s32f_manual(dst, a, len, kernel); }, group);
    // VOLK computes the mean along with the deviation and needs a second place for it, dst[1].
    againstVolk(
        "StdDev_32f", [=](auto a, auto, auto dst) { return Tesk_vogsStdDev_32f(a, len, dst, hint); },
        volk_32f_stddev_and_mean_32f_x2_get_func_desc(),
        [](auto a, auto, auto dst, auto kernel) {
            volk_32f_stddev_and_mean_32f_x2_manual(dst, dst + 1, a, len, kernel);
        },
        group);
}

void addStatistics() {
    // Ours delivers the maximum as well as its index. The second source is not needed as input
    // here, so b receives that value.
    againstVolk<float, uint32_t>(
        "MaxIndx_32f",
        [](auto a, auto b, auto index) { return Tesk_vogsMaxIndx_32f(a, len, b, reinterpret_cast<int*>(index)); },
        volk_32f_index_max_32u_get_func_desc(),
        [](auto a, auto, auto index, auto kernel) { volk_32f_index_max_32u_manual(index, a, len, kernel); });
    // The contests have the same names in both calls; the group tells them apart.
    addMoments("vector", vogHintDefault);
    addMoments("vector with vogHintSpeed", vogHintSpeed);
}

// The inputs take turns, as the branch predictor would learn a single one by heart.
template <class Sort>
SetUp onUnsortedVectors(Sort sort) {
    return [sort]() -> Job {
        constexpr int inputCount = 16;
        const Array<float> inputs(inputCount * len);
        const Array<float> vector(len);
        // `turn` is state of the job, hence `mutable`. Each contestant has its own and starts from
        // 0, so both go through the inputs in the same order: 1, 2, up to 15, then 0.
        return [=, turn = 0]() mutable {
            turn = (turn + 1) % inputCount;
            // The sort overwrites its argument, so without a new copy the later runs would get
            // sorted data. Both contestants pay for this copy within the job.
            std::copy_n(inputs.data() + turn * len, len, vector.data());
            sort(vector.data());
        };
    };
}

void addCopyAndSort() {
    const auto copy = [](auto a, auto, auto dst) { require(Tesk_vogsCopy_32f(a, dst, len)); };
    // 4096 floats of 4 bytes make 16384 bytes.
    const auto standardCopy = [](auto a, auto, auto dst) { std::memcpy(dst, a, len * sizeof *a); };
    add({"vector", "Copy_32f", onVectors<float, float>(copy), {{"memcpy", onVectors<float, float>(standardCopy)}}});

    const auto sort = [](float* x) { require(Tesk_vogsSortAscend_32f_I(x, len)); };
    const auto standardSort = [](float* x) { std::sort(x, x + len); };
    add({"vector", "SortAscend_32f_I", onUnsortedVectors(sort), {{"std::sort", onUnsortedVectors(standardSort)}}});
}

const Family family([] {
    addArithmetic();
    addConversions();
    addStatistics();
    addCopyAndSort();
});

}  // namespace
}  // namespace teskvog::bench
