// The image point operations, each against a memcpy of the larger of its images.
#include <cstring>

#include "bench/contest.h"
#include "tests/support/settings.h"

namespace teskvog::bench {
namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr vogImageSize size{width, height};
// Widening the first factor makes the product a size_t: 2,073,600 pixels.
constexpr size_t pixels = size_t{width} * height;

Job copyOf(size_t bytes) {
    return
        [=, src = Array<uint8_t>(bytes), dst = Array<uint8_t>(bytes)] { std::memcpy(dst.data(), src.data(), bytes); };
}

// Times call(source, destination) as the library was loaded, and again on its SSE2 build.
template <class Src, class Dst = Src, class Call>
void addCase(const std::string& name, Call call, const std::string& group = "point") {
    const SetUp ours = [=]() -> Job {
        // The arrays are made when the set-up runs, not when the case is registered.
        return [=, src = Array<Src>(pixels), dst = Array<Dst>(pixels)] { require(call(src.data(), dst.data())); };
    };
    const SetUp onSse2 = [=]() -> Job {
        // The operands are prepared before the switch. The switch itself happens inside the job,
        // so its cost is part of each timed call.
        return [job = ours()] {
            const test::ScopedVariant build(variantSse2);
            job();
        };
    };
    // The copy is sized by the larger element: 8-bit to 16-bit is set against 4,147,200 bytes.
    const Peer peer{"memcpy", [] { return copyOf(pixels * std::max(sizeof(Src), sizeof(Dst))); }};
    // The second group needs a name of its own, as the case and peer names are equal and the
    // labels would otherwise collide.
    add({group, name, ours, {peer}});
    add({group + "-sse2", name, onSse2, {peer}});
}

template <class Pixel>
void addConstantCases(const std::string& name, auto routine) {
    for (const int factor : {0, 1, 3, -2}) {
        // The routine works in place and ignores the source, so each call starts from the previous
        // call's result.
        addCase<Pixel>(name + ", factor " + std::to_string(factor),
                       [=](auto, auto image) { return routine(9, image, width * sizeof(Pixel), size, factor); });
    }
}

void addMaskedCopyCase(const std::string& name, const std::vector<uint8_t>& selected) {
    // The mask is allocated at registration and shared by the copies of this call. The image steps
    // are in bytes, two per pixel, and the mask has one byte per pixel.
    addCase<uint16_t>("Copy_16u, " + name, [mask = Array(selected)](auto src, auto dst) {
        return Tesk_vogiCopy_16u_C1MR(src, 2 * width, dst, 2 * width, size, mask.data(), width);
    });
}

std::vector<uint8_t> disc() {
    std::vector<uint8_t> mask;
    for (int y = -height / 2; y < height / 2; ++y) {
        // The squared radius is 583,200, about 763 pixels, so the disc is cut off at the top and
        // bottom. The middle row selects 1527 of its 1920 pixels.
        for (int x = -width / 2; x < width / 2; ++x) mask.push_back(x * x + y * y < height * height / 2);
    }
    return mask;
}

void addBlockCase(int side, const std::string& group) {
    // The number of blocks in a row is rounded up, at two bytes each: side 9 gives 214 blocks and
    // a step of 428.
    const int step = 2 * ((width - 1) / side + 1);
    const auto call = [=](auto src, auto results) {
        int16_t least = 0;
        int16_t greatest = 0;
        // The minima fill the results from the start and the maxima from the middle. Side 2 needs
        // 518,400 values of the 1,036,800 in each half; side 1 would not fit.
        return Tesk_vogiBlockMinMax_16s_C1R(src, 2 * width, size, results, step, results + pixels / 2, step,
                                            {side, side}, &least, &greatest);
    };
    addCase<int16_t>("BlockMinMax_16s, side " + std::to_string(side), call, group);
}

template <class Src, class Dst>
void addPaletteCase(const std::string& name, auto routine) {
    // The table's 256 entries are 2 to the power of the 8 passed to the routine, so the two must
    // change together.
    const auto call = [=, table = Array<Dst>(256)](auto src, auto dst) {
        return routine(src, width * sizeof(Src), dst, width * sizeof(Dst), size, table.data(), 8);
    };
    addCase<Src, Dst>(name, call, "palette");
}

const Family family([] {
    addConstantCases<uint8_t>("AddC_8u", Tesk_vogiAddC_8u_C1IRSfs);
    addConstantCases<uint16_t>("AddC_16u", Tesk_vogiAddC_16u_C1IRSfs);
    addCase<uint16_t>("Set_16u", [](auto, auto dst) { return Tesk_vogiSet_16u_C1R(0x1234, dst, 2 * width, size); });
    addCase<uint8_t, uint16_t>("Convert_8u16u", [](auto src, auto dst) {
        return Tesk_vogiConvert_8u16u_C1R(src, width, dst, 2 * width, size);
    });
    addCase<uint8_t, int16_t>("Convert_8u16s", [](auto src, auto dst) {
        return Tesk_vogiConvert_8u16s_C1R(src, width, dst, 2 * width, size);
    });
    addMaskedCopyCase("disc mask", disc());
    addMaskedCopyCase("random mask", test::randomBetween<uint8_t>(pixels, 0, 1));
    for (const int side : {2, 4, 8, 12, 16, 64}) addBlockCase(side, "point");
    for (const int side : {3, 5, 9}) addBlockCase(side, "odd-blocks");  // those that leave the most lanes idle
    addPaletteCase<uint8_t, uint8_t>("LUTPalette_8u", Tesk_vogiLUTPalette_8u_C1R);
    addPaletteCase<uint16_t, uint32_t>("LUTPalette_16u32u", Tesk_vogiLUTPalette_16u32u_C1R);
});

}  // namespace
}  // namespace teskvog::bench
