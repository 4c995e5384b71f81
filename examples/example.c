/* A host of Teskvog: takes the higher of two tones out of a noisy signal, then enlarges a picture. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <teskvog.h>

/* Lists the spectral peaks of a 4096-sample signal before and after a lowpass that overwrites it,
   then resizes a small picture and prints it as characters. One FFT plan serves both listings and
   is freed after the second. Library calls go through check, which ends the process on failure, so
   callers carry no cleanup paths. Bins lie 8192 / 4096 = 2 Hz apart, which puts the tones exactly
   on bins 220 and 1500. */
enum { sampleRate = 8192, fftOrder = 12, length = 1 << fftOrder, binCount = length / 2 + 1, tapCount = 101 };
enum { lowTone = 440, highTone = 3000, cutoff = 1000 };

static void check(vogResult status) {
    if (status == vogOk) return;
    fprintf(stderr, "Teskvog returned status %d.\n", (int)status);
    exit(EXIT_FAILURE);
}

static void makeSignal(float* signal) {
    const double radiansPerHertz = 2 * acos(-1) / sampleRate;
    for (int n = 0; n < length; ++n) {
        /* The factor 0.2 makes this double arithmetic before the division, so noise runs from -0.1
           to 0.1. Without srand, rand gives the same sequence on each run. */
        const double noise = 0.2 * rand() / RAND_MAX - 0.1;
        signal[n] = (float)(sin(radiansPerHertz * lowTone * n) + 0.5 * sin(radiansPerHertz * highTone * n) + noise);
    }
}

static void lowpass(float* signal) {
    double taps[tapCount];
    vogsFIRFilter64f_32f* filter = NULL;
    /* Without the cast this integer division would give a cutoff of 0 instead of about 0.122. */
    check(Tesk_vogsFIRGenLowpass_64f((double)cutoff / sampleRate, taps, tapCount, vogWinHamming, 1));
    check(Tesk_vogsFIRInitAlloc64f_32f(&filter, taps, tapCount, NULL));
    check(Tesk_vogsFIR64f_32f(signal, signal, length, filter));
    check(Tesk_vogsFIRFree64f_32f(filter));
}

static void printPeaks(const char* title, const float* signal, const vogsFFTPlan_R_32f* plan) {
    static float windowed[length];
    static vogComplex32f spectrum[binCount];
    static float amplitude[binCount];
    /* The window is applied in place, so it gets a copy and the signal stays whole for lowpass. */
    check(Tesk_vogsCopy_32f(signal, windowed, length));
    check(Tesk_vogsWinHann_32f_I(windowed, length));
    check(Tesk_vogsFFTFwd_RToCCS_32f(windowed, (float*)spectrum, plan, NULL));
    check(Tesk_vogsMagnitude_32fc(spectrum, amplitude, binCount));
    check(Tesk_vogsMulC_32f_I(amplitude, binCount, 4)); /* the window and the unseen mirror image each took a half */

    printf("%s\n", title);
    /* The end bins are left out because a peak needs a neighbour on both sides. */
    for (int k = 1; k < binCount - 1; ++k) {
        if (amplitude[k] > 0.05F && amplitude[k] > amplitude[k - 1] && amplitude[k] > amplitude[k + 1]) {
            printf("  %4d Hz, amplitude %.2f\n", k * sampleRate / length, amplitude[k]);
        }
    }
}

static void enlargePicture(void) {
    enum { side = 4, width = 40, height = 12 };
    const uint8_t ring[side][side] = {{0, 200, 200, 0}, {200, 0, 0, 200}, {200, 0, 0, 200}, {0, 200, 200, 0}};
    uint8_t large[height][width];
    check(Tesk_vogiResize_8u_C1R(ring[0], (vogImageSize){side, side}, side, (vogImageRect){0, 0, side, side}, large[0],
                                 width, (vogImageSize){width, height}, (double)width / side, (double)height / side,
                                 vogInterpCatmullRom));

    printf("A ring of %d x %d pixels, enlarged to %d x %d:\n", side, side, width, height);
    for (int y = 0; y < height; ++y) {
        /* Eight characters cover 0 to 255: 255 / 32 picks index 7, the last, and 200 / 32 picks 6,
           a '#'. */
        for (int x = 0; x < width; ++x) putchar(" .:-+*#@"[large[y][x] / 32]);
        putchar('\n');
    }
}

int main(void) {
    static float signal[length];
    vogsFFTPlan_R_32f* plan = NULL;
    check(Tesk_vogsFFTInitAlloc_R_32f(&plan, fftOrder, vogFFTScaleForward, vogHintDefault));

    makeSignal(signal);
    printPeaks("Peaks of the noisy signal:", signal, plan);
    lowpass(signal);
    printPeaks("Peaks after a lowpass at 1000 Hz:", signal, plan);
    check(Tesk_vogsFFTFree_R_32f(plan));

    enlargePicture();
    return EXIT_SUCCESS;
}
