#include "tests/fuzz/trial.h"
#include "tests/signal/fft/real_fft.h"

namespace teskvog::test {
namespace {

// Now and then one that is refused or, more rarely, one of the first huge ones. None would take seconds.
int drawOrder(Trial& trial) {
    if (trial.oneIn(200)) return trial.between(14, 20);
    const int order = trial.usually(0, 13);
    return order > 13 && order < 30 ? 30 : order;
}

// Makes a plan, transforms with it in place or not, and frees it.
template <class Sample>
void story(Trial& trial, bool isForward, auto transform) {
    using Api = Fft<Sample>;
    const int order = drawOrder(trial);
    const int flag = trial.oneIn(16) ? trial.usually(0, 9) : 1 << trial.between(0, 3);
    typename Api::Plan* plan = nullptr;
    trial.note(Api::make(trial.oneIn(64) ? nullptr : &plan, order, flag, trial.usually(0, 2)));

    const ptrdiff_t signalLength = plan ? ptrdiff_t{1} << order : 0;
    const ptrdiff_t spectrumLength = plan ? ccsLength(order) : 0;
    const bool inPlace = trial.oneIn(3);
    Sample* const spectrum = trial.array<Sample>(spectrumLength);
    Sample* const signal = inPlace ? spectrum : trial.array<Sample>(signalLength);
    uint8_t* const buffer = plan && trial.oneIn(2) ? trial.workBuffer(Api::workBytes(order)) : nullptr;
    trial.note(isForward ? transform(signal, spectrum, plan, buffer) : transform(spectrum, signal, plan, buffer));
    trial.note(Api::free(plan));
}

template <class Real>
void floatingStory(Trial& trial) {
    const bool isForward = trial.oneIn(2);
    story<Real>(trial, isForward, isForward ? Fft<Real>::forward : Fft<Real>::inverse);
}

void fixedPointStory(Trial& trial) {
    const int scaleFactor = trial.usually(-40, 40);
    story<int16_t>(trial, true, [=](auto src, auto dst, auto plan, auto buffer) {
        return Tesk_vogsFFTFwd_RToCCS_16s_Sfs(src, dst, plan, scaleFactor, buffer);
    });
}

}  // namespace

void exercise(Trial& trial) { trial.oneOf({floatingStory<float>, floatingStory<double>, fixedPointStory})(trial); }

}  // namespace teskvog::test
