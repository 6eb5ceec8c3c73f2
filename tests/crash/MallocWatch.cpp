/*
 * Wraps glibc's __libc_ allocation functions so that malloc, calloc, realloc and free each run
 * between enter() and leave(), under one process-wide mutex. crashInsideNextAllocation() arms a
 * flag that malloc alone consumes, after it has taken the lock.
 */
#include "MallocWatch.h"

#include "fixture/CrashFixture.h"

#include <cstddef>
#include <pthread.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

pthread_mutex_t allocatorLock = PTHREAD_MUTEX_INITIALIZER;
volatile int crashNext = 0;

void enter()
{
    // The marker goes out through write() and ahead of the lock: stdio might allocate and re-enter
    // here, and the lock may already be held by the call that crashed.
    if (crash_fixture_crashing) {
        static const char kMarker[] = "MALLOC-IN-HANDLER\n";
        (void)!write(STDERR_FILENO, kMarker, sizeof kMarker - 1);
    }
    pthread_mutex_lock(&allocatorLock);
}

void leave()
{
    pthread_mutex_unlock(&allocatorLock);
}

} // namespace

void crashInsideNextAllocation()
{
    crashNext = 1;
}

extern "C" {

__attribute__((noinline)) void* malloc(std::size_t size) noexcept
{
    enter();
    if (crashNext) {
        // Both flags change before the store below, which faults with the mutex still held.
        crashNext = 0;
        crash_fixture_crashing = 1;
        volatile int* volatile target = reinterpret_cast<volatile int*>(0x10);
        *target = 1;
    }
    void* result = __libc_malloc(size);
    leave();
    return result;
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    enter();
    void* result = __libc_calloc(count, size);
    leave();
    return result;
}

void* realloc(void* pointer, std::size_t size) noexcept
{
    enter();
    void* result = __libc_realloc(pointer, size);
    leave();
    return result;
}

void free(void* pointer) noexcept
{
    enter();
    __libc_free(pointer);
    leave();
}

}
