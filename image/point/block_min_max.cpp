// The least and the greatest pixel of each block of an image.
#include "image/point/rows.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int laneCount = lanesOf<I16x8>;
constexpr int pairPixels = 2 * laneCount;
constexpr int unrolledHeight = 16;

// The extremes that each lane has met.
struct LaneRanges {
    I16x8 low = splat<I16x8>(INT16_MAX);
    I16x8 high = splat<I16x8>(INT16_MIN);

    void include(LaneRanges other) {
        low = minimum(low, other.low);
        high = maximum(high, other.high);
    }

    void include(I16x8 pixels) { include({pixels, pixels}); }

    // Two vectors at once, which halves the chain of comparisons that wait for each other.
    void includePair(const int16_t* left, const int16_t* right) {
        const auto a = load<I16x8>(left);
        const auto b = load<I16x8>(right);
        include({minimum(a, b), maximum(a, b)});
    }

    // Lane i of the result covers `span` lanes from i on, where there are that many.
    template <int span>
    [[nodiscard]] LaneRanges spanning() const {
        if constexpr (span == 1) {
            return *this;
        } else {
            constexpr int half = divideRoundingUp(span, 2);
            constexpr auto further = [](int i) { return i + span - half; };
            LaneRanges ranges = spanning<half>();
            ranges.include(
                {shuffle<laneCount>(ranges.low, I16x8{}, further), shuffle<laneCount>(ranges.high, I16x8{}, further)});
            return ranges;
        }
    }
};

// One row of blocks, and where its results go.
struct BlockRow {
    PixelRows<const int16_t> src;
    vogImageSize size;
    int16_t* minima;
    int16_t* maxima;
};

void storeBlock(BlockRow row, ptrdiff_t block, LaneRanges ranges, LaneRanges& overall) {
    overall.include(ranges);
    const LaneRanges whole = ranges.spanning<laneCount>();
    storeOne(row.minima + block, whole.low[0]);
    storeOne(row.maxima + block, whole.high[0]);
}

// The results of all the blocks that fit two vectors of columns, each of which starts with a block.
template <int width>
void storeNarrowBlocks(BlockRow row, ptrdiff_t first, LaneRanges leftColumns, LaneRanges rightColumns) {
    constexpr int perVector = laneCount / width;
    constexpr auto blockStarts = [](int i) { return i / perVector * laneCount + i % perVector * width; };
    const LaneRanges left = leftColumns.spanning<width>();
    const LaneRanges right = rightColumns.spanning<width>();
    store(row.minima + first, shuffle<2 * perVector>(left.low, right.low, blockStarts));
    store(row.maxima + first, shuffle<2 * perVector>(left.high, right.high, blockStarts));
}

// Lane i of the result is the extreme of the first four lanes of v[i].
Vec<int16_t, 4> extremesOfFours(const I16x8 (&v)[4], auto pick) {
    const auto ab = I32x4(interleaveLow(v[0], v[1]));
    const auto cd = I32x4(interleaveLow(v[2], v[3]));
    const I16x8 pairs = pick(I16x8(interleaveLow(ab, cd)), I16x8(interleaveHigh(ab, cd)));
    return lowHalf(pick(pairs, concat(highHalf(pairs), highHalf(pairs))));
}

// The results of four blocks that take a vector each. Reducing them together keeps the lanes busy.
template <int width>
void storeFourBlocks(BlockRow row, ptrdiff_t first, const LaneRanges (&columns)[4]) {
    constexpr auto lastFour = [](int i) { return i + width - 4; };
    I16x8 low[4], high[4];
    unrolled<4>([&](int v) {
        low[v] = minimum(columns[v].low, shuffle<laneCount>(columns[v].low, I16x8{}, lastFour));
        high[v] = maximum(columns[v].high, shuffle<laneCount>(columns[v].high, I16x8{}, lastFour));
    });
    store(row.minima + first, extremesOfFours(low, minimum<I16x8>));
    store(row.maxima + first, extremesOfFours(high, maximum<I16x8>));
}

// The pixels of `width` columns from x on, in no particular lanes. Vectors may overlap: a pixel that is met twice
// changes nothing.
LaneRanges scanColumns(BlockRow row, ptrdiff_t x, ptrdiff_t width) {
    LaneRanges ranges;
    const auto forEachRow = [&](auto scan) {
        for (int y = 0; y < row.size.height; ++y) scan(row.src[y] + x);
    };
    if (width < laneCount) {
        forEachRow([&](const int16_t* pixels) {
            for (ptrdiff_t i = 0; i < width; ++i) ranges.include(splat<I16x8>(loadOne(pixels + i)));
        });
    } else if (width <= pairPixels) {
        forEachRow([&](const int16_t* pixels) { ranges.includePair(pixels, pixels + width - laneCount); });
    } else if (width <= pairPixels + laneCount) {
        forEachRow([&](const int16_t* pixels) {
            ranges.includePair(pixels, pixels + laneCount);
            ranges.include(load<I16x8>(pixels + width - laneCount));
        });
    } else {
        forEachRow([&](const int16_t* pixels) {
            const int16_t* last = pixels + width - pairPixels;
            for (; pixels < last; pixels += pairPixels) ranges.includePair(pixels, pixels + laneCount);
            ranges.includePair(last, last + laneCount);
        });
    }
    return ranges;
}

