#include <volk/volk.h>

#include <cstring>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

constexpr int len = 4096;

// Times call(first source, second source, destination).
template <class Src = float, class Dst = Src, class Call>
SetUp onVectors(Call call) {
    return [call]() -> Job {
        const Array<Src> a(len);
        const Array<Src> b(len);
        const Array<Dst> dst(len);
        return [=] { call(a.data(), b.data(), dst.data()); };
    };
}

template <class Src = float, class Dst = Src, class Ours, class Theirs>
void addCase(const char* name, Ours ours, const char* peer, Theirs theirs) {
    add({"vector", name, onVectors<Src, Dst>(ours), {{peer, onVectors<Src, Dst>(theirs)}}});
}

const Family family([] {
    addCase(
        "Add_32f", [](auto a, auto b, auto dst) { require(Tesk_vogsAdd_32f(a, b, dst, len)); }, "VOLK",
        [](auto a, auto b, auto dst) { volk_32f_x2_add_32f(dst, a, b, len); });
    addCase(
        "Mul_32f", [](auto a, auto b, auto dst) { require(Tesk_vogsMul_32f(a, b, dst, len)); }, "VOLK",
        [](auto a, auto b, auto dst) { volk_32f_x2_multiply_32f(dst, a, b, len); });
    addCase(
        "Copy_32f", [](auto a, auto, auto dst) { require(Tesk_vogsCopy_32f(a, dst, len)); }, "memcpy",
        [](auto a, auto, auto dst) { std::memcpy(dst, a, len * sizeof *a); });
});

}  // namespace
}  // namespace teskvog::bench
