// tests/crash/MallocWatch.h
#pragma once

// The crash helper replaces the C library's allocator entry points with watched ones that
// hold a lock of their own, as a real allocator does. Once the fixture library has begun to
// crash, any allocation writes "MALLOC-IN-HANDLER" to standard error (and then deadlocks on
// that lock, as a crash inside a real allocator would).

// Makes the next allocation fault while it holds the allocator's lock.
void crashInsideNextAllocation();
