/*
 * Times enlarging and reducing a 1920 x 1080 image, against zimg and, in a group of its own, on 8
 * threads against one. A Task holds the target size and the filter as each side names it; ours and
 * zimg turn it into set-ups, and addCase and addThreadedCase register them before main. Work
 * memory, and the peer's filter graph, are made in the set-up, so the timed job contains just the
 * resizing.
 */
#include <zimg.h>

#include <cstdlib>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

constexpr vogImageSize source{1920, 1080};
constexpr vogImageSize enlarged{2880, 1620};
constexpr vogImageSize reduced{1280, 720};

// The two filter fields are separate settings for the two libraries, and each row of the tables
// below has to pair them.
struct Task {
    std::string name;
    vogImageSize target;
    int interpolation;
    zimg_resample_filter_e peerFilter;
};

size_t areaOf(vogImageSize size) { return static_cast<size_t>(size.width) * size.height; }

template <class T, int channels, auto& resize>
SetUp ours(const Task& task) {
    return [task]() -> Job {
        const vogImageRect srcRoi{0, 0, source.width, source.height};
        const vogImageRect dstRoi{0, 0, task.target.width, task.target.height};
        // One factor serves both axes, so a target must keep the proportions of the source: 2880 /
        // 1920 and 1620 / 1080 are both 1.5.
        const double factor = static_cast<double>(dstRoi.width) / srcRoi.width;
        int bytes = 0;
        // The size is asked for inside the set-up, where the run's thread count already applies.
        require(Tesk_vogiResizeGetBufSize(srcRoi, dstRoi, channels, task.interpolation, &bytes));
        const std::shared_ptr<uint8_t> buffer(Tesk_vogsMalloc_8u(bytes), Tesk_vogsFree);
        const Array<T> src(areaOf(source) * channels);
        const Array<T> dst(areaOf(task.target) * channels);
        // Row steps are in bytes: four 8-bit channels and one float channel both make 7680 for a
        // source row.
        constexpr int pixelBytes = sizeof(T) * channels;
        return [=] {
            require(resize(src.data(), source, source.width * pixelBytes, srcRoi, dst.data(), dstRoi.width * pixelBytes,
                           dstRoi, factor, factor, 0, 0, task.interpolation, buffer.get()));
        };
    };
}

template <class T>
std::shared_ptr<zimg_filter_graph> peerGraph(const Task& task) {
    // The defaults come first because they fill the whole structure and would overwrite the fields
    // set after them. The same holds for the builder parameters below.
    const auto formatOf = [](vogImageSize size) {
        zimg_image_format format;
        zimg_image_format_default(&format, ZIMG_API_VERSION);
        format.width = size.width;
        format.height = size.height;
        format.pixel_type = std::is_same_v<T, float> ? ZIMG_PIXEL_FLOAT : ZIMG_PIXEL_BYTE;
        return format;
    };
    const zimg_image_format from = formatOf(source), to = formatOf(task.target);
    zimg_graph_builder_params params;
    zimg_graph_builder_params_default(&params, ZIMG_API_VERSION);
    params.resample_filter = task.peerFilter;
    params.cpu_type = ZIMG_CPU_X86_AVX;
    // A failed build returns null, which the caller has to check.
    return {zimg_filter_graph_build(&from, &to, &params), zimg_filter_graph_free};
}