// The two fast paths do the blocks at the left of a row, and return how many that was. This one is for 16 by 16.
ptrdiff_t reduceUnrolledBlocks(BlockRow row, LaneRanges& overall) {
    const ptrdiff_t blocks = row.size.width / pairPixels;
    for (ptrdiff_t block = 0; block < blocks; ++block) {
        LaneRanges ranges;
        unrolled<unrolledHeight>([&](int y) {
            const int16_t* pixels = row.src[y] + block * pairPixels;
            ranges.includePair(pixels, pixels + laneCount);
        });
        storeBlock(row, block, ranges, overall);
    }
    return blocks;
}

// For blocks of which a vector holds one or more. Several vectors go down the rows side by side, a column in each lane.
template <int width>
ptrdiff_t reduceNarrowBlocks(BlockRow row, LaneRanges& overall) {
    constexpr int vectors = 4;
    constexpr ptrdiff_t perVector = laneCount / width;
    constexpr ptrdiff_t vectorStride = perVector * width;
    constexpr ptrdiff_t groupPixels = (vectors - 1) * vectorStride + laneCount;
    if (row.size.width < groupPixels) return 0;

    const ptrdiff_t lastGroup = (row.size.width - groupPixels) / width;
    const ptrdiff_t blocks = lastGroup + vectors * perVector;
    LaneRanges all;
    for (ptrdiff_t next = 0; next < blocks; next += vectors * perVector) {
        const ptrdiff_t first = std::min(next, lastGroup);
        const auto pixelsAt = [&](int y, int v) { return load<I16x8>(row.src[y] + first * width + v * vectorStride); };
        LaneRanges columns[vectors];
        unrolled<vectors>([&](int v) { columns[v].include(pixelsAt(0, v)); });
#pragma nounroll
        for (int y = 1; y < row.size.height; ++y) unrolled<vectors>([&](int v) { columns[v].include(pixelsAt(y, v)); });
        unrolled<vectors>([&](int v) { all.include(columns[v]); });
        if constexpr (perVector == 1) {
            storeFourBlocks<width>(row, first, columns);
        } else {
            storeNarrowBlocks<width>(row, first, columns[0], columns[1]);
            storeNarrowBlocks<width>(row, first + 2 * perVector, columns[2], columns[3]);
        }
    }
    overall.include(all);
    return blocks;
}

constexpr decltype(&reduceUnrolledBlocks) narrowPaths[laneCount] = {
    reduceNarrowBlocks<1>, reduceNarrowBlocks<2>, reduceNarrowBlocks<3>, reduceNarrowBlocks<4>,
    reduceNarrowBlocks<5>, reduceNarrowBlocks<6>, reduceNarrowBlocks<7>, reduceNarrowBlocks<8>};

void reduceBlockRow(BlockRow row, ptrdiff_t blockWidth, LaneRanges& overall) {
    ptrdiff_t block = 0;
    if (blockWidth == pairPixels && row.size.height == unrolledHeight) block = reduceUnrolledBlocks(row, overall);
    if (blockWidth <= laneCount) block = narrowPaths[blockWidth - 1](row, overall);
    for (ptrdiff_t x = block * blockWidth; x < row.size.width; x += blockWidth, ++block) {
        storeBlock(row, block, scanColumns(row, x, std::min(blockWidth, row.size.width - x)), overall);
    }
}

}  // namespace

vogResult vogiBlockMinMax_16s_C1R(const int16_t* pSrc, int srcStep, vogImageSize srcSize, int16_t* pDstMin,
                                  int dstMinStep, int16_t* pDstMax, int dstMaxStep, vogImageSize blockSize,
                                  int16_t* pDstGlobalMin, int16_t* pDstGlobalMax) {
    if (anyNull(pSrc, pDstMin, pDstMax, pDstGlobalMin, pDstGlobalMax)) return vogErrNullPointer;
    if (hasNoPixels(srcSize) || hasNoPixels(blockSize)) return vogErrBadSize;
    const PixelRows src{pSrc, srcStep};
    const PixelRows minima{pDstMin, dstMinStep};
    const PixelRows maxima{pDstMax, dstMaxStep};
    if (src.padding(srcSize.width) < 0) return vogErrImageStep;
    const auto blocksAcross = divideRoundingUp<ptrdiff_t>(srcSize.width, blockSize.width);
    if (minima.padding(blocksAcross) < 0 || maxima.padding(blocksAcross) < 0) return vogErrImageStep;

    LaneRanges overall;
    for (ptrdiff_t y = 0, i = 0; y < srcSize.height; y += blockSize.height, ++i) {
        const int height = std::min(blockSize.height, srcSize.height - static_cast<int>(y));
        reduceBlockRow({{src[y], srcStep}, {srcSize.width, height}, minima[i], maxima[i]}, blockSize.width, overall);
    }
    overall = overall.spanning<laneCount>();
    storeOne(pDstGlobalMin, overall.low[0]);
    storeOne(pDstGlobalMax, overall.high[0]);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
