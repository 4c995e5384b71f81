// Holds an element-wise routine against a scalar model, at every kind of length and placement.
#pragma once

#include <utility>

#include "teskvog.h"
#include "tests/support/compare.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {

// Below a vector, around one and two, and long enough for the unrolled loop.
inline constexpr int elementwiseLengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 71, 301};

template <class Check>
void forEachLengthAndPlacement(Check check) {
    for (const int len : elementwiseLengths) {
        for (const Placement placement : placements) {
            SCOPED_TRACE(testing::Message() << "length " << len << ", " << placement);
            check(len, placement);
            if (testing::Test::HasFailure()) return;
        }
    }
}

// routine(src, dst, len) must refuse a null pointer before a bad length, and write nothing then.
template <class Src, class Dst, class Routine>
void expectChecksTwoVectors(Routine routine) {
    const Guarded<Src> src(1);
    const Guarded<Dst> dst(1);
    EXPECT_EQ(routine(nullptr, dst.data(), 0), vogErrNullPointer);
    EXPECT_EQ(routine(src.data(), nullptr, 0), vogErrNullPointer);
    EXPECT_EQ(routine(src.data(), dst.data(), 0), vogErrBadSize);
    EXPECT_TRUE(dst.untouched());
}

// routine(src, dst, len) must give dst[k] = model(src[k]), in place too, and check its arguments in the usual order.
template <class Src, class Dst = Src, class Routine, class Model>
void expectUnary(Routine routine, Model model) {
    forEachLengthAndPlacement([&](int len, Placement placement) {
        const auto values = awkwardValues<Src>(len, len);
        std::vector<Dst> want(len);
        std::transform(values.begin(), values.end(), want.begin(), model);
        const Guarded src(values, placement);
        const Guarded<Dst> dst(len, placement);
        EXPECT_EQ(routine(src.data(), dst.data(), len), vogOk);
        EXPECT_TRUE(sameValues(dst.values(), want));
        if constexpr (std::is_same_v<Src, Dst>) {
            EXPECT_EQ(routine(src.data(), src.data(), len), vogOk);
            EXPECT_TRUE(sameValues(src.values(), want)) << "in place";
        }
    });
    expectChecksTwoVectors<Src, Dst>(routine);
}

// routine(srcDst, len) must give srcDst[k] = model(srcDst[k]).
template <class T, class Routine, class Model>
void expectUnaryInPlace(Routine routine, Model model) {
    expectUnary<T>(
        [&](const T* src, T* dst, int len) {
            if (src && dst && len > 0)
                std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), len * sizeof(T));
            return routine(src ? dst : nullptr, len);
        },
        model);
}

// routine(src1, src2, dst, len) must give dst[k] = model(src1[k], src2[k]), also when dst is src2.
template <class T, class Routine, class Model>
void expectBinary(Routine routine, Model model) {
    forEachLengthAndPlacement([&](int len, Placement placement) {
        const auto first = awkwardValues<T>(len, len);
        const auto second = awkwardValues<T>(len, len + 1000);
        std::vector<T> want(len);
        std::transform(first.begin(), first.end(), second.begin(), want.begin(), model);
        const Guarded src1(first);
        const Guarded src2(second, placement);
        const Guarded<T> dst(len, placement);
        for (const Guarded<T>* target : {&dst, &src2}) {
            EXPECT_EQ(routine(src1.data(), src2.data(), target->data(), len), vogOk);
            EXPECT_TRUE(sameValues(target->values(), want));
        }
    });
    const Guarded<T> operand(1);
    T* const p = operand.data();
    EXPECT_EQ(routine(nullptr, p, p, 0), vogErrNullPointer);
    EXPECT_EQ(routine(p, nullptr, p, 0), vogErrNullPointer);
    EXPECT_EQ(routine(p, p, nullptr, 0), vogErrNullPointer);
    EXPECT_EQ(routine(p, p, p, -1), vogErrBadSize);
    EXPECT_TRUE(operand.untouched());
}

// routine(src, srcDst, len) must give srcDst[k] = model(src[k], srcDst[k]).
template <class T, class Routine, class Model>
void expectBinaryInPlace(Routine routine, Model model) {
    expectBinary<T>(
        [&](const T* src1, const T* src2, T* dst, int len) {
            if (src2 && dst && len > 0)
                std::memmove(static_cast<void*>(dst), static_cast<const void*>(src2), len * sizeof(T));
            return routine(src1, src2 ? dst : nullptr, len);
        },
        model);
}

// The routine with its trailing scalar arguments filled in.
template <class Routine, class... Scalar>
auto with(Routine routine, Scalar... scalars) {
    return [=](auto... leading) { return routine(leading..., scalars...); };
}

}  // namespace teskvog::test
