#pragma once
/// LocalReview: the desktop stand-in of the in-app review flow. The request fails offline or with
/// the configured error ("review": {"error": "request" | "launch" | "no-store"}); the launch shows the
/// game's review card through the IReviewPresenter (without one the launch fails) and reports success
/// when the card closes, whatever the player chose. Callbacks go through the main-thread queue.

#include "engine/MainThreadQueue.h"
#include "services/ReviewService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tf {

struct ReviewStandInConfig {
    std::optional<std::string> error; ///< "request", "launch" or "no-store"
};

/// The error names a services file may give.
bool IsReviewErrorName(std::string_view name);

struct LocalReviewOptions {
    ReviewStandInConfig behaviour;
    std::function<bool()> online; ///< asked at each request; none: always online
};

class LocalReview final : public IReview {
public:
    LocalReview(MainThreadQueue& mainThread, LocalReviewOptions options);
    ~LocalReview() override;
    LocalReview(const LocalReview&) = delete;
    LocalReview& operator=(const LocalReview&) = delete;

    /// Not owned; nullptr detaches.
    void SetPresenter(IReviewPresenter* presenter) { card = presenter; }

    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    /// The rating of the last card sent (0: none).
    int lastStars() const { return stars; }

private:
    void Later(std::function<void()> action);

    MainThreadQueue& mainThread;
    LocalReviewOptions options;
    IReviewPresenter* card = nullptr;
    std::uint64_t flows = 0;
    int stars = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace tf
