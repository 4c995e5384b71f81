/*
 * Tries the resizes and their buffer size queries with drawn sizes, regions, factors and modes.
 * exercise picks one of three kinds of trial: withBuffer queries the work space and passes on a
 * buffer of that size, plain calls a resize that takes no buffer, and sizeOnly tries a query
 * without images. The first two draw their common arguments through Call and give up early if the
 * resize would need too much memory or time.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "tests/fuzz/trial.h"

namespace teskvog::test {
namespace {

constexpr int longestSide = 100;
constexpr int largestBuffer = 1 << 24;

double drawFactor(Trial& trial) {
    switch (trial.between(0, 8)) {
        case 0: return 1.0 / trial.between(1, 20);
        // Near a whole reduction but slightly off: 2 + 1e-7 gives a factor just below one half.
        case 1: return 1 / (trial.between(1, 8) + trial.oneOf({1e-10, 5e-8, 1e-7, -1e-10, -9e-8, 2e-7}));
        case 2: return 1.0 / trial.between(1, 1000);
        case 3: return trial.between(1, 12) / static_cast<double>(trial.between(1, 12));
        case 4: return trial.oneIn(2) ? trial.value<double>() : trial.oneOf({1e-12, 1e-300, 1e9, 1e300});
        case 5: {
            const double ratio = std::ldexp(trial.between(8, 15), trial.between(7, 30));
            return 1 / (ratio + trial.oneOf({0.0, 0.0, 0.5, 0.3}));
        }
        default: return trial.between(1, 4096) / 1024.0;
    }
}

// Mostly such that the source region lands near the destination region, and often within a tolerance of a boundary.
double drawShift(Trial& trial, int srcFirst, int dstFirst, double factor) {
    if (trial.oneIn(16)) return trial.value<double>();
    const double nudge = trial.oneOf({0.0, 0.0, 5e-11, -5e-11, 1e-10, -1e-10, 2e-10, 1e-8, -1e-8, 0.3});
    // The first term maps srcFirst onto dstFirst, and quarters from -1 to 2 then move it. For
    // srcFirst 4, dstFirst 3 and factor 0.5 the term is 1; a drawn 2 makes the shift 1.5, so the
    // source starts at 3.5.
    return (dstFirst - srcFirst * factor) + trial.between(-4, 8) / 4.0 + nudge;
}

int drawInterpolation(Trial& trial) {
    if (trial.oneIn(32)) return trial.usually(0, 17);
    return trial.oneOf({1, 2, 4, 5, 6, 7, 8, 8, 16}) |
           trial.oneOf<int>({0, 0, vogResizeAntialias, vogResizeAntialias, vogResizeEdgeBlend, vogResizeEdgeCoverage});
}

vogImageSize drawSize(Trial& trial) {
    if (trial.oneIn(8)) return {trial.between(64, longestSide), trial.between(64, longestSide)};  // enough for threads
    return {trial.length(longestSide), trial.length(longestSide)};
}

template <class T>
struct Image {
    T* pixels;
    int step;
};

// The rows of a source may overlap, but those of a destination would be written by several threads at once.
template <class T>
Image<T> drawImage(Trial& trial, vogImageSize size, int channels, bool mayOverlap) {
    const int elements = std::max(size.width, 0) * channels;
    const int rowBytes = elements * static_cast<int>(sizeof(T));
    // In bytes: 10 pixels of four uint8_t channels take 40, so without overlap the stride is 40,
    // 41, 48 or 77. The odd extras put later rows of wider types off their alignment.
    const int stride =
        mayOverlap && trial.oneIn(16) ? trial.between(0, rowBytes) : rowBytes + trial.oneOf({0, 0, 1, 8, 37});
    const int step = trial.oneIn(4) ? -stride : stride;
    return {trial.image<T>(elements, size.height, step), step};
}

// The arguments that all the resizes share.
template <class T>
struct Call {
    // Members are initialised in this order: srcRoi reads srcSize, and yFactor may copy xFactor.
    vogImageSize srcSize, dstSize;
    vogImageRect srcRoi, dstRoi;
    double xFactor, yFactor;
    int interpolation;
    Image<T> src, dst;

    Call(Trial& trial, int channels, bool sameOrigin)
        : srcSize(drawSize(trial)),
          dstSize(drawSize(trial)),
          srcRoi{0, 0, srcSize.width, srcSize.height},
          xFactor(drawFactor(trial)),
          yFactor(trial.oneIn(2) ? xFactor : drawFactor(trial)),
          interpolation(drawInterpolation(trial)) {
        if (trial.oneIn(2)) {
            srcRoi = {trial.usually(0, 9), trial.usually(0, 9), trial.usually(1, 120), trial.usually(1, 120)};
        }
        const auto origin = [&](int srcFirst) { return sameOrigin ? srcFirst : trial.between(0, 5); };
        dstRoi = {origin(srcRoi.x), origin(srcRoi.y), dstSize.width, dstSize.height};

        // A region that starts beyond every source is refused before the destination is looked at.
        const auto reach = [](int first, int count) { return std::clamp(first, 0, longestSide) + std::max(count, 0); };
        src = drawImage<T>(trial, srcSize, channels, true);
        // The image spans from its own origin to the far edge of the region: x 3 and width 40 need
        // 43 pixels. The clamp keeps an origin such as INT_MAX from overflowing the sum.
        dst = drawImage<T>(trial, {reach(dstRoi.x, dstRoi.width), reach(dstRoi.y, dstRoi.height)}, channels, false);
    }

    // Antialiasing weighs every tap for every line, which takes up to minutes before the taps are too many to accept.
    [[nodiscard]] bool takesLong() const {
        // With 100 lines, a factor of 1 / 1000 gives 110000 and passes, while 1 / 2048 gives
        // 225280 and is skipped. A negative or NaN factor fails the first comparison, so it still
        // reaches the resize.
        const auto isLong = [](double factor, int lines) { return factor > 3e-9 && (lines + 10.0) / factor > 2e5; };
        const int mode = interpolation & ~vogResizeAntialias;
        return mode != interpolation && mode != vogInterpNearest && mode != vogInterpSuper &&
               (isLong(xFactor, srcSize.height) || isLong(yFactor, dstSize.width));
    }
};

template <class T, int channels, auto resize, auto query = Tesk_vogiResizeGetBufSize>
void withBuffer(Trial& trial) {
    const Call<T> c(trial, channels, false);
    int bytes = 0;
    trial.note(query(c.srcRoi, c.dstRoi, channels, c.interpolation, &bytes));
    if (bytes > largestBuffer || c.takesLong()) return;
    const double xShift = drawShift(trial, c.srcRoi.x, c.dstRoi.x, c.xFactor);
    const double yShift = drawShift(trial, c.srcRoi.y, c.dstRoi.y, c.yFactor);
    // The buffer has just the size that was reported, so a resize that touches more than its query
    // promised runs into the sanitizer. The call is made even if the query failed.
    trial.note(resize(c.src.pixels, c.srcSize, c.src.step, c.srcRoi, c.dst.pixels, c.dst.step, c.dstRoi, c.xFactor,
                      c.yFactor, xShift, yShift, c.interpolation, trial.workBuffer(bytes)));
}

template <class T, int channels, auto resize>
void plain(Trial& trial) {
    const Call<T> c(trial, channels, true);
    int bytes = 0;
    // Serves only to skip resizes that need much memory: the status is not noted, and no buffer is
    // passed on.
    Tesk_vogiResizeGetBufSize(c.srcRoi, c.dstRoi, channels, c.interpolation, &bytes);
    if (bytes > largestBuffer || c.takesLong()) return;
    trial.note(resize(c.src.pixels, c.srcSize, c.src.step, c.srcRoi, c.dst.pixels, c.dst.step, c.dstSize, c.xFactor,
                      c.yFactor, c.interpolation));
}

template <auto query>
void sizeOnly(Trial& trial) {
    const auto region = [&] {
        return vogImageRect{trial.usually(0, 9), trial.usually(0, 9), trial.length(INT_MAX), trial.length(INT_MAX)};
    };
    // No image is allocated, so the sides can go up to INT_MAX. The reported size lands in an
    // operand and thus becomes an outcome, which it does not in withBuffer.
    trial.note(query(region(), region(), trial.usually(1, 4), drawInterpolation(trial), trial.array<int>(1)));
}

}  // namespace

void exercise(Trial& trial) {
    trial.oneOf({
        withBuffer<uint8_t, 1, Tesk_vogiResizeSqrPixel_8u_C1R>,
        withBuffer<uint8_t, 4, Tesk_vogiResizeSqrPixel_8u_C4R>,
        withBuffer<float, 1, Tesk_vogiResizeSqrPixel_32f_C1R>,
        withBuffer<double, 1, Tesk_vogiResizeSqrPixel_64f_C1R, Tesk_vogiResizeGetBufSize_64f>,
        plain<uint8_t, 1, Tesk_vogiResize_8u_C1R>,
        plain<uint8_t, 4, Tesk_vogiResize_8u_C4R>,
        plain<float, 1, Tesk_vogiResize_32f_C1R>,
        sizeOnly<Tesk_vogiResizeGetBufSize>,
        sizeOnly<Tesk_vogiResizeGetBufSize_64f>,
    })(trial);
}

}  // namespace teskvog::test
