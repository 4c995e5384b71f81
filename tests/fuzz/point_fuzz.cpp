/*
 * Tries point-wise image routines with drawn arguments. exercise picks a helper and an image size;
 * the helper draws its images as Operands, calls one library routine and notes the status, while
 * the Trial keeps the images for comparison. Sizes, scale factors and table widths may be invalid,
 * but an image that is not null has room for the pixels its size describes.
 */
#include "tests/fuzz/trial.h"

namespace teskvog::test {
namespace {

template <class Pixel>
struct Operand {
    Operand(Trial& trial, vogImageSize size)
        : step(trial.step<Pixel>(size.width)), pixels(trial.image<Pixel>(size.width, size.height, step)) {}

    // Must stay ahead of pixels: members are initialised in this order, and the image is laid out
    // with this step.
    int step;
    Pixel* pixels;
};

template <class Pixel, auto routine>
void addConstant(Trial& trial, vogImageSize size) {
    const Operand<Pixel> image(trial, size);
    // Threads would race for rows that overlap.
    if (size.height > 1 && std::abs(image.step) < size.width) size.height = 1;
    trial.note(routine(trial.value<Pixel>(), image.pixels, image.step, size, trial.usually(-19, 19)));
}

void set(Trial& trial, vogImageSize size) {
    const Operand<uint16_t> dst(trial, size);
    trial.note(Tesk_vogiSet_16u_C1R(trial.value<uint16_t>(), dst.pixels, dst.step, size));
}

template <class Src, class Dst, auto routine>
void lookUp(Trial& trial, vogImageSize size) {
    constexpr int srcBits = std::numeric_limits<Src>::digits;
    const Operand<Src> src(trial, size);
    const Operand<Dst> dst(trial, size);
    const int bits = trial.usually(1, srcBits + 1);
    // One entry per index, 16 for 4 bits, so an index that keeps stray high bits of a source pixel
    // reads past the end. An invalid width gets an empty table, which also keeps the shift
    // defined.
    const Dst* table = trial.array<Dst>(bits >= 1 && bits <= srcBits ? 1 << bits : 0);
    trial.note(routine(src.pixels, src.step, dst.pixels, dst.step, size, table, bits));
}

template <class Dst, auto routine>
void widen(Trial& trial, vogImageSize size) {
    const Operand<uint8_t> src(trial, size);
    const Operand<Dst> dst(trial, size);
    trial.note(routine(src.pixels, src.step, dst.pixels, dst.step, size));
}

void copyMasked(Trial& trial, vogImageSize size) {
    const Operand<uint16_t> src(trial, size);
    // The copy shares the buffer and step of src, so the routine then works in place.
    const Operand<uint16_t> dst = trial.oneIn(8) ? src : Operand<uint16_t>(trial, size);
    const Operand<uint8_t> mask(trial, size);
    trial.note(Tesk_vogiCopy_16u_C1MR(src.pixels, src.step, dst.pixels, dst.step, size, mask.pixels, mask.step));
}

void blockMinMax(Trial& trial, vogImageSize size) {
    const auto block = trial.oneIn(4) ? vogImageSize{16, 16} : vogImageSize{trial.usually(1, 40), trial.usually(1, 20)};
    // Rounds up to count a partial block at the edge: 33 pixels in blocks of 16 give 32 / 16 + 1 =
    // 3. Subtracting first avoids overflow for a block side of INT_MAX, and sides below 1 give an
    // empty grid instead of a division by zero.
    const auto blocksIn = [](int side, int blockSide) {
        return side > 0 && blockSide > 0 ? (side - 1) / blockSide + 1 : 0;
    };
    const vogImageSize grid{blocksIn(size.width, block.width), blocksIn(size.height, block.height)};
    const Operand<int16_t> src(trial, size);
    const Operand<int16_t> minima(trial, grid);
    const Operand<int16_t> maxima(trial, grid);
    trial.note(Tesk_vogiBlockMinMax_16s_C1R(src.pixels, src.step, size, minima.pixels, minima.step, maxima.pixels,
                                            maxima.step, block, trial.array<int16_t>(1), trial.array<int16_t>(1)));
}

// Now and then enlarges the image until its stores bypass the cache. Such trials are slow, so few calls get them.
template <auto call>
void sometimesStreaming(Trial& trial, vogImageSize size) {
    // At two bytes a pixel, 4200 by 64 is 537600 bytes, just over the 524288 that the fuzz driver
    // sets as the cache size. The 64 widths cover every remainder modulo 64.
    call(trial, trial.oneIn(32) ? vogImageSize{trial.between(4200, 4263), 64} : size);
}

}  // namespace

void exercise(Trial& trial) {
    const auto call = trial.oneOf({
        addConstant<uint8_t, Tesk_vogiAddC_8u_C1IRSfs>,
        addConstant<uint16_t, Tesk_vogiAddC_16u_C1IRSfs>,
        sometimesStreaming<set>,
        lookUp<uint16_t, uint32_t, Tesk_vogiLUTPalette_16u32u_C1R>,
        lookUp<uint16_t, uint8_t, Tesk_vogiLUTPalette_16u8u_C1R>,
        lookUp<uint8_t, uint32_t, Tesk_vogiLUTPalette_8u32u_C1R>,
        lookUp<uint8_t, uint8_t, Tesk_vogiLUTPalette_8u_C1R>,
        sometimesStreaming<widen<uint16_t, Tesk_vogiConvert_8u16u_C1R>>,
        widen<int16_t, Tesk_vogiConvert_8u16s_C1R>,
        copyMasked,
        blockMinMax,
    });
    call(trial, {trial.length(400), trial.length(60)});
}

}  // namespace teskvog::test
