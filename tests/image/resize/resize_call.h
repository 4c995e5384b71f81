// One resize, made with guarded images and a guarded buffer of exactly the queried size.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "teskvog.h"
#include "tests/support/guarded_image.h"

namespace teskvog::test {

// Runs one resize routine on guarded storage and hands back the destination for comparison. A
// Format ties an element type and a channel count to the resize routine and the buffer query that
// go with them, and the tests pass one to resized() as a template argument. Scene holds the
// geometry and Storage says how the memory is laid out. resized() builds both images, queries the
// buffer size for the same regions and mode, makes the call, checks its status and returns the
// destination's values.
template <class T, int channelCount, auto& resizeRoutine, auto& queryRoutine = Tesk_vogiResizeGetBufSize>
struct Format {
    using Element = T;
    using Pixels = std::vector<T>;
    static constexpr int channels = channelCount;
    static constexpr auto& resize = resizeRoutine;
    static constexpr auto& query = queryRoutine;

    static size_t elementsOf(vogImageSize size) { return static_cast<size_t>(size.width) * size.height * channels; }
};

struct Bytes : Format<uint8_t, 1, Tesk_vogiResizeSqrPixel_8u_C1R> {};
struct FourBytes : Format<uint8_t, 4, Tesk_vogiResizeSqrPixel_8u_C4R> {};
struct Floats : Format<float, 1, Tesk_vogiResizeSqrPixel_32f_C1R> {};
struct Doubles : Format<double, 1, Tesk_vogiResizeSqrPixel_64f_C1R, Tesk_vogiResizeGetBufSize_64f> {};
using Formats = testing::Types<Bytes, FourBytes, Floats, Doubles>;

// What every destination element holds before the call.
inline constexpr int background = 100;

struct Scene {
    vogImageSize src, dst;
    double xFactor, yFactor;
    double xShift = 0, yShift = 0;
    // The default regions cover the whole images. They read src and dst, so those members must
    // stay declared before them.
    vogImageRect srcRoi{0, 0, src.width, src.height};
    vogImageRect dstRoi{0, 0, dst.width, dst.height};
};

inline std::ostream& operator<<(std::ostream& out, const Scene& scene) {
    return out << scene.src.width << " x " << scene.src.height << " by " << scene.xFactor << ", " << scene.yFactor
               << " plus " << scene.xShift << ", " << scene.yShift;
}

struct Storage {
    Placement placement = atEnd;
    int padding = 0;  // bytes after each row
    bool bottomUp = false;
};

inline constexpr Storage storages[] = {{atEnd}, {atStart}, {atEnd, 3, true}, {{Placement::end, 1}, 5}};

// The whole destination image after a call that must give `status`.
template <class F>
typename F::Pixels resized(const typename F::Pixels& pixels, const Scene& scene, int interpolation,
                           vogResult status = vogOk, Storage storage = {}) {
    using T = typename F::Element;
    const auto imageOf = [&](const std::vector<T>& values, vogImageSize size) {
        // The step is in bytes: 20 pixels of four byte channels with a padding of 3 give 20 * 4 *
        // 1 + 3 = 83, and a bottom-up image passes -83.
        const int step = size.width * F::channels * static_cast<int>(sizeof(T)) + storage.padding;
        return GuardedImage<T>(values, {size.width * F::channels, size.height}, storage.bottomUp ? -step : step,
                               storage.placement);
    };
    const auto src = imageOf(pixels, scene.src);
    // Pixels that the call leaves alone still hold the background, so a caller can tell them from
    // written ones.
    const auto dst = imageOf(std::vector<T>(F::elementsOf(scene.dst), background), scene.dst);
    int bytes = 0;
    F::query(scene.srcRoi, scene.dstRoi, F::channels, interpolation, &bytes);
    const Guarded<uint8_t> buffer(bytes, storage.placement);
    EXPECT_EQ(F::resize(src.data(), scene.src, src.step(), scene.srcRoi, dst.data(), dst.step(), scene.dstRoi,
                        scene.xFactor, scene.yFactor, scene.xShift, scene.yShift, interpolation, buffer.data()),
              status);
    return dst.values();
}

}  // namespace teskvog::test
