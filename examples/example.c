/* A host of Teskvog: amplifies a ramp and clips it. */
#include <stdio.h>
#include <teskvog.h>

enum { length = 12 };

int main(void) {
    float signal[length];
    for (int i = 0; i < length; ++i) signal[i] = (float)i;

    if (Tesk_vogsMulC_32f_I(signal, length, 0.25F) != vogOk) return 1;
    if (Tesk_vogsThreshold_32f_I(signal, length, 2, vogCompareGreater) != vogOk) return 1;

    for (int i = 0; i < length; ++i) printf("%g%c", signal[i], i + 1 < length ? ' ' : '\n');
    return signal[length - 1] != 2;
}
