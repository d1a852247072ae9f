#pragma once
/// IReview: the store's in-app review flow. A flow is requested first (it may fail, for example
/// without the store app or offline), then launched with the information the request returned; the
/// launch reports whether the flow ran, never what the player did in it. Callbacks run on the main
/// thread at a frame update after the call. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tf {

enum class ReviewErrorCode {
    NoError = 0,
    ErrorRequestingFlow = 1,
    ErrorLaunchingFlow = 2,
    PlayStoreNotFound = 3
};
std::string_view ReviewErrorName(ReviewErrorCode code);

struct ReviewInfo {
    std::uint64_t flow = 0;
};

class IReview {
public:
    using RequestDone = std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)>;
    using LaunchDone = std::function<void(ReviewErrorCode)>;
    virtual ~IReview() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

/// IReviewPresenter: draws the review card of the local review flow (the game supplies it).
class IReviewPresenter {
public:
    /// (stars): 1..5 when the player sent a rating, 0 when they left the card.
    using Done = std::function<void(int stars)>;
    virtual ~IReviewPresenter() = default;
    virtual void Present(Done done) = 0;
};

} // namespace tf
