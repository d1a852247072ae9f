#pragma once
/// UIRate: the rating prompt, shown once after a won level. "Rate" pays the remote `BonusRate` gold
/// (whatever the review does), starts the store's in-app review and opens the store page when the
/// review cannot be shown; "No, thanks" (or the back key) pays nothing. Both hide the prompt and
/// return to the garage once it has slid out. A second tap while it slides out does nothing.

#include "engine/Routine.h"
#include "ui_kit/PopupBase.h"

#include <functional>
#include <string>

namespace tf {
class IReview;
}

namespace Pellam {

class UIRate : public PopupBase {
public:
    std::string appID_ios;
    std::string bundle_android;
    /// The store's review flow (not owned; null: the store page opens instead).
    tf::IReview* review = nullptr;

    UIRate();

    std::string AppID_iOS() const;
    std::string Bundle_Android() const;
    void OnClickRate();
    void OnClickIgnore();
    /// Requests and launches the review flow; `onDone(success)` at its end.
    tf::Routine RequestReview(std::function<void(bool success)> onDone);

protected:
    void OnEnable() override;

private:
    void Leave();

    bool answered = false;
};

} // namespace Pellam
