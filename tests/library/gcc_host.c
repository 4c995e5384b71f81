/*
 * Usage: gcc_host
 * Three threads of the host's own parallel region each call a division long enough to be shared; then the host prints
 * how many threads its process holds. Both OpenMP runtimes keep their threads for the next region, so that is every
 * thread that the host and its calls have run on.
 */
#define _DEFAULT_SOURCE
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <teskvog.h>

enum { hostThreads = 3, len = 1 << 16, callsEach = 10 };

static int threadsOfProcess(void) {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return -1;
    int count = 0;
    for (const struct dirent* task; (task = readdir(tasks));) count += task->d_name[0] != '.';
    closedir(tasks);
    return count;
}

int main(void) {
    static float dividends[len], divisors[len];
    for (int i = 0; i < len; ++i) {
        dividends[i] = (float)(i % 97);
        divisors[i] = (float)(1 + i % 89);
    }
    int failures = 0;
#pragma omp parallel num_threads(hostThreads) reduction(+ : failures)
    {
        float* quotients = malloc(sizeof(float) * len);
        for (int call = 0; call < callsEach; ++call) {
            failures += !quotients || Tesk_vogsDiv_32f(divisors, dividends, quotients, len) != vogOk;
        }
        free(quotients);
    }
    if (failures) return EXIT_FAILURE;
    printf("%d\n", threadsOfProcess());
    return EXIT_SUCCESS;
}