// The peer knows only planes, so it takes one for each channel. Its filters are built outside the timed job.
template <class T, int planes>
Peer zimg(const Task& task) {
    const auto setUp = [task]() -> Job {
        const auto graph = peerGraph<T>(task);
        size_t bytes = 0;
        // The null check comes first, so the size is never asked of a missing graph. A nonzero
        // result from zimg means an error.
        if (!graph || zimg_filter_graph_get_tmp_size(graph.get(), &bytes)) std::abort();
        const Array<uint8_t> work(bytes);
        // The planes lie one after another, so the array has as many elements as our interleaved
        // image.
        const Array<T> src(areaOf(source) * planes);
        const Array<T> dst(areaOf(task.target) * planes);
        return [=] {
            constexpr ptrdiff_t size = sizeof(T);
            for (int plane = 0; plane < planes; ++plane) {
                // Plane 2 of the source starts at element 4,147,200. ZIMG_BUFFER_MAX says that the
                // whole plane is in memory, rather than a ring of a few lines.
                const zimg_image_buffer_const from{
                    ZIMG_API_VERSION, {{src.data() + plane * areaOf(source), source.width * size, ZIMG_BUFFER_MAX}}};
                const zimg_image_buffer to{
                    ZIMG_API_VERSION,
                    {{dst.data() + plane * areaOf(task.target), task.target.width * size, ZIMG_BUFFER_MAX}}};
                // The empty arguments are the optional callbacks and their user data, which are
                // not needed with whole planes.
                if (zimg_filter_graph_process(graph.get(), &from, &to, work.data(), {}, {}, {}, {})) std::abort();
            }
        };
    };
    return {"zimg", setUp};
}

template <class T, int channels, auto& resize>
void addCase(const char* group, const char* format, const Task& task) {
    // The same number serves as our channel count and the peer's plane count, so both sides resize
    // equally many samples.
    add({group, task.name + format, ours<T, channels, resize>(task), {zimg<T, channels>(task)}});
}

template <class T, auto& resize>
void addThreadedCase(const char* format, const Task& task) {
    // The set-up is shared but runs once for each runner, so each gets a buffer sized for its own
    // thread count. The 8 applies to ours; the peer keeps the default of 1.
    const SetUp setUp = ours<T, 1, resize>(task);
    add({"resize on 8 threads", task.name + format, setUp, {{"one thread", setUp}}, 8});
}

const Family family([] {
    // The reductions add the antialias flag on our side, since zimg widens its filter by itself
    // when it reduces.
    const Task filters[] = {
        {"linear up", enlarged, vogInterpLinear, ZIMG_RESIZE_BILINEAR},
        {"cubic up", enlarged, vogInterpCatmullRom, ZIMG_RESIZE_BICUBIC},
        {"Lanczos up", enlarged, vogInterpLanczos, ZIMG_RESIZE_LANCZOS},
        {"linear down", reduced, vogInterpLinear | vogResizeAntialias, ZIMG_RESIZE_BILINEAR},
        {"cubic down", reduced, vogInterpCatmullRom | vogResizeAntialias, ZIMG_RESIZE_BICUBIC},
        {"Lanczos down", reduced, vogInterpLanczos | vogResizeAntialias, ZIMG_RESIZE_LANCZOS},
    };
    for (const Task& task : filters) {
        addCase<uint8_t, 1, Tesk_vogiResizeSqrPixel_8u_C1R>("resize", " 8u", task);
        addCase<float, 1, Tesk_vogiResizeSqrPixel_32f_C1R>("resize", " 32f", task);
        addCase<uint8_t, 4, Tesk_vogiResizeSqrPixel_8u_C4R>("resize four channels", " 8u", task);
        addThreadedCase<uint8_t, Tesk_vogiResizeSqrPixel_8u_C1R>(" 8u", task);
        addThreadedCase<float, Tesk_vogiResizeSqrPixel_32f_C1R>(" 32f", task);
    }

    // The peer has no area filter; its linear one is the nearest in cost.
    const Task areas[] = {
        {"by 1.5", reduced, vogInterpSuper, ZIMG_RESIZE_BILINEAR},
        {"by 2", {960, 540}, vogInterpSuper, ZIMG_RESIZE_BILINEAR},
        {"by 3", {640, 360}, vogInterpSuper, ZIMG_RESIZE_BILINEAR},
    };
    for (const Task& task : areas) {
        addCase<uint8_t, 1, Tesk_vogiResizeSqrPixel_8u_C1R>("resize by super-sampling", " 8u", task);
        addCase<float, 1, Tesk_vogiResizeSqrPixel_32f_C1R>("resize by super-sampling", " 32f", task);
    }
});

}  // namespace
}  // namespace teskvog::bench
