// The latest samples of a stream, for the wavelet filters.
#pragma once

#include <algorithm>

#include "core/simd.h"
#include "signal/vector/memory.h"

// Every sample is stored twice, `capacity` apart, so that any run of them lies in one piece.
struct vogsWTRing_32f {
    float* buffer;
    int capacity;
    int position;  // of the oldest sample, which the next one replaces
};

namespace teskvog::TESKVOG_BUILD {

// The newest `count` samples, oldest first.
inline const float* newest(const vogsWTRing_32f& ring, int count) {
    return ring.buffer + ring.position + (ring.capacity - count);
}

inline const float* oldest(const vogsWTRing_32f& ring) { return newest(ring, ring.capacity); }

inline void push(vogsWTRing_32f& ring, float sample) {
    ring.buffer[ring.position] = ring.buffer[ring.position + ring.capacity] = sample;
    if (++ring.position == ring.capacity) ring.position = 0;
}

// Pushes any number of samples; enough to fill the ring reload it by two block copies.
inline void append(vogsWTRing_32f& ring, const float* samples, int count) {
    if (count < ring.capacity) {
        for (int i = 0; i < count; ++i) push(ring, loadOne(samples + i));
        return;
    }
    ring.position = 0;
    for (float* half : {ring.buffer, ring.buffer + ring.capacity}) {
        copyElements(samples + (count - ring.capacity), half, ring.capacity);
    }
}

// Reversed taps against the newest samples: the products in single precision, their sum in double.
inline float dotWithNewest(const vogsWTRing_32f& ring, const float* reversedTaps, int count) {
    const float* samples = newest(ring, count);
    double sum = 0;
    for (int i = 0; i < count; ++i) sum += reversedTaps[i] * samples[i];
    return static_cast<float>(sum);
}

// Calls filter(samples, count) on the next `count` samples of a stream that `delay`, if there is one, holds back: first
// on what waits in the ring, then on the start of the new samples.
template <class Filter>
void forEachSegment(vogsWTRing_32f* delay, const float* samples, int count, Filter filter) {
    if (!delay) return filter(samples, count);
    const int waiting = std::min(count, delay->capacity);
    filter(oldest(*delay), waiting);
    if (waiting < count) filter(samples, count - waiting);
    append(*delay, samples, count);
}

// How many positions at the start of a segment have windows that reach back into the history, rounded up so that the
// phase after them is 0.
inline int boundaryLength(int tapCount, int phase, int segmentLength) {
    return std::min(tapCount - (phase ^ (tapCount % 2)), segmentLength);
}

}  // namespace teskvog::TESKVOG_BUILD
