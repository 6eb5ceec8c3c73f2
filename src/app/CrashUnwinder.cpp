/*
 * Collects the program counters of an interrupted thread by handing a callback to
 * _Unwind_Backtrace. The callback passes over frames until one matches the counter in the signal
 * context, then records from there; a Walk on the caller's stack carries the state between calls,
 * so nothing is allocated here.
 */
#include "app/CrashUnwinder.h"

#include <signal.h>
#include <ucontext.h>
#include <unwind.h>

namespace CrashUnwinder {

namespace {

// Frames of the handler and of the kernel's return trampoline come before the interrupted one.
constexpr int kMaxSkippedFrames = 64;

struct Walk {
    std::uintptr_t target;
    std::uintptr_t* pcs;
    int maxFrames;
    int count;
    int skipped;
    bool started;
};

_Unwind_Reason_Code visitFrame(_Unwind_Context* context, void* argument)
{
    Walk& walk = *static_cast<Walk*>(argument);
    int beforeInstruction = 0;
    const std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (!walk.started) {
        if (pc != walk.target) {
            // The 64th frame without a match ends the walk, leaving count at 0.
            return ++walk.skipped < kMaxSkippedFrames ? _URC_NO_REASON : _URC_END_OF_STACK;
        }
        // Zero is tested only after the start, so a crash from a call through a null pointer can
        // still record its own counter of 0.
        walk.started = true;
    } else if (pc == 0) {
        // The outermost frame returns nowhere.
        return _URC_END_OF_STACK;
    }
    // The store comes before the limit check, so maxFrames must be at least 1; unwind rejects
    // less.
    walk.pcs[walk.count++] = pc;
    return walk.count < walk.maxFrames ? _URC_NO_REASON : _URC_END_OF_STACK;
}

} // namespace

void warmUp()
{
    // The target of 1 is no real code address, so frames are passed over and the result is
    // dropped.
    std::uintptr_t pcs[2];
    Walk walk{1, pcs, 2, 0, 0, false};
    _Unwind_Backtrace(&visitFrame, &walk);
}

std::uintptr_t contextPc(const void* signalContext)
{
    if (!signalContext) {
        return 0;
    }
    const ucontext_t* context = static_cast<const ucontext_t*>(signalContext);
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.pc);
#elif defined(__arm__)
    return static_cast<std::uintptr_t>(context->uc_mcontext.arm_pc);
#else
#error "The crash reporter does not know where this architecture keeps the program counter."
#endif
}

int unwind(const void* signalContext, std::uintptr_t* pcs, int maxFrames)
{
    if (!signalContext || maxFrames <= 0) {
        return 0;
    }
    Walk walk{contextPc(signalContext), pcs, maxFrames, 0, 0, false};
    _Unwind_Backtrace(&visitFrame, &walk);
    if (walk.count == 0) {
        pcs[0] = walk.target;
        return 1;
    }
    return walk.count;
}

} // namespace CrashUnwinder
