/*
 * Merges refresh requests through one atomic stage. Request turns Idle into Queued and queues Run
 * on the owner's thread queue, or turns Running into RunningAgain; otherwise it returns. Run marks
 * Running and calls the refresh, then returns to Idle or, if a request came meanwhile, queues
 * itself again.
 */
#include "uSignalledRefresh.h"

#include "platform/rtl/ThreadQueue.h"

#include <utility>

TSignalledRefresh::TSignalledRefresh(TObject* AOwner, std::function<void()> ARefresh)
    : FOwner(AOwner), FRefresh(std::move(ARefresh))
{
}

void TSignalledRefresh::Request()
{
    int stage = FStage.load();
    for (;;) {
        const int next = stage == Idle ? Queued : stage == Running ? RunningAgain : stage;
        if (next == stage)
            return; // already asked for: merged
        // On failure compare_exchange_weak reloads stage, so the loop works out next again from
        // the current stage.
        if (FStage.compare_exchange_weak(stage, next))
            break;
    }
    if (stage == Idle)
        Queue();
}

void TSignalledRefresh::Queue()
{
    TThread::Queue(FOwner, [this] { Run(); });
}

void TSignalledRefresh::Run()
{
    FStage = Running;
    // However the refresh ends, a signal that came while it ran gets its refresh.
    struct TAfterRefresh {
        TSignalledRefresh& Refresh;
        ~TAfterRefresh()
        {
            int running = Running;
            if (!Refresh.FStage.compare_exchange_strong(running, Idle)) {
                Refresh.FStage = Queued;
                Refresh.Queue();
            }
        }
    } after{*this};
    FRefresh();
}
