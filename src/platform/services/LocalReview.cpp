/*
 * Simulates the review flow in two steps: a request yields a numbered flow, and a launch hands the
 * presenter a callback for the closing card. Results travel through Later, so `done` never runs
 * inside the call that was given it. Queued work and card callbacks can outlive this object, so
 * they share the `alive` flag, which the destructor clears.
 */
#include "services/LocalReview.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace tf {

std::string_view ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::ErrorRequestingFlow:
        return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow:
        return "ErrorLaunchingFlow";
    case ReviewErrorCode::PlayStoreNotFound:
        return "PlayStoreNotFound";
    case ReviewErrorCode::NoError:
        break;
    }
    return "NoError";
}

bool IsReviewErrorName(std::string_view name) {
    return name == "request" || name == "launch" || name == "no-store";
}

LocalReview::LocalReview(MainThreadQueue& mainThread, LocalReviewOptions options)
    : mainThread(mainThread), options(std::move(options)) {}

LocalReview::~LocalReview() {
    *alive = false;
}

void LocalReview::Later(std::function<void()> action) {
    // The flag is captured by shared pointer, so it can still be read after this object is gone;
    // the action is then skipped and its callback never runs.
    mainThread.Enqueue([alive = alive, action = std::move(action)] {
        if (*alive) action();
    });
}

void LocalReview::RequestReviewFlow(RequestDone done) {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    const std::string& configured = options.behaviour.error.value_or("");
    // A configured missing store takes precedence over being offline.
    if (configured == "no-store")
        error = ReviewErrorCode::PlayStoreNotFound;
    else if (configured == "request" || (options.online && !options.online()))
        error = ReviewErrorCode::ErrorRequestingFlow;
    // Incremented before use, so the first flow is 1 and 0 can mark a ReviewInfo that no request
    // filled in.
    const std::uint64_t flow = ++flows;
    Later([error, flow, done = std::move(done)] {
        if (error == ReviewErrorCode::NoError)
            done(ReviewInfo{flow}, error);
        else
            done(std::nullopt, error);
    });
}

void LocalReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    if (!card || info.flow == 0 || options.behaviour.error.value_or("") == "launch") {
        Later([done = std::move(done)] { done(ReviewErrorCode::ErrorLaunchingFlow); });
        return;
    }
    card->Present([this, alive = alive, done = std::move(done)](int given) {
        // Must come before any member access, since the card may close after this object is
        // destroyed.
        if (!*alive) return;
        stars = given;
        Log::Info(given > 0 ? fmt::format("[Review] the player rated the game {} of 5", given)
                            : std::string("[Review] the review card was left without a rating"));
        // Reports NoError even for 0 stars, because leaving the card still counts as a completed
        // flow.
        Later([done] { done(ReviewErrorCode::NoError); });
    });
}

} // namespace tf
